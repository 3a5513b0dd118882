"""Arrays as ufuncs treat them: out=, masked arrays, subclasses, pandas Series; threads that
change nothing but the time."""

import signal
import threading

import numpy as np
import pytest

import bisection

D = np.linspace(0.5, 3, 7)
PROBLEM = (0, 1, 0, D, 1e-9, 0, 2)


def test_out_takes_the_roots_and_is_returned():
    expected = bisection.solve(*PROBLEM)
    out = np.full(7, -1.0)
    assert bisection.solve(*PROBLEM, out=out) is out
    np.testing.assert_array_equal(out, expected)
    # A tuple of one, as ufuncs take it; a strided view; a float32 array, cast as same_kind.
    view = np.zeros(14)[::2]
    assert bisection.solve(*PROBLEM, out=(view,)) is view
    np.testing.assert_array_equal(view, expected)
    single = np.zeros(7, dtype=np.float32)
    bisection.solve(*PROBLEM, out=single)
    np.testing.assert_array_equal(single, expected.astype(np.float32))
    for layout in (">f8", "unaligned"):
        if layout == "unaligned":
            other = np.frombuffer(bytearray(57), dtype=np.float64, offset=1)
        else:
            other = np.zeros(7, dtype=layout)
        assert bisection.solve(*PROBLEM, out=other) is other
        np.testing.assert_array_equal(other, expected)


def test_an_out_that_is_an_argument_gets_the_roots_of_its_values_as_they_were():
    his = np.linspace(0.5, 3, 12).reshape(3, 4)
    expected = bisection.solve(0, 1, 0, 1, 1e-9, 0, his.copy())
    same = his.copy()
    bisection.solve(0, 1, 0, 1, 1e-9, 0, same, out=same, jobs=3)
    np.testing.assert_array_equal(same, expected)
    # The roots of the transpose, into the array it views: each element read before written.
    grid = np.linspace(0.5, 3, 16).reshape(4, 4)
    expected = bisection.solve(0, 1, 0, 1, 1e-9, 0, grid.T.copy())
    bisection.solve(0, 1, 0, 1, 1e-9, 0, grid.T, out=grid)
    np.testing.assert_array_equal(grid, expected)


def test_out_with_the_status_and_full_output():
    out = np.empty(7)
    roots, statuses = bisection.solve(*PROBLEM, out=out, return_status=True)
    assert roots is out and (statuses == bisection.ROOT).all()
    roots, how = bisection.solve(*PROBLEM, out=out, full_output=True)
    assert roots is out and how.root is out


def test_out_broadcasts_the_arguments_to_its_shape_as_ufuncs_do():
    out = np.empty((2, 7))
    bisection.solve(*PROBLEM, out=out)
    np.testing.assert_array_equal(out, np.broadcast_to(bisection.solve(*PROBLEM), (2, 7)))


@pytest.mark.parametrize("out,error", [
    (np.empty(3), ValueError),
    (np.empty((7, 2)), ValueError),
    (np.empty(7, dtype=np.int64), TypeError),  # float64 cannot be cast to it as same_kind
    ([0.0] * 7, TypeError),
])
def test_an_out_that_cannot_take_the_roots_is_refused_before_any_is_written(out, error):
    with pytest.raises(error):
        bisection.solve(*PROBLEM, out=out)
    # Refused before the solve: a NaN among the arguments is not reached.
    with pytest.raises(error):
        bisection.solve(0, 1, 0, 1, 1e-9, 0, np.full(7, np.nan), out=out)


def test_a_read_only_out_is_refused():
    out = np.zeros(7)
    out.flags.writeable = False
    with pytest.raises(ValueError, match="read-only"):
        bisection.solve(*PROBLEM, out=out)
    assert (out == 0).all()


def test_masked_entries_are_neither_checked_nor_solved():
    hi = np.ma.array([2.0, np.nan, np.inf, 0.5], mask=[False, True, True, False])
    roots = bisection.solve(0, 1, 0, 1, 1e-9, 0, hi)
    assert isinstance(roots, np.ma.MaskedArray)
    assert roots.mask.tolist() == [False, True, True, False]
    np.testing.assert_array_equal(roots.compressed(), bisection.solve(0, 1, 0, 1, 1e-9, 0, [2.0, 0.5]))
    roots, statuses = bisection.solve(0, 1, 0, 1, 1e-9, 0, hi, return_status=True)
    assert statuses.mask.tolist() == roots.mask.tolist()
    # A NaN that is not masked is still refused, with its index.
    with pytest.raises(ValueError, match=r"first at index \(1,\)"):
        bisection.solve(0, 1, 0, 1, 1e-9, 0, np.ma.array([2.0, np.nan], mask=[True, False]))


def test_masks_of_several_arguments_broadcast_together():
    d = np.ma.array([[1.0], [np.nan]], mask=[[False], [True]])
    hi = np.ma.array([1.0, 2.0, 3.0], mask=[False, False, True])
    roots = bisection.solve(0, 1, 0, d, 1e-9, 0, hi)
    assert roots.shape == (2, 3)
    assert roots.mask.tolist() == [[False, False, True], [True, True, True]]
    out = np.ma.array(np.zeros((2, 3)))
    bisection.solve(0, 1, 0, d, 1e-9, 0, hi, out=out)
    assert out.mask.tolist() == roots.mask.tolist()
    np.testing.assert_array_equal(out.compressed(), roots.compressed())


class Tagged(np.ndarray):
    """A subclass, as a user's unit-carrying array might be."""

    __array_priority__ = 5.0

    def __array_finalize__(self, obj):
        self.tag = getattr(obj, "tag", None)


def test_a_subclass_comes_back_through_its_array_wrap():
    hi = np.array([1.0, 2.0]).view(Tagged)
    hi.tag = "seconds"
    roots = bisection.solve(0, 1, 0, 1, 1e-9, 0, hi)
    assert type(roots) is Tagged and roots.tag == "seconds"
    np.testing.assert_array_equal(np.asarray(roots), bisection.solve(0, 1, 0, 1, 1e-9, 0, [1.0, 2.0]))


def test_a_series_keeps_its_index_and_name():
    pd = pytest.importorskip("pandas")
    d = pd.Series([0.5, 1.0, 2.0], index=["slow", "mid", "fast"], name="d")
    roots = bisection.solve(0, 1, 0, d, 1e-9, 0, 2)
    assert isinstance(roots, pd.Series)
    assert list(roots.index) == ["slow", "mid", "fast"] and roots.name == "d"
    np.testing.assert_array_equal(roots.to_numpy(), bisection.solve(0, 1, 0, d.to_numpy(), 1e-9, 0, 2))
    roots, how = bisection.solve(0, 1, 0, d, 1e-9, 0, 2, full_output=True)
    assert list(how.flag.index) == ["slow", "mid", "fast"]
    with pytest.raises(ValueError, match="different indexes"):
        bisection.solve(0, 1, 0, d, 1e-9, 0, pd.Series([1, 2, 3]))


def test_threads_change_nothing_but_the_time():
    rng = np.random.default_rng(7)
    size = 5 * bisection._core.solves_per_thread + 17
    columns = [rng.uniform(-1, 1, size), rng.uniform(0.5, 3, size), rng.uniform(-1, 1, size),
               rng.uniform(0, 3, size), 10.0 ** rng.uniform(-12, -4, size),
               rng.uniform(-2, 0, size), rng.uniform(0.5, 3, size)]
    one = bisection.solve(*columns, jobs=1, full_output=True)
    for jobs in (2, 3, 8, None):
        many = bisection.solve(*columns, jobs=jobs, full_output=True)
        assert one[0].tobytes() == many[0].tobytes()
        for name in ("flag", "iterations", "status"):
            np.testing.assert_array_equal(getattr(one[1], name), getattr(many[1], name))
    # A refused value is the first in C order, however the array is split.
    columns[6][4 * bisection._core.solves_per_thread] = np.nan
    columns[6][size - 1] = np.inf
    for jobs in (1, 5):
        with pytest.raises(ValueError, match=rf"first at index \({4 * bisection._core.solves_per_thread},\)"):
            bisection.solve(*columns, jobs=jobs)


@pytest.mark.parametrize("jobs", [0, -1, 257, 1.5, "2"])
def test_jobs_is_a_count_of_threads(jobs):
    with pytest.raises((ValueError, TypeError)):
        bisection.solve(0, 1, 0, 1, 1e-6, 0, [1.0], jobs=jobs)
    with pytest.raises((ValueError, TypeError)):
        bisection.roots(0, 1, 0, 1, 1e-6, 0, 1, jobs=jobs)


def test_the_walk_on_threads_finds_what_it_finds_on_one():
    # 10**5 roots: a walk in several pieces, so that threads have work to share.
    problem = (0, 0, 0, 1e5, 1e-9, 0, 3.14159)
    one = bisection.roots(*problem, jobs=1)
    assert len(one) > 90_000
    for jobs in (2, 7, None):
        many = bisection.roots(*problem, jobs=jobs)
        assert many.roots.tobytes() == one.roots.tobytes()
        assert (many.notes, many.status, many.complete) == (one.notes, one.status, one.complete)
    capped = [bisection.roots(*problem, jobs=jobs, max_roots=40_000) for jobs in (1, 4)]
    assert capped[0].roots.tobytes() == capped[1].roots.tobytes()
    assert capped[0].notes == capped[1].notes and len(capped[0]) == 40_000


def test_ctrl_c_stops_a_long_array_on_threads_and_says_how_far():
    # 10**7 problems down to adjacent doubles on two threads: seconds of work.
    his = np.linspace(1, 2, 10_000_000)
    timer = threading.Timer(0.3, signal.raise_signal, (signal.SIGINT,))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt) as stopped:
            bisection.solve(0, 1, 0, 1, 0, 0, his, jobs=2)
    finally:
        timer.cancel()
    notes = getattr(stopped.value, "__notes__", [])
    assert len(notes) == 1 and notes[0].startswith("bisection.solve: stopped after ")
    assert int(notes[0].split()[3]) < len(his)


def test_the_picture_on_threads_is_the_picture_on_one():
    problem = (0, 0, 0, 1e5, 1e-9, 0, 3.14159)
    assert bisection.plot(*problem, jobs=1).svg == bisection.plot(*problem, jobs=6).svg
    capped = [bisection.plot(*problem, jobs=jobs, max_roots=30_000).svg for jobs in (1, 6)]
    assert capped[0] == capped[1]
