"""Calls that mypy must take and calls it must refuse, against the package's stub as installed.

    python3 -m mypy --strict --warn-unused-ignores python/tests/typing_calls.py

passes when every call without a `type: ignore` is accepted and every call with one is refused
for the reason it names (an ignore that is not needed is an error of its own). Run by
test_typing.py, and by CI after pip install, with pyright too (pyright/pyrightconfig.json:
unneeded ignores are errors there as well); never imported.
"""

import decimal
import fractions
import io
import pathlib
import pickle

import numpy as np
import numpy.typing as npt

import bisection

# Numbers as float() takes them.
root: float = bisection.solve(0, 1, 0, 1, 1e-6, 0, 1)
root = bisection.solve(0, True, 0, np.float64(1), np.float32(1e-6), np.int64(0), 2**64)
root = bisection.solve(decimal.Decimal(0), fractions.Fraction(1), np.bool_(False), 1, 1e-6, 0, 1)
found_root, status = bisection.solve(0, 1, 0, 1, 1e-6, 0, 1, return_status=True)
count: int = status
scalar_root, how = bisection.solve(0, 1, 0, 1, 1e-6, 0, 1, full_output=True)
method: str = how.method
root = bisection.solve(a=0, b=1, c=0, d=1, eps=1e-6, lo=0, hi=1, jobs=4)

# Arrays as np.asarray(value, dtype=float) takes them.
his: npt.NDArray[np.float64] = np.linspace(1, 2, 5)
roots_array = bisection.solve(0, 1, 0, 1, 1e-6, 0, his)
roots_array = bisection.solve(0, 1, 0, [1, 2, 3], 1e-6, 0, [[1.0], [2.0]])
roots_array = bisection.solve(0, 1, 0, np.array([True, False]), 1e-6, 0, np.arange(2))
out: npt.NDArray[np.float64] = np.empty(5)
same: npt.NDArray[np.float64] = bisection.solve(0, 1, 0, 1, 1e-6, 0, his, out=out)
array_roots, statuses = bisection.solve(0, 1, 0, 1, 1e-6, 0, his, return_status=True)
array_roots, results = bisection.solve(0, 1, 0, 1, 1e-6, 0, his, full_output=True, jobs=None)

# Every root, a sequence; pictures saved to paths and file objects.
found: bisection.Roots = bisection.roots(0, 0, 0, 100, 1e-9, 0, 3, max_roots=np.int64(10))
first: float = found[0]
some = found[1:3].mean()
listed: list[float] = [float(x) for x in found]
complete: bool = found.complete
notes: list[str] = found.notes
again: bisection.Roots = pickle.loads(pickle.dumps(found))
table = bisection.steps(0, 1, 0, 1, 1e-6, 0, 1)
picture = bisection.plot(1, 0, 0, 1, 1e-6, -1, 1, first=True, max_roots=5)
picture.save("picture.svg")
picture.save(pathlib.Path("picture.svg"))
picture.save(io.StringIO())
picture.save(io.BytesIO())
svg: str = picture.svg

# What the module refuses.
bisection.solve("1", 1, 0, 1, 1e-6, 0, 1)  # type: ignore[arg-type]
bisection.solve(1j, 1, 0, 1, 1e-6, 0, 1)  # type: ignore[call-overload]
bisection.solve(None, 1, 0, 1, 1e-6, 0, 1)  # type: ignore[call-overload]
bisection.solve(0, 1, 0, 1, 1e-6, 0, ["1", "2"])  # type: ignore[arg-type]
bisection.solve(0, 1, 0, 1, 1e-6, 0, 1, xtol=1e-6)  # type: ignore[call-overload]
bisection.solve(0, 1, 0, 1, 1e-6, 0, his, out=[0.0] * 5)  # type: ignore[call-overload]
bisection.solve(0, 1, 0, 1, 1e-6, 0, 1, jobs=1.5)  # type: ignore[call-overload]
bisection.solve(0, 1, 0, 1, 1e-6, 0)  # type: ignore[call-overload]
wrong: str = bisection.solve(0, 1, 0, 1, 1e-6, 0, 1)  # type: ignore[assignment]
bisection.roots(0, 1, 0, 1, 1e-6, 0, 1, 5)  # type: ignore[misc]
bisection.roots(0, 1, 0, 1, 1e-6, 0, 1, max_roots=1.5)  # type: ignore[arg-type]
bisection.roots(0, 1, 0, 1, 1e-6, 0, "1")  # type: ignore[arg-type]
bisection.steps(0, 1, 0, 1, 1e-6, 0, [1.0])  # type: ignore[arg-type]
bisection.plot(0, 1, 0, 1, 1e-6, 0, 1, True)  # type: ignore[misc]
picture.save(42)  # type: ignore[arg-type]
found.roots = his  # a plain attribute: no error
