"""On every bundled example the module gives what the command line writes:
every count and ratio of the similarity table and the number of classes of
the class report."""

import math
import os
import subprocess

import numpy as np
import pytest

import tarnwick


@pytest.fixture(scope="module")
def written(tmp_path_factory, program, examples):
    """The command line's files for all examples, in one run, with the full
    stop as decimal point."""
    folder = tmp_path_factory.mktemp("cli")
    subprocess.run([program, "calc", "--quiet", "--out-dir", str(folder), *map(str, examples)], check=True,
                   env={**os.environ, "LC_ALL": "C.UTF-8"})
    return folder


def table_line(line, left, right):
    """shared, total and the ratio's text of a line "LEFT RIGHT s/t = r"."""
    prefix = f"{left} {right} "
    assert line.startswith(prefix), (line, prefix)
    counts, ratio = line[len(prefix):].split(" = ")
    shared, total = counts.split("/")
    return int(shared), int(total), ratio


def ratio_text(value):
    """A ratio as the similarity table writes it, in single precision."""
    return "NaN" if math.isnan(value) else "%.7G" % np.float32(value)


def test_every_example_matches_the_command_line(examples, written):
    for example in examples:
        result = tarnwick.calc(example)
        stem = written / example.stem
        lines = (stem.with_suffix(".stb")).read_text(encoding="utf-8").splitlines()
        n = len(result.labels)
        assert len(lines) == n * (n - 1) // 2, example.name
        pairs = ((i, j) for i in range(n) for j in range(i + 1, n))
        for line, (i, j) in zip(lines, pairs):
            shared, total, ratio = table_line(line, result.labels[i], result.labels[j])
            assert (shared, total) == (result.shared[i, j], result.total[i, j]), (example.name, line)
            assert (shared, total) == (result.shared[j, i], result.total[j, i]), (example.name, line)
            assert ratio == ratio_text(result.similarity[i, j]), (example.name, line)

        report = (stem.with_suffix(".sbs")).read_text(encoding="utf-8").splitlines()
        assert report[-2] == f"# of distinct subsets: {len(result.classes)}", example.name
