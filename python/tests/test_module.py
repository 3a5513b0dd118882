"""The module's own promises: broadcasting, statuses, refusals, steps, pictures, Ctrl-C."""

import doctest
import math
import signal
import threading

import numpy as np
import pytest

import bisection
from conftest import PROGRAM, ROOT, ROOTS_PROGRAM, run

X_EQUALS_COS_X = (0, 1, 0, 1, 1e-6, 0, 1)
NAMES = ["a", "b", "c", "d", "eps", "lo", "hi"]


def test_docstring_examples():
    results = doctest.testmod(bisection, optionflags=doctest.ELLIPSIS)
    assert results.attempted >= 10
    assert results.failed == 0


def test_the_readmes_python_example(tmp_path, monkeypatch):
    readme = (ROOT / "README.md").read_text()
    section = readme[readme.index("## From Python"):]
    example = section[section.index("```python\n") + 10:section.index("```\n")]
    monkeypatch.chdir(tmp_path)
    test = doctest.DocTestParser().get_doctest(example, {}, "README", "README.md", 0)
    runner = doctest.DocTestRunner()
    runner.run(test)
    assert runner.summarize(verbose=False) == (0, len(test.examples))
    assert (tmp_path / "x2-equals-cos-x.svg").read_text().startswith("<svg")


def one_by_one(*values):
    """What solve gives for each problem of the broadcast arguments, called with scalars."""
    shape = np.broadcast_shapes(*(np.shape(v) for v in values))
    columns = [np.broadcast_to(np.asarray(v, dtype=float), shape) for v in values]
    roots = np.empty(shape)
    statuses = np.empty(shape, dtype=np.int8)
    for at in np.ndindex(shape):
        roots[at], statuses[at] = bisection.solve(*(float(c[at]) for c in columns),
                                                  return_status=True)
    return roots, statuses


BROADCASTS = {
    "a scalar each": X_EQUALS_COS_X,
    "one list": (0, 1, 0, 1, 1e-6, 0, [1, 2, 0.5, 0.1]),
    "a column against a row": (0, 1, 0, np.array([[1.0], [2.0], [30.0]]), 1e-6, -3,
                               np.array([0.5, 1, 4])),
    "0-d arrays": tuple(np.array(v) for v in X_EQUALS_COS_X),
    "integer arrays": (np.array([1, 0, 2]), 0, np.array([-2, 0, -8]), 0, 1e-9, 0, 5),
    "a strided view": (0, 1, 0, 1, 1e-6, 0, np.linspace(-3, 3, 40)[::3]),
    "a transposed grid": (np.arange(12.0).reshape(3, 4).T, -1, 0, 2, 1e-8, -2, 2),
    "an empty array": (0, 1, 0, 1, 1e-6, 0, np.zeros((0, 3))),
    "every argument an array": tuple(np.full((2, 2), v) for v in X_EQUALS_COS_X),
}


@pytest.mark.parametrize("values", BROADCASTS.values(), ids=BROADCASTS.keys())
def test_arrays_broadcast_as_ufuncs_and_agree_with_scalars(values):
    roots, statuses = bisection.solve(*values, return_status=True)
    expected_roots, expected_statuses = one_by_one(*values)
    assert np.shape(roots) == expected_roots.shape == np.shape(statuses)
    np.testing.assert_array_equal(roots, expected_roots)
    np.testing.assert_array_equal(statuses, expected_statuses)
    np.testing.assert_array_equal(bisection.solve(*values), roots)


def test_scalars_give_a_float_and_arrays_an_array():
    assert isinstance(bisection.solve(*X_EQUALS_COS_X), float)
    root, status = bisection.solve(*X_EQUALS_COS_X, return_status=True)
    assert isinstance(status, int) and status == bisection.ROOT
    array = bisection.solve(*X_EQUALS_COS_X[:-1], [1.0])
    assert isinstance(array, np.ndarray) and array.dtype == np.float64 and array.shape == (1,)


# Problems with no root, each with the program's status: same sign at both ends, and no value.
NO_ROOT = {
    "same sign at both ends": (1, 0, 0, 1, 1e-6, 0, 0.5),
    "no value where the terms overflow": (1e308, -1e308, 0, 0, 1e-6, 1e308, 1.5e308),
}


@pytest.mark.parametrize("values", NO_ROOT.values(), ids=NO_ROOT.keys())
def test_no_root_is_nan_with_the_programs_status(values):
    status, lines, _ = run(PROGRAM, [repr(float(v)) for v in values])
    assert lines == []
    root, found = bisection.solve(*values, return_status=True)
    assert math.isnan(root) and found == status == bisection.NO_ROOT
    roots, statuses = bisection.solve(*values[:-1], [values[-1]] * 3, return_status=True)
    assert np.isnan(roots).all() and (statuses == bisection.NO_ROOT).all()


REFUSED = [(position, bad) for position in range(7) for bad in ("nan", "inf", "-inf")]


@pytest.mark.parametrize("position,bad", REFUSED,
                         ids=[f"{NAMES[p]}={bad}" for p, bad in REFUSED])
def test_values_the_programs_refuse_raise_their_message(position, bad):
    words = [repr(float(v)) for v in X_EQUALS_COS_X]
    words[position] = bad
    status, _, messages = run(PROGRAM, words)
    assert status == 2
    values = [float(w) for w in words]
    for call in (bisection.solve, bisection.roots, bisection.steps, bisection.plot):
        with pytest.raises(ValueError) as refused:
            call(*values)
        assert [str(refused.value)] == messages
    arrays = [np.array([1.0, v, 2.0]) if i == position else v for i, v in enumerate(values)]
    with pytest.raises(ValueError) as refused:
        bisection.solve(*arrays)
    assert str(refused.value) == messages[0] + ", first at index (1,)"


def test_an_integer_beyond_doubles_is_refused_as_not_finite():
    status, _, messages = run(PROGRAM, ["0", "1", "0", "1", "1e-6", "0", "1" + "0" * 400])
    assert status == 2
    with pytest.raises(ValueError) as refused:
        bisection.solve(0, 1, 0, 1, 1e-6, 0, 10**400)
    assert [str(refused.value)] == messages


@pytest.mark.parametrize("value", ["1", b"1", None, [1, "x"]], ids=["str", "bytes", "None", "mixed"])
def test_values_that_are_not_numbers_are_type_errors(value):
    with pytest.raises(TypeError, match="the coefficient b must be a real number"):
        bisection.solve(0, value, 0, 1, 1e-6, 0, 1)


@pytest.mark.parametrize("cap", [1.5, "7", None])
def test_a_root_cap_that_is_not_an_integer_is_a_type_error(cap):
    with pytest.raises(TypeError):
        bisection.roots(*X_EQUALS_COS_X, max_roots=cap)


@pytest.mark.parametrize("cap", [-1, 2**64, np.int64(-3)])
def test_a_root_cap_that_is_not_a_count_is_refused_as_the_program_refuses_it(cap):
    done = run(ROOTS_PROGRAM, [str(v) for v in X_EQUALS_COS_X], f"--max-roots={cap}")
    assert done[0] == 2
    with pytest.raises(ValueError) as refused:
        bisection.roots(*X_EQUALS_COS_X, max_roots=cap)
    assert str(refused.value) == done[2][0]


@pytest.mark.parametrize("cap", [0, 1, 5, np.int64(7), np.uint8(2)])
def test_the_root_cap_stops_the_walk_as_in_the_program(cap):
    problem = (0, 0, 0, 100, 1e-9, 0, 3)
    status, lines, messages = run(ROOTS_PROGRAM, [str(v) for v in problem], f"--max-roots={cap}")
    found = bisection.roots(*problem, max_roots=cap)
    assert status == found.status == 4 and not found.complete
    assert [f"{x:.5f}" for x in found.roots] == lines and len(found) == cap
    assert found.notes == messages


def test_f_identically_zero_is_status_5_and_the_programs_line():
    problem = (0, 0, 1, 0, 1e-6, 2, -1)
    status, lines, messages = run(ROOTS_PROGRAM, [str(v) for v in problem])
    found = bisection.roots(*problem)
    assert status == found.status == bisection.EVERYWHERE == 5
    assert lines == [] and len(found) == 0 and not found.complete
    assert found.undecided.shape == (0, 2)
    assert found.notes == messages == ["every x in [-1, 2] is a root: with a = b = d = 0 and "
                                       "c = 1 the equation holds for all x"]


def test_a_root_at_minus_zero_is_0_as_the_program_prints_it():
    status, lines, _ = run(ROOTS_PROGRAM, ["0", "1", "1", "0", "1e-6", "-0", "0"])
    found = bisection.roots(0, 1, 1, 0, 1e-6, -0.0, 0.0)
    assert status == found.status == 0 and lines == ["0.00000"]
    assert list(found.roots) == [0.0] and math.copysign(1, found.roots[0]) == 1


# Huge d: every d*x rounds too coarsely for the cosine to be told apart in doubles.
UNDECIDED = {
    "the whole interval": ("0", "0", "0", "1e16", "1e-6", "1", "2"),
    "two runs about roots that print alike": ("0", "1e-16", "0", "1e16", "1e-6", "-1", "1"),
}


@pytest.mark.parametrize("problem", UNDECIDED.values(), ids=UNDECIDED.keys())
def test_undecided_intervals_are_the_ones_the_program_names(problem):
    status, lines, messages = run(ROOTS_PROGRAM, list(problem))
    found = bisection.roots(*map(float, problem))
    # The module prints nothing: the program's note on lines that print alike is left out.
    notes = [m for m in messages if "alike with the one before" not in m]
    assert found.notes == notes and found.status == status == 4
    assert [f"{x:.5f}" for x in found.roots] == lines
    told = [m for m in messages if m.endswith("may hold roots that could not be told apart")]
    assert len(told) == len(found.undecided) > 0
    for (lo, hi), message in zip(found.undecided, told):
        assert message.startswith(f"[{lo:.17g}, {hi:.17g}]")


def program_table(words):
    """The rows of `bisection-roots --first --steps`, as text cells."""
    _, lines, _ = run(ROOTS_PROGRAM, words, "--first", "--steps")
    return [line.split() for line in lines if line.split() and line.split()[0].isdigit()]


STEPS = {
    "x = cos x": X_EQUALS_COS_X,
    "x^2 = 2 to 1e-12": (1, 0, -1, 0, 1e-12, 3, 0),
    "a zero at a midpoint": (0, 1, 1, 0, 1e-6, -1, 1),
    "no sign change": (1, 0, 0, 1, 1e-6, 0, 0.5),
    "ends below 1e-4, in scientific notation": (0, 1e5, 0, 0, 1e-12, 0, 1e-4),
}


@pytest.mark.parametrize("values", STEPS.values(), ids=STEPS.keys())
def test_steps_are_the_rows_of_the_programs_table(values):
    words = [repr(float(v)) for v in values]
    rows = program_table(words)
    table = bisection.steps(*values)
    assert table.dtype.names == ("iteration", "lo", "hi", "mid", "f_mid", "width")
    assert len(table) == len(rows)
    for row, cells in zip(table, rows):
        assert str(row["iteration"]) == cells[0]
        # Each cell is the module's number to the places the cell shows, in the notation it
        # shows it in (plain, or scientific where the magnitude asks for it).
        for name, cell in zip(("lo", "hi", "mid", "f_mid", "width"), cells[1:]):
            mantissa, scientific, _ = cell.partition("e")
            places = len(mantissa.partition(".")[2])
            notation = "e" if scientific else "f"
            assert f"{row[name]:.{places}{notation}}" == cell, name


PICTURES = {
    "x^2 = cos x": ((1, 0, 0, 1, 1e-6, -1, 1), ()),
    "many roots": ((0, 0, 0, 300, 1e-6, 0, 3.14159), ()),
    "a touching root": ((1, 0, 1, 0, 1e-9, -1, 1), ()),
    "one solve with its brackets": ((0, 1, 0, 1, 1e-6, 0, 1), ("--first",)),
    "a root where f is exactly 0": ((0, 1, 1, 0, 1e-6, -1, 1), ()),
    "f identically 0": ((0, 0, 1, 0, 1e-6, -1, 1), ()),
}


@pytest.mark.parametrize("values,options", PICTURES.values(), ids=PICTURES.keys())
def test_the_picture_is_the_programs_byte_for_byte(values, options, tmp_path):
    words = [repr(float(v)) for v in values]
    _, lines, _ = run(ROOTS_PROGRAM, words, *options, "--plot=-")
    picture = bisection.plot(*values, first="--first" in options)
    assert picture.svg.splitlines() == lines
    assert picture._repr_svg_() == picture.svg
    for path in (tmp_path / "picture.svg", str(tmp_path / "as-text.svg")):
        picture.save(path)
        with open(path, encoding="utf-8") as saved:
            assert saved.read() == picture.svg


def test_other_threads_run_while_an_array_is_solved():
    size = 400_000
    started = threading.Event()
    result = {}

    def solve():
        his = np.linspace(1, 2, size)
        started.set()
        result["roots"] = bisection.solve(0, 1, 0, 1, 1e-15, 0, his)

    worker = threading.Thread(target=solve)
    worker.start()
    started.wait()
    # This thread gets on with Python code while the solve goes on: the GIL is free.
    alive_meanwhile = [worker.is_alive() for _ in range(1000)]
    worker.join()
    assert any(alive_meanwhile[100:])
    assert result["roots"].shape == (size,)


def test_ctrl_c_stops_a_long_walk_and_says_where():
    # Ten million roots: the walk takes several seconds, the interrupt comes long before.
    timer = threading.Timer(0.3, signal.raise_signal, (signal.SIGINT,))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt) as stopped:
            bisection.roots(0, 0, 0, 1e7, 1e-6, 0, 3.14159, max_roots=10_000_000)
    finally:
        timer.cancel()
    notes = getattr(stopped.value, "__notes__", [])
    # A note comes only from the walk itself; an interrupt seen after it ended has none.
    assert len(notes) == 1 and notes[0].startswith("bisection.roots: stopped at x = ")
    reached = int(notes[0].split(" after ")[1].split()[0])
    assert reached < 10_000_000
