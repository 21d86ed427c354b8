"""The contract every front end keeps (tests/contract/cases.json), as the
Python package keeps it: each case computed by tarnwick.calc or calc_many in
the contract's folder, and what came out held to the case, in the forms the
contract gives for Python."""

import json
import math
import pathlib
import warnings

import numpy as np
import pytest

import tarnwick

FRONT_END = "python"
CONTRACT = pathlib.Path(__file__).resolve().parent.parent / "contract"
CONTRACT_DATA = json.loads((CONTRACT / "cases.json").read_text(encoding="utf-8"))
# Cases written beside the contract until they are merged into it.
ADDED = CONTRACT / "corpus_cases.json"
if ADDED.exists():
    added = json.loads(ADDED.read_text(encoding="utf-8"))
    known = {case["name"] for case in CONTRACT_DATA["cases"]}
    CONTRACT_DATA["cases"] += [case for case in added["cases"] if case["name"] not in known]
    CONTRACT_DATA["forms"][FRONT_END] = {**added["forms"][FRONT_END], **CONTRACT_DATA["forms"][FRONT_END]}
FORMS = CONTRACT_DATA["forms"][FRONT_END]
FRAMES = CONTRACT_DATA["frames"]
MISSING = {"None": None}[FORMS["missing"]]
# Text columns kept as pandas categoricals, whose missing value is NaN.
CATEGORICAL = set(FORMS["categorical"]["columns"])
assert FORMS["categorical"]["missing"] == "NaN"
FIRST = FORMS["first_index"]
UNCHECKED = FORMS["does_not_check"]

ONE_KEYS = {"phones", "class_count", "classes", "pairs", "pair_rows", "unusable", "warnings", "table_warnings",
            "warned", "print", "error", "phones_with", "describe", "sim", "look_up_error"}
MANY_KEYS = {"computed", "failures", "results", "frames", "warned", "print", "summary", "phones_with", "sim"}
LOOK_UPS = ("phones_with", "describe", "sim")


def checks(key):
    """Whether this front end checks the key (a dotted path into expect)."""
    return key not in UNCHECKED


def given(value):
    """A value of the contract in Python's form: null is None."""
    return MISSING if value is None else value


def inventory_of(entry):
    """The inventory as calc takes it: a path, a text or a list of symbols."""
    [form] = [form for form in ("file", "text", "symbols") if form in entry]
    assert form in FORMS["inputs"], f"an inventory as {form}, which Python can't take, and not_for doesn't say so"
    return entry[form]


def table_options(case):
    if "tables" in case:
        return {"features": case["tables"]["features"], "diacritics": case["tables"]["diacritics"]}
    return {"chart": case.get("chart", "default")}


def warned_kinds(caught):
    """The contract's kinds of the warnings caught; a warning of another kind fails."""
    kinds = set()
    for warning in caught:
        names = [kind for kind, name in FORMS["warnings"].items()
                 if issubclass(warning.category, getattr(tarnwick, name))]
        assert names, f"a warning of no kind of the contract: {warning.category.__name__}: {warning.message}"
        kinds.update(names)
    return kinds


def caught_of(caught, kind):
    return [w.message for w in caught if issubclass(w.category, getattr(tarnwick, FORMS["warnings"][kind]))]


def unusable_records(expected):
    return [tarnwick.UnusableSymbol(u["symbol"], given(u["file"]), u["line"], u["column"], u["reason"])
            for u in expected]


def finding_tuples(expected):
    return [(given(f["file"]), f["line"], f["column"], f["message"]) for f in expected]


def check_columns(frame, kind, named):
    columns = ([("inventory", "text")] if named else []) + [tuple(column) for column in FRAMES[kind]]
    assert list(frame.columns) == [name for name, _ in columns], kind
    for name, of in columns:
        wanted = "category" if name in CATEGORICAL else np.dtype(FORMS["types"][of]).name
        assert frame[name].dtype.name == wanted, (kind, name)


def texts_of(column):
    """A text column's values, missing ones as the contract's missing form."""
    values = column.tolist()
    if column.name in CATEGORICAL:
        return [MISSING if isinstance(value, float) and math.isnan(value) else value for value in values]
    return values


def check_result(result, expect, frames, label=""):
    """The keys of one inventory's expect that a computed result answers."""
    symbols = result.symbols
    if "phones" in expect:
        assert [list(phone) for phone in result.phones] == expect["phones"], label
    if "class_count" in expect:
        assert len(result.classes) == expect["class_count"], label
    for expected in expect.get("classes", []):
        number = expected["number"]
        values, members = result.classes[number - 1 + FIRST]
        assert list(values) == expected["feature_values"], (label, number)
        assert [symbols[m - FIRST] for m in members] == expected["members"], (label, number)
        # In the frame, a class no phone has keeps one row, its member missing.
        rows = frames.classes[frames.classes["class"] == number]
        assert set(rows.feature_values) == {" ".join(expected["feature_values"])}, (label, number)
        assert texts_of(rows.member) == (expected["members"] or [MISSING]), (label, number)
    for expected in expect.get("pairs", []):
        pairs = frames.pairs
        rows = pairs[(pairs.a == expected["a"]) & (pairs.b == expected["b"])]
        assert len(rows) >= 1, (label, expected)
        row = rows.iloc[0]
        assert (row.shared, row.total) == (expected["shared"], expected["total"]), (label, expected)
        if expected["total"]:
            assert row.similarity == expected["shared"] / expected["total"], (label, expected)
        else:
            assert math.isnan(row.similarity), (label, expected)
    if "pair_rows" in expect:
        assert len(frames.pairs) == expect["pair_rows"], label
    if "unusable" in expect:
        assert result.unusable == unusable_records(expect["unusable"]), label
        assert [tuple(row) for row in frames.unusable.itertuples(index=False)] == [
            tuple(u) for u in unusable_records(expect["unusable"])], label
    for wanted in expect.get("phones_with", []):
        assert result.phones_with(wanted["values"]) == wanted["phones"], (label, wanted)
    for wanted in expect.get("describe", []):
        described = result.describe(wanted["phones"])
        index = None if wanted["class"] is None else wanted["class"] - 1 + FIRST
        assert described[:6] == (
            tuple(p for p in symbols if p in wanted["phones"]), wanted["natural"],
            tuple(map(tuple, wanted["definitions"])), tuple(wanted["members"]), tuple(wanted["added"]), index), (
            label, wanted)
        if "lines" in wanted:
            assert list(described.lines) == wanted["lines"], (label, wanted)
    for wanted in expect.get("sim", []):
        ratio = wanted["shared"] / wanted["total"]
        assert result.sim(wanted["a"], wanted["b"]) == result.sim(wanted["b"], wanted["a"]) == ratio, (label, wanted)
    for wanted in expect.get("look_up_error", []):
        [look_up] = [key for key in LOOK_UPS if key in wanted]
        names = wanted[look_up]
        with pytest.raises(KeyError) as raised:
            getattr(result, look_up)(*(names if look_up == "sim" else [names]))
        assert raised.value.args == (wanted["message"],), (label, wanted)
    if "warnings" in expect or "table_warnings" in expect:
        # A result's warnings: the tables', then the inventory's.
        got = [(f.file, f.line, f.column, f.message) for f in result.warnings]
        tables = finding_tuples(expect.get("table_warnings", []))
        assert got[:len(tables)] == tables, label
        if "warnings" in expect:
            assert got[len(tables):] == finding_tuples(expect["warnings"]), label


def run_one(case, expect):
    options = {}
    if "max_classes" in case.get("options", {}):
        options["max_classes"] = case["options"]["max_classes"]
    result = error = None
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            result = tarnwick.calc(inventory_of(case["inventory"]), **table_options(case), **options)
        except Exception as raised:  # what the case expects, or else a failure
            error = raised

    if "error" in expect:
        wanted = expect["error"]
        assert error is not None, f"no {wanted['failure']} error"
        assert isinstance(error, getattr(tarnwick, FORMS["errors"][wanted["failure"]])), repr(error)
        if wanted["kind"] in FORMS.get("error_kinds", {}):
            assert isinstance(error, getattr(tarnwick, FORMS["error_kinds"][wanted["kind"]])), repr(error)
        assert error.kind == wanted["kind"]
        named = error.file if isinstance(error, tarnwick.FileError) else error.inventory
        assert named == given(wanted["file"])
        assert wanted["message"] in str(error)
        if "unusable" in expect:
            assert getattr(error, "unusable", []) == unusable_records(expect["unusable"])
        return
    if error is not None:
        raise error
    frames = result.to_pandas(both_directions=case.get("options", {}).get("both_directions", False))
    for kind in FRAMES:
        check_columns(getattr(frames, kind), kind, named=False)
    check_result(result, expect, frames)

    if "warned" in expect:
        assert warned_kinds(caught) == set(expect["warned"])
        # What is warned about is what the result lists.
        left_out = [u for w in caught_of(caught, "unusable_symbols") for u in w.unusable]
        assert left_out == unusable_records(expect.get("unusable", []))
        found = [(f.file, f.line, f.column, f.message) for w in caught_of(caught, "input") for f in w.findings]
        assert found == finding_tuples(expect.get("table_warnings", []) + expect.get("warnings", []))
    if "print" in expect and checks("print"):
        # repr(result) holds the counts.
        assert FORMS["print_one"].format(**expect["print"]) in repr(result)


def failure_of(error):
    """The contract's failure of an exception."""
    for failure, name in FORMS["errors"].items():
        if isinstance(error, getattr(tarnwick, name)):
            return failure
    return type(error).__name__


def run_many(case, expect):
    entries = case["many"]
    named = [entry for entry in entries if "name" in entry]
    assert len(named) in (0, len(entries)), "name every inventory of many, or none"
    if named:
        inventories = {entry["name"]: inventory_of(entry) for entry in entries}
    else:
        inventories = [inventory_of(entry) for entry in entries]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        many = tarnwick.calc_many(inventories, **table_options(case), jobs=2, progress=False, errors="skip")

    if "computed" in expect:
        assert many.names == expect["computed"]
    if "failures" in expect:
        assert [(f.inventory, failure_of(f.error), f.error.kind) for f in many.failures] == [
            (f["inventory"], f["failure"], f["kind"]) for f in expect["failures"]]
    frames = many.to_pandas(both_directions=case.get("options", {}).get("both_directions", False))
    for kind in FRAMES:
        check_columns(getattr(frames, kind), kind, named=True)
    for name, wanted in expect.get("results", {}).items():
        result = many[name]
        assert set(wanted) <= ONE_KEYS - {"error", "warned", "print"}, name
        check_result(result, wanted, result.to_pandas(), label=name)
    for kind, wanted in expect.get("frames", {}).items():
        frame = getattr(frames, kind)
        if kind == "unusable":
            assert [tuple(row) for row in frame.itertuples(index=False)] == [
                (u["inventory"], u["symbol"], given(u["file"]), u["line"], u["column"], u["reason"]) for u in wanted]
        else:
            assert len(frame) == wanted, kind
    if "warned" in expect:
        assert warned_kinds(caught) == set(expect["warned"])
        if "frames" in expect and "unusable" in expect["frames"]:
            left_out = [(name, u) for w in caught_of(caught, "unusable_symbols")
                        for name, u in zip(w.inventories, w.unusable)]
            assert left_out == [(u["inventory"], record) for u, record in
                                zip(expect["frames"]["unusable"], unusable_records(expect["frames"]["unusable"]))]
    if "summary" in expect:
        check_summary(many.summary(), expect["summary"], many.run)
    if "phones_with" in expect:
        assert many.phones_with(expect["phones_with"]["values"]) == expect["phones_with"]["phones"]
    for wanted in expect.get("sim", []):
        ratios = {name: shared / total for name, (shared, total) in wanted["similarity"].items()}
        assert many.sim(wanted["a"], wanted["b"]) == many.sim(wanted["b"], wanted["a"]) == ratios, wanted
    # repr of a ManyResult gives no pair count (forms: does_not_check).
    assert "print" not in expect or not checks("print.pairs")


def check_summary(summary, wanted, run):
    assert list(summary.columns) == wanted["columns"]
    rows = wanted["rows"]
    for key in rows[0] if rows else []:
        got = [None if value is pandas_missing() else value for value in summary[key].tolist()]
        assert got == [given(row[key]) for row in rows], key
    # The run's columns hold the run's record in every row.
    for key in ("chart", "chart_sha256", "diacritics_sha256", "version"):
        assert set(summary[key]) <= {getattr(run, key)}, key


def pandas_missing():
    import pandas
    return pandas.NA


@pytest.mark.parametrize("case", CONTRACT_DATA["cases"], ids=[case["name"] for case in CONTRACT_DATA["cases"]])
def test_the_contract(case, monkeypatch):
    if FRONT_END in case.get("not_for", {}):
        pytest.skip(case["not_for"][FRONT_END])
    # The case's files are named from the contract's folder.
    monkeypatch.chdir(CONTRACT)
    expect = case["expect"]
    if "many" in case:
        assert set(expect) <= MANY_KEYS, set(expect) - MANY_KEYS
        run_many(case, expect)
    else:
        assert set(expect) <= ONE_KEYS, set(expect) - ONE_KEYS
        run_one(case, expect)


def test_every_front_end_has_forms_and_every_case_a_known_input():
    assert set(CONTRACT_DATA["forms"]) == {"cli", "python", "r", "web"}
    for case in CONTRACT_DATA["cases"]:
        assert ("inventory" in case) != ("many" in case), case["name"]
        assert set(case.get("not_for", {})) <= set(CONTRACT_DATA["forms"]), case["name"]
        entries = case.get("many", [case.get("inventory")])
        for entry in entries:
            assert len([form for form in ("file", "text", "symbols") if form in entry]) == 1, case["name"]
