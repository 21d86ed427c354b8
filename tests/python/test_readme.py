"""The README's Python examples run as printed, from the checkout's folder:
the script, and the calc_many session with the output shown."""

import doctest
import os
import pathlib
import re
import subprocess
import sys

import pytest


def readme_blocks(language):
    source = os.environ.get("TARNWICK_SOURCE")
    if not source:
        pytest.skip("TARNWICK_SOURCE is not set (ctest sets it)")
    readme = (pathlib.Path(source) / "README.md").read_text(encoding="utf-8")
    section = readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    return pathlib.Path(source), re.findall(rf"```{language}\n(.*?)```", section, re.S)


def readme_example():
    source, blocks = readme_blocks("python")
    assert len(blocks) == 1
    return source, blocks[0]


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


def test_the_session_prints_what_the_readme_shows(tmp_path, monkeypatch):
    pytest.importorskip("pandas")
    source, sessions = readme_blocks("pycon")
    assert len(sessions) == 1
    (tmp_path / "data").symlink_to(source / "data")
    monkeypatch.chdir(tmp_path)
    # The bar, if tqdm is installed, goes to stderr: doctest reads stdout.
    test = doctest.DocTestParser().get_doctest(sessions[0], {}, "README session", "README.md", 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    report = []
    runner.run(test, out=report.append)
    assert runner.failures == 0, "".join(report)
