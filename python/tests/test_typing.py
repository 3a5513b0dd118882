"""Typed and discoverable: the stub mypy finds as installed (PEP 561), true to the module, and
plain Python signatures for help() and inspect."""

import inspect
import operator
import pathlib
import pydoc
import subprocess
import sys

import pytest

import bisection

HERE = pathlib.Path(__file__).resolve().parent
PACKAGE = pathlib.Path(bisection.__file__).resolve().parent


def mypy(*arguments, cwd):
    pytest.importorskip("mypy")
    # The folder that holds the package, as site-packages holds it after pip install.
    environment = {"PYTHONPATH": str(PACKAGE.parent), "PATH": "/usr/bin:/bin"}
    return subprocess.run([sys.executable, "-m", *arguments], cwd=cwd, env=environment,
                          capture_output=True, text=True, check=False)


def test_the_package_carries_its_stub_as_pep_561_asks():
    assert (PACKAGE / "py.typed").is_file()
    assert (PACKAGE / "__init__.pyi").is_file()


def test_mypy_takes_the_calls_the_module_takes_and_refuses_the_others(tmp_path):
    done = mypy("mypy", "--strict", "--warn-unused-ignores", "--no-incremental",
                "--cache-dir", str(tmp_path / "cache"), str(HERE / "typing_calls.py"), cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_mypy_finds_the_stub_for_a_plain_import(tmp_path):
    done = mypy("mypy", "--strict", "--no-incremental", "--cache-dir", str(tmp_path / "cache"),
                "-c", "import bisection\nreveal_type(bisection.roots(0, 1, 0, 1, 1e-6, 0, 1))",
                cwd=tmp_path)
    assert 'Revealed type is "bisection.Roots"' in done.stdout, done.stdout + done.stderr


def test_the_stub_says_what_the_module_has(tmp_path):
    done = mypy("mypy.stubtest", "bisection", cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


SIGNATURES = {
    "solve": "(a, b, c, d, eps, lo, hi, *, return_status=False, full_output=False, out=None, "
             "jobs=None)",
    "roots": "(a, b, c, d, eps, lo, hi, *, max_roots=1000000, jobs=None, enclose=False)",
    "steps": "(a, b, c, d, eps, lo, hi)",
    "plot": "(a, b, c, d, eps, lo, hi, *, first=False, max_roots=1000000, jobs=None)",
    "Plot.save": "(self, file)",
}


@pytest.mark.parametrize("name,text", SIGNATURES.items(), ids=SIGNATURES.keys())
def test_help_and_inspect_give_plain_python_signatures(name, text):
    function = operator.attrgetter(name)(bisection)
    assert str(inspect.signature(function)) == text
    shown = pydoc.render_doc(function, renderer=pydoc.plaintext)
    assert function.__name__ + text in shown
    assert "anonymous namespace" not in shown and "numpy.ndarray[" not in shown
