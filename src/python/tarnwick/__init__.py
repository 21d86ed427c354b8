"""Natural classes and phone similarity of phoneme inventories.

The same core as the command line ``tarnwick``: ``calc`` finds the natural
classes of an inventory and the similarity of every pair of its phones,
``calc_many`` does so for many inventories at once, ``features`` gives each
phone's feature values, ``check`` reports what is wrong in the input files;
a result's ``write`` gives the command line's files (``exports()`` lists
them).
Without ``features=``/``diacritics=`` the tables shipped with the package are
read (``chart=`` picks one of them); a ``Chart`` reads them once for any
number of calls.

    import tarnwick
    result = tarnwick.calc("english.inv")   # or a list of symbols
    result.similarity                        # NumPy, phones by phones
    result.sim("p", "b")
    result.write("out/")                     # english.sbs, english.stb, english.csv ...

    chart = tarnwick.Chart("default")
    many = chart.calc_many(paths, jobs=2)
    frames = many.to_pandas()                # long frames, an inventory column
"""

import hashlib
import math
import numbers
import os
import warnings

from . import _core
from ._exports import Export, exports
from ._errors import (ClassLimitError, ErrorNumber, FileAccessError, FileError, InputWarning, MissingFileError,
                      NotComputedWarning, TarnwickWarning, UnusableInventoryError, UnusableSymbolsWarning, warn)
from ._frames import Frames
from ._results import (CalcResult, ClassList, Description, Failure, FeatureTable, Finding, InventorySymbol, ManyResult,
                       NaturalClass, Pair, Phone, Run, UnusableSymbol, jobs_of, threads_of)

__all__ = [
    "Chart", "calc", "calc_many", "check", "features", "read_inventory", "bundled_charts", "exports", "Export",
    "FileError", "MissingFileError", "FileAccessError", "ErrorNumber", "UnusableInventoryError", "ClassLimitError",
    "TarnwickWarning", "UnusableSymbolsWarning", "InputWarning", "NotComputedWarning",
    "CalcResult", "ClassList", "Description", "Failure", "FeatureTable", "Finding", "Frames", "InventorySymbol",
    "ManyResult", "NaturalClass", "Pair", "Phone", "Run", "UnusableSymbol",
]
__version__ = _core.__version__

_PACKAGE_FOLDER = os.path.dirname(os.path.abspath(__file__))
_MAX_CLASSES = _core.DEFAULT_MAX_CLASSES
_TEXT_NAME = "<text>"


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


def _inventory_input(inventory, name=""):
    """The inventory as the extension takes it: ("file", path, name),
    ("text", text, name) or ("symbols", [symbol, ...], name)."""
    if isinstance(inventory, os.PathLike):
        return ("file", os.fspath(inventory), name or os.fspath(inventory))
    if isinstance(inventory, str):
        if "\n" in inventory or "\r" in inventory:
            return ("text", inventory, name or _TEXT_NAME)
        return ("file", inventory, name or inventory)
    if isinstance(inventory, (bytes, bytearray)):
        raise TypeError("an inventory is a path, a text or a list of symbols (str), not bytes")
    symbols = list(inventory)
    for symbol in symbols:
        if not isinstance(symbol, str):
            raise TypeError(f"an inventory is a path, a text or a list of symbols (str), not a list holding {symbol!r}")
    return ("symbols", symbols, name)


def _max_classes(max_classes):
    """max_classes= held to the core's bound, as the extension takes it."""
    number = max_classes if isinstance(max_classes, numbers.Real) and not isinstance(max_classes, bool) else math.nan
    try:
        number = float(number)
    except OverflowError:  # an int past any float: the core's check says it is too large
        number = math.inf
    problem = _core.max_classes_problem(number, "max_classes=")
    if problem:
        raise ValueError(problem)
    return int(max_classes)


def _result(outcome, chart, max_classes):
    """The CalcResult of an outcome of the extension against the chart, or
    the exception that says why there is none."""
    failure, message, computed, error = outcome
    if not failure:
        return CalcResult(computed, chart.warnings, chart)
    if failure == "nothing_usable":
        unusable = CalcResult(computed).unusable
        reasons = "; ".join(f"{u.symbol!r} (line {u.line}): {u.reason}" for u in unusable)
        return UnusableInventoryError(f"{message}: {reasons}", computed.name or None, unusable)
    if failure == "class_limit":
        limit_error = ClassLimitError(computed.name or None, max_classes)
        limit_error.__cause__ = error
        return limit_error
    if failure == "interrupted":
        return KeyboardInterrupt()
    return error


def _counted(count, one, many):
    """"1 symbol", "2 symbols"."""
    return f"{count} {one if count == 1 else many}"


def _listed(lines, most=5):
    """At most ``most`` lines, and how many more there are."""
    shown = list(lines[:most])
    if len(lines) > most:
        shown.append(f"... and {len(lines) - most} more")
    return "\n".join(shown)


def _unusable_line(unusable):
    """As the command line reports it: "x.inv:4: symbol 'Q' can't be used:
    no base segment"; a symbol of a list by its position."""
    if unusable.file is None:
        return f"symbol {unusable.line}, '{unusable.symbol}', can't be used: {unusable.reason}"
    return f"{unusable.file}:{unusable.line}: symbol '{unusable.symbol}' can't be used: {unusable.reason}"


def _finding_line(finding):
    """"OLDFEAT.TXT line 41, column 5: ..."; a symbol of a list by its position."""
    if finding.file is None:
        return f"symbol {finding.line}: {finding.message}"
    column = f", column {finding.column}" if finding.column else ""
    return f"{finding.file} line {finding.line}{column}: {finding.message}"


def _warn_about_symbols(unusable, inventories, what, where="unusable"):
    """One UnusableSymbolsWarning for the symbols left out, if any; what
    begins its message, where says where they are listed."""
    if unusable:
        lines = _listed([_unusable_line(u) for u in unusable])
        warn(UnusableSymbolsWarning(f"{what} left out (see {where})\n{lines}", unusable, inventories))


def _warn_about_findings(findings):
    """One InputWarning for the findings about inventories, if any."""
    if findings:
        warn(InputWarning(_listed([_finding_line(f) for f in findings]), findings))


def _warn_about_inventory(name, unusable, findings):
    """The warnings of one inventory read (name None for a list): its symbols
    left out, and the findings about it."""
    what = (f"{name}: " if name else "") + _counted(len(unusable), "symbol", "symbols")
    _warn_about_symbols(unusable, [name] * len(unusable), what)
    _warn_about_findings(findings)


def _progress_bar(progress, total):
    """The callback progress= asks for, and a bar to close afterwards."""
    if progress is False:
        return None, None
    if callable(progress):
        return progress, None
    try:
        from tqdm import tqdm
    except ImportError:
        if progress:
            raise ImportError("progress=True needs tqdm (Debian: python3-tqdm)") from None
        return None, None
    bar = tqdm(total=total, unit="inventory")

    def update(done, _total):
        bar.update(done - bar.n)

    return update, bar


# Namings that read a catalogue's fields; "file" needs none.
_CATALOGUE_NAMINGS = ("id", "glottocode", "language")


def _naming(catalogue, name_by):
    """How a list's files are named: None (by the path as given), or a
    naming of inventory_name; the catalogue as the extension takes it."""
    if catalogue is not None:
        catalogue = _core.Catalogue(os.fspath(catalogue))
    if name_by is None:
        return catalogue, "file" if catalogue is not None else None
    if not isinstance(name_by, str):
        raise TypeError(f"name_by= is a string, not {name_by!r}")
    _core.inventory_name("", None, name_by)  # raises ValueError for a naming that is none
    if name_by in _CATALOGUE_NAMINGS and catalogue is None:
        raise ValueError(f"name_by={name_by!r} names inventories by the catalogue's field: give catalogue= "
                         "(the inventories.tsv `tarnwick import phoible` writes)")
    return catalogue, name_by


def _named_inputs(inventories, catalogue=None, naming=None):
    """(name, input, file) for each inventory of a list or of a dict of
    names; a text or a list of symbols is named in messages by its name, a
    file by its path. A list's files are named by the naming (see _naming);
    file is the path of a file, else ""."""
    if isinstance(inventories, (str, bytes, os.PathLike)):
        raise TypeError("calc_many takes a list of inventories (or a dict of names to inventories); "
                        "for one inventory use calc")
    if isinstance(inventories, dict):
        named = [(str(name), _inventory_input(inventory)) for name, inventory in inventories.items()]
    else:
        named = []
        for number, inventory in enumerate(inventories, start=1):
            given = _inventory_input(inventory)
            if given[0] != "file":
                name = f"inventory {number}"
            elif naming is None:
                name = given[1]
            else:
                name = _core.inventory_name(given[1], catalogue, naming)
            named.append((name, given))
    return [(name, given if given[0] == "file" else (given[0], given[1], name), given[1] if given[0] == "file" else "")
            for name, given in named]


class Chart:
    """A feature chart and its diacritic table, read once for any number of
    inventories.

    ``Chart()`` or ``Chart("default")`` reads the bundled chart and its
    table, ``Chart("phoible")`` another bundled chart (see
    ``bundled_charts()``); a path reads that feature chart, with the
    diacritic table ``diacritics`` names (by default the bundled one, which
    fits only a chart of the bundled chart's features).

    An inventory, wherever one is taken, is a path (``str`` or
    ``pathlib.Path``), the text of an inventory file (a ``str`` holding a
    line break), or a list of phone symbols.

    Attributes:
        feature_names: the chart's features, in order.
        features_file, diacritics_file: the files read.
        warnings: value fields of the chart or table that store nothing (a
            typed minus sign, an ``x``), as ``Finding`` records; they are
            also given as an ``InputWarning`` (a ``UserWarning``) when the chart is read,
            and in every result's ``warnings``.

    A chart pickles, and so do the results computed against it: a bundled
    table by its name and its SHA-256 (unpickled, it must be the same
    bytes), a table of your own by its bytes as they stand when pickled.

    Raises:
        FileError: a file is missing, unreadable or cut short, or the
            diacritic table was made for another chart.
        ValueError: a chart name that is not bundled.
    """

    def __init__(self, chart=None, diacritics=None):
        if chart is None or (isinstance(chart, str) and chart in bundled_charts()):
            self._load(chart, None, diacritics)
        elif isinstance(chart, str) and not os.path.exists(chart) and not any(c in chart for c in "/\\."):
            _chart_name(chart)  # raises: neither a bundled chart nor a file
        else:
            self._load(None, chart, diacritics)

    @classmethod
    def _of(cls, features=None, diacritics=None, chart=None):
        """The tables calc(features=, diacritics=, chart=) reads; chart may be
        a Chart already."""
        if isinstance(chart, Chart):
            if features is not None or diacritics is not None:
                raise ValueError("give either a Chart or features=/diacritics=, not both")
            return chart
        loaded = cls.__new__(cls)
        loaded._load(chart, features, diacritics)
        return loaded

    def _load(self, chart, features, diacritics):
        """Reads the tables; a warning points at the caller's line."""
        self._shown(_core.Chart(_chart_name(chart), _path_or_none(features), _path_or_none(diacritics),
                                _PACKAGE_FOLDER))

    def _shown(self, core, texts=None):
        """Keeps the extension's chart; texts are the (name, bytes) of
        tables given as texts, by kind."""
        self._core = core
        self._texts = texts or {}
        self.feature_names = self._core.feature_names
        self.features_file = self._core.features_file
        self.diacritics_file = self._core.diacritics_file
        self.warnings = [Finding(*record) for record in self._core.warnings]
        for finding in self.warnings:
            warn(InputWarning(_finding_line(finding), [finding]))

    def __repr__(self):
        return f"<tarnwick.Chart {self.features_file}: {len(self.feature_names)} features>"

    def _saved_table(self, kind):
        """("bundled", sha256) of a bundled table, or ("text", name, bytes)."""
        if getattr(self._core, f"{kind}_bundled"):
            return ("bundled", _sha256_of(getattr(self, f"{kind}_file")))
        if kind in self._texts:
            return ("text",) + self._texts[kind]
        path = getattr(self, f"{kind}_file")
        with open(path, "rb") as table:
            return ("text", path, table.read())

    def __reduce__(self):
        return _restored_chart, (self._core.chart_name, self._saved_table("features"), self._saved_table("diacritics"))

    def calc(self, inventory, *, max_classes=_MAX_CLASSES, threads=None):
        """Finds the natural classes of an inventory and the similarity of every
        pair of its phones, as ``tarnwick calc`` does, without writing files.

        Args:
            inventory: a path, an inventory's text, or a list of symbols.
            max_classes: the search stops past this many classes, before it
                runs out of memory.
            threads: threads sharing the inventory's class search and pair
                counts; default: every core. The result is the same whatever
                the number.

        Returns:
            a ``CalcResult``.

        Raises:
            FileError: the inventory can't be read.
            UnusableInventoryError: none of its symbols can be used (a
                ``ValueError``); the message lists them with their reasons.
            ClassLimitError: the search passed ``max_classes``.
            KeyboardInterrupt: Ctrl-C stopped the search.

        Warns:
            UnusableSymbolsWarning: symbols that can't be used were left out
                (the result's ``unusable`` lists them).
            InputWarning: phones listed twice or with the same feature
                bundle as another, computed as listed.
        """
        outcome = self._core.calc(_inventory_input(inventory), _max_classes(max_classes), threads_of(threads))
        result = _result(outcome, self, max_classes)
        if isinstance(result, BaseException):
            raise result
        _warn_about_inventory(result.inventory, result.unusable, result.warnings[len(self.warnings):])
        return result

    def calc_many(self, inventories, *, jobs=None, progress=None, errors="raise", max_classes=_MAX_CLASSES,
                  catalogue=None, name_by=None, threads=None):
        """Computes many inventories, ``jobs`` at a time in the core (the GIL
        released; Ctrl-C stops them all with ``KeyboardInterrupt``).

        Args:
            inventories: a list of inventories (paths, texts, lists of
                symbols), or a dict of names to inventories.
            jobs: inventories computed at once; default: one per core.
            threads: threads for each inventory's search and counts;
                default: the cores the inventories computed at once leave.
            progress: None (the default) shows a tqdm bar when tqdm is
                installed; True asks for one; False shows nothing; a
                function is called as ``progress(done, total)`` now and then
                and once at the end.
            errors: ``"raise"`` stops at the first inventory that can't be
                computed and raises what ``calc`` would; ``"skip"`` computes
                the rest, lists it in the result's ``failures`` and warns.
            max_classes: as for ``calc``, per inventory.
            catalogue: the table ``tarnwick import phoible`` writes beside
                the inventories it makes (``inventories.tsv``): each file's
                PHOIBLE id, Glottocode, ISO 639-3 code, language and source,
                kept in the run's records (``to_sqlite``) and naming the
                files of a list as ``name_by`` says.
            name_by: how the files of a list are named: ``"file"`` (the
                file's name less its folder and ``.inv``; the default with a
                catalogue), ``"id"``, ``"glottocode"`` or ``"language"`` (the
                catalogue's field, else as ``"file"``); without either, by
                the path as given. Two inventories of one language may then
                share a name.

        Returns:
            a ``ManyResult``: each inventory's ``CalcResult`` by name,
            ``to_pandas()`` with an ``inventory`` column, ``summary()`` and
            ``to_sqlite()``.

        Raises:
            FileError: the catalogue can't be read, or the chart's file can
                no longer be read to record its checksum.
            ValueError: a ``name_by`` that is none of those, or one that
                needs a catalogue without one.

        Warns:
            NotComputedWarning: with ``errors="skip"``, inventories that were
                not computed (the result's ``failures``).
            UnusableSymbolsWarning: once for the symbols left out of every
                inventory, those of one with nothing usable too
                (``to_pandas().unusable`` lists them).
            InputWarning: once for the phones listed twice or alike.
        """
        if errors not in ("raise", "skip"):
            raise ValueError(f"errors= is 'raise' or 'skip', not {errors!r}")
        catalogue, naming = _naming(catalogue, name_by)
        named = _named_inputs(inventories, catalogue, naming)
        jobs = jobs_of(jobs)
        threads = threads_of(threads)
        run = Run(*self._core.record_run())
        names = _core.RunNames([name for name, _, _ in named], [file for _, _, file in named], catalogue)
        callback, bar = _progress_bar(progress, len(named))
        try:
            outcomes = self._core.calc_many([given for _, given, _ in named], jobs, _max_classes(max_classes),
                                            errors == "raise", callback, names, threads)
        finally:
            if bar is not None:
                bar.close()
        entries = []
        for (name, _, _), outcome in zip(named, outcomes):
            result = _result(outcome[:4], self, max_classes)
            entries.append((name, result if isinstance(result, CalcResult) else Failure(name, result)))
        failed = [entry for _, entry in entries if isinstance(entry, Failure)]
        if errors == "raise":
            stopping = [f.error for f in failed if not isinstance(f.error, KeyboardInterrupt)] or [
                f.error for f in failed]
            if stopping:
                raise stopping[0]
        elif failed:
            shown = "; ".join(str(f.error) for f in failed[:3]) + ("; ..." if len(failed) > 3 else "")
            warn(NotComputedWarning(f"{len(failed)} of {len(entries)} inventories were not computed: {shown}", failed))
        # The symbols left out, those of an inventory with nothing usable too,
        # as the command line reports them.
        unusable, inventories, findings = [], [], []
        for name, entry in entries:
            if isinstance(entry, CalcResult):
                left_out = entry.unusable
                findings += entry.warnings[len(self.warnings):]
            else:
                left_out = getattr(entry.error, "unusable", [])
            unusable += left_out
            inventories += [name] * len(left_out)
        _warn_about_symbols(unusable, inventories,
                            f"{_counted(len(unusable), 'symbol', 'symbols')} of "
                            f"{_counted(len(set(inventories)), 'inventory', 'inventories')}",
                            "each result's unusable, or to_pandas().unusable")
        _warn_about_findings(findings)
        return ManyResult(entries, run, [outcome[4] for outcome in outcomes], [outcome[2] for outcome in outcomes],
                          self)

    def features(self, inventory, *, numeric=True):
        """Every phone's feature values after its diacritics' effects.

        Args:
            inventory: as for ``calc``.
            numeric: values as numbers, +1, -1 and 0 in an int8 array (the
                default, and a numeric pandas frame); False gives the texts
                ``"+"``, ``"-"`` and ``"0"`` as ``tarnwick features --matrix``
                prints them.

        Returns:
            a ``FeatureTable``.

        Raises:
            FileError: the inventory can't be read.

        Warns:
            UnusableSymbolsWarning, InputWarning: as ``calc`` does.
        """
        given = _inventory_input(inventory)
        table = FeatureTable(self._core.features(given), self.feature_names, numeric, self.warnings)
        _warn_about_inventory(given[2] or None, table.unusable, table.warnings[len(self.warnings):])
        return table

    def check(self, inventory=None, *, verbose=False):
        """Checks the chart, the table and an inventory (a path, a text or a
        list of symbols; None: the tables alone) without computing, as
        ``tarnwick check`` does; see ``tarnwick.check``."""
        inventories = [] if inventory is None else [_inventory_input(inventory)]
        return [Finding(*record) for record in self._core.check(inventories, verbose)]


def _sha256_of(path):
    with open(path, "rb") as table:
        return hashlib.sha256(table.read()).hexdigest()


def _restored_chart(chart, features, diacritics):
    """A pickled Chart read again: a bundled table by its name, when it is
    still the one pickled, a table of one's own from its bytes. Its warnings
    were given when it was first read."""
    tables = {"features": features, "diacritics": diacritics}
    texts = {kind: table[1:] for kind, table in tables.items() if table[0] == "text"}
    restored = Chart.__new__(Chart)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", InputWarning)
        restored._shown(_core.Chart.from_texts(chart, texts.get("features"), texts.get("diacritics"),
                                               _PACKAGE_FOLDER), texts)
    for kind, table in tables.items():
        if table[0] == "bundled" and _sha256_of(getattr(restored, f"{kind}_file")) != table[1]:
            raise ValueError(f"the bundled chart {chart!r} has changed since it was pickled: "
                             f"{getattr(restored, f'{kind}_file')} is not the file the results were computed with")
    return restored


def _restored_result(chart, saved):
    """A pickled CalcResult read again against its chart."""
    return CalcResult(chart._core.restore(saved), chart.warnings, chart)


def _inventory_list(inventories):
    """One inventory file or text, or a list of inventories, as the extension
    takes them."""
    if isinstance(inventories, (str, os.PathLike)):
        return [_inventory_input(inventories)]
    return [_inventory_input(inventory) for inventory in inventories]


def calc(inventory, features=None, diacritics=None, chart=None, *, max_classes=_MAX_CLASSES, threads=None):
    """Finds the natural classes of an inventory and the similarity of every
    pair of its phones, as ``tarnwick calc`` does, without writing files.

    Args:
        inventory: an inventory file (``.inv``), its text, or a list of phone
            symbols.
        features: a feature chart file; default: the bundled chart's.
        diacritics: a diacritic table file; default: the bundled chart's.
        chart: which bundled chart (see ``bundled_charts()``), default
            ``"default"``; or a ``Chart`` already read.
        max_classes: the search stops with ``ClassLimitError`` past this many
            classes, before it runs out of memory.
        threads: threads sharing the search and the pair counts; default:
            every core. The result is the same whatever the number.

    Returns:
        a ``CalcResult``: phones, classes, ``shared``/``total``/``similarity``
        arrays, symbols that couldn't be used, warnings.

    Raises:
        FileError: a file can't be read or is cut short, or a diacritic
            table was made for another chart (an ``OSError``).
        UnusableInventoryError: none of the inventory's symbols can be used
            (a ``ValueError``).
        ClassLimitError: the search passed ``max_classes``.
        KeyboardInterrupt: Ctrl-C stopped the search.

    Warns:
        InputWarning: value fields of the tables that store nothing; phones
            listed twice or with the same feature bundle as another.
        UnusableSymbolsWarning: symbols that can't be used were left out.
    """
    return Chart._of(features, diacritics, chart).calc(inventory, max_classes=max_classes, threads=threads)


def calc_many(inventories, chart=None, features=None, diacritics=None, *, jobs=None, progress=None, errors="raise",
              max_classes=_MAX_CLASSES, catalogue=None, name_by=None, threads=None):
    """Computes many inventories against one chart, read once; see
    ``Chart.calc_many``. ``chart``, ``features`` and ``diacritics`` are as
    for ``calc``."""
    return Chart._of(features, diacritics, chart).calc_many(inventories, jobs=jobs, progress=progress, errors=errors,
                                                            max_classes=max_classes, catalogue=catalogue,
                                                            name_by=name_by, threads=threads)


def features(inventory, features=None, diacritics=None, chart=None, *, numeric=True):
    """Every phone's feature values after its diacritics' effects.

    Args: as for ``calc``, and ``numeric`` as for ``Chart.features``.

    Returns:
        a ``FeatureTable``: symbols, labels, feature names and the values,
        phones by features: an int8 array of +1, -1 and 0 (with
        ``numeric=False``, the texts "+", "-" and "0").

    Raises:
        FileError: as for ``calc``.
    """
    return Chart._of(features, diacritics, chart).features(inventory, numeric=numeric)


def check(inventories=(), features=None, diacritics=None, chart=None, *, verbose=False):
    """Checks the feature chart, the diacritic table and inventories without
    computing, as ``tarnwick check`` does.

    Args:
        inventories: an inventory file or text, or a list of inventories,
            each a path, a text or a list of symbols (none: the tables
            alone).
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
        FileError: an inventory can't be read.
    """
    if isinstance(chart, Chart):
        return [Finding(*record) for record in chart._core.check(_inventory_list(inventories), verbose)]
    records = _core.check(_chart_name(chart), _path_or_none(features), _path_or_none(diacritics),
                          _inventory_list(inventories), _PACKAGE_FOLDER, verbose)
    return [Finding(*record) for record in records]


def read_inventory(inventory):
    """The symbols of an inventory as ``calc`` reads them, each with its line
    and column (from 1): every field but the layout markers, up to
    ``NoMorePhones``; no chart is needed, so nothing is judged usable or not.

    Args:
        inventory: a path, or an inventory's text.

    Returns:
        a list of ``InventorySymbol(symbol, line, column)``.

    Raises:
        FileError: the file can't be read.
    """
    if not isinstance(inventory, (str, os.PathLike)):
        raise TypeError("read_inventory takes a path or an inventory's text")
    _, symbols = _core.read_inventory(_inventory_input(inventory))
    return [InventorySymbol(*record) for record in symbols]
