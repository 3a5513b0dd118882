"""roots(..., enclose=True) gives the intervals `bisection-roots --enclose` prints."""

from decimal import Decimal

import numpy as np
import pytest

import bisection
from conftest import ROOTS_PROGRAM, corpus, run

PROBLEMS = corpus()


@pytest.mark.parametrize("words", PROBLEMS, ids=[" ".join(words) for words in PROBLEMS])
def test_the_program_prints_the_modules_intervals_rounded_outwards(words):
    status, lines, messages = run(ROOTS_PROGRAM, words, "--enclose", "-d", "17")
    if status == 2:
        return  # refused: the module's refusals are checked with the roots
    found = bisection.roots(*[float(word) for word in words], enclose=True)
    assert found.status == status
    assert found.notes == messages
    assert len(lines) == len(found.kinds)
    assert found.intervals.shape == (len(lines), 2)
    for line, (lo, hi), kind in zip(lines, found.intervals, found.kinds):
        printed_lo, printed_hi, printed_kind = line.split()
        assert printed_kind == kind
        assert Decimal(printed_lo) <= Decimal(float(lo)) <= Decimal(float(hi)) <= Decimal(printed_hi)


def test_kinds_of_plain_problems():
    one = bisection.roots(1, 0, 0, 1, 1e-12, -1, 1, enclose=True)
    assert one.kinds == ("one", "one") and one.complete and one.status == 0
    assert np.all(one.intervals[:, 1] - one.intervals[:, 0] <= 1e-12)
    assert len(one) == 0 and one.undecided.shape == (0, 2)
    assert bisection.roots(0, 1, 1, 1, 1e-6, -1, 1, enclose=True).kinds == ("zero",)
    assert bisection.roots(0, 0, 1, 1, 1e-6, -1, 7, enclose=True).kinds == ("maybe", "maybe")
    none = bisection.roots(1, 0, 2, 0, 1e-6, -1, 2, enclose=True)
    assert none.kinds == () and none.status == bisection.NO_ROOT
    capped = bisection.roots(0, 0, 0, 1, 1e-6, 0, 10, max_roots=1, enclose=True)
    assert capped.kinds == ("one", "maybe") and not capped.complete and capped.status == 4
    assert bisection.roots(1, 0, 0, 1, 1e-6, -1, 1).kinds is None


@pytest.mark.parametrize("problem, max_roots", [
    ((0, 0, 0, 200000, 1e-6, 0, 3.14159), 1_000_000),  # many pieces of simple roots
    ((0, 0, 0, 200000, 1e-6, 0, 3.14159), 20_000),  # the cap inside a piece
    ((0, 0, 1, 3000, 1e-6, 0, 35.604716740684324), 1_000_000),  # touching on a piece's end
    ((0, 0, 0.999999, 30000, 1e-12, -7, 7), 1_000_000),  # noise
])
def test_the_same_intervals_on_any_number_of_jobs(problem, max_roots):
    one = bisection.roots(*problem, max_roots=max_roots, jobs=1, enclose=True)
    assert len(one.kinds) > 100
    for jobs in (2, 5, None):
        many = bisection.roots(*problem, max_roots=max_roots, jobs=jobs, enclose=True)
        assert many.kinds == one.kinds
        assert np.array_equal(many.intervals, one.intervals)
        assert (many.complete, many.notes, many.status) == (one.complete, one.notes, one.status)
