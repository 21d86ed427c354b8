"""On every bundled example the module gives what the command line writes:
every count and ratio of the similarity table, the class report's count,
and the class and pair frames row for row as --classes-tsv and --pairs-csv."""

import csv
import math
import os
import subprocess

import numpy as np
import pytest

import tarnwick
from conftest import rows_of


@pytest.fixture(scope="module")
def written(tmp_path_factory, program, examples):
    """The command line's files for all examples, in one run, with the full
    stop as decimal point."""
    folder = tmp_path_factory.mktemp("cli")
    subprocess.run([program, "calc", "--quiet", "--classes-tsv", "--pairs-csv", "--out-dir", str(folder),
                    *map(str, examples)], check=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    return folder


@pytest.fixture(scope="module")
def computed(examples):
    return tarnwick.calc_many(examples, jobs=2, progress=False)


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


def rows(path, delimiter):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f, delimiter=delimiter))


def same(a, b):
    """Equal, NaN equal to NaN."""
    return a == b or (isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b))


def test_every_example_matches_the_similarity_table(examples, written, computed):
    for example, result in zip(examples, computed):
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


def test_every_examples_frames_are_the_exported_tables_row_for_row(examples, written, computed):
    pytest.importorskip("pandas")
    for example, result in zip(examples, computed):
        frames = result.to_pandas()
        stem = written / example.stem

        header, *classes = rows(f"{stem}.classes.tsv", "\t")
        assert list(frames.classes.columns) == header, example.name
        expected = [[int(c), int(size), int(members), values, member or None, label or None]
                    for c, size, members, values, member, label in classes]
        assert rows_of(frames.classes) == expected, example.name
        assert frames.classes["class"].nunique() == len(result.classes)

        header, *pairs = rows(f"{stem}.pairs.csv", ",")
        assert list(frames.pairs.columns) == header, example.name
        expected = [[a, b, int(shared), int(total), float(ratio), a_label, b_label]
                    for a, b, shared, total, ratio, a_label, b_label in pairs]
        got = frames.pairs.values.tolist()
        assert len(got) == len(expected), example.name
        for row, want in zip(got, expected):
            # The ratio reads back as the double shared / total: equal, not close.
            assert all(same(g, w) for g, w in zip(row, want)), (example.name, row, want)
