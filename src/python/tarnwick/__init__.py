"""Natural classes and phone similarity of phoneme inventories.

The same core as the command line ``tarnwick``: ``calc`` finds the natural
classes of an inventory and the similarity of every pair of its phones,
``features`` gives each phone's feature values, ``check`` reports what is
wrong in the input files. Without ``features=``/``diacritics=`` the tables
shipped with the package are read (``chart=`` picks one of them).

    import tarnwick
    result = tarnwick.calc("english.inv")   # or a list of symbols
    result.similarity                        # NumPy, phones by phones
    result.most_similar(5)
"""

import os

from . import _core
from ._errors import FileError
from ._results import CalcResult, FeatureTable, Finding, Frames, NaturalClass, Pair, Phone, UnusableSymbol

__all__ = [
    "calc", "check", "features", "bundled_charts", "FileError", "CalcResult", "FeatureTable", "Finding", "Frames",
    "NaturalClass", "Pair", "Phone", "UnusableSymbol",
]
__version__ = _core.__version__

_PACKAGE_FOLDER = os.path.dirname(os.path.abspath(__file__))
_MAX_CLASSES = _core.DEFAULT_MAX_CLASSES


def bundled_charts():
    """The names ``chart=`` accepts: ``"default"`` (the chart the command line
    reads from its folder) and the other charts the package may ship."""
    return list(_core.bundled_chart_names())


def _path_or_none(path):
    return None if path is None else os.fspath(path)


def _chart_name(chart):
    if chart is None:
        return _core.DEFAULT_CHART
    if chart not in bundled_charts():
        raise ValueError(f"no bundled chart {chart!r}; the names are {', '.join(bundled_charts())}")
    return chart


def _loaded(features, diacritics, chart):
    """The chart and table to read: those named, else the bundled chart's, loaded."""
    return _core.Chart(_chart_name(chart), _path_or_none(features), _path_or_none(diacritics), _PACKAGE_FOLDER)


def _inventory_input(inventory):
    """A path as text, or the symbols as a list of text."""
    if isinstance(inventory, (str, os.PathLike)):
        return os.fspath(inventory)
    symbols = list(inventory)
    for symbol in symbols:
        if not isinstance(symbol, str):
            raise TypeError(f"an inventory is a path or a list of symbols (str), not a list holding {symbol!r}")
    return symbols


def calc(inventory, features=None, diacritics=None, chart=None, *, max_classes=_MAX_CLASSES):
    """Finds the natural classes of an inventory and the similarity of every
    pair of its phones, as ``tarnwick calc`` does, without writing files.

    Args:
        inventory: an inventory file (``.inv``), or a list of phone symbols.
        features: a feature chart file; default: the bundled chart's.
        diacritics: a diacritic table file; default: the bundled chart's.
        chart: which bundled chart (see ``bundled_charts()``); default
            ``"default"``.
        max_classes: the search stops with a FileError past this many classes,
            before it runs out of memory.

    Returns:
        a ``CalcResult``: phones, classes, ``shared``/``total``/``similarity``
        arrays, symbols that couldn't be used, warnings.

    Raises:
        FileError: a file can't be read or is cut short, a diacritic table was
            made for another chart, or the search passed ``max_classes``.
        KeyboardInterrupt: Ctrl-C stopped the search.
    """
    return CalcResult(_loaded(features, diacritics, chart).calc(_inventory_input(inventory), max_classes))


def features(inventory, features=None, diacritics=None, chart=None):
    """Every phone's feature values after its diacritics' effects.

    Args: as for ``calc``.

    Returns:
        a ``FeatureTable``: symbols, labels, feature names and an int8 array
        (phones by features) of +1, -1 and 0.

    Raises:
        FileError: as for ``calc``.
    """
    return FeatureTable(_loaded(features, diacritics, chart).features(_inventory_input(inventory)))


def check(inventories=(), features=None, diacritics=None, chart=None, *, verbose=False):
    """Checks the feature chart, the diacritic table and inventories without
    computing, as ``tarnwick check`` does.

    Args:
        inventories: an inventory file, or a list of them (none: the tables alone).
        features, diacritics, chart: as for ``calc``.
        verbose: also the notes about bundled tables (charts list other
            spellings of one sound on purpose, so there are many), after all
            other findings.

    Returns:
        the findings as ``Finding`` records (file, line, column, message,
        severity), chart first, then table, then each inventory. A chart or
        table that ends too soon (severity ``"fatal"``) leaves what depends on
        it unchecked.

    Raises:
        FileError: a file can't be read.
    """
    if isinstance(inventories, (str, os.PathLike)):
        inventories = [inventories]
    records = _core.check(_chart_name(chart), _path_or_none(features), _path_or_none(diacritics),
                          [os.fspath(path) for path in inventories], _PACKAGE_FOLDER, verbose)
    return [Finding(*record) for record in records]
