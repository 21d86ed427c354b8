"""Results pickle and unpickle equal: the same phones, classes and pairs,
and the same bytes of every export, in this process or another; a chart
pickles once for all the results computed against it."""

import pickle
import sqlite3
import subprocess
import sys
import warnings

import numpy as np
import pytest

import tarnwick


def same_result(restored, saved):
    assert (restored.inventory, restored.phones, restored.unusable, restored.warnings) == (
        saved.inventory, saved.phones, saved.unusable, saved.warnings)
    assert list(restored.classes) == list(saved.classes)
    for name in ("shared", "total", "similarity"):
        np.testing.assert_array_equal(getattr(restored, name), getattr(saved, name))
    for row in tarnwick.exports():
        assert restored.write(row.id) == saved.write(row.id), row.id


@pytest.fixture(scope="module")
def many(examples, tmp_path_factory):
    missing = str(tmp_path_factory.mktemp("none") / "missing.inv")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return tarnwick.calc_many(examples + [missing, ["Q", "p"], ["Q"]], jobs=2, progress=False, errors="skip")


def test_every_example_unpickles_as_it_was(many):
    for result in many:
        same_result(pickle.loads(pickle.dumps(result)), result)


def test_many_unpickle_with_their_failures_and_records(many, tmp_path):
    restored = pickle.loads(pickle.dumps(many))

    assert restored.names == many.names and restored.run == many.run
    assert [(f.inventory, type(f.error), str(f.error)) for f in restored.failures] == [
        (f.inventory, type(f.error), str(f.error)) for f in many.failures]
    for again, result in zip(restored, many):
        same_result(again, result)
    # One chart, pickled once, shared again by every result.
    assert len({id(result._chart) for result in restored}) == 1
    pandas = pytest.importorskip("pandas")
    pandas.testing.assert_frame_equal(restored.summary(), many.summary())
    # What is kept of an inventory not computed goes into the database too;
    # one job, so that both number their rows alike.
    for made in (many, restored):
        made.to_sqlite(tmp_path / f"{id(made)}.sqlite", jobs=1)
    tables = []
    for made in (many, restored):
        with sqlite3.connect(tmp_path / f"{id(made)}.sqlite") as database:
            tables.append([database.execute(f"SELECT * FROM {table} ORDER BY 1, 2, 3").fetchall()
                           for table in ("inventories", "phones", "pairs", "class_members", "unusable")])
    assert tables[0] == tables[1]


def test_a_chart_of_ones_own_pickles_with_its_bytes(tables):
    inventory = tables.write("stops.inv", "p\r\nb\r\nm\r\nNoMorePhones\r\n")
    result = tarnwick.calc(inventory, **tables.options())
    saved = pickle.dumps(result)
    # The files may change or go: the result holds what it was computed with.
    for path in (tables.features, tables.diacritics, inventory):
        with open(path, "w") as changed:
            changed.write("gone\n")

    restored = pickle.loads(saved)
    same_result(restored, result)
    assert (restored._chart.features_file, restored._chart.diacritics_file) == (tables.features, tables.diacritics)
    # And it pickles again, from the bytes it was given.
    same_result(pickle.loads(pickle.dumps(restored)), result)


def test_a_result_unpickles_in_another_process(many, tmp_path):
    saved = tmp_path / "english.pickle"
    english = next(result for result in many if result.inventory.endswith("english.inv"))
    saved.write_bytes(pickle.dumps(english))
    code = "import pickle, sys; sys.stdout.buffer.write(pickle.load(open(sys.argv[1], 'rb')).write('json'))"
    run = subprocess.run([sys.executable, "-c", code, str(saved)], capture_output=True, check=True)
    assert run.stdout == english.write("json")


def test_a_bundled_chart_that_changed_since_is_refused(many):
    result = many[0]
    checksum = tarnwick._sha256_of(result._chart.features_file).encode()
    saved = pickle.dumps(result)
    assert checksum in saved

    with pytest.raises(ValueError, match="the bundled chart 'default' has changed since it was pickled"):
        pickle.loads(saved.replace(checksum, b"0" * len(checksum)))


def test_bytes_of_another_chart_are_refused(many, tables):
    with pytest.raises(tarnwick.FileError, match="computed against another feature chart"):
        tarnwick.Chart(tables.features, tables.diacritics)._core.restore(many[0]._computed.to_bytes())
