"""The programs the module is checked against, as the `python` preset builds them."""

import os
import pathlib
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def _path(variable, default):
    return pathlib.Path(os.environ.get(variable, ROOT / "build" / "python" / default))


PROGRAM = _path("BISECTION_PROGRAM", "bisection")
ROOTS_PROGRAM = _path("BISECTION_ROOTS_PROGRAM", "bisection-roots")
CORPUS = pathlib.Path(os.environ.get("BISECTION_CORPUS", ROOT / "tests" / "corpus" / "problems.txt"))


def corpus():
    """The corpus problems: the seven words of each line."""
    return [line.split() for line in CORPUS.read_text().splitlines() if line.strip()]


def run(program, words, *options):
    """Runs a program on the seven numbers given on standard input: (status, lines, messages),
    the messages without the program's name."""
    done = subprocess.run([str(program), *options], input=" ".join(words) + "\n",
                          capture_output=True, text=True, check=False)
    prefix = program.name + ": "
    messages = [line.removeprefix(prefix) for line in done.stderr.splitlines()]
    return done.returncode, done.stdout.splitlines(), messages


@pytest.fixture(scope="session", autouse=True)
def programs_built():
    for program in (PROGRAM, ROOTS_PROGRAM):
        assert program.is_file(), f"{program} is not built (cmake --workflow --preset python)"
