"""Numbers and arrays are taken as float() and np.asarray(..., dtype=float) take them, the same in
all four functions, and refused by the argument's name."""

import decimal
import fractions
import inspect
import math

import numpy as np
import pytest

import bisection
from conftest import PROGRAM, run

X_EQUALS_COS_X = (0, 1, 0, 1, 1e-6, 0, 1)
NAMES = ["a", "b", "c", "d", "eps", "lo", "hi"]
FUNCTIONS = [bisection.solve, bisection.roots, bisection.steps, bisection.plot]
FUNCTION_IDS = [f.__name__ for f in FUNCTIONS]


def same(x, y):
    """Equal answers: floats, arrays, Roots, Plots, step tables."""
    if isinstance(x, bisection.Roots):
        return (np.array_equal(x.roots, y.roots) and x.notes == y.notes
                and x.status == y.status)
    if isinstance(x, bisection.Plot):
        return x.svg == y.svg
    if isinstance(x, np.ndarray) and x.dtype.names:  # a step table
        return x.dtype == y.dtype and x.tobytes() == y.tobytes()
    return np.array_equal(x, y, equal_nan=True)


# Values float() takes, each where it gives the value in the problem above (or a nearby one).
TAKEN = {
    "an int beyond int64": (6, 2**64),
    "True": (3, True),
    "np.bool_": (3, np.bool_(True)),
    "np.int64": (6, np.int64(2)),
    "np.uint64 beyond int64": (6, np.uint64(2**63 + 1)),
    "np.float32": (4, np.float32(1e-3)),
    "np.longdouble": (6, np.longdouble(2)),
    "Decimal": (3, decimal.Decimal("1.5")),
    "Fraction": (6, fractions.Fraction(7, 3)),
    "a 0-d array": (6, np.array(2)),
    "a 0-d object array": (6, np.array(decimal.Decimal(2), dtype=object)),
}


@pytest.mark.parametrize("call", FUNCTIONS, ids=FUNCTION_IDS)
@pytest.mark.parametrize("position,value", TAKEN.values(), ids=TAKEN.keys())
def test_a_number_float_takes_is_taken_as_its_float(call, position, value):
    given = list(X_EQUALS_COS_X)
    given[position] = value
    as_float = list(X_EQUALS_COS_X)
    as_float[position] = float(value)
    assert same(call(*given), call(*as_float))


def test_a_scalar_solve_gives_a_python_float_whatever_the_number():
    for position, value in TAKEN.values():
        given = list(X_EQUALS_COS_X)
        given[position] = value
        assert type(bisection.solve(*given)) is float


# Arrays np.asarray(value, dtype=float) takes.
ARRAYS = {
    "bool": np.array([True, False, True]),
    "int8": np.array([1, 2, 3], dtype=np.int8),
    "uint64 beyond int64": np.array([2**63 + 5, 1], dtype=np.uint64),
    "float16": np.array([0.5, 1.5], dtype=np.float16),
    "float32": np.array([0.5, 1.5], dtype=np.float32),
    "a list with an int beyond int64": [1, 2**64],
    "a list of Decimals": [decimal.Decimal("0.5"), decimal.Decimal(2)],
    "a list of Fractions": [fractions.Fraction(1, 3), fractions.Fraction(5, 2)],
    "a list of bools": [True, False],
    "a tuple": (1, 2.5),
    "nested lists": [[1, 2], [3, 4]],
    "big-endian float64": np.array([0.5, 1.5, 3.0], dtype=">f8"),
    "unaligned float64": np.frombuffer(b"\0" + np.array([0.5, 1.5]).tobytes(), dtype=np.float64,
                                       offset=1),
}


@pytest.mark.parametrize("value", ARRAYS.values(), ids=ARRAYS.keys())
def test_arrays_are_taken_as_asarray_with_dtype_float_takes_them(value):
    expected = bisection.solve(0, 1, 0, 1, 1e-9, 0.25, np.asarray(value, dtype=float))
    found = bisection.solve(0, 1, 0, 1, 1e-9, 0.25, value)
    assert found.dtype == np.float64
    np.testing.assert_array_equal(found, expected)


# Neither float() nor a ufunc takes these; the argument is named, never counted.
NOT_NUMBERS = {
    "complex": 1j,
    "np.complex128": np.complex128(1),
    "a complex array": np.array([1 + 0j, 2]),
    "a list with a complex": [1, 2j],
    "str": "1",
    "bytes": b"1",
    "None": None,
    "a list with None": [1.0, None],
    "a str array": np.array(["1"]),
    "a datetime array": np.array(["2027-01-01"], dtype="datetime64[D]"),
    "object": object(),
}


@pytest.mark.parametrize("value", NOT_NUMBERS.values(), ids=NOT_NUMBERS.keys())
def test_what_is_not_a_real_number_is_a_type_error_naming_the_argument(value):
    with pytest.raises(TypeError, match=r"^the coefficient d must be a real number, not "):
        bisection.solve(0, 1, 0, value, 1e-6, 0, 1)


@pytest.mark.parametrize("value,what", [
    (np.array([1 + 0j, 2]), "an array of complex128"),
    (np.array([True, False], dtype=object) * 1j, "complex"),
    (np.array(["1"]), "an array of <U1"),
    (np.complex64(1), "numpy.complex64"),
])
def test_the_refusal_says_what_was_given(value, what):
    with pytest.raises(TypeError) as refused:
        bisection.solve(0, 1, 0, 1, 1e-6, value, 1)
    assert str(refused.value) == f"the first end must be a real number, not {what}"


@pytest.mark.parametrize("call", FUNCTIONS[1:], ids=FUNCTION_IDS[1:])
@pytest.mark.parametrize("value", [1j, np.complex128(1), "1", None, [1.0], np.array([1.0])],
                         ids=["complex", "np.complex128", "str", "None", "list", "array"])
def test_the_other_functions_take_numbers_alone(call, value):
    with pytest.raises(TypeError, match=r"^the tolerance must be a real number, not "):
        call(0, 1, 0, 1, value, 0, 1)


def test_a_ragged_list_is_named_with_numpys_reason():
    with pytest.raises(ValueError, match=r"^the second end is not an array of numbers: "
                                         r".*inhomogeneous"):
        bisection.solve(0, 1, 0, 1, 1e-6, 0, [1, [2, 3]])


BEYOND = ["1" + "0" * 400, "-" + "1" * 310]


@pytest.mark.parametrize("call", FUNCTIONS, ids=FUNCTION_IDS)
@pytest.mark.parametrize("position", range(7), ids=NAMES)
def test_values_beyond_a_double_raise_the_programs_message_in_all_four(call, position):
    for word in BEYOND:
        words = [str(v) for v in X_EQUALS_COS_X]
        words[position] = word
        status, _, messages = run(PROGRAM, words)
        assert status == 2
        for huge in (int(word), decimal.Decimal(word), fractions.Fraction(int(word), 3) * 3,
                     np.array([0.5, int(word)], dtype=object)):
            if isinstance(huge, np.ndarray) and call is not bisection.solve:
                continue
            values = list(X_EQUALS_COS_X)
            values[position] = huge
            with pytest.raises(ValueError) as refused:
                call(*values)
            text = str(refused.value)
            assert text.removesuffix(", first at index (1,)") == messages[0], text
            assert len(text) < 200


def test_shapes_that_do_not_broadcast_are_named_by_their_names():
    with pytest.raises(ValueError, match=r"^d with shape \(3,\) and hi with shape \(2,\) cannot "
                                         r"be broadcast together$"):
        bisection.solve(0, 1, 0, [1, 2, 3], 1e-6, 0, [1, 2])
    with pytest.raises(ValueError, match=r"^d with shape \(2, 4\) and eps with shape \(3,\)"):
        bisection.solve(np.zeros((2, 1)), 1, 0, np.ones((2, 4)), np.ones(3), 0, 1)


@pytest.mark.parametrize("call", FUNCTIONS, ids=FUNCTION_IDS)
@pytest.mark.parametrize("keyword", ["xtol", "out", "nonsense"])
def test_an_unknown_keyword_is_pythons_own_type_error(call, keyword):
    if keyword in inspect.signature(call).parameters:
        return
    with pytest.raises(TypeError) as refused:
        call(*X_EQUALS_COS_X, **{keyword: 1})
    assert str(refused.value) == f"{call.__name__}() got an unexpected keyword argument '{keyword}'"


@pytest.mark.parametrize("call", FUNCTIONS, ids=FUNCTION_IDS)
def test_every_argument_can_be_named(call):
    named = dict(zip(NAMES, X_EQUALS_COS_X))
    assert same(call(**named), call(*X_EQUALS_COS_X))
    with pytest.raises(TypeError, match="missing 1 required positional argument: 'hi'"):
        call(*X_EQUALS_COS_X[:-1])


def generated_values(count, seed=32):
    """Numbers of every kind float() takes, about the edges of the doubles: ints to 2**1100,
    Fractions and Decimals of far exponents, NumPy's scalars of each real type."""
    rng = np.random.default_rng(seed)
    values = []
    for _ in range(count):
        family = rng.integers(5)
        bits = int(rng.integers(0, 1100))
        sign = 1 if rng.integers(2) else -1
        if family == 0:
            values.append(sign * (int(rng.integers(1, 2**62)) << bits))
        elif family == 1:
            values.append(fractions.Fraction(sign * (int(rng.integers(1, 2**62)) << bits),
                                             int(rng.integers(1, 2**62)) << int(rng.integers(0, 1100))))
        elif family == 2:
            values.append(decimal.Decimal(f"{sign * rng.uniform(1, 10):.17f}e{int(rng.integers(-400, 400))}"))
        elif family == 3:
            kind = [np.int8, np.int64, np.uint16, np.uint64, np.float16, np.float32, np.longdouble][int(rng.integers(7))]
            info = np.iinfo(kind) if np.issubdtype(kind, np.integer) else np.finfo(kind)
            values.append(kind(rng.uniform(0, 1) * float(info.max) * (sign if info.min < 0 else 1)))
        else:
            values.append(bool(rng.integers(2)))
    return values


def test_thousands_of_numbers_are_taken_exactly_as_their_float_or_refused_as_it_overflows():
    # The value is the second end: the ends of every pass, in the step table, are its bits.
    values = generated_values(3000)
    taken = []
    for value in values:
        with np.errstate(over="ignore"):
            try:
                as_float = float(value)
            except OverflowError:
                as_float = math.inf
        for call in (bisection.solve, bisection.steps):
            if math.isinf(as_float):
                with pytest.raises(ValueError, match="^the second end must be a finite number"):
                    call(0, 1, 0, 0, 1e-3, -1, value)
            else:
                assert same(call(0, 1, 0, 0, 1e-3, -1, value),
                            call(0, 1, 0, 0, 1e-3, -1, as_float)), value
        if math.isfinite(as_float):
            taken.append((value, as_float))
    assert 100 < len(taken) < 2900  # both kinds of case, many of each
    assert bisection.steps(0, 1, 0, 0, 1e-3, -1, taken[0][0])[0]["hi"] == taken[0][1]
    column = np.array([value for value, _ in taken], dtype=object)
    np.testing.assert_array_equal(bisection.solve(0, 1, 0, 0, 1e-3, -1, column),
                                  bisection.solve(0, 1, 0, 0, 1e-3, -1, [f for _, f in taken]))
