"""Solves a*x**2 + b*x + c = cos(d*x) on an interval, as `bisection` and `bisection-roots` do."""

import os
from typing import Literal, SupportsIndex, overload

import numpy as np
import numpy.typing as npt

__version__: str
ROOT: int
NO_ROOT: int
EVERYWHERE: int

_Real = float | int | np.floating | np.integer
_Values = _Real | npt.ArrayLike

@overload
def solve(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          return_status: Literal[False] = ...) -> float: ...
@overload
def solve(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          return_status: Literal[True]) -> tuple[float, int]: ...
@overload
def solve(a: _Values, b: _Values, c: _Values, d: _Values, eps: _Values, lo: _Values,
          hi: _Values, *, return_status: Literal[False] = ...) -> float | npt.NDArray[np.float64]: ...
@overload
def solve(a: _Values, b: _Values, c: _Values, d: _Values, eps: _Values, lo: _Values,
          hi: _Values, *, return_status: Literal[True]
          ) -> tuple[float, int] | tuple[npt.NDArray[np.float64], npt.NDArray[np.int8]]: ...

class Roots:
    @property
    def roots(self) -> npt.NDArray[np.float64]: ...
    @property
    def complete(self) -> bool: ...
    @property
    def undecided(self) -> npt.NDArray[np.float64]: ...
    @property
    def notes(self) -> list[str]: ...
    @property
    def status(self) -> int: ...
    def __len__(self) -> int: ...

def roots(a: float, b: float, c: float, d: float, eps: float, lo: float, hi: float,
          max_roots: SupportsIndex = 1_000_000) -> Roots: ...

def steps(a: float, b: float, c: float, d: float, eps: float, lo: float,
          hi: float) -> np.ndarray: ...

class Plot:
    @property
    def svg(self) -> str: ...
    def _repr_svg_(self) -> str: ...
    def save(self, path: str | os.PathLike[str]) -> None: ...

def plot(a: float, b: float, c: float, d: float, eps: float, lo: float, hi: float, *,
         first: bool = False, max_roots: SupportsIndex = 1_000_000) -> Plot: ...
