"""A value field of the chart or the diacritic table that stores nothing (a
minus sign typed in a word processor, an x) is read as 0, as the program
always reads it, and warned about: a Python UserWarning (InputWarning) when
the tables are read, and a Finding in every result's warnings. Symbols left
out and phones listed twice are warned about too, at the caller's line."""

import warnings

import numpy as np
import pytest

import tarnwick
from conftest import STOPS_CHART, TableFiles

# The aspiration makes a phone +sonorant; its effect on voice is the field tried.
ASPIRATION = "aspirated,\u02b0,superscript,None,None,None\r\nEndOfRequirements\r\n{},None,+\r\n"
SYMBOLS = ["p", "b", "p\u02b0", "m"]

MINUS_HINT = "write '-': U+2212 MINUS SIGN looks like U+002D HYPHEN-MINUS"
DASH_HINT = "write '-': U+2013 EN DASH looks like U+002D HYPHEN-MINUS"
ANY_HINT = "write +, - or 0"


def tables_with(where, value):
    """The stops chart and the aspiration, with p's voice in the chart or the
    aspiration's effect on voice in the table written as value."""
    if where == "chart":
        return STOPS_CHART.replace("p,,-", "p,," + value, 1), ASPIRATION.format("None")
    return STOPS_CHART, ASPIRATION.format(value)


# where, value, hint
CASES = {
    "minus sign in the chart": ("chart", "\u2212", MINUS_HINT),
    "en dash in the chart": ("chart", "\u2013", DASH_HINT),
    "x in the chart": ("chart", "x", ANY_HINT),
    "1 in the chart": ("chart", "1", ANY_HINT),
    "minus sign in the table": ("table", "\u2212", MINUS_HINT),
    "x in the table": ("table", "x", "write None, +, - or 0"),
}


@pytest.mark.parametrize("where, value, hint", CASES.values(), ids=CASES.keys())
def test_a_field_that_stores_nothing_is_warned_about_and_read_as_zero(tmp_path, where, value, hint):
    files = TableFiles(tmp_path, *tables_with(where, value))
    if where == "chart":
        place = (files.features, 2, 4)
        message = f"value '{value}' for feature 'voice' of segment 'p' stores nothing ({hint})"
    else:
        place = (files.diacritics, 3, 1)
        message = f"effect value '{value}' for feature 'voice' of diacritic 'aspirated' stores nothing ({hint})"

    with pytest.warns(UserWarning) as warned:
        chart = tarnwick.Chart(files.features, files.diacritics)
    assert [str(w.message) for w in warned] == ["{} line {}, column {}: ".format(*place) + message]
    assert warned[0].filename == __file__
    finding = tarnwick.Finding(*place, message, "problem")
    assert chart.warnings == [finding]
    result = chart.calc(SYMBOLS)
    assert result.warnings == [finding]
    assert chart.features(SYMBOLS).warnings == [finding]

    (tmp_path / "zero").mkdir()
    zero = TableFiles(tmp_path / "zero", *tables_with(where, "0"))
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        expected = tarnwick.calc(SYMBOLS, **zero.options())
    assert expected.warnings == []
    np.testing.assert_array_equal(result.shared, expected.shared)
    assert list(result.classes) == list(expected.classes)


def test_each_calc_warns_and_every_result_of_many_carries_the_warning(tmp_path):
    files = TableFiles(tmp_path, *tables_with("chart", "x"))
    with pytest.warns(UserWarning, match="stores nothing"):
        many = tarnwick.calc_many([["p"], ["b", "m"]], **files.options(), progress=False)
    assert [len(result.warnings) for result in many] == [1, 1]
    with pytest.warns(UserWarning, match="stores nothing") as warned:
        tarnwick.calc(["p"], **files.options())
    assert warned[0].filename == __file__


@pytest.mark.parametrize("call", ["calc", "Chart.calc", "calc_many"])
def test_symbols_left_out_and_phones_listed_twice_are_warned_about_at_the_callers_line(tables, call):
    inventory = ["p", "Q", "b", "p"]
    with pytest.warns(tarnwick.TarnwickWarning) as warned:
        if call == "calc":
            tarnwick.calc(inventory, **tables.options())
        elif call == "Chart.calc":
            tarnwick.Chart(tables.features, tables.diacritics).calc(inventory)
        else:
            tarnwick.calc_many({"few": inventory}, **tables.options(), progress=False)
    assert [type(w.message) for w in warned] == [tarnwick.UnusableSymbolsWarning, tarnwick.InputWarning]
    assert all(w.filename == __file__ for w in warned)
    left_out, listed_twice = (w.message for w in warned)
    assert [u.symbol for u in left_out.unusable] == ["Q"]
    # A list is placed by position; one of many is named.
    place = "few:2: symbol 'Q'" if call == "calc_many" else "symbol 2, 'Q',"
    assert str(left_out).splitlines()[1] == f"{place} can't be used: no base segment"
    assert [f.line for f in listed_twice.findings] == [4]
