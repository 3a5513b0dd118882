"""bisection.solve on 10**6 problems, side by side with the same problems solved by a C++ loop
over solver::solve, by scipy.optimize.bisect in a Python loop, and by runs of the program.

    /usr/bin/python3 python/bench/bench_solve.py [BUILD]   (BUILD: build/python by default)

after `cmake --workflow --preset python`. The Python loop and the program run on a sample of
the problems; their times are extrapolated to 10**6 per problem, and the report says so.
Times are CPU seconds (the programs' as their parent sees them: user and system), so that a
machine shared with other work gives the same ratios.
"""

import os
import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "python"
sys.path.insert(0, str(BUILD / "python" / "module"))
import bisection  # noqa: E402

COUNT = 1_000_000
REPEATS = 5
SCIPY_SAMPLE = 20_000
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


def main():
    rows = problems(COUNT)
    columns = [np.ascontiguousarray(rows[:, k]) for k in range(7)]
    found = bisection.solve(*columns)
    module = median_seconds(lambda: bisection.solve(*columns))

    with tempfile.TemporaryDirectory() as scratch:
        data = pathlib.Path(scratch) / "problems.bin"
        out = pathlib.Path(scratch) / "roots.bin"
        rows.tofile(data)
        loop_times = []
        for _ in range(REPEATS):
            done = subprocess.run([str(BUILD / "python" / "solve_loop"), str(data), str(out)],
                                  capture_output=True, text=True, check=True)
            loop_times.append(float(done.stdout))
        loop = statistics.median(loop_times)
        same = np.array_equal(np.fromfile(out), found, equal_nan=True)

    from scipy.optimize import bisect

    def scipy_loop():
        for a, b, c, d, eps, lo, hi in rows[:SCIPY_SAMPLE].tolist():
            f = lambda x: a * x * x + b * x + c - np.cos(d * x)  # noqa: E731
            try:
                bisect(f, lo, hi, xtol=eps)
            except ValueError:  # no sign change: the module answers NaN there
                pass

    scipy_sample = median_seconds(scipy_loop)
    scipy = scipy_sample * COUNT / SCIPY_SAMPLE

    program = BUILD / "bisection"
    inputs = ["{} {} {} {}\n{}\n{} {}\n".format(*map(repr, row)) for row in rows[:PROGRAM_SAMPLE].tolist()]

    def program_runs():
        for text in inputs:
            subprocess.run([str(program)], input=text.encode(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)

    program_sample = median_seconds(program_runs, children_seconds)
    runs = program_sample * COUNT / PROGRAM_SAMPLE

    found_count = int(np.count_nonzero(~np.isnan(found)))
    print(f"{COUNT:,} problems, {found_count:,} with a root; medians of {REPEATS} runs, "
          f"{os.cpu_count()} cores shared")
    print(f"{'':52} {'CPU s':>9} {'/ module':>9}")
    print(f"{'bisection.solve on arrays':52} {module:9.3f} {1:9.2f}")
    print(f"{'C++ loop over solver::solve, same data':52} {loop:9.3f} {loop / module:9.2f}")
    print(f"{'module / C++ loop':52} {module / loop:9.3f}")
    print(f"{f'scipy.optimize.bisect, Python loop (x{COUNT // SCIPY_SAMPLE} of {SCIPY_SAMPLE:,})':52}"
          f" {scipy:9.1f} {scipy / module:9.0f}")
    print(f"{f'the program, one run each (x{COUNT // PROGRAM_SAMPLE} of {PROGRAM_SAMPLE:,})':52}"
          f" {runs:9.1f} {runs / module:9.0f}")
    print(f"the C++ loop's roots are the module's, bit for bit: {same}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
