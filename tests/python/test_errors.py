"""The core's file errors reach Python as tarnwick.FileError (an OSError) with
file, line, number and message; the package's other errors."""

import errno
import os
import pickle

import pytest

import tarnwick
from tarnwick import _errors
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


def test_a_missing_file_is_also_the_oserror_python_raises_for_one(tables):
    path = str(tables.folder / "nothing.inv")
    with pytest.raises(FileNotFoundError) as raised:
        tarnwick.calc(path, **tables.options())
    error = raised.value
    assert isinstance(error, tarnwick.MissingFileError) and isinstance(error, tarnwick.FileError)
    assert (error.file, error.line, error.number) == (path, 0, 53)
    assert error.number is tarnwick.ErrorNumber.FILE_NOT_FOUND
    assert (error.errno, error.filename, error.strerror) == (errno.ENOENT, path, error.message)


# Every error number the binding knows: the class it is raised as, its errno,
# and the OSError subclass it also is (None: FileError alone).
ERROR_CLASSES = {
    "OUT_OF_MEMORY": (tarnwick.FileError, None, None),
    "USER_INTERRUPT": (tarnwick.FileError, None, None),
    "BAD_FILE_NAME": (tarnwick.FileError, None, None),
    "FILE_NOT_FOUND": (tarnwick.MissingFileError, errno.ENOENT, FileNotFoundError),
    "BAD_FILE_MODE": (tarnwick.FileError, None, None),
    "FILE_ALREADY_OPEN": (tarnwick.FileError, None, None),
    "DEVICE_IO": (tarnwick.FileError, None, None),
    "DISK_FULL": (tarnwick.FileError, None, None),
    "INPUT_PAST_END": (tarnwick.FileError, None, None),
    "TOO_MANY_FILES": (tarnwick.FileError, None, None),
    "DEVICE_UNAVAILABLE": (tarnwick.FileError, None, None),
    "PERMISSION_DENIED": (tarnwick.FileAccessError, errno.EACCES, PermissionError),
    "DISK_NOT_READY": (tarnwick.FileError, None, None),
    "PATH_FILE_ACCESS": (tarnwick.FileError, None, None),
    "PATH_NOT_FOUND": (tarnwick.MissingFileError, errno.ENOENT, FileNotFoundError),
    "INVALID_FILE_FORMAT": (tarnwick.FileError, None, None),
}


def assert_raised_as(error, name):
    """The error is of the class, errno and OSError subclass its number's row gives."""
    kind, number, subclass = ERROR_CLASSES[name]
    assert type(error) is kind
    assert error.number is tarnwick.ErrorNumber[name] and error.errno == number
    assert error.kind == name
    assert isinstance(error, tarnwick.FileError) and isinstance(error, OSError)
    for other in (FileNotFoundError, PermissionError):
        assert isinstance(error, other) == (other is subclass), other.__name__


def test_the_table_has_every_error_number():
    assert sorted(ERROR_CLASSES) == sorted(tarnwick.ErrorNumber.__members__)


@pytest.mark.parametrize("name", ERROR_CLASSES)
def test_each_error_number_is_raised_as_its_class(name):
    # As the extension makes every FileError it raises.
    error = _errors.file_error("can't open the file", "x.inv", 0, int(tarnwick.ErrorNumber[name]), 0)
    assert_raised_as(error, name)
    assert (error.file, error.filename, error.message) == ("x.inv", "x.inv", "can't open the file")


@pytest.mark.parametrize("path, name", [
    ("nowhere.inv", "FILE_NOT_FOUND"),
    ("stops.inv/x.inv", "PATH_NOT_FOUND"),  # a file on the way, not a folder
    (".", "PATH_FILE_ACCESS"),  # a folder
], ids=["missing", "a file as a folder", "a folder"])
def test_a_file_that_can_t_be_read_is_raised_as_the_class_of_its_number(tables, path, name):
    tables.write("stops.inv", "p\r\n")
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(str(tables.folder / path), **tables.options())
    assert_raised_as(raised.value, name)


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads any file")
def test_a_file_that_may_not_be_read_is_a_permission_error(tables):
    path = tables.write("locked.inv", "p\r\n")
    os.chmod(path, 0)
    with pytest.raises(PermissionError) as raised:
        tarnwick.calc(path, **tables.options())
    assert isinstance(raised.value, tarnwick.FileAccessError)
    assert raised.value.number is tarnwick.ErrorNumber.PERMISSION_DENIED


def test_every_file_error_is_an_oserror(tmp_path):
    files = TableFiles(tmp_path, CUT_SHORT_CHART)
    with pytest.raises(OSError) as raised:
        tarnwick.calc(["p"], **files.options())
    assert type(raised.value) is tarnwick.FileError and raised.value.errno is None
    assert raised.value.number is tarnwick.ErrorNumber.INPUT_PAST_END


def test_a_chart_given_without_its_table_says_which_table_was_read(tmp_path):
    # Two features: the bundled table has a value per feature of the bundled chart.
    chart = tmp_path / "MINE.TXT"
    chart.write_text("voice,nasal,NoMoreFeatures\r\np,,-,-,\r\nNoMoreSegments\r\n")
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(["p"], features=chart)
    message = raised.value.message
    assert raised.value.file.endswith("DIACRITICS.TXT")
    assert message.endswith(f"; it is the bundled default chart's diacritic table, read because no diacritic table "
                            f"was given with the feature chart {chart}: name the table made for that chart with "
                            "diacritics=")


def test_the_error_reads_as_the_command_line_prints_it(tmp_path):
    files = TableFiles(tmp_path, CUT_SHORT_CHART)
    with pytest.raises(tarnwick.FileError) as raised:
        tarnwick.calc(["p"], **files.options())
    assert str(raised.value) == f"{files.features} line 4: the file ends before NoMoreSegments"


@pytest.mark.parametrize("error", [
    tarnwick.FileError("the file ends before NoMorePhones", "x.inv", 4, 62, 3),
    tarnwick.MissingFileError("can't open the file", "x.inv", 0, 53),
    tarnwick.UnusableInventoryError("x.inv: not computed", "x.inv", [tarnwick.UnusableSymbol("Q", "x.inv", 1, 1, "r")]),
    tarnwick.ClassLimitError("x.inv", 3),
], ids=lambda error: type(error).__name__)
def test_the_errors_survive_pickling(error):
    copy = pickle.loads(pickle.dumps(error))
    assert type(copy) is type(error) and str(copy) == str(error)
    assert vars(copy) == vars(error)


def test_an_error_reads_without_a_place_when_it_has_none():
    assert str(tarnwick.FileError("interrupted")) == "interrupted"
