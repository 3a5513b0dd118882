"""Solves a*x**2 + b*x + c = cos(d*x) on an interval, as `bisection` and `bisection-roots` do."""

import os
from collections.abc import Iterator, Sequence
from typing import IO, Any, Literal, Protocol, SupportsFloat, SupportsIndex, TypeVar, overload

import numpy as np
import numpy.typing as npt

__version__: str
ROOT: int
NO_ROOT: int
EVERYWHERE: int

# A number as float() takes it: float, int, bool, NumPy's real scalars, Decimal, Fraction.
_Real = SupportsFloat | SupportsIndex
_RealDType = np.bool_ | np.integer[Any] | np.floating[Any]

class _RealArrayLike(Protocol):
    def __array__(self) -> np.ndarray[Any, np.dtype[_RealDType]]: ...

# Arrays as np.asarray(value, dtype=float) takes them, complex and text left out (but for
# NumPy's arrays: their stubs give every ndarray __float__, so that any of them is a _Real).
_Reals = (_Real | npt.NDArray[_RealDType] | _RealArrayLike | Sequence[_Real]
          | Sequence[Sequence[_Real]] | Sequence[Sequence[Sequence[_Real]]])
_Out = TypeVar("_Out", bound=np.ndarray[Any, np.dtype[np.floating[Any] | np.complexfloating[Any, Any]]])
_Jobs = SupportsIndex | None

class RootResults:
    """How each solve ended, as scipy.optimize.RootResults tells it; arrays for arrays."""
    root: Any
    converged: Any
    flag: Any
    iterations: Any
    function_calls: Any
    status: Any
    method: str
    def __init__(self, root: Any, converged: Any, flag: Any, iterations: Any,
                 function_calls: Any, status: Any) -> None: ...

@overload
def solve(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          return_status: Literal[False] = ..., full_output: Literal[False] = ...,
          out: None = ..., jobs: _Jobs = ...) -> float: ...
@overload
def solve(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          return_status: Literal[True], full_output: Literal[False] = ...,
          out: None = ..., jobs: _Jobs = ...) -> tuple[float, int]: ...
@overload
def solve(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          return_status: bool = ..., full_output: Literal[True],
          out: None = ..., jobs: _Jobs = ...) -> tuple[float, RootResults]: ...
@overload
def solve(a: _Reals, b: _Reals, c: _Reals, d: _Reals, eps: _Reals, lo: _Reals, hi: _Reals, *,
          return_status: Literal[False] = ..., full_output: Literal[False] = ...,
          out: _Out | tuple[_Out], jobs: _Jobs = ...) -> _Out: ...
@overload
def solve(a: _Reals, b: _Reals, c: _Reals, d: _Reals, eps: _Reals, lo: _Reals, hi: _Reals, *,
          return_status: Literal[False] = ..., full_output: Literal[False] = ...,
          out: None = ..., jobs: _Jobs = ...) -> Any: ...
@overload
def solve(a: _Reals, b: _Reals, c: _Reals, d: _Reals, eps: _Reals, lo: _Reals, hi: _Reals, *,
          return_status: Literal[True], full_output: Literal[False] = ...,
          out: np.ndarray[Any, Any] | tuple[np.ndarray[Any, Any]] | None = ...,
          jobs: _Jobs = ...) -> tuple[Any, Any]: ...
@overload
def solve(a: _Reals, b: _Reals, c: _Reals, d: _Reals, eps: _Reals, lo: _Reals, hi: _Reals, *,
          return_status: bool = ..., full_output: Literal[True],
          out: np.ndarray[Any, Any] | tuple[np.ndarray[Any, Any]] | None = ...,
          jobs: _Jobs = ...) -> tuple[Any, RootResults]: ...

class Roots(Sequence[float]):
    """The roots of one interval in ascending order, with what the search concluded."""
    roots: npt.NDArray[np.float64]
    complete: bool
    undecided: npt.NDArray[np.float64]
    notes: list[str]
    status: int
    intervals: npt.NDArray[np.float64] | None
    kinds: tuple[str, ...] | None
    def __init__(self, roots: npt.NDArray[np.float64], complete: bool,
                 undecided: npt.NDArray[np.float64], notes: list[str], status: int,
                 intervals: npt.NDArray[np.float64] | None = ...,
                 kinds: tuple[str, ...] | None = ...) -> None: ...
    def __len__(self) -> int: ...
    @overload
    def __getitem__(self, index: SupportsIndex) -> float: ...  # a np.float64
    @overload
    def __getitem__(self, index: slice) -> Any: ...  # a float64 array
    def __iter__(self) -> Iterator[float]: ...
    def __array__(self, dtype: npt.DTypeLike = ..., copy: bool | None = ...) -> npt.NDArray[Any]: ...

def roots(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
          max_roots: SupportsIndex = 1_000_000, jobs: _Jobs = None,
          enclose: bool = False) -> Roots: ...

def steps(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real,
          hi: _Real) -> np.ndarray[Any, np.dtype[np.void]]: ...

class Plot:
    """An SVG picture of the residual, as `bisection-roots --plot` draws it."""
    svg: str
    def __init__(self, svg: str) -> None: ...
    def _repr_svg_(self) -> str: ...
    def save(self, file: str | bytes | os.PathLike[str] | os.PathLike[bytes] | IO[str] | IO[bytes]
             ) -> None: ...

def plot(a: _Real, b: _Real, c: _Real, d: _Real, eps: _Real, lo: _Real, hi: _Real, *,
         first: bool = False, max_roots: SupportsIndex = 1_000_000, jobs: _Jobs = None) -> Plot: ...
