"""tarnwick.calc_many: many inventories against one chart, computed in the
core a number at a time, each as calc computes it alone."""

import os
import sys
import threading
import types
import warnings

import numpy as np
import pytest

import tarnwick
from conftest import dense_chart, rows_of


def same_result(many, alone):
    assert many.symbols == alone.symbols and many.labels == alone.labels
    assert list(many.classes) == list(alone.classes)
    np.testing.assert_array_equal(many.shared, alone.shared)
    np.testing.assert_array_equal(many.total, alone.total)
    np.testing.assert_array_equal(many.similarity, alone.similarity)


def test_each_example_as_computed_alone(examples):
    chart = tarnwick.Chart()
    many = chart.calc_many(examples, jobs=2, progress=False)

    assert many.names == [str(path) for path in examples] and many.failures == []
    for path, result in zip(examples, many):
        same_result(result, chart.calc(path))
    assert many[str(examples[0])] is many[0]


def test_inventories_by_name_in_any_form(tables):
    path = tables.write("stops.inv", "p,b,m\r\n")
    many = tarnwick.calc_many({"file": path, "text": "b\r\nm\r\n", "list": ["p", "m", "x"]}, **tables.options(),
                              jobs=3, progress=False)

    assert many.names == ["file", "text", "list"]
    # Messages name a file by its path, the others by their names.
    assert [r.inventory for r in many] == [path, "text", "list"]
    assert many.sim("b", "m") == {"file": 0.25, "text": 1 / 3}  # "list" has no b
    assert [u.symbol for u in many["list"].unusable] == ["x"]
    unnamed = tarnwick.calc_many([path, ["p"]], **tables.options(), progress=False)
    assert unnamed.names == [path, "inventory 2"] and unnamed[1].inventory == "inventory 2"


def test_the_frames_are_long_with_an_inventory_column(tables):
    pytest.importorskip("pandas")
    many = tarnwick.calc_many({"one": ["p", "b", "x"], "two": ["b", "m"]}, **tables.options(), progress=False)
    frames = many.to_pandas()

    assert all(list(frame.columns)[0] == "inventory" for frame in frames)
    assert frames.phones.values.tolist() == [["one", "p", "p"], ["one", "b", "b"], ["two", "b", "b"], ["two", "m", "m"]]
    # Each pair once, as a single result's frame and --pairs-csv have them.
    assert frames.pairs[["inventory", "a", "b"]].values.tolist() == [["one", "p", "b"], ["two", "b", "m"]]
    assert frames.unusable[["inventory", "symbol", "line"]].values.tolist() == [["one", "x", 3]]
    for name, result in zip(many.names, many):
        classes = frames.classes[frames.classes.inventory == name].drop(columns="inventory").reset_index(drop=True)
        # The same rows; the many's categories hold every inventory's symbols.
        assert rows_of(classes) == rows_of(result.to_pandas().classes)
    assert many.to_pandas(both_directions=True).pairs[["inventory", "a", "b"]].values.tolist() == [
        ["one", "p", "b"], ["one", "b", "p"], ["two", "b", "m"], ["two", "m", "b"]]


def test_a_pair_is_found_whichever_phone_an_inventory_lists_first(tables):
    pytest.importorskip("pandas")
    many = tarnwick.calc_many({"pb": ["p", "b", "m"], "bp": ["m", "b", "p"], "p": ["p", "m"]}, **tables.options(),
                              progress=False)
    pairs = many.to_pandas(unordered=True, frames="pairs").pairs

    found = pairs[(pairs.a == "b") & (pairs.b == "p")]
    assert found.inventory.tolist() == ["pb", "bp"]
    assert found.similarity.tolist() == [many["pb"].sim("p", "b"), many["bp"].sim("b", "p")]
    # Names in the order given, each once, whatever order they sort in.
    assert list(pairs.inventory.cat.categories) == ["pb", "bp", "p"]


def test_an_inventory_that_fails_stops_the_run_unless_skipped(tables):
    missing = str(tables.folder / "nowhere.inv")
    inventories = {"good": ["p"], "unusable": ["Q"], "missing": missing, "also good": ["b"]}

    with pytest.raises(tarnwick.UnusableInventoryError):
        tarnwick.calc_many(inventories, **tables.options(), jobs=1, progress=False)
    with pytest.warns(tarnwick.NotComputedWarning, match="2 of 4 inventories were not computed"):
        many = tarnwick.calc_many(inventories, **tables.options(), jobs=2, progress=False, errors="skip")
    assert many.names == ["good", "also good"]
    assert [(f.inventory, type(f.error)) for f in many.failures] == [
        ("unusable", tarnwick.UnusableInventoryError), ("missing", tarnwick.MissingFileError)]
    pytest.importorskip("pandas")
    # What was unusable is listed in its place among the others.
    assert many.to_pandas().unusable[["inventory", "symbol"]].values.tolist() == [["unusable", "Q"]]


def test_a_later_inventory_that_fails_is_raised_rather_than_the_interrupt_of_one_it_stopped(tmp_path):
    # The first inventory's search runs for minutes: the second's failure stops it.
    chart = tmp_path / "dense.txt"
    chart.write_text(dense_chart(48, 500))
    table = tmp_path / "none.txt"
    table.write_text("EndOfRequirements\r\n")
    symbols = [f"s{s}" for s in range(500)]
    raised = None
    try:
        tarnwick.calc_many([symbols, ["Q"]], features=chart, diacritics=table, jobs=2, progress=False)
    except BaseException as error:  # a KeyboardInterrupt let through would end the whole session
        raised = error
    assert type(raised) is tarnwick.UnusableInventoryError, repr(raised)


@pytest.mark.skipif(not hasattr(os, "mkfifo"), reason="no named pipes here")
def test_without_jobs_as_many_inventories_at_once_as_there_are_cores(tables, monkeypatch):
    # The first inventory is a named pipe, which can't be read until something
    # writes to it, and it is written once another inventory has finished.
    # Computed one at a time, the run would wait on it for ever, so after a
    # while it is written anyway, and the test fails.
    monkeypatch.setattr(tarnwick._core, "default_jobs", lambda: 2)
    pipe = tables.folder / "first.inv"
    os.mkfifo(pipe)
    one_finished = threading.Event()
    written_anyway = []

    def write():
        written_anyway.append(not one_finished.wait(30))
        with open(pipe, "wb") as first:
            first.write(b"p\r\nb\r\n")

    writer = threading.Thread(target=write, daemon=True)
    writer.start()
    many = tarnwick.calc_many([pipe, ["m"]], **tables.options(),
                              progress=lambda done, total: done and one_finished.set())
    writer.join(30)

    assert written_anyway == [False], "the second inventory was not computed while the first waited"
    assert [result.symbols for result in many] == [["p", "b"], ["m"]]


def test_each_inventory_has_its_class_limit(tables):
    with pytest.raises(tarnwick.ClassLimitError) as raised:
        tarnwick.calc_many([["p"], ["p", "b", "m"]], **tables.options(), max_classes=3, progress=False)
    assert raised.value.limit == 3


def test_progress_is_told_as_inventories_finish(tables):
    told = []
    tarnwick.calc_many([["p"], ["b"], ["m"]], **tables.options(), jobs=2,
                       progress=lambda done, total: told.append((done, total)))

    assert told[-1] == (3, 3)
    assert [done for done, _ in told] == sorted(set(done for done, _ in told))


def test_an_error_of_the_progress_function_stops_the_run(tables):
    def refuse(done, total):
        raise RuntimeError("no more")

    with pytest.raises(RuntimeError, match="no more"):
        tarnwick.calc_many([["p"], ["b"]], **tables.options(), progress=refuse)


class FakeBar:
    """Stands in for tqdm's bar: what it was asked to show."""
    made = []

    def __init__(self, total, unit):
        self.total, self.unit, self.n, self.closed = total, unit, 0, False
        FakeBar.made.append(self)

    def update(self, count):
        self.n += count

    def close(self):
        self.closed = True


@pytest.mark.parametrize("progress", [None, True])
def test_a_tqdm_bar_when_tqdm_is_there(tables, monkeypatch, progress):
    FakeBar.made = []
    monkeypatch.setitem(sys.modules, "tqdm", types.SimpleNamespace(tqdm=FakeBar))
    tarnwick.calc_many([["p"], ["b"]], **tables.options(), progress=progress)

    [bar] = FakeBar.made
    assert (bar.total, bar.n, bar.unit, bar.closed) == (2, 2, "inventory", True)


def test_no_bar_without_tqdm_unless_asked_for(tables, monkeypatch):
    monkeypatch.setitem(sys.modules, "tqdm", None)  # import tqdm raises ImportError
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert len(tarnwick.calc_many([["p"]], **tables.options())) == 1
    with pytest.raises(ImportError, match="python3-tqdm"):
        tarnwick.calc_many([["p"]], **tables.options(), progress=True)


@pytest.mark.parametrize("inventories, raised", [
    ("a.inv", TypeError), ([["p"]], None),
], ids=["one path", "a list"])
def test_calc_many_takes_a_list(tables, inventories, raised):
    if raised:
        with pytest.raises(raised, match="for one inventory use calc"):
            tarnwick.calc_many(inventories, **tables.options())
    else:
        assert len(tarnwick.calc_many(inventories, **tables.options(), progress=False)) == 1


@pytest.mark.parametrize("options", [{"jobs": 0}, {"errors": "ignore"}, {"max_classes": 0}])
def test_bad_options_are_refused(tables, options):
    with pytest.raises(ValueError):
        tarnwick.calc_many([["p"]], **tables.options(), progress=False, **options)
