"""tarnwick.calc on small charts whose classes and counts are known by hand."""

import math
import pathlib

import numpy as np
import pytest

import tarnwick
from conftest import TableFiles


def test_classes_and_counts_of_three_stops(tables):
    result = tarnwick.calc(["p", "b", "m"], **tables.options())

    # +sonorant and -sonorant repeat +nasal and -nasal and are no classes.
    assert [(c.values, c.members) for c in result.classes] == [
        (("+voice",), (1, 2)),
        (("-voice",), (0,)),
        (("+nasal",), (2,)),
        (("-nasal",), (0, 1)),
        (("+voice", "-nasal"), (1,)),
        (("-voice", "+nasal"), ()),
    ]
    np.testing.assert_array_equal(result.shared, [[2, 1, 0], [1, 3, 1], [0, 1, 2]])
    np.testing.assert_array_equal(result.total, [[2, 4, 4], [4, 3, 4], [4, 4, 2]])
    np.testing.assert_array_equal(result.similarity, np.array([[1, 0.25, 0], [0.25, 1, 0.25], [0, 0.25, 1]], np.float32))
    assert result.shared.dtype == np.int32 and result.similarity.dtype == np.float32


def test_a_file_and_a_list_give_the_same_result(tables):
    path = tables.write("stops.inv", "p,b\r\nEndOfRow\r\nm\r\nNoMorePhones\r\n")
    from_file = tarnwick.calc(path, **tables.options())
    from_list = tarnwick.calc(["p", "b", "m"], **tables.options())

    assert from_file.inventory == path and from_list.inventory is None
    assert from_file.classes == from_list.classes
    np.testing.assert_array_equal(from_file.total, from_list.total)


def test_ratios_are_single_precision_quotients(tmp_path):
    # i and a pair off: one class holds both (+syllabic) out of three.
    chart = "syllabic,high,NoMoreFeatures\r\np,,-,0,\r\ni,,+,+,\r\na,,+,-,\r\nNoMoreSegments\r\n"
    files = TableFiles(tmp_path, chart, "EndOfRequirements\r\n")
    result = tarnwick.calc(["p", "i", "a"], **files.options())

    assert (result.shared[1, 2], result.total[1, 2]) == (1, 3)
    assert result.similarity[1, 2] == np.float32(1) / np.float32(3)


def test_the_symbol_as_written_differs_from_its_label(tmp_path):
    # A precomposed e with tilde is found through its decomposition.
    chart = "nasal,NoMoreFeatures\r\ne,,-,\r\nNoMoreSegments\r\n"
    table = "nasalised,\u0303,superscript,None\r\nEndOfRequirements\r\n+\r\n"
    files = TableFiles(tmp_path, chart, table)
    result = tarnwick.calc(["e", "\u1ebd"], **files.options())

    assert result.symbols == ["e", "\u1ebd"]
    assert result.labels == ["e", "e\u0303"]


def test_unusable_symbols_are_left_out_with_their_places(tables):
    path = tables.write("odd.inv", "p,x\r\nb,bq\r\n")
    result = tarnwick.calc(path, **tables.options())

    assert result.symbols == ["p", "b"]
    assert [(u.symbol, u.file, u.line, u.column) for u in result.unusable] == [("x", path, 1, 3), ("bq", path, 2, 3)]
    assert result.unusable[0].reason == "no base segment"
    assert "U+0071" in result.unusable[1].reason


def test_unusable_symbols_of_a_list_are_placed_by_position(tables):
    result = tarnwick.calc(["p", "", "m"], **tables.options())

    assert [(u.symbol, u.file, u.line) for u in result.unusable] == [("", None, 2)]


def test_repeated_phones_are_computed_and_warned_about(tables):
    path = tables.write("twice.inv", "p,b\r\np\r\n")
    result = tarnwick.calc(path, **tables.options())

    assert result.symbols == ["p", "b", "p"]
    assert [(w.file, w.line) for w in result.warnings] == [(path, 2)]
    assert "listed twice" in result.warnings[0].message


def test_pairs_come_in_table_order_and_the_most_similar_first(tables):
    result = tarnwick.calc(["p", "b", "m"], **tables.options())

    assert [(p.a, p.b, p.shared, p.total) for p in result.pairs()] == [("p", "b", 1, 4), ("p", "m", 0, 4), ("b", "m", 1, 4)]
    assert [(p.a, p.b) for p in result.most_similar(2)] == [("p", "b"), ("b", "m")]


def test_a_pair_no_class_holds_has_no_similarity(tmp_path):
    # Neither phone has a + or - value: no class holds either.
    files = TableFiles(tmp_path, "voice,NoMoreFeatures\r\np,,0,\r\nb,,0,\r\nNoMoreSegments\r\n", "EndOfRequirements\r\n")
    result = tarnwick.calc(["p", "b"], **files.options())

    assert result.total[0, 1] == 0 and math.isnan(result.similarity[0, 1])
    assert result.most_similar() == []


def test_an_empty_inventory_gives_empty_arrays(tables):
    result = tarnwick.calc([], **tables.options())

    assert result.shared.shape == (0, 0) and result.pairs() == []


def test_the_search_stops_past_the_class_limit(tables):
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(["p", "b", "m"], **tables.options(), max_classes=3)
    assert raised.value.number == 7 and "more than 3 natural classes" in raised.value.message


def test_the_bundled_chart_is_read_when_none_is_named():
    result = tarnwick.calc(["p", "b", "m"])

    assert result.symbols == ["p", "b", "m"] and len(result.classes) > 6
    assert "default" in tarnwick.bundled_charts()


def test_an_unknown_chart_name_is_refused():
    with pytest.raises(ValueError, match="no bundled chart 'nope'"):
        tarnwick.calc(["p"], chart="nope")


@pytest.mark.parametrize("inventory", [[b"p"], [1]], ids=["bytes", "number"])
def test_symbols_must_be_text(inventory):
    with pytest.raises(TypeError):
        tarnwick.calc(inventory)


def test_bundled_tables_are_found_in_the_data_folder_after_the_package(tmp_path, monkeypatch):
    package, data = tmp_path / "package", tmp_path / "data"
    (data / "phoible").mkdir(parents=True)
    TableFiles(data / "phoible")
    (data / "phoible" / "F.TXT").rename(data / "phoible" / "OLDFEAT.TXT")
    (data / "phoible" / "D.TXT").rename(data / "phoible" / "DIACRITICS.TXT")
    package.mkdir()
    monkeypatch.setenv("TARNWICK_DATA", str(data))

    found = tarnwick._core.Chart("phoible", None, None, str(package))
    assert (found.features_file, found.diacritics_file) == (str(data / "phoible" / "OLDFEAT.TXT"),
                                                            str(data / "phoible" / "DIACRITICS.TXT"))
    assert found.feature_names == ["voice", "nasal", "sonorant"]
    (data / "phoible").rename(package / "phoible")
    assert tarnwick._core.Chart("phoible", None, None, str(package)).features_file == str(
        package / "phoible" / "OLDFEAT.TXT")


def test_a_bundled_chart_in_no_place_is_a_file_error(tmp_path, monkeypatch):
    monkeypatch.delenv("TARNWICK_DATA", raising=False)
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick._core.Chart("default", None, None, str(tmp_path))
    assert raised.value.number == 53 and str(tmp_path) in raised.value.message
    assert raised.value.message.endswith("name one with features=")


def test_a_bundled_chart_is_picked_by_name():
    shipped = pathlib.Path(tarnwick.__file__).parent / "phoible"
    if not shipped.is_dir():
        pytest.skip("the PHOIBLE chart is not shipped with this build")
    by_name = tarnwick.features(["p", "a"], chart="phoible")
    by_files = tarnwick.features(["p", "a"], features=shipped / "OLDFEAT.TXT", diacritics=shipped / "DIACRITICS.TXT")

    assert by_name.feature_names == by_files.feature_names != tarnwick.features(["p"]).feature_names
    assert by_name.symbols == ["p", "a"]
    np.testing.assert_array_equal(by_name.values, by_files.values)
