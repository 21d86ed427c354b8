"""to_pandas gives tidy data frames; the package itself needs no pandas."""

import subprocess
import sys

import pytest

import tarnwick


def test_a_calculation_as_frames(tables):
    pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b", "m"], **tables.options())
    frames = result.to_pandas()

    assert frames.phones.to_dict("list") == {"symbol": ["p", "b", "m"], "label": ["p", "b", "m"]}
    assert list(frames.pairs.columns) == ["a", "b", "shared", "total", "similarity"]
    assert frames.pairs[["a", "b", "shared", "total"]].values.tolist() == [
        ["p", "b", 1, 4], ["p", "m", 0, 4], ["b", "m", 1, 4]]
    assert frames.pairs.similarity.tolist() == [0.25, 0.0, 0.25]
    classes = frames.classes
    assert list(classes.columns) == ["class", "size", "feature_values", "member"]
    # Class 6, -voice +nasal, has no member and so no row.
    assert classes.groupby("class").member.apply(list).to_dict() == {
        1: ["b", "m"], 2: ["p"], 3: ["m"], 4: ["p", "b"], 5: ["b"]}
    assert classes[classes["class"] == 5].feature_values.tolist() == ["+voice -nasal"]


def test_a_feature_table_as_a_frame(tables):
    pytest.importorskip("pandas")
    frame = tarnwick.features(["p", "m"], **tables.options()).to_pandas()

    assert list(frame.columns) == ["symbol", "label", "voice", "nasal", "sonorant"]
    assert frame.set_index("symbol").loc["m", "nasal"] == 1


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
