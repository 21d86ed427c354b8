"""Fixtures of the Python package's tests: small charts and tables written to a
temporary folder, the command-line program and the bundled examples (whose
places ctest passes in the environment)."""

import os
import pathlib
import random

import pytest

# voice, nasal and sonorant; p b m.
STOPS_CHART = "voice,nasal,sonorant,NoMoreFeatures\r\np,,-,-,-,\r\nb,,+,-,-,\r\nm,,+,+,+,\r\nNoMoreSegments\r\n"
# One mark below the letter that makes a phone voiceless.
VOICELESS_TABLE = "voiceless,\u0325,subscript,None,None,None\r\nEndOfRequirements\r\n-,None,None\r\n"


class TableFiles:
    """A chart and a diacritic table in a folder, and inventories beside them."""

    def __init__(self, folder, chart=STOPS_CHART, table=VOICELESS_TABLE):
        self.folder = folder
        self.features = self.write("F.TXT", chart)
        self.diacritics = self.write("D.TXT", table)

    def write(self, name, text):
        """Writes the file into the folder as UTF-8; returns its path."""
        path = self.folder / name
        path.write_bytes(text.encode("utf-8"))
        return str(path)

    def options(self):
        """The chart and table as keyword arguments of calc, features and check."""
        return {"features": self.features, "diacritics": self.diacritics}


@pytest.fixture
def tables(tmp_path):
    return TableFiles(tmp_path)


def dense_chart(features, phones, seed=1):
    """A chart of random values, drawn as the dense-search benchmark draws
    them: its searches run to hundreds of thousands of classes."""
    rng = random.Random(seed)
    lines = [f"f{f}" for f in range(1, features + 1)] + ["NoMoreFeatures"]
    for s in range(phones):
        lines.append(",".join([f"s{s}", '""'] + rng.choices("+-0", k=features) + ['""']))
    lines.append("NoMoreSegments")
    return "\r\n".join(lines) + "\r\n"


def rows_of(frame):
    """A frame's rows as lists, a missing value (a categorical's NaN) as None."""
    return frame.astype(object).where(frame.notna(), None).values.tolist()


# Files of tests/data that the core's tests read too.
TEST_DATA = pathlib.Path(__file__).resolve().parent.parent / "data"


def _from_environment(name):
    """A path ctest passes in; the test is skipped without it."""
    value = os.environ.get(name)
    if not value:
        pytest.skip(f"{name} is not set (ctest sets it)")
    return value


@pytest.fixture(scope="session")
def program():
    return _from_environment("TARNWICK_PROGRAM")


@pytest.fixture(scope="session")
def examples():
    found = sorted(pathlib.Path(_from_environment("TARNWICK_EXAMPLES")).glob("*.inv"))
    assert found, "no bundled example"
    return found
