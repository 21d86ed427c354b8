"""to_pandas gives tidy data frames; the package itself needs no pandas."""

import subprocess
import sys

import numpy as np
import pytest

import tarnwick
from conftest import rows_of


def test_a_calculation_as_frames(tables):
    pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b", "m", "x"], **tables.options())
    frames = result.to_pandas()

    assert frames.phones.to_dict("list") == {"symbol": ["p", "b", "m"], "label": ["p", "b", "m"]}
    assert frames.pairs.values.tolist() == [
        ["p", "b", 1, 4, 0.25, "p", "b"], ["p", "m", 0, 4, 0.0, "p", "m"], ["b", "m", 1, 4, 0.25, "b", "m"]]
    assert list(frames.pairs.columns) == ["a", "b", "shared", "total", "similarity", "a_label", "b_label"]
    assert frames.unusable.values.tolist() == [["x", None, 4, 0, "no base segment"]]


def test_the_classes_frame_keeps_a_class_without_members(tables):
    pytest.importorskip("pandas")
    classes = tarnwick.calc(["p", "b", "m"], **tables.options()).to_pandas().classes

    assert list(classes.columns) == ["class", "size", "n_members", "feature_values", "member", "member_label"]
    assert rows_of(classes) == [
        [1, 1, 2, "+voice", "b", "b"], [1, 1, 2, "+voice", "m", "m"],
        [2, 1, 1, "-voice", "p", "p"],
        [3, 1, 1, "+nasal", "m", "m"],
        [4, 1, 2, "-nasal", "p", "p"], [4, 1, 2, "-nasal", "b", "b"],
        [5, 2, 1, "+voice -nasal", "b", "b"],
        # -voice +nasal: no phone of the inventory has both.
        [6, 2, 0, "-voice +nasal", None, None],
    ]
    assert classes.member.count() == classes.n_members.groupby(classes["class"]).first().sum()


def test_pairs_in_both_directions(tables):
    pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b", "m"], **tables.options())
    pairs = result.to_pandas(both_directions=True).pairs

    assert pairs[["a", "b"]].values.tolist() == [
        ["p", "b"], ["p", "m"], ["b", "p"], ["b", "m"], ["m", "p"], ["m", "b"]]
    for a, b, similarity in pairs[["a", "b", "similarity"]].values:
        assert similarity == result.sim(a, b)


def test_the_labels_of_phones_written_otherwise(tables):
    pytest.importorskip("pandas")
    # A precomposed letter and its decomposed form: one label, two symbols.
    frames = tarnwick.calc(["b", "b\u0325"], **tables.options()).to_pandas()

    assert frames.pairs[["a", "b", "a_label", "b_label"]].values.tolist() == [["b", "b\u0325", "b", "b\u0325"]]


@pytest.mark.parametrize("numeric, values, dtype", [
    (True, [[-1, -1, -1], [1, 1, 1]], np.int8),
    (False, [["-", "-", "-"], ["+", "+", "+"]], object),
], ids=["numbers", "texts"])
def test_a_feature_table_as_a_frame(tables, numeric, values, dtype):
    pytest.importorskip("pandas")
    table = tarnwick.features(["p", "m"], **tables.options(), numeric=numeric)
    frame = table.to_pandas()

    assert list(frame.columns) == ["symbol", "label", "voice", "nasal", "sonorant"]
    assert frame[["voice", "nasal", "sonorant"]].values.tolist() == values
    assert set(frame.dtypes[2:]) == {np.dtype(dtype)}
    assert table.values.tolist() == values
    assert table.bundle("m")["nasal"] == values[1][1]


def test_an_empty_inventory_gives_empty_frames(tables):
    pytest.importorskip("pandas")
    frames = tarnwick.calc([], **tables.options()).to_pandas()

    assert [len(frame) for frame in (frames.phones, frames.pairs, frames.unusable)] == [0, 0, 0]
    assert list(frames.pairs.columns) == ["a", "b", "shared", "total", "similarity", "a_label", "b_label"]
    # The search's one class, +voice, holds no phone: kept, as the report keeps it.
    assert rows_of(frames.classes) == [[1, 1, 0, "+voice", None, None]]


def test_the_package_imports_without_pandas():
    # A finder that refuses pandas stands in for a Python without it.
    code = ("import sys\n"
            "class NoPandas:\n"
            "    def find_spec(self, name, path=None, target=None):\n"
            "        if name.split('.')[0] == 'pandas': raise ImportError('no pandas here')\n"
            "sys.meta_path.insert(0, NoPandas())\n"
            "import tarnwick\n"
            "result = tarnwick.calc(['p', 'b'])\n"
            "try:\n"
            "    result.to_pandas()\n"
            "except ImportError as missing:\n"
            "    print(missing)\n")
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert run.stdout == "to_pandas() needs pandas (Debian: python3-pandas)\n"


def test_unordered_pairs_put_the_first_symbol_in_code_point_order_first(tables):
    pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b", "m"], **tables.options())
    pairs = result.to_pandas(unordered=True).pairs

    assert rows_of(pairs[["a", "b", "a_label", "b_label"]]) == [
        ["b", "p", "b", "p"], ["m", "p", "m", "p"], ["b", "m", "b", "m"]]
    assert [(p.a, p.b, p.i, p.j) for p in result.pairs(unordered=True)] == [
        ("b", "p", 1, 0), ("m", "p", 2, 0), ("b", "m", 1, 2)]
    for pair in result.pairs(unordered=True):
        assert (pair.shared, pair.total) == (result.shared[pair.i, pair.j], result.total[pair.i, pair.j])
    with pytest.raises(ValueError, match="choose one"):
        result.to_pandas(unordered=True, both_directions=True)


def test_only_the_frames_asked_for_are_built(tables, monkeypatch):
    pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b", "m"], **tables.options())

    def refuse(*_):
        raise AssertionError("the classes frame was built")

    monkeypatch.setattr(tarnwick._frames, "_class_columns", refuse)
    frames = result.to_pandas(frames=("pairs", "phones"))
    assert (frames.classes, frames.unusable) == (None, None)
    assert len(frames.pairs) == 3 and len(frames.phones) == 3
    assert result.to_pandas(frames="unusable").pairs is None
    with pytest.raises(ValueError, match="no frame 'class'; the frames are 'phones', 'pairs', 'classes'"):
        result.to_pandas(frames=["class"])


def test_symbols_and_labels_are_categoricals_sharing_their_categories(tables):
    pytest.importorskip("pandas")
    frames = tarnwick.calc(["p", "m", "b\u0325", "b"], **tables.options()).to_pandas()

    symbols = ["b", "b\u0325", "m", "p"]  # in code-point order
    for frame, columns in ((frames.phones, ["symbol"]), (frames.pairs, ["a", "b"]), (frames.classes, ["member"])):
        for column in columns:
            assert list(frame[column].cat.categories) == symbols, column
            assert frame[column].cat.codes.dtype == np.int8, column
    assert list(frames.pairs.a_label.cat.categories) == list(frames.phones.label.cat.categories)
    # Shared categories: the columns compare with each other.
    assert (frames.pairs.a == frames.pairs.b).sum() == 0
