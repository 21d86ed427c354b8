"""The README's Python example runs as printed, from the checkout's folder."""

import os
import pathlib
import re
import subprocess
import sys

import pytest


def readme_example():
    source = os.environ.get("TARNWICK_SOURCE")
    if not source:
        pytest.skip("TARNWICK_SOURCE is not set (ctest sets it)")
    readme = (pathlib.Path(source) / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(r"```python\n(.*?)```", section, re.S)
    assert len(blocks) == 1
    return pathlib.Path(source), blocks[0]


def test_the_example_prints_the_five_most_similar_pairs(tmp_path):
    source, code = readme_example()
    # The example's paths are the checkout's; what it writes goes elsewhere.
    (tmp_path / "data").symlink_to(source / "data")
    run = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True, check=True)

    lines = run.stdout.splitlines()
    assert lines[0].startswith("<tarnwick.CalcResult data/examples/english.inv: ")
    assert len(lines) == 6
    ratios = [float(line.split(" = ")[1]) for line in lines[1:]]
    assert ratios == sorted(ratios, reverse=True)


def test_the_example_plots_the_matrix(tmp_path):
    pytest.importorskip("matplotlib")
    source, code = readme_example()
    (tmp_path / "data").symlink_to(source / "data")
    subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, check=True)

    assert (tmp_path / "english-similarity.png").read_bytes().startswith(b"\x89PNG")
