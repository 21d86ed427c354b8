"""tarnwick.calc on small charts whose classes and counts are known by hand."""

import math
import pathlib

import numpy as np
import pytest

import tarnwick
from conftest import TEST_DATA, TableFiles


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
    np.testing.assert_array_equal(result.similarity, [[1, 0.25, 0], [0.25, 1, 0.25], [0, 0.25, 1]])
    assert result.shared.dtype == np.int32 and result.similarity.dtype == np.float64


def test_a_file_its_text_and_a_list_give_the_same_result(tables):
    text = "p,b\r\nEndOfRow\r\nm\r\nNoMorePhones\r\n"
    path = tables.write("stops.inv", text)
    from_file = tarnwick.calc(path, **tables.options())
    from_path = tarnwick.calc(pathlib.Path(path), **tables.options())
    from_text = tarnwick.calc(text, **tables.options())
    from_list = tarnwick.calc(["p", "b", "m"], **tables.options())

    assert (from_file.inventory, from_text.inventory, from_list.inventory) == (path, "<text>", None)
    for other in (from_path, from_text, from_list):
        assert other.classes == from_file.classes
        np.testing.assert_array_equal(other.total, from_file.total)


def test_the_classes_are_a_sequence_made_when_asked_for(tables):
    classes = tarnwick.calc(["p", "b", "m"], **tables.options()).classes

    assert len(classes) == 6
    assert classes[0] == (("+voice",), (1, 2)) and classes[-1] == (("-voice", "+nasal"), ())
    assert classes[4:] == [(("+voice", "-nasal"), (1,)), (("-voice", "+nasal"), ())]
    assert list(reversed(classes))[0] == classes[5]
    with pytest.raises(IndexError):
        classes[6]


def test_ratios_are_double_precision_quotients(tmp_path):
    # i and a pair off: one class holds both (+syllabic) out of three.
    chart = "syllabic,high,NoMoreFeatures\r\np,,-,0,\r\ni,,+,+,\r\na,,+,-,\r\nNoMoreSegments\r\n"
    files = TableFiles(tmp_path, chart, "EndOfRequirements\r\n")
    result = tarnwick.calc(["p", "i", "a"], **files.options())

    assert (result.shared[1, 2], result.total[1, 2]) == (1, 3)
    assert result.similarity[1, 2] == 1 / 3 != np.float32(1) / np.float32(3)
    assert result.sim("i", "a") == result.sim("a", "i") == 1 / 3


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


def test_the_symbols_as_read_with_their_places(tables):
    path = tables.write("laid-out.inv", "p, b\r\nEndOfRow\r\n\"m\"\r\nNoMorePhones\r\nx\r\n")

    expected = [("p", 1, 1), ("b", 1, 4), ("m", 3, 1)]
    assert tarnwick.read_inventory(path) == expected
    assert tarnwick.read_inventory(pathlib.Path(path)) == expected
    assert tarnwick.read_inventory("p, b\r\nEndOfRow\r\n\"m\"\r\n") == expected
    assert isinstance(tarnwick.read_inventory(path)[0], tarnwick.InventorySymbol)
    with pytest.raises(FileNotFoundError):
        tarnwick.read_inventory(str(tables.folder / "nowhere.inv"))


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
    path = tables.write("stops.inv", "p,b,m\r\n")
    with pytest.raises(tarnwick.ClassLimitError) as raised:
        tarnwick.calc(path, **tables.options(), max_classes=3)
    assert not isinstance(raised.value, tarnwick.FileError)
    assert (raised.value.inventory, raised.value.limit) == (path, 3)
    # The core's own kind, not out of memory, which shares its number.
    assert raised.value.kind == raised.value.__cause__.kind == "CLASS_LIMIT"
    assert str(raised.value) == (f"{path}: the search found more than 3 natural classes and stopped; "
                                 "pass a larger max_classes= (it was 3) to go on")
    assert len(tarnwick.calc(path, **tables.options(), max_classes=6).classes) == 6


@pytest.mark.parametrize("value, shown", [
    (0, ", not 0"), (-3, ", not -3"), (2.5, ", not 2.5"), (2**31, ", not 2147483648"), (10**400, ""),
    ("6", ""), (None, ""), (True, ""), (math.nan, ""),
], ids=["0", "-3", "2.5", "past the bound", "past any float", "a text", "None", "True", "NaN"])
def test_max_classes_is_refused_with_the_cores_sentence(tables, value, shown):
    with pytest.raises(ValueError) as raised:
        tarnwick.calc(["p", "b", "m"], **tables.options(), max_classes=value)
    assert str(raised.value) == "max_classes= must be a whole number from 1 to 2147483647" + shown


def test_max_classes_from_one_to_the_bound_is_taken(tables):
    for value in (6, 6.0, np.int64(6), tarnwick._core.DEFAULT_MAX_CLASSES, 2**31 - 1):
        assert len(tarnwick.calc(["p", "b", "m"], **tables.options(), max_classes=value).classes) == 6
    with pytest.raises(tarnwick.ClassLimitError) as raised:
        tarnwick.calc(["p", "b", "m"], **tables.options(), max_classes=1)
    assert raised.value.limit == 1


@pytest.mark.parametrize("inventory, message", [
    (["Q", "X"], "not computed: none of its 2 symbols can be used as a phone: 'Q' (line 1): no base segment; "
                 "'X' (line 2): no base segment"),
    (["", "p\u0330"], "not computed: none of its 2 symbols can be used as a phone: '' (line 1): "),
], ids=["no base segment", "empty and an unknown mark"])
def test_an_inventory_with_nothing_usable_is_refused(tables, inventory, message):
    with pytest.raises(ValueError) as raised:
        tarnwick.calc(inventory, **tables.options())
    error = raised.value
    assert isinstance(error, tarnwick.UnusableInventoryError)
    assert str(error).startswith(message)
    assert [u.symbol for u in error.unusable] == inventory and error.inventory is None


def test_an_inventory_file_with_nothing_usable_is_named(tables):
    path = tables.write("none.inv", "EndOfRow\r\nQ\r\n")
    with pytest.raises(tarnwick.UnusableInventoryError) as raised:
        tarnwick.calc(path, **tables.options())
    assert str(raised.value) == (f"{path}: not computed: its one symbol can't be used as a phone: "
                                 "'Q' (line 2): no base segment")


def test_one_chart_read_once_computes_any_number_of_inventories(tables, monkeypatch):
    chart = tarnwick.Chart(tables.features, tables.diacritics)
    assert chart.feature_names == ["voice", "nasal", "sonorant"] and chart.warnings == []
    # Nothing is read again: the files may go.
    pathlib.Path(tables.features).unlink()

    assert chart.calc(["p", "b"]).sim("p", "b") == 1 / 3
    assert tarnwick.calc(["b", "m"], chart=chart).sim("b", "m") == 1 / 3
    assert chart.features(["m"]).bundle("m") == {"voice": 1, "nasal": 1, "sonorant": 1}
    with pytest.raises(ValueError, match="either a Chart or features="):
        tarnwick.calc(["p"], chart=chart, features=tables.features)


@pytest.mark.parametrize("given, raised", [("nope", ValueError), ("nope.txt", tarnwick.FileError)],
                         ids=["a name", "a file"])
def test_a_chart_neither_bundled_nor_there_is_refused(given, raised):
    with pytest.raises(raised):
        tarnwick.Chart(given)


def test_a_similarity_by_symbol_and_the_matrix_by_symbols(tables):
    pandas = pytest.importorskip("pandas")
    result = tarnwick.calc(["p", "b\u0325", "m"], **tables.options())

    assert result.sim("b\u0325", "m") == result.similarity[1, 2]
    with pytest.raises(KeyError, match="no phone 'x'"):
        result.sim("p", "x")
    matrix = result.matrix()
    assert list(matrix.index) == list(matrix.columns) == ["p", "b\u0325", "m"]
    assert matrix.loc["p", "m"] == result.sim("p", "m") and matrix.dtypes.unique().tolist() == [np.float64]
    assert isinstance(matrix, pandas.DataFrame)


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


def test_a_phone_is_named_by_its_symbol_before_another_phones_label():
    # b with two marks below, labelled with a space between them, and a
    # segment of the chart written as that label.
    folder = TEST_DATA / "spaced-label"
    result = tarnwick.calc(folder / "phones.inv", features=folder / "chart.txt", diacritics=folder / "table.txt")
    spaced = "b\u0325 \u0324"
    assert result.labels[0] == spaced and result.symbols == ["b\u0325\u0324", spaced, "b"]

    assert result.sim(spaced, "b") == result.similarity[1, 2] == 0.25
    assert result.sim("b\u0325\u0324", "b") == result.similarity[0, 2] == 0


def test_the_same_result_whatever_the_threads(tmp_path):
    # A dense chart whose search runs to thousands of classes, so that two
    # and three threads each take part of every size's pass.
    from conftest import dense_chart
    chart = tmp_path / "dense.txt"
    chart.write_text(dense_chart(16, 40, seed=3))
    table = tmp_path / "none.txt"
    table.write_text("EndOfRequirements\r\n")
    symbols = [f"s{s}" for s in range(40)]
    written = {}
    for threads in (1, 2, 3):
        result = tarnwick.calc(symbols, features=chart, diacritics=table, threads=threads)
        folder = tmp_path / f"threads{threads}"
        folder.mkdir()
        result.write(folder / "dense.sbs")
        result.write(folder / "dense.stb")
        written[threads] = ((folder / "dense.sbs").read_bytes(), (folder / "dense.stb").read_bytes())
    assert len(tarnwick.calc(symbols, features=chart, diacritics=table).classes) > 1000
    assert written[2] == written[1]
    assert written[3] == written[1]
    many = tarnwick.calc_many({"one": symbols, "again": symbols}, features=chart, diacritics=table, jobs=1, threads=2)
    np.testing.assert_array_equal(many["again"].shared, many["one"].shared)


@pytest.mark.parametrize("threads", [0, -1, 1.5, True, "2"])
def test_threads_is_a_whole_number_of_at_least_one(tables, threads):
    with pytest.raises(ValueError, match="threads= must be a whole number of at least 1"):
        tarnwick.calc(["p"], **tables.options(), threads=threads)
