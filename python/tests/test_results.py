"""Results a SciPy user can read: full_output, Roots as a sequence, notes for a caller, the root
cap by keyword, pictures saved to files, a step table without a keyword for a field."""

import inspect
import io
import math
import pickle

import numpy as np
import pytest

import bisection
from conftest import ROOTS_PROGRAM, run

X_EQUALS_COS_X = (0, 1, 0, 1, 1e-6, 0, 1)

# One problem for each way a solve ends, with the flag full_output gives for it.
ENDINGS = {
    "width_reached": (0, 1, 0, 1, 1e-6, 0, 1),
    "zero_residual": (0, 1, 1, 0, 1e-6, -1, 1),       # x + 1 = 1: f(0) = 0 at the first midpoint
    "zero_at_end": (0, 1, 0, 0, 1e-6, 1, 3),          # x = 1 at the given end lo
    # 1e6·x² = 2e6 with eps 0: |f| jumps past 1e-10 from one double to the next.
    "finest_bracket": (1e6, 0, -1999999, 0, 0, 1, 2),
    "no_sign_change": (1, 0, 0, 1, 1e-6, 0, 0.5),
    "no_value": (1e308, -1e308, 0, 0, 1e-6, 1e308, 1.5e308),
}


@pytest.mark.parametrize("flag,problem", ENDINGS.items(), ids=ENDINGS.keys())
def test_full_output_says_how_each_solve_ended_as_steps_shows_it(flag, problem):
    root, how = bisection.solve(*problem, full_output=True)
    table = bisection.steps(*problem)
    assert how.flag == flag
    assert how.converged == (flag not in ("no_sign_change", "no_value")) == (how.status == 0)
    assert how.iterations == len(table)
    assert how.function_calls == len(table) + 2  # both ends first
    assert how.method == "bisect"
    assert how.root == root or (math.isnan(root) and math.isnan(how.root))
    assert (root, how.status) == bisection.solve(*problem, return_status=True) or math.isnan(root)


def test_full_output_on_arrays_gives_arrays_of_the_broadcast_shape():
    problems = list(ENDINGS.values())
    columns = [np.array(column, dtype=float).reshape(2, 3) for column in zip(*problems)]
    roots, how = bisection.solve(*columns, full_output=True)
    assert how.flag.tolist() == np.array(list(ENDINGS)).reshape(2, 3).tolist()
    for name in ("converged", "flag", "iterations", "function_calls", "status"):
        assert getattr(how, name).shape == (2, 3)
    for at, problem in zip(np.ndindex(2, 3), problems):
        root, one = bisection.solve(*problem, full_output=True)
        assert (how.converged[at], how.iterations[at], how.function_calls[at],
                how.status[at]) == (one.converged, one.iterations, one.function_calls, one.status)
    assert how.root is roots
    assert "function_calls" in repr(how) and "\n" in repr(how)
    copy = pickle.loads(pickle.dumps(how))
    np.testing.assert_array_equal(copy.flag, how.flag)


def test_scalar_full_output_gives_python_scalars_like_scipy():
    for problem in (X_EQUALS_COS_X, tuple(np.float32(v) for v in X_EQUALS_COS_X)):
        root, how = bisection.solve(*problem, full_output=True)
        assert type(root) is float and type(how.converged) is bool
        assert type(how.flag) is str and type(how.iterations) is int
    # A result that reads like scipy's: one attribute a line.
    lines = repr(how).splitlines()
    assert [line.split(":")[0].strip() for line in lines] == [
        "converged", "flag", "function_calls", "iterations", "root", "status", "method"]


def test_roots_is_a_sequence_of_its_roots():
    found = bisection.roots(0, 0, 0, 100, 1e-9, 0, 3)
    assert len(found) == 95
    assert list(found) == list(found.roots)
    assert found[0] == found.roots[0] and found[-1] == found.roots[-1]
    np.testing.assert_array_equal(found[2:5], found.roots[2:5])
    np.testing.assert_array_equal(np.asarray(found), found.roots)
    assert found.index(found[3]) == 3 and found[3] in found
    with pytest.raises(IndexError):
        found[95]


def test_roots_pickles_with_everything_it_holds():
    for found in (bisection.roots(0, 0, 0, 1e16, 1e-6, 1, 2), bisection.roots(1, 0, 0, 1, 1e-6, -1, 1)):
        copy = pickle.loads(pickle.dumps(found))
        np.testing.assert_array_equal(copy.roots, found.roots)
        np.testing.assert_array_equal(copy.undecided, found.undecided)
        assert (copy.complete, copy.notes, copy.status) == (found.complete, found.notes, found.status)
    picture = bisection.plot(*X_EQUALS_COS_X)
    assert pickle.loads(pickle.dumps(picture)).svg == picture.svg


@pytest.mark.parametrize("problem,text", [
    ((0, 1, 0, 1, 1e-6, 0, 1), "<bisection.Roots: 1 root, complete>"),
    ((1, 0, 0, 1, 1e-6, -1, 1), "<bisection.Roots: 2 roots, complete>"),
    ((1, 0, 2, 0, 1e-6, -1, 1), "<bisection.Roots: 0 roots, complete>"),
    ((0, 0, 0, 1e16, 1e-6, 1, 2), "<bisection.Roots: 0 roots, incomplete>"),
])
def test_the_repr_counts_in_the_right_number(problem, text):
    assert repr(bisection.roots(*problem)) == text


def test_notes_count_without_speaking_of_printed_lines():
    # 3,183 roots about 3.1e-6 apart: most print alike at five digits.
    problem = ("0", "0", "0", "1e6", "1e-9", "0", "0.01")
    _, lines, messages = run(ROOTS_PROGRAM, list(problem))
    alike = [m for m in messages if "alike with the one before" in m]
    assert len(alike) == 1
    found = bisection.roots(*map(float, problem))
    assert [f"{x:.5f}" for x in found] == lines
    assert found.notes == [m for m in messages if m not in alike]
    assert not any("print" in note for note in found.notes)


def test_the_root_cap_is_a_keyword_everywhere():
    for call in (bisection.roots, bisection.plot):
        parameter = inspect.signature(call).parameters["max_roots"]
        assert parameter.kind is inspect.Parameter.KEYWORD_ONLY
        with pytest.raises(TypeError, match="positional argument"):
            call(*X_EQUALS_COS_X, 5)


def test_a_picture_is_saved_to_a_path_or_a_file_object(tmp_path):
    picture = bisection.plot(1, 0, 0, 1, 1e-6, -1, 1)
    expected = picture.svg.encode("utf-8")
    text = io.StringIO()
    picture.save(text)
    assert text.getvalue() == picture.svg
    binary = io.BytesIO()
    picture.save(binary)
    assert binary.getvalue() == expected
    with open(tmp_path / "text.svg", "w", encoding="utf-8", newline="") as file:
        picture.save(file)
    with open(tmp_path / "binary.svg", "wb") as file:
        picture.save(file)
    picture.save(bytes(tmp_path / "path.svg"))
    for name in ("text.svg", "binary.svg", "path.svg"):
        assert (tmp_path / name).read_bytes() == expected
    with pytest.raises(AttributeError):
        picture.save(42)


def test_no_step_field_is_a_python_keyword():
    import keyword
    table = bisection.steps(*X_EQUALS_COS_X)
    assert not any(keyword.iskeyword(name) for name in table.dtype.names)
    assert table.dtype.names[0] == "iteration"
    records = table.view(np.recarray)
    assert records.iteration.tolist() == list(range(1, len(table) + 1))
    assert "iteration" in bisection.steps.__doc__ and "keyword" in bisection.steps.__doc__
