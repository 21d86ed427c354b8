"""The core's file errors reach Python as tarnwick.FileError with file, line,
number and message."""

import pickle

import pytest

import tarnwick
from conftest import STOPS_CHART, VOICELESS_TABLE, TableFiles

# Cut short: the file ends on the empty line 4.
CUT_SHORT_CHART = "voice,nasal,sonorant,NoMoreFeatures\r\np,,-,-,-,\r\nb,,+,-,-,\r\n"
# Made for a chart of two features, not three.
OTHER_CHARTS_TABLE = "voiceless,\u0325,subscript,None,None\r\nEndOfRequirements\r\n-,None\r\n"


@pytest.mark.parametrize(
    "chart, table, broken, line, number, message",
    [
        (CUT_SHORT_CHART, VOICELESS_TABLE, "F.TXT", 4, 62, "the file ends before NoMoreSegments"),
        (STOPS_CHART, "voiceless,\u0325,subscript,None,None,None\r\n", "D.TXT", 2, 62,
         "the file ends before EndOfRequirements"),
        (STOPS_CHART, OTHER_CHARTS_TABLE, "D.TXT", 0, 75, "2 values per diacritic, but the chart has 3 features"),
    ],
    ids=["chart cut short", "table cut short", "table of another chart"],
)
def test_a_broken_table_is_named_with_its_line(tmp_path, chart, table, broken, line, number, message):
    files = TableFiles(tmp_path, chart, table)
    for call in (tarnwick.calc, tarnwick.features):
        with pytest.raises(tarnwick.FileError) as raised:
            call(["p"], **files.options())
        error = raised.value
        assert (error.file, error.line, error.number) == (str(tmp_path / broken), line, number)
        assert message in error.message


@pytest.mark.parametrize("missing", ["features", "diacritics"])
def test_a_missing_table_is_named(tables, missing):
    options = tables.options()
    options[missing] = str(tables.folder / "nowhere.txt")
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(["p"], **options)
    assert (raised.value.file, raised.value.number) == (options[missing], 53)
    assert raised.value.message.startswith("can't find the")


def test_a_missing_inventory_is_named(tables):
    path = str(tables.folder / "nothing.inv")
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(path, **tables.options())
    assert (raised.value.file, raised.value.line, raised.value.number) == (path, 0, 53)


def test_the_error_reads_as_the_command_line_prints_it(tmp_path):
    files = TableFiles(tmp_path, CUT_SHORT_CHART)
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(["p"], **files.options())
    assert str(raised.value) == f"{files.features} line 4: the file ends before NoMoreSegments"


def test_the_error_survives_pickling():
    error = tarnwick.FileError("the file ends before NoMorePhones", "x.inv", 4, 62)
    copy = pickle.loads(pickle.dumps(error))
    assert (copy.message, copy.file, copy.line, copy.number) == (error.message, "x.inv", 4, 62)
    assert str(tarnwick.FileError("interrupted")) == "interrupted"
