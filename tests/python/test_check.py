"""tarnwick.check finds what `tarnwick check` prints, in the same order."""

import os
import subprocess

import pytest

import tarnwick
from conftest import TableFiles

# p is listed twice; b and v share every value; "q" stores nothing.
ODD_CHART = "voice,nasal,NoMoreFeatures\r\np,,-,-,\r\nb,,+,-,\r\nv,,+,-,\r\np,,q,-,\r\nNoMoreSegments\r\n"
# A two-character symbol can never match.
ODD_TABLE = "long,\u02d0\u02d0,superscript,None,None\r\nEndOfRequirements\r\n+,None\r\n"
ODD_INVENTORY = "p,b,x\r\nb\r\nv\r\n"


def printed(program, *arguments):
    """The findings `tarnwick check` prints on stdout."""
    run = subprocess.run([program, "check", *arguments], capture_output=True, text=True)
    return run.stdout.splitlines()


def as_printed(finding):
    note = "note: " if finding.severity == "note" else ""
    return f"{finding.file}:{finding.line}:{finding.column}: {note}{finding.message}"


def test_findings_about_named_files_are_those_printed(tmp_path, program):
    files = TableFiles(tmp_path, ODD_CHART, ODD_TABLE)
    inventory = files.write("odd.inv", ODD_INVENTORY)
    findings = tarnwick.check(inventory, **files.options())

    expected = printed(program, "--features", files.features, "--diacritics", files.diacritics, inventory)
    assert [as_printed(f) for f in findings] == expected
    assert {f.severity for f in findings} == {"problem", "note"}
    assert {f.file for f in findings} == {files.features, files.diacritics, inventory}


@pytest.mark.parametrize("verbose", [False, True])
def test_notes_about_the_bundled_tables_come_last_and_only_when_asked(tmp_path, program, verbose):
    inventory = tmp_path / "odd.inv"
    inventory.write_text("p,p,!\r\n", encoding="utf-8")
    findings = tarnwick.check([inventory], verbose=verbose)

    # The bundled tables are the program's and the package's own copies.
    expected = [line.replace(os.path.dirname(program) + "/", "")
                for line in printed(program, *(["--verbose"] if verbose else []), str(inventory))]
    package = os.path.dirname(tarnwick.__file__) + "/"
    assert [as_printed(f).replace(package, "") for f in findings] == expected
    assert any(f.severity == "note" for f in findings) == verbose


def test_a_chart_cut_short_leaves_the_rest_unchecked(tmp_path):
    files = TableFiles(tmp_path, "voice,NoMoreFeatures\r\np,,-,\r\n", ODD_TABLE)
    findings = tarnwick.check(files.write("odd.inv", ODD_INVENTORY), **files.options())

    assert [(f.file, f.severity) for f in findings] == [(files.features, "fatal")]


def test_an_unreadable_inventory_raises(tables):
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.check(str(tables.folder / "nothing.inv"), **tables.options())
    assert raised.value.number == 53


def test_an_inventory_in_any_form_is_checked_alike(tables):
    chart = tarnwick.Chart(tables.features, tables.diacritics)
    path = tables.write("odd.inv", "p\r\nx\r\np\r\n")
    expected = [(2, "symbol 'x' can't be used: no base segment"), (3, "phone 'p' is listed twice (first on line 1)")]

    for inventory in (path, "p\r\nx\r\np\r\n", ["p", "x", "p"]):
        assert [(f.line, f.message) for f in chart.check(inventory)] == expected, inventory
    assert [(f.line, f.message) for f in tarnwick.check([["p", "x", "p"], path], **tables.options())] == expected * 2
    assert chart.check() == [] and tarnwick.check(chart=chart) == []
