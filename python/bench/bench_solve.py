"""bisection.solve on 10**6 problems, side by side with what a SciPy or NumPy user would write
instead, and with the floor, a C++ loop over solver::solve:

- bisection.solve on arrays, on one thread and on the cores the process may run on;
- the C++ loop (bench/solve_loop.cpp) on the same problems;
- bisection.solve called on each problem from a Python loop, and scipy.optimize.bisect in the
  same loop with math.cos, as a SciPy user writes f (xtol = eps/2: the same final width);
- a vectorized NumPy bisection with the program's rules, which solves only the problems still
  open at each pass, as a NumPy user writes it (the same roots: the report counts them);
- scipy.optimize.newton with an array x0 (the interval's centre) and f', the fast vectorized
  alternative, which needs no bracket and so may find another root or none;
- runs of the program, one a problem.

    /usr/bin/python3 python/bench/bench_solve.py [BUILD]   (BUILD: build/python by default)

after `cmake --workflow --preset python`. The Python loops and the program run on a sample of
the problems; their times are scaled to 10**6, and the report says so. Times are CPU seconds
(the programs' as their parent sees them: user and system), so that a machine shared with other
work gives the same ratios; the threaded solve is timed by the wall clock.
"""

import math
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time
import warnings

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "python"
sys.path.insert(0, str(BUILD / "python" / "module"))
import bisection  # noqa: E402

COUNT = 1_000_000
REPEATS = 5
LOOP_SAMPLE = 20_000
PROGRAM_SAMPLE = 2_000


def problems(count, seed=24):
    """Random equations about x = cos x, most of them with a root in the interval."""
    rng = np.random.default_rng(seed)
    a = rng.uniform(-1, 1, count)
    b = rng.uniform(0.5, 3, count)
    c = rng.uniform(-1, 1, count)
    d = rng.uniform(0, 3, count)
    eps = 10.0 ** rng.uniform(-12, -4, count)
    lo = rng.uniform(-2, 0, count)
    hi = rng.uniform(0.5, 3, count)
    return np.stack([a, b, c, d, eps, lo, hi], axis=1)


def numpy_bisection(a, b, c, d, eps, lo, hi):
    """Bisection as a NumPy user writes it, every open problem a pass at a time, with the
    program's rules: while wider than eps, take the midpoint; |f(mid)| < 1e-10 is the root;
    else keep the half whose ends' residuals have opposite signs; neither half: no root (NaN).
    At eps: the centre of the ends."""
    def f(x, i):
        return a[i] * x * x + b[i] * x + c[i] - np.cos(d[i] * x)

    def opposite(r, s):
        return ((r < 0) & (s > 0)) | ((r > 0) & (s < 0))

    root = np.full(len(lo), np.nan)
    i = np.arange(len(lo))
    x0, x1 = lo.copy(), hi.copy()
    f0, f1 = f(x0, i), f(x1, i)
    while i.size:
        narrow = np.abs(x1 - x0) <= eps[i]
        root[i[narrow]] = (x0[narrow] + x1[narrow]) / 2
        i, x0, x1, f0, f1 = (v[~narrow] for v in (i, x0, x1, f0, f1))
        mid = (x0 + x1) / 2
        f_mid = f(mid, i)
        zero = np.abs(f_mid) < 1e-10
        root[i[zero]] = mid[zero]
        left, right = opposite(f0, f_mid) & ~zero, opposite(f1, f_mid) & ~zero
        right &= ~left
        keep = left | right  # the others have no sign change: NaN stays
        x1, f1 = np.where(left, mid, x1), np.where(left, f_mid, f1)
        x0, f0 = np.where(right, mid, x0), np.where(right, f_mid, f0)
        i, x0, x1, f0, f1 = (v[keep] for v in (i, x0, x1, f0, f1))
    return root


def children_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def median_seconds(work, clock=time.process_time):
    times = []
    for _ in range(REPEATS):
        start = clock()
        work()
        times.append(clock() - start)
    return statistics.median(times)


def one_problem_microseconds():
    """One scalar solve of x = cos x on [0, 1] to 1e-6, against scipy.optimize.bisect with
    math.cos on the same problem: the least of 5 runs of 200,000 calls each."""
    import timeit

    from scipy.optimize import bisect

    def f(x):
        return x - math.cos(x)

    calls = 200_000
    ours = min(timeit.repeat(lambda: bisection.solve(0, 1, 0, 1, 1e-6, 0, 1), number=calls, repeat=5))
    theirs = min(timeit.repeat(lambda: bisect(f, 0, 1, xtol=5e-7), number=calls, repeat=5))
    return ours / calls * 1e6, theirs / calls * 1e6


def main():
    rows = problems(COUNT)
    columns = [np.ascontiguousarray(rows[:, k]) for k in range(7)]
    found = bisection.solve(*columns, jobs=1)
    times = {"module": median_seconds(lambda: bisection.solve(*columns, jobs=1))}
    threads = bisection._core.cores()
    times["threads"] = median_seconds(lambda: bisection.solve(*columns), time.perf_counter)
    same_threads = found.tobytes() == bisection.solve(*columns).tobytes()

    with tempfile.TemporaryDirectory() as scratch:
        data = pathlib.Path(scratch) / "problems.bin"
        out = pathlib.Path(scratch) / "roots.bin"
        rows.tofile(data)
        loop_times = []
        for _ in range(REPEATS):
            done = subprocess.run([str(BUILD / "python" / "solve_loop"), str(data), str(out)],
                                  capture_output=True, text=True, check=True)
            loop_times.append(float(done.stdout))
        times["loop"] = statistics.median(loop_times)
        same_loop = np.array_equal(np.fromfile(out), found, equal_nan=True)

    from scipy.optimize import bisect, newton

    sample = rows[:LOOP_SAMPLE].tolist()

    def scipy_loop():
        for a, b, c, d, eps, lo, hi in sample:
            try:
                bisect(lambda x: a * x * x + b * x + c - math.cos(d * x), lo, hi, xtol=eps / 2)
            except ValueError:  # no sign change: the module answers NaN there
                pass

    def scalar_loop():
        for a, b, c, d, eps, lo, hi in sample:
            bisection.solve(a, b, c, d, eps, lo, hi)

    scale = COUNT / LOOP_SAMPLE
    times["scipy"] = median_seconds(scipy_loop) * scale
    times["scalars"] = median_seconds(scalar_loop) * scale

    numpy_roots = numpy_bisection(*columns)
    times["numpy"] = median_seconds(lambda: numpy_bisection(*columns))
    both = ~np.isnan(found) & ~np.isnan(numpy_roots)
    numpy_same = int(np.count_nonzero(numpy_roots[both] == found[both]))
    numpy_far = float(np.max(np.abs(numpy_roots[both] - found[both]) / columns[4][both]))
    numpy_nan_differs = int(np.count_nonzero(np.isnan(found) != np.isnan(numpy_roots)))

    a, b, c, d, eps, lo, hi = columns

    def run_newton():
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            return newton(lambda x: a * x * x + b * x + c - np.cos(d * x), (lo + hi) / 2,
                          fprime=lambda x: 2 * a * x + b + d * np.sin(d * x), tol=5e-13,
                          maxiter=50, full_output=True, disp=False)

    newton_roots, converged, _ = run_newton()
    times["newton"] = median_seconds(run_newton)
    inside = converged & (newton_roots >= np.minimum(lo, hi)) & (newton_roots <= np.maximum(lo, hi))
    bracketed = ~np.isnan(found)
    newton_agrees = int(np.count_nonzero(bracketed & inside & (np.abs(newton_roots - found) <= eps)))

    program = BUILD / "bisection"
    inputs = ["{} {} {} {}\n{}\n{} {}\n".format(*map(repr, row))
              for row in rows[:PROGRAM_SAMPLE].tolist()]

    def program_runs():
        for text in inputs:
            subprocess.run([str(program)], input=text.encode(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)

    times["program"] = median_seconds(program_runs, children_seconds) * COUNT / PROGRAM_SAMPLE
    ours, theirs = one_problem_microseconds()

    found_count = int(np.count_nonzero(bracketed))
    load = os.getloadavg()[0]
    print(f"{COUNT:,} problems, {found_count:,} with a root; medians of {REPEATS} runs; "
          f"{os.cpu_count()} cores, {threads} for this process, load {load:.1f}")
    module = times["module"]
    table = [
        ("bisection.solve on arrays, jobs=1", "module"),
        (f"bisection.solve on arrays, jobs=None ({threads} threads; wall s)", "threads"),
        ("C++ loop over solver::solve, same data", "loop"),
        (f"bisection.solve on each problem, Python loop (x{scale:.0f})", "scalars"),
        (f"scipy.optimize.bisect with math.cos, Python loop (x{scale:.0f})", "scipy"),
        ("NumPy bisection, vectorized, open problems only", "numpy"),
        ("scipy.optimize.newton, array x0 and fprime", "newton"),
        (f"the program, one run each (x{COUNT // PROGRAM_SAMPLE})", "program"),
    ]
    print("| the same 10^6 problems | seconds | / bisection.solve |")
    print("|---|---|---|")
    for text, key in table:
        print(f"| {text} | {times[key]:.3g} | {times[key] / module:.3g} |")
    print(f"one scalar solve of x = cos x to 1e-6: {ours:.2f} us; scipy.optimize.bisect with "
          f"math.cos: {theirs:.2f} us ({ours / theirs:.2f} times)")
    print(f"the C++ loop's roots are the module's, bit for bit: {same_loop}; on threads too: "
          f"{same_threads}")
    print(f"NumPy bisection: {numpy_same:,} of {int(np.count_nonzero(both)):,} roots the same "
          f"bits" + (f", the rest at most {numpy_far:.2g} eps away" if numpy_far > 0 else "") +
          f"; {numpy_nan_differs:,} found where the other found none")
    print(f"newton: {int(np.count_nonzero(converged)):,} converged, {newton_agrees:,} of "
          f"{found_count:,} to bisection's root within eps")
    return 0 if same_loop and same_threads else 1


if __name__ == "__main__":
    sys.exit(main())
