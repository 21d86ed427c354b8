"""`pip install .` builds and installs a package that works outside the
checkout. It needs scikit-build-core, which Debian 12 doesn't package: the test
skips itself where it is missing."""

import os
import subprocess
import sys

import pytest


def test_pip_installs_a_working_package(tmp_path):
    pytest.importorskip("scikit_build_core")
    source = os.environ.get("TARNWICK_SOURCE")
    if not source:
        pytest.skip("TARNWICK_SOURCE is not set (ctest sets it)")
    # The venv sees the system's NumPy and build tools; nothing is downloaded.
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(tmp_path / "venv")], check=True)
    python = str(tmp_path / "venv" / "bin" / "python")
    subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", source], check=True,
                   cwd=tmp_path)

    environment = {name: value for name, value in os.environ.items() if name not in ("PYTHONPATH", "TARNWICK_DATA")}
    code = ("import os, tarnwick\n"
            "print(os.path.dirname(tarnwick.__file__))\n"
            "print(len(tarnwick.calc(['p', 'b', 'm']).classes) > 0)\n")
    run = subprocess.run([python, "-c", code], capture_output=True, text=True, check=True, cwd=tmp_path,
                         env=environment)
    package, computed = run.stdout.splitlines()
    assert package.startswith(str(tmp_path / "venv"))
    assert computed == "True"
    assert {"OLDFEAT.TXT", "DIACRITICS.TXT"} <= set(os.listdir(package))
