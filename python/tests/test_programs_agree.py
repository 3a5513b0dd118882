"""The module answers as the programs do, problem by problem, on the corpus."""

import math

import pytest

import bisection
from conftest import PROGRAM, ROOTS_PROGRAM, corpus, run

PROBLEMS = corpus()
NAMES = [" ".join(words) for words in PROBLEMS]


def answer(call, words, status, messages, **options):
    """The module's answer to a problem the program answered; None where the program refused
    it, after checking that the module refuses it in the same words."""
    values = [float(word) for word in words]
    if status != 2:
        return call(*values, **options)
    with pytest.raises(ValueError) as refused:
        call(*values, **options)
    assert [str(refused.value)] == messages
    return None


@pytest.mark.parametrize("words", PROBLEMS, ids=NAMES)
def test_solve_prints_and_exits_as_bisection(words):
    status, lines, messages = run(PROGRAM, words)
    answered = answer(bisection.solve, words, status, messages, return_status=True)
    if answered is None:
        return
    root, found = answered
    assert found == status
    if status == bisection.ROOT:
        assert [f"{root:.5f}"] == lines
    else:
        assert math.isnan(root) and lines == []


def test_solve_on_the_whole_corpus_as_one_array():
    # The array path must give what the scalar path gives, problem by problem.
    finite = [[float(w) for w in words] for words in PROBLEMS
              if all(math.isfinite(float(w)) for w in words)]
    columns = list(zip(*finite))
    roots, statuses = bisection.solve(*columns, return_status=True)
    for values, root, status in zip(finite, roots, statuses):
        one, one_status = bisection.solve(*values, return_status=True)
        assert status == one_status
        assert root == one or (math.isnan(root) and math.isnan(one))


@pytest.mark.parametrize("words", PROBLEMS, ids=NAMES)
def test_roots_print_and_exit_as_bisection_roots(words):
    status, lines, messages = run(ROOTS_PROGRAM, words)
    found = answer(bisection.roots, words, status, messages)
    if found is None:
        return
    assert [f"{x:.5f}" for x in found.roots] == lines
    assert found.status == status
    assert found.complete == (status in (bisection.ROOT, bisection.NO_ROOT))
    # The module prints nothing: the program's note on lines that print alike is left out.
    assert found.notes == [m for m in messages if "alike with the one before" not in m]
