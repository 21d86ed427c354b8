"""CalcResult.write gives the command line's files byte for byte: every
export of every bundled example, in both phone orders, as bytes, as a file
named by its extension, and as a folder of files named as calc names them."""

import os
import pathlib
import subprocess

import pytest

import tarnwick


def run_cli(program, folder, inventories, *options):
    """calc with every export's option, writing into folder, with the full
    stop as decimal point (as Python's own locale has it)."""
    flags = [row.flag for row in tarnwick.exports() if row.flag]
    subprocess.run([program, "calc", "--quiet", *flags, *options, "--out-dir", str(folder), *map(str, inventories)],
                   check=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    return folder


@pytest.fixture(scope="module")
def cli(tmp_path_factory, program, examples):
    """The command line's files of every example: in inventory order, and clustered."""
    return {
        False: run_cli(program, tmp_path_factory.mktemp("cli"), examples),
        True: run_cli(program, tmp_path_factory.mktemp("cli-cluster"), examples, "--cluster"),
    }


@pytest.fixture(scope="module")
def computed(examples):
    return [tarnwick.calc(example) for example in examples]


def test_the_exports_are_the_command_lines_files():
    rows = tarnwick.exports()
    assert [row.id for row in rows] == ["report", "table", "matrix", "heatmap", "classes_tsv", "pairs_csv",
                                        "summary_tsv", "json"]
    assert [row.extension for row in rows[:2]] == [".sbs", ".stb"] and not any(row.flag for row in rows[:2])
    assert [row.id for row in rows if row.clustered] == ["heatmap"]
    assert next(row for row in rows if row.id == "json").media_type == "application/json"


def test_the_long_tables_columns_are_the_frames(tables):
    pandas = pytest.importorskip("pandas")
    frames = tarnwick.calc(["p", "b"], **tables.options()).to_pandas()
    columns = {row.id: list(row.columns) for row in tarnwick.exports() if row.columns}
    assert isinstance(frames.pairs, pandas.DataFrame)
    assert columns["pairs_csv"] == list(frames.pairs.columns)
    assert columns["classes_tsv"] == list(frames.classes.columns)
    assert set(columns) == {"pairs_csv", "classes_tsv", "summary_tsv"}


def test_every_export_of_every_example_has_the_command_lines_bytes(examples, computed, cli):
    for example, result in zip(examples, computed):
        for row in tarnwick.exports():
            name = example.stem + row.extension
            assert result.write(row.id) == (cli[False] / name).read_bytes(), name
            if row.clustered:
                assert result.write(row.id, cluster=True) == (cli[True] / name).read_bytes(), name


def test_a_folder_gets_the_command_lines_files_under_their_names(tmp_path, examples, computed, cli):
    folder = tmp_path / "made" / "on the way"
    for example, result in zip(examples, computed):
        written = result.write(f"{folder}/", cluster=True)
        assert list(written) == [row.id for row in tarnwick.exports()]
        assert all(path.parent == folder for path in written.values())
    assert sorted(os.listdir(folder)) == sorted(os.listdir(cli[True]))
    for name in os.listdir(folder):
        assert (folder / name).read_bytes() == (cli[True] / name).read_bytes(), name


@pytest.mark.parametrize("name, export", [
    ("x.sbs", "report"),
    ("x.stb", "table"),
    ("x.csv", "matrix"),
    ("x.pairs.csv", "pairs_csv"),
    ("X.PAIRS.CSV", "pairs_csv"),
    ("x.classes.tsv", "classes_tsv"),
    ("x.summary.tsv", "summary_tsv"),
    ("x.svg", "heatmap"),
    ("x.json", "json"),
])
def test_a_file_path_writes_the_export_of_its_longest_extension(tables, tmp_path, name, export):
    result = tarnwick.calc(["p", "b", "m"], **tables.options())
    for target in (str(tmp_path / name), tmp_path / "as path" / name):
        target_path = pathlib.Path(target)
        target_path.parent.mkdir(exist_ok=True)
        assert result.write(target) == target_path
        assert target_path.read_bytes() == result.write(export), target


def test_a_folder_names_the_files_by_the_inventorys_name(tables, tmp_path):
    many = tarnwick.calc_many({"stops": ["p", "b", "m"]}, progress=False, **tables.options())
    folder = tmp_path / "out"
    folder.mkdir()
    written = many["stops"].write(folder, exports=["json", "report"])
    assert written == {"json": folder / "stops.json", "report": folder / "stops.sbs"}
    assert sorted(os.listdir(folder)) == ["stops.json", "stops.sbs"]
    # A folder to make ends in a separator, or comes with the exports to write; one id is a list of one.
    assert many["stops"].write(f"{tmp_path}/one/") == {
        row.id: tmp_path / "one" / f"stops{row.extension}" for row in tarnwick.exports()}
    assert many["stops"].write(tmp_path / "two", exports="table") == {"table": tmp_path / "two" / "stops.stb"}

    from_file = tarnwick.calc(tables.write("Greek.INV", "p\r\nb\r\n"), **tables.options())
    assert from_file.write(tmp_path / "file", exports=["pairs_csv"]) == {
        "pairs_csv": tmp_path / "file" / "Greek.pairs.csv"}


@pytest.mark.parametrize("target, options, error, message", [
    ("x.tsv", {}, ValueError, "'x.tsv' is no export ('report', 'table', "),
    ("matirx", {}, ValueError, "'matirx' is no export"),
    ("matrix", {"cluster": True}, ValueError, "cluster=True orders the phones of 'heatmap'"),
    ("x.pairs.csv", {"cluster": True}, ValueError, "cluster=True orders the phones of 'heatmap'"),
    ("{folder}/", {"exports": ["report"], "cluster": True}, ValueError, "and none of them is written"),
    ("{folder}/", {"exports": ["report", "nope"]}, ValueError, "no export 'nope'; the exports are 'report'"),
    ("json", {"exports": ["json"]}, TypeError, "exports= chooses the files written into a folder"),
    (b"x.json", {}, TypeError, "not b'x.json'"),
])
def test_what_can_t_be_written_is_refused_before_anything_is(tables, tmp_path, monkeypatch, target, options, error,
                                                             message):
    monkeypatch.chdir(tmp_path)
    result = tarnwick.calc(["p", "b"], **tables.options())
    before = sorted(os.listdir(tmp_path))
    with pytest.raises(error) as raised:
        result.write(target.format(folder=tmp_path / "out") if isinstance(target, str) else target, **options)
    assert message in str(raised.value).replace(str(tmp_path / "out"), "{folder}")
    assert sorted(os.listdir(tmp_path)) == before


def test_a_list_of_symbols_has_no_name_to_name_files_by(tables, tmp_path):
    result = tarnwick.calc(["p", "b"], **tables.options())
    with pytest.raises(tarnwick.FileError, match="the inventory has no name to name its output files by"):
        result.write(f"{tmp_path}/out/", exports=["report"])
    assert not (tmp_path / "out").exists()
    assert result.write(tmp_path / "named.sbs").read_bytes() == result.write("report")
