"""Solves a*x**2 + b*x + c = cos(d*x) on an interval, as the programs `bisection` and
`bisection-roots` do, on the same C++ libraries.

Every function takes the seven numbers in the programs' order: the coefficients a, b, c, d,
the tolerance eps (the width the bracket is narrowed to) and the ends lo and hi of the
interval, in either order. A number is taken where float() takes it (ints of any size, bool,
NumPy scalars, Decimal, Fraction); str, complex and None are TypeErrors. NaN, infinities and
numbers beyond the range of a double are refused with ValueError, in the programs' words.

- solve: the root `bisection` prints; takes NumPy arrays, broadcast as ufuncs do; with
  full_output=True, how each solve ended (RootResults, as scipy.optimize's).
- roots: every root in the interval, with a proof that none is missed (`bisection-roots`),
  as a sequence (Roots).
- steps: the passes of the solve, as a structured array.
- plot: the picture of `bisection-roots --plot`, shown by Jupyter.

>>> import bisection
>>> round(bisection.solve(0, 1, 0, 1, 1e-6, 0, 1), 5)
0.73908
"""

import collections.abc
import operator
import os
import sys

import numpy as np

from . import _core

__all__ = ["solve", "roots", "steps", "plot", "Roots", "RootResults", "Plot",
           "ROOT", "NO_ROOT", "EVERYWHERE"]
__version__ = _core.__version__

ROOT = _core.ROOT
NO_ROOT = _core.NO_ROOT
EVERYWHERE = _core.EVERYWHERE

_NAMES = ("a", "b", "c", "d", "eps", "lo", "hi")
_FLAGS = np.array(_core.ENDINGS)
_solve_scalar = _core.solve_scalar


_MOST_JOBS = _core.most_jobs  # as bisection-roots -j takes them


def _jobs(jobs):
    """Threads to use: a count from 1, or 0 for None: the cores the process may run on, which
    the extension asks for only where it has work for them."""
    if jobs is None:
        return 0
    count = operator.index(jobs)
    if not 1 <= count <= _MOST_JOBS:
        raise ValueError(f"jobs must be a whole number from 1 to {_MOST_JOBS}, not {count}")
    return count


class RootResults:
    """How each solve of bisection.solve(..., full_output=True) ended, as scipy.optimize's
    RootResults tells it, with the same names; for an array of problems, each attribute is an
    array of the problems' shape.

    root           the root (NaN where none was found)
    converged      True where a root was found
    flag           why the solve stopped, one of:
                   'width_reached'   the bracket is no wider than eps
                   'zero_residual'   |f(mid)| < 1e-10 at a midpoint
                   'zero_at_end'     f is exactly 0 at a given end
                   'finest_bracket'  the ends are adjacent doubles
                   'no_sign_change'  f has one sign at both ends: no bracket (not converged)
                   'no_value'        f is NaN at an end or a midpoint (not converged)
    iterations     the passes (midpoints evaluated)
    function_calls the evaluations of f: both ends, then one a pass
    status         the exit status of `bisection`: 0 (ROOT) or 1 (NO_ROOT)
    method         'bisect'
    """

    __slots__ = ("root", "converged", "flag", "iterations", "function_calls", "status")
    method = "bisect"

    def __init__(self, root, converged, flag, iterations, function_calls, status):
        self.root = root
        self.converged = converged
        self.flag = flag
        self.iterations = iterations
        self.function_calls = function_calls
        self.status = status

    def __repr__(self):
        # As scipy.optimize's results print: one name a line, right-aligned.
        names = ("converged", "flag", "function_calls", "iterations", "root", "status", "method")
        width = max(map(len, names))
        lines = []
        for name in names:
            text = repr(getattr(self, name)).replace("\n", "\n" + " " * (width + 3))
            lines.append(f"{name:>{width + 1}}: {text}")
        return "\n".join(lines)

    def __reduce__(self):
        return (RootResults, tuple(getattr(self, name) for name in self.__slots__))


def _pandas_series():
    """pandas.Series where pandas is imported already: never imported for it."""
    pandas = sys.modules.get("pandas")
    return getattr(pandas, "Series", None)


def _broadcast_shape(shapes, out_shape):
    try:
        shape = np.broadcast_shapes(*shapes)
    except ValueError:
        for k, later in enumerate(shapes):
            for j in range(k):
                try:
                    np.broadcast_shapes(shapes[j], later)
                except ValueError:
                    raise ValueError(
                        f"{_NAMES[j]} with shape {shapes[j]} and {_NAMES[k]} with shape {later} "
                        "cannot be broadcast together") from None
        raise
    if out_shape is not None:
        try:
            whole = np.broadcast_shapes(shape, out_shape)
        except ValueError:
            whole = None
        if whole != out_shape:
            raise ValueError(f"out with shape {out_shape} does not match the broadcast shape "
                             f"{shape} of the arguments")
        shape = out_shape
    return shape


def _solve_arrays(values, return_status, full_output, out, jobs):
    """solve() for anything but seven Python numbers: arrays, NumPy scalars, masked arrays,
    subclasses, pandas Series, out=."""
    if isinstance(out, tuple):  # as ufuncs take it, a tuple of one array
        if len(out) != 1:
            raise ValueError(f"out must be an array or a tuple of one, not a tuple of {len(out)}")
        out = out[0]
    if out is not None and not isinstance(out, np.ndarray):
        raise TypeError(f"out must be a NumPy array, not {type(out).__name__}")
    series_type = _pandas_series()
    arrays, masks, series, wrappers = [], [], [], []
    for k, value in enumerate(values):
        if isinstance(value, np.ma.MaskedArray):
            masks.append(np.ma.getmaskarray(value))
            value = value.data
        elif series_type is not None and isinstance(value, series_type):
            series.append(value)
        elif isinstance(value, np.ndarray) and type(value) is not np.ndarray:
            wrappers.append(value)
        arrays.append(_core.as_array(value, k))
    shape = _broadcast_shape([array.shape for array in arrays],
                             None if out is None else out.shape)
    where = None
    if masks:
        mask = np.zeros(shape, dtype=bool)
        for m in masks:
            mask |= m
        where = ~mask
    target = None if out is None else np.ma.getdata(out)
    if target is not None:  # refused before any work, in NumPy's words
        if not np.can_cast(np.float64, target.dtype, casting="same_kind"):
            raise TypeError(f"Cannot cast the roots from dtype('float64') to {target.dtype!r} "
                            "with casting rule 'same_kind'")
        if not target.flags.writeable:
            raise ValueError("out is read-only")
    if series:
        index, name = series[0].index, series[0].name
        if any(not s.index.equals(index) for s in series[1:]):
            raise ValueError("the Series given have different indexes")
        if any(s.name != name for s in series[1:]):
            name = None
    # The roots go straight into out where it is a plain array of doubles that no argument
    # reads from; else, as NumPy does where operands overlap, through a fresh array.
    direct = (target is not None and target.dtype == np.float64 and target.flags.c_contiguous
              and target.flags.aligned and target.flags.writeable
              and not any(np.may_share_memory(target, array) for array in arrays))
    found = _core.solve_arrays(*arrays, shape, where, target if direct else None,
                               return_status or full_output, _jobs(jobs))
    roots = found if not (return_status or full_output) else found[0]
    if target is not None and not direct:
        np.copyto(target, roots, casting="same_kind", where=True if where is None else where)
    if isinstance(out, np.ma.MaskedArray) and masks:
        out.mask = mask

    def wrap(array):
        if series:
            if array.shape == (len(index),):
                return series_type(array, index=index, name=name)
            return array
        if masks:
            return np.ma.MaskedArray(array, mask=mask)
        if wrappers:
            chosen = max(wrappers, key=lambda w: getattr(w, "__array_priority__", 0.0))
            return chosen.__array_wrap__(array)
        if array.ndim == 0:
            return array.item()
        return array

    result = out if out is not None else wrap(roots)
    if not (return_status or full_output):
        return result
    _, statuses, passes, endings = found
    if not full_output:
        return result, wrap(statuses)
    details = RootResults(result, wrap(statuses == ROOT), wrap(_FLAGS[endings]), wrap(passes),
                          wrap(passes + 2), wrap(statuses))
    return result, details


def solve(a, b, c, d, eps, lo, hi, *, return_status=False, full_output=False, out=None,
          jobs=None):
    """The root of a*x**2 + b*x + c = cos(d*x) that `bisection` finds between lo and hi.

    Bisects until the bracket is no wider than eps or the residual at a midpoint is below 1e-10
    in magnitude; the result is the value the program prints with "%.5f". Where no root can be
    bracketed (the residual has one sign at both ends, or no value), the result is NaN: a
    ufunc's answer, where scipy.optimize.bisect raises. eps is the final width, so the root
    returned is within eps/2 of the bracket's root: scipy.optimize.bisect's xtol is that half
    width (with rtol=0), so xtol=t there is eps=2*t here.

    Any argument may be an array, converted as np.asarray(value, dtype=float) converts it
    (bool and integer arrays too; complex is a TypeError). They broadcast as NumPy's ufuncs
    do and the result is a float64 array of the broadcast shape, solved without the GIL on
    `jobs` threads (None: the cores the process may run on; the same results on any number).
    As with ufuncs, `out` takes the roots (an array the result can be cast to, as
    casting="same_kind" allows, of the broadcast shape) and is returned; masked arrays keep
    their mask as np.ma's functions keep it, their masked entries neither checked nor solved
    (NaN in a fresh result, left as they were in `out`, whose mask, if it has one, becomes
    theirs); other ndarray subclasses come back through their __array_wrap__, as from a
    ufunc; a pandas Series comes back as a Series with its index and name, as pandas answers
    a ufunc (Series given together must have the same index). Scalars give a float.

    With return_status=True the result is a pair (root, status), the status being the
    program's exit status: 0 (bisection.ROOT) where a root was found, 1 (bisection.NO_ROOT)
    where none was. With full_output=True, as in scipy.optimize.bisect, the pair (root,
    bisection.RootResults): whether each solve converged, why it stopped, its passes and
    evaluations. Ctrl-C stops a long array.

    Raises ValueError, with the program's message, for a NaN or infinite value (for arrays,
    the first such problem in C order, with its index), and for arguments whose shapes do not
    broadcast, by their names.

    >>> import bisection, numpy as np
    >>> round(bisection.solve(0, 1, 0, 1, 1e-6, 0, 1), 5)
    0.73908
    >>> bisection.solve(1, 0, 0, 0, 1e-9, 0, [1, 2, 3]).round(5)
    array([1., 1., 1.])
    >>> bisection.solve(1, 0, 0, 1, 1e-6, 0, 0.5, return_status=True)
    (nan, 1)
    >>> root, how = bisection.solve(0, 1, 0, 1, 1e-6, 0, [1, 3], full_output=True)
    >>> how.converged, how.flag, how.iterations
    (array([ True,  True]), array(['width_reached', 'width_reached'], dtype='<U14'), array([20, 22]))
    >>> bisection.solve(1, 0, float("inf"), 1, 1e-6, 0, 1)
    Traceback (most recent call last):
        ...
    ValueError: the coefficient c must be a finite number (NaN, infinity and values beyond the range of a double are refused)
    """
    if jobs is not None:
        _jobs(jobs)
    if out is None and not full_output:
        found = _solve_scalar(a, b, c, d, eps, lo, hi, return_status)
        if found is not None:
            if not return_status:
                return found
            return found[0], found[1]
    elif out is None and full_output:
        found = _solve_scalar(a, b, c, d, eps, lo, hi, True)
        if found is not None:
            root, status, passes, ending = found
            return root, RootResults(root, status == ROOT, _core.ENDINGS[ending], passes,
                                     passes + 2, status)
    return _solve_arrays((a, b, c, d, eps, lo, hi), return_status, full_output, out, jobs)


class Roots(collections.abc.Sequence):
    """The roots of one interval, as bisection.roots finds them: a sequence of the roots in
    ascending order (len, indexing, iteration, np.asarray), with what the search concluded.

    roots      the roots, a float64 array: the values `bisection-roots` prints, before
               formatting
    complete   True when every root of the interval is in `roots`
    undecided  intervals that may hold roots that could not be told apart, an array of
               (lo, hi) rows
    notes      what `bisection-roots` writes beside its roots, one line each, without its
               name, but its note on roots that print alike: nothing is printed here
    status     the exit status of `bisection-roots`: 0 complete, 1 proven no root,
               4 possibly incomplete, 5 every x is a root (a = b = d = 0 and c = 1)
    intervals  with enclose=True, the proven intervals, an array of (lo, hi) rows, ascending,
               as `bisection-roots --enclose` gives them (before rounding to digits); else None
    kinds      with enclose=True, a tuple of "one", "maybe" or "zero" for each interval;
               else None
    """

    __slots__ = ("roots", "complete", "undecided", "notes", "status", "intervals", "kinds")

    def __init__(self, roots, complete, undecided, notes, status, intervals=None, kinds=None):
        self.roots = roots
        self.complete = complete
        self.undecided = undecided
        self.notes = notes
        self.status = status
        self.intervals = intervals
        self.kinds = kinds

    def __len__(self):
        return len(self.roots)

    def __getitem__(self, index):
        return self.roots[index]

    def __iter__(self):
        return iter(self.roots)

    def __array__(self, dtype=None, copy=None):
        if copy:
            return np.array(self.roots, dtype=dtype)
        return self.roots if dtype is None else self.roots.astype(dtype)

    def __reduce__(self):
        return (Roots, tuple(getattr(self, name) for name in self.__slots__))

    def __repr__(self):
        count = len(self.roots)
        return (f"<bisection.Roots: {count} root{'' if count == 1 else 's'}, "
                f"{'complete' if self.complete else 'incomplete'}>")


def roots(a, b, c, d, eps, lo, hi, *, max_roots=1_000_000, jobs=None, enclose=False):
    """Every root of a*x**2 + b*x + c = cos(d*x) between lo and hi, as `bisection-roots`.

    The interval is walked from left to right in parts, each left out only where a bound proves
    it free of roots, and each sign change is narrowed by the solver to a width of eps. Returns
    a bisection.Roots: the roots in ascending order as a sequence, with .roots (an array),
    .complete, .undecided, .notes and .status. At most max_roots roots are found (a keyword,
    as everywhere); then .complete is False and a note says where the walk stopped. Where the
    equation holds for every x (a = b = d = 0 and c = 1), no list can hold the roots: .roots
    is empty, .complete False, .status 5 (bisection.EVERYWHERE) and the note says so. Runs
    without the GIL, on `jobs` threads (None: the cores the process may run on, as the
    program's -j does, and never more than those; the same answer on any number); Ctrl-C
    (KeyboardInterrupt) stops it within a fraction of a second, with a note on how far it got.

    With enclose=True, as `bisection-roots --enclose`: each root of the exact equation in an
    interval of proven kind, in .intervals (an n x 2 array) and .kinds ("one": exactly one
    simple root, with a sign change at its ends; "maybe": may hold roots; "zero": f is exactly
    0 there); every root lies in one of them, and f is proven nonzero elsewhere. .roots and
    .undecided are then empty, and .complete is True where the list holds every root; the same
    intervals on any number of jobs. See the manual for how wide each kind can be.

    >>> import bisection
    >>> found = bisection.roots(1, 0, 0, 1, 1e-6, -1, 1)
    >>> found
    <bisection.Roots: 2 roots, complete>
    >>> [f"{x:.5f}" for x in found]
    ['-0.82413', '0.82413']
    >>> found.complete, found.status
    (True, 0)
    >>> bisection.roots(1, 0, 2, 1, 1e-6, -1, 1).notes
    ['no root: the residual is proven nonzero on the whole interval']
    >>> bisection.roots(0, 0, 1, 0, 1e-6, -1, 1).status
    5
    >>> proven = bisection.roots(1, 0, 0, 1, 1e-6, -1, 1, enclose=True)
    >>> proven.kinds, proven.intervals.shape
    (('one', 'one'), (2, 2))
    """
    if enclose:
        intervals, kinds, complete, notes, status = _core.enclose(a, b, c, d, eps, lo, hi,
                                                                  max_roots, _jobs(jobs))
        return Roots(np.empty(0), complete, np.empty((0, 2)), notes, status, intervals, kinds)
    return Roots(*_core.roots(a, b, c, d, eps, lo, hi, max_roots, _jobs(jobs)))


def steps(a, b, c, d, eps, lo, hi):
    """The passes of the solve `bisection` runs, as a NumPy structured array.

    One row per pass, with the fields iteration (1 for the first pass; the program's column
    "pass", renamed as `pass` is a Python keyword: a record array's table.pass could not be
    written; the name is the one scipy.optimize.RootResults counts passes by), lo and hi (the ends the pass started from, in the order the solve holds them),
    mid (the midpoint tried), f_mid (the residual there) and width (|hi - lo| before the pass).

    >>> import bisection
    >>> table = bisection.steps(0, 1, 0, 1, 0.1, 0, 1)
    >>> table.dtype.names
    ('iteration', 'lo', 'hi', 'mid', 'f_mid', 'width')
    >>> table["mid"].tolist()
    [0.5, 0.75, 0.625, 0.6875]
    """
    return _core.steps(a, b, c, d, eps, lo, hi)


class Plot:
    """An SVG picture of the residual, as `bisection-roots --plot` draws it. Jupyter shows it;
    .svg is the document, .save(file) writes it."""

    __slots__ = ("svg",)

    def __init__(self, svg):
        self.svg = svg

    def _repr_svg_(self):
        return self.svg

    def save(self, file):
        """Writes the SVG document to file: a path (str, bytes or os.PathLike), written as UTF-8,
        or a file object open for writing, text or binary (told apart as matplotlib's savefig
        tells them: one that refuses bytes takes text)."""
        if isinstance(file, (str, bytes, os.PathLike)):
            with open(file, "wb") as written:
                written.write(self.svg.encode("utf-8"))
            return
        try:
            file.write(b"")
        except TypeError:
            file.write(self.svg)
        else:
            file.write(self.svg.encode("utf-8"))

    def __reduce__(self):
        return (Plot, (self.svg,))

    def __repr__(self):
        return f"<bisection.Plot: {len(self.svg.encode('utf-8'))} bytes of SVG>"


def plot(a, b, c, d, eps, lo, hi, *, first=False, max_roots=1_000_000, jobs=None):
    """The picture of the residual over [lo, hi] that `bisection-roots --plot` draws.

    For each pixel column, the whole range the residual takes across it, the zero line, the
    roots (rings; squares where f is exactly 0, diamonds where it only comes within 1e-10 of
    0) and the undecided parts, with what the search concluded. With first=True, the single
    solve of `bisection` instead, with its brackets (`bisection-roots --first --plot`).
    Jupyter shows the result; .save(file) writes the SVG file. max_roots and jobs are those
    of bisection.roots.

    >>> import bisection
    >>> picture = bisection.plot(1, 0, 0, 1, 1e-6, -1, 1)
    >>> picture.svg.startswith("<svg")
    True
    """
    return Plot(_core.plot(a, b, c, d, eps, lo, hi, bool(first), max_roots, _jobs(jobs)))
