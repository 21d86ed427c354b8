"""A corpus run kept: the run table of ManyResult.summary(), the corpus
database of ManyResult.to_sqlite() read back with sqlite3 and pandas and held
to the flat exports, and inventories named from the catalogue the PHOIBLE
import writes."""

import hashlib
import io
import os
import sqlite3
import subprocess
import warnings

import numpy as np
import pytest

import tarnwick

pandas = pytest.importorskip("pandas")

SMALL = ["english", "hindi", "quechua"]


@pytest.fixture(scope="module")
def corpus(examples, tmp_path_factory):
    """Three examples, a file that isn't there and a list with nothing usable."""
    folder = tmp_path_factory.mktemp("corpus")
    inventories = {path.stem: path for path in examples if path.stem in SMALL}
    inventories.update({"missing": str(folder / "missing.inv"), "nothing": ["Q", "X1"]})
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        many = tarnwick.calc_many(inventories, jobs=2, progress=False, errors="skip")
    return many, many.to_sqlite(folder / "corpus.sqlite")


def query(database, sql, *parameters):
    with sqlite3.connect(database) as connection:
        return pandas.read_sql_query(sql, connection, params=parameters)


def flat(result, export, separator):
    return pandas.read_csv(io.BytesIO(result.write(export)), sep=separator, keep_default_na=False,
                           na_values={"similarity": ["NaN"]})


def test_the_database_holds_the_flat_exports_rows(corpus):
    many, database = corpus
    for name, result in zip(many.names, many):
        [inventory] = query(database, "SELECT inventory_id FROM inventories WHERE inventory = ?", name).inventory_id
        pairs = query(database, """
            SELECT x.symbol AS a, y.symbol AS b, p.shared, p.total, p.similarity, x.label AS a_label,
                   y.label AS b_label
            FROM pairs AS p JOIN phones AS x ON x.inventory_id = p.inventory_id AND x.phone = p.a
                            JOIN phones AS y ON y.inventory_id = p.inventory_id AND y.phone = p.b
            WHERE p.inventory_id = ? ORDER BY p.a, p.b""", int(inventory))
        pandas.testing.assert_frame_equal(pairs, flat(result, "pairs_csv", ","), check_dtype=False, obj=name)

        classes = query(database, """
            SELECT c.class, c.size, c.n_members, c.feature_values, coalesce(p.symbol, '') AS member,
                   coalesce(p.label, '') AS member_label
            FROM classes AS c LEFT JOIN class_members AS m ON m.inventory_id = c.inventory_id AND m.class = c.class
                              LEFT JOIN phones AS p ON p.inventory_id = m.inventory_id AND p.phone = m.phone
            WHERE c.inventory_id = ? ORDER BY c.class, m.phone""", int(inventory))
        pandas.testing.assert_frame_equal(classes, flat(result, "classes_tsv", "\t"), check_dtype=False, obj=name)

        phones = query(database, "SELECT symbol, label, feature_values FROM phones WHERE inventory_id = ? "
                                 "ORDER BY phone", int(inventory))
        assert phones[["symbol", "label"]].values.tolist() == [list(phone) for phone in result.phones], name
        table = tarnwick.features(result.symbols, numeric=False)
        assert phones.feature_values.tolist() == [
            " ".join(v + f for f, v in zip(table.feature_names, row) if v != "0") for row in table.values], name


def test_every_inventory_is_a_row_of_the_run_table_and_the_database(corpus, program):
    many, database = corpus
    summary = many.summary()
    inventories = query(database, "SELECT inventory, file, phones, classes, unusable, warnings, failure "
                                  "FROM inventories ORDER BY position")

    assert tuple(summary.columns) == tarnwick._core.RUN_COLUMNS
    assert summary.inventory.tolist() == SMALL + ["missing", "nothing"]
    assert summary.failure.tolist() == ["", "", "", "file", "nothing_usable"]
    assert summary.classes.tolist()[:3] == [len(result.classes) for result in many]
    assert summary.classes.isna().tolist() == [False] * 3 + [True] * 2
    assert summary.unusable.tolist() == [0, 0, 0, 0, 2]
    assert summary.phones.tolist() == [len(result.phones) for result in many] + [0, 0]
    assert summary.file.tolist()[3:] == [str(many.failures[0].error.file), ""]
    pandas.testing.assert_frame_equal(inventories, summary[list(inventories.columns)], check_dtype=False)
    # The unusable symbols of an inventory not computed are kept.
    assert query(database, "SELECT u.symbol FROM unusable AS u JOIN inventories AS i USING (inventory_id) "
                           "WHERE i.inventory = 'nothing' ORDER BY u.line").symbol.tolist() == ["Q", "X1"]


def rows_by_position(database, table):
    """A table's rows of every inventory, each led by its inventory's place in
    the run rather than its id, which depends on the order rows were added."""
    with sqlite3.connect(database) as connection:
        columns = [row[1] for row in connection.execute(f"PRAGMA table_info({table})") if row[1] != "inventory_id"]
        listed = ", ".join(f"t.{column}" for column in columns)
        order = ", ".join(str(n) for n in range(1, len(columns) + 2))
        return connection.execute(f"SELECT i.position, {listed} FROM {table} AS t JOIN inventories AS i "
                                  f"USING (inventory_id) ORDER BY {order}").fetchall()


def test_the_run_table_and_the_database_are_the_command_lines(program, examples, tmp_path):
    files = [str(path) for path in examples if path.stem in SMALL] + [str(tmp_path / "missing.inv")]
    run = subprocess.run([program, "calc", "--quiet", "-j", "2", "--out-dir", str(tmp_path / "out"),
                          "--runs-tsv", str(tmp_path / "runs.tsv"), "--db", str(tmp_path / "cli.sqlite"), *files],
                         capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    assert run.returncode == 2, run.stderr  # the missing file
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        many = tarnwick.calc_many(files, jobs=2, progress=False, errors="skip", name_by="file")
    many.to_sqlite(tmp_path / "python.sqlite")

    runs = pandas.read_csv(tmp_path / "runs.tsv", sep="\t", keep_default_na=False, na_values={"classes": [""]},
                           dtype={"version": str})
    pandas.testing.assert_frame_equal(many.summary(), runs, check_dtype=False)
    assert many.summary().inventory.tolist() == SMALL + ["missing"]
    for table in ("inventories", "phones", "phone_values", "pairs", "classes", "class_members", "unusable",
                  "warnings"):
        cli = rows_by_position(tmp_path / "cli.sqlite", table)
        assert rows_by_position(tmp_path / "python.sqlite", table) == cli, table
        assert cli or table in ("unusable", "warnings"), table


def test_the_run_records_the_tables_checksums_and_the_version(corpus):
    many, database = corpus
    run = many.run
    runs = query(database, "SELECT * FROM runs")

    assert runs.drop(columns="run_id").values.tolist() == [list(run)]
    for file, checksum in ((run.chart_file, run.chart_sha256), (run.diacritics_file, run.diacritics_sha256)):
        with open(file, "rb") as table:
            assert checksum == hashlib.sha256(table.read()).hexdigest()
    assert (run.chart, run.version, run.front_end) == ("default", tarnwick.__version__, "Python")
    summary = many.summary()
    assert set(zip(summary.chart, summary.chart_sha256, summary.diacritics_sha256, summary.version)) == {
        (run.chart, run.chart_sha256, run.diacritics_sha256, run.version)}


def test_a_second_run_is_added_beside_the_first(tmp_path):
    database = tmp_path / "two.sqlite"
    for chart in ("default", "phoible"):
        tarnwick.calc_many({"stops": ["p", "b", "t", "d"]}, chart=chart, progress=False).to_sqlite(database)

    runs = query(database, "SELECT run_id, chart FROM runs ORDER BY run_id")
    assert runs.chart.tolist() == ["default", "phoible"]
    # The same pair once per run, found by symbol in either order.
    pairs = query(database, "SELECT run_id, a, b FROM named_pairs WHERE a = 'b' AND b = 'p' ORDER BY run_id")
    assert pairs.values.tolist() == [[1, "b", "p"], [2, "b", "p"]]


def test_a_database_written_by_no_job_is_refused(tmp_path):
    many = tarnwick.calc_many({"stops": ["p", "b"]}, progress=False)
    with pytest.raises(ValueError, match="jobs= must be a whole number of at least 1, not 0"):
        many.to_sqlite(tmp_path / "none.sqlite", jobs=0)
    assert not (tmp_path / "none.sqlite").exists()


def test_a_file_that_is_no_database_is_refused_and_kept(tmp_path):
    database = tmp_path / "notes.sqlite"
    database.write_text("not a database\n" * 100)
    many = tarnwick.calc_many({"stops": ["p", "b"]}, progress=False)

    with pytest.raises(tarnwick.FileError) as raised:
        many.to_sqlite(database)
    assert raised.value.file == str(database)
    assert database.read_text() == "not a database\n" * 100


CATALOGUE = ("id\tglottocode\tiso639_3\tlanguage\tsource\tfile\n"
             "160\thaus1257\thau\tHausa\tspa\t0160_hausa.inv\n"
             "161\thaus1257\thau\tHausa\tupsid\t0161_hausa.inv\n"
             "7\tengl1234\teng\tEnglish\tph\t0007_english.inv\n")


@pytest.fixture
def catalogued(tmp_path):
    """Four inventories beside a catalogue of three: one language twice, one not listed."""
    for file in ("0160_hausa.inv", "0161_hausa.inv", "0007_english.inv", "0999_other.inv"):
        (tmp_path / file).write_text("p\nb\nm\nNoMorePhones\n")
    (tmp_path / "inventories.tsv").write_text(CATALOGUE)
    files = [str(tmp_path / f) for f in ("0007_english.inv", "0160_hausa.inv", "0161_hausa.inv", "0999_other.inv")]
    return files, tmp_path / "inventories.tsv"


@pytest.mark.parametrize("name_by, names", [
    (None, ["0007_english", "0160_hausa", "0161_hausa", "0999_other"]),
    ("id", ["7", "160", "161", "0999_other"]),
    ("glottocode", ["engl1234", "haus1257", "haus1257", "0999_other"]),
    ("language", ["English", "Hausa", "Hausa", "0999_other"]),
], ids=["file by default", "id", "glottocode", "language"])
def test_inventories_named_from_the_catalogue(catalogued, name_by, names):
    files, catalogue = catalogued
    many = tarnwick.calc_many(files, catalogue=catalogue, name_by=name_by, progress=False)

    assert many.names == names
    assert many.summary().inventory.tolist() == names
    assert many.summary().file.tolist() == files


def test_the_catalogue_is_kept_in_the_database(catalogued, tmp_path):
    files, catalogue = catalogued
    many = tarnwick.calc_many(files, catalogue=catalogue, name_by="id", progress=False)
    rows = query(many.to_sqlite(tmp_path / "c.sqlite"), "SELECT inventory, phoible_id, glottocode, iso639_3, "
                                                         "language, source FROM inventories ORDER BY position")

    assert rows.values.tolist() == [["7", "7", "engl1234", "eng", "English", "ph"],
                                    ["160", "160", "haus1257", "hau", "Hausa", "spa"],
                                    ["161", "161", "haus1257", "hau", "Hausa", "upsid"],
                                    ["0999_other", None, None, None, None, None]]


def test_names_that_repeat_keep_a_dict_by_name_from_losing_one(catalogued):
    files, catalogue = catalogued
    many = tarnwick.calc_many(files, catalogue=catalogue, name_by="glottocode", progress=False)

    with pytest.raises(ValueError, match="share the name 'haus1257'"):
        many.sim("p", "b")
    frame = many.to_pandas(frames="pairs").pairs
    assert frame[(frame.a == "p") & (frame.b == "b")].inventory.tolist() == [
        "engl1234", "haus1257", "haus1257", "0999_other"]


@pytest.mark.parametrize("options, message", [
    ({"name_by": "glottocode"}, "name_by='glottocode' names inventories by the catalogue's field: give catalogue="),
    ({"name_by": "iso"}, "name_by= is file, id, glottocode or language, not 'iso'"),
], ids=["a field without a catalogue", "no such naming"])
def test_namings_refused(catalogued, options, message):
    files, _ = catalogued
    with pytest.raises(ValueError) as raised:
        tarnwick.calc_many(files, progress=False, **options)
    assert str(raised.value).startswith(message)


def test_a_catalogue_that_cant_be_read(tmp_path):
    with pytest.raises(tarnwick.MissingFileError):
        tarnwick.calc_many([["p"]], catalogue=tmp_path / "none.tsv", progress=False)


def test_a_summary_of_nothing_keeps_its_columns_and_types(tables):
    many = tarnwick.calc_many([], **tables.options(), progress=False)
    summary = many.summary()

    assert len(summary) == 0 and tuple(summary.columns) == tarnwick._core.RUN_COLUMNS
    assert summary.dtypes.classes == "Int64" and summary.dtypes.phones == np.int64
