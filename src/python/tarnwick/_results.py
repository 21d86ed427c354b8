"""What the package's functions return: records, the result of a
calculation, of many, and of a feature look-up, with their pandas forms.

A result keeps its classes in the core, as compact arrays; they become Python
objects only when asked for (``classes``, ``to_pandas()``)."""

import collections.abc
import functools
import os
import pathlib
from typing import NamedTuple, Optional, Tuple

import numpy as np

from . import _core, _exports
from ._frames import frames_of, pandas_module


class Phone(NamedTuple):
    """A phone of the inventory: its symbol as the inventory writes it, and
    its label, the base segment and diacritics as the program spells them."""

    symbol: str
    label: str


class NaturalClass(NamedTuple):
    """A natural class: the feature values that pick it out (``"+voice"``,
    ``"-nasal"``) and its members, as indices into the result's phones (none
    for a class no phone of the inventory has)."""

    values: Tuple[str, ...]
    members: Tuple[int, ...]


class UnusableSymbol(NamedTuple):
    """A symbol of the inventory that can't be used as a phone, and why.

    For an inventory given as a list, ``file`` is None and ``line`` is the
    symbol's position in the list, from 1; ``column`` is 0 where unknown.
    """

    symbol: str
    file: Optional[str]
    line: int
    column: int
    reason: str


class InventorySymbol(NamedTuple):
    """A symbol as an inventory file holds it, with its line and column
    (from 1); layout markers and the end marker are not symbols."""

    symbol: str
    line: int
    column: int


class Finding(NamedTuple):
    """A problem or note about a file, at a line and column (from 1).

    ``severity`` is ``"fatal"`` (the file ends too soon: what depends on it
    can't be checked), ``"problem"`` or ``"note"`` (worth knowing, and may well
    be meant so).
    """

    file: Optional[str]
    line: int
    column: int
    message: str
    severity: str


class Pair(NamedTuple):
    """Two phones (by symbol, the earlier in the inventory first, with their
    indices ``i < j``; with ``unordered=True`` the one whose symbol comes
    first in code-point order first, their indices swapped with them), the
    classes holding both, the classes holding at least one, and the
    similarity, shared / total (NaN when total is 0)."""

    a: str
    b: str
    i: int
    j: int
    shared: int
    total: int
    similarity: float


class Description(NamedTuple):
    """Whether some phones form a natural class, as ``describe`` finds it.

    ``phones`` are those asked about (by symbol, in inventory order, each
    once); ``natural`` says that a class holds exactly them. ``members`` is
    that class, or else the class with the fewest phones that holds them all
    (the first found among equals), and ``added`` its phones beyond those
    asked about; ``definitions`` are every shortest set of feature values
    that picks out ``members``, the class's own first; ``index`` is the
    class's place in the result's ``classes``. No class may hold them all:
    then ``members``, ``added`` and ``definitions`` are empty and ``index``
    is None. ``lines`` say it in the sentences every front end words it in
    (``tarnwick describe`` prints them), and ``str()`` gives them.
    """

    phones: Tuple[str, ...]
    natural: bool
    definitions: Tuple[Tuple[str, ...], ...]
    members: Tuple[str, ...]
    added: Tuple[str, ...]
    index: Optional[int]
    lines: Tuple[str, ...]

    def __str__(self):
        return "\n".join(self.lines)


class Run(NamedTuple):
    """What a ``calc_many`` run was computed with: the bundled chart's name
    (empty when both tables were given as files), the feature chart and the
    diacritic table as chosen (a path, or the name of a bundled table) with
    the SHA-256 of their bytes in hex, the package's version, ``"Python"``,
    and when it started (UTC, ``"2026-12-14T01:40:00Z"``)."""

    chart: str
    chart_file: str
    chart_sha256: str
    diacritics_file: str
    diacritics_sha256: str
    version: str
    front_end: str
    started: str


class Failure(NamedTuple):
    """An inventory of ``calc_many(..., errors="skip")`` that was not
    computed: its name and the exception ``calc`` would have raised."""

    inventory: str
    error: Exception


def threads_of(threads):
    """threads= as the extension takes it: 0 (the core's default: the cores
    the inventories computed at once leave) when None."""
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, int) or threads < 1:
        raise ValueError(f"threads= must be a whole number of at least 1, not {threads!r}")
    return threads


def jobs_of(jobs):
    """jobs= as the extension takes it: one per core when None."""
    if jobs is None:
        return _core.default_jobs()
    if isinstance(jobs, bool) or not isinstance(jobs, int) or jobs < 1:
        raise ValueError(f"jobs= must be a whole number of at least 1, not {jobs!r}")
    return jobs


def _file_or_none(name):
    """A file name, or None for the empty one the core gives a list."""
    return name if name else None


def _unusable_records(records):
    return [UnusableSymbol(s, _file_or_none(f), l, c, r) for s, f, l, c, r in records]


def _finding_records(records):
    return [Finding(_file_or_none(f), l, c, m, s) for f, l, c, m, s in records]


class ClassList(collections.abc.Sequence):
    """The natural classes of a result, in the order the search found them
    (the class report's order), each a ``NaturalClass`` made when asked for:
    the classes themselves stay in the core."""

    def __init__(self, computed):
        self._computed = computed

    def __len__(self):
        return self._computed.class_count

    def __getitem__(self, index):
        if isinstance(index, slice):
            return [self[i] for i in range(*index.indices(len(self)))]
        count = len(self)
        if index < 0:
            index += count
        if not 0 <= index < count:
            raise IndexError("class index out of range")
        return NaturalClass(*self._computed.class_at(index))

    def __eq__(self, other):
        if isinstance(other, collections.abc.Sequence):
            return len(self) == len(other) and all(a == b for a, b in zip(self, other))
        return NotImplemented

    def __repr__(self):
        return f"<tarnwick.ClassList of {len(self)} classes>"


class CalcResult:
    """The natural classes of an inventory and the similarities of its phones.

    Attributes:
        inventory: the inventory's file as named, or None for a list.
        phones: the phones, in inventory order, as ``Phone(symbol, label)``.
        symbols, labels: the same as two lists.
        classes: every natural class, in the order the search found them
            (the class report's order), a class no phone has too, as
            ``NaturalClass(values, members)``, made when asked for.
        shared: int32 array, phones by phones: the classes holding both
            phones (on the diagonal: holding the phone).
        total: int32 array: the classes holding at least one of the two.
        similarity: float64 array: shared / total; NaN where total is 0, 1
            on the diagonal.
        unusable: the symbols left out, as ``UnusableSymbol`` records.
        warnings: value fields of the chart or table that store nothing, and
            phones listed twice or with the same feature bundle as an earlier
            one, as ``Finding`` records; the phones are computed as listed.
    """

    def __init__(self, computed, table_warnings=(), chart=None):
        """Shapes the extension's result, computed against the Chart given;
        not meant to be called directly."""
        self._computed = computed
        self._chart = chart
        self._table_warnings = table_warnings
        self.inventory = _file_or_none(computed.name)
        self.classes = ClassList(computed)

    # Made when first asked for: many results of a corpus are held at once,
    # and most are only counted, written or looked up in.

    @functools.cached_property
    def symbols(self):
        return self._computed.symbols

    @functools.cached_property
    def labels(self):
        return self._computed.labels

    @functools.cached_property
    def phones(self):
        return [Phone(s, l) for s, l in zip(self.symbols, self.labels)]

    @functools.cached_property
    def unusable(self):
        return _unusable_records(self._computed.unusable)

    @functools.cached_property
    def warnings(self):
        return list(self._table_warnings) + _finding_records(self._computed.warnings)

    @functools.cached_property
    def shared(self):
        return self._computed.shared()

    @functools.cached_property
    def total(self):
        return self._computed.total()

    @functools.cached_property
    def similarity(self):
        return self._computed.similarity()

    def __reduce__(self):
        """Pickles as the chart (pickled once for many results) and the
        result's bytes: unpickled, it has the same phones, classes and
        pairs, and writes the same files."""
        if self._chart is None:
            raise TypeError("a CalcResult pickles with the chart it was computed against, and this one has none")
        from . import _restored_result
        return _restored_result, (self._chart, self._computed.to_bytes())

    def __repr__(self):
        """Names the inventory and gives the counts."""
        name = self.inventory or "list"
        return f"<tarnwick.CalcResult {name}: {self._computed.phone_count} phones, {len(self.classes)} classes>"

    def sim(self, a, b):
        """The similarity of two phones, named by their symbols as the
        inventory writes them (or by their labels, in any canonically
        equivalent spelling; the first phone so named): shared / total, NaN
        when no class holds either, the same whichever is named first.
        Raises KeyError for a phone not there."""
        return self._computed.sim(a, b)

    def pairs(self, unordered=False):
        """Every pair of phones once, in the similarity table's order: (1, 2),
        (1, 3), ... (2, 3), ...; as ``Pair`` records. With ``unordered``, the
        phone whose symbol comes first in code-point order is ``a`` (its
        index ``i``), so that a pair is found as (a, b) whatever order the
        inventory lists its phones in."""
        n = len(self.symbols)
        columns = self._computed.pair_columns(False)
        i, j = np.triu_indices(n, 1)
        symbols = self.symbols
        pairs = [Pair(symbols[a], symbols[b], a, b, shared, total, similarity) for a, b, shared, total, similarity in
                 zip(i.tolist(), j.tolist(), columns["shared"].tolist(), columns["total"].tolist(),
                     columns["similarity"].tolist())]
        if unordered:
            pairs = [pair._replace(a=pair.b, b=pair.a, i=pair.j, j=pair.i) if pair.b < pair.a else pair
                     for pair in pairs]
        return pairs

    def phones_with(self, values):
        """The phones that have every one of the feature values, by symbol in
        inventory order: ``phones_with(["-voice", "-continuant", "+coronal",
        "+anterior"])`` gives the voiceless coronal stops, however the
        inventory writes them (``t`` or ``t̪``). Values are named as the class
        report names them, U+2212 MINUS SIGN taken for ``-``; a single
        string is one value; none gives every phone. Raises KeyError for a
        value the chart has not."""
        values = [values] if isinstance(values, str) else list(values)
        symbols = self.symbols
        return [symbols[p] for p in self._computed.phones_with(values)]

    def describe(self, phones):
        """Whether the phones (symbols as written, or labels; a single string
        is one phone; a name gives every phone so named) form a natural
        class: every shortest definition of it, or else the smallest class
        that holds them and the phones it adds, as a ``Description``. Raises
        KeyError for a phone not there."""
        names = [phones] if isinstance(phones, str) else list(phones)
        asked, natural, index, members, definitions, added, lines = self._computed.describe(names)
        symbols = self.symbols
        return Description(tuple(symbols[p] for p in asked), natural, tuple(definitions),
                           tuple(symbols[p] for p in members), tuple(symbols[p] for p in added), index, lines)

    def most_similar(self, count=10):
        """The ``count`` pairs of highest similarity, highest first; pairs of
        equal similarity in table order, pairs without one (NaN) never."""
        ranked = [pair for pair in self.pairs() if not np.isnan(pair.similarity)]
        ranked.sort(key=lambda pair: -pair.similarity)
        return ranked[:count]

    def matrix(self):
        """The similarity matrix as a square pandas data frame, its rows and
        columns labelled by the symbols as the inventory writes them; needs
        pandas."""
        pandas = pandas_module()
        return pandas.DataFrame(self.similarity, index=list(self.symbols), columns=list(self.symbols))

    def write(self, target, *, exports=None, cluster=False):
        """Writes the result as the command line's files, byte for byte the
        files ``tarnwick calc`` writes with the matching options (see
        ``tarnwick.exports()`` for the list).

        Args:
            target: what to write, and where:

                - an export's id (``"report"``, ``"table"``, ``"matrix"``,
                  ``"heatmap"``, ``"classes_tsv"``, ``"pairs_csv"``,
                  ``"summary_tsv"``, ``"json"``): nothing is written; its
                  bytes are returned;
                - a file's path (``str`` or ``pathlib.Path``): the export
                  whose extension the name ends with, the longest such
                  (``"out/x.pairs.csv"`` is the pair table, ``"x.csv"`` the
                  matrix), is written there;
                - a folder (one that exists, a path ending in ``/``, or any
                  path given with ``exports``; made when missing): each
                  export in ``exports`` is written into it, named as the
                  command line names it, the inventory's name with ``.inv``
                  replaced by the extension (``english.sbs``,
                  ``english.pairs.csv``).

            exports: the ids of the exports to write into the folder target
                names (default: every one); a single id is a list of one.
            cluster: order the phones of a picture (the heat map) by
                average-linkage clustering, as ``--cluster`` does; it needs
                an export it applies to.

        Returns:
            the bytes of the export; the path of the file; for a folder, a
            dict of export id to the path written, in the order written.

        A file replaces an earlier one of its name only once it is complete.
        The similarity table writes its ratios with the decimal separator of
        the process's ``LC_NUMERIC``, as the command line does: a full stop
        unless the program has set a locale (``locale.setlocale``).

        Raises:
            ValueError: no export, no folder and no known extension;
                ``cluster=True`` without a picture to order; an export id
                that is no export.
            TypeError: ``exports=`` with an export's id.
            FileError: a file can't be written, or a folder can't be made;
                an inventory given as a list of symbols has no name to name
                files in a folder by.
        """
        return _exports.write(self._computed, target, exports, cluster)

    def to_pandas(self, both_directions=False, unordered=False, frames=None):
        """The result as pandas data frames (see ``Frames``); the pairs once
        each, as ``--pairs-csv`` writes them, with ``unordered`` the phone
        whose symbol comes first in code-point order first, or with
        ``both_directions`` in both orders. ``frames`` names the frames to
        build (``("pairs",)``; default: all four); the others are None.
        Symbols and labels are categoricals. Needs pandas."""
        return frames_of([(self.inventory, self)], [(self.inventory, self.unusable)], named=False,
                         both_directions=both_directions, unordered=unordered, frames=frames)


# The run table's columns that are not text: counts, and the classes, which an
# inventory not computed has none of.
_RUN_TYPES = {"phones": np.int64, "classes": "Int64", "unusable": np.int64, "warnings": np.int64}


class ManyResult(collections.abc.Sequence):
    """The results of ``calc_many``: a ``CalcResult`` per inventory computed,
    in the order given, each named.

    Attributes:
        names: the names of the inventories computed (the keys of a dict
            given, else each file's path as given or its name as
            ``name_by=`` says, else ``"inventory N"``).
        results: the ``CalcResult`` of each, in the same order.
        failures: the inventories not computed (with ``errors="skip"``), as
            ``Failure`` records.
        run: what the run was computed with, as a ``Run`` record.

    ``result[i]`` or ``result["name"]`` gives one inventory's result (the
    first of that name).
    """

    def __init__(self, entries, run, records, cores, chart):
        """Keeps (name, CalcResult or Failure) in the order given, the run's
        record, each inventory's record and result in the extension, and the
        Chart they were computed against; not meant to be called directly."""
        self._entries = list(entries)
        self.run = run
        self._records = list(records)
        self._cores = list(cores)
        self._chart = chart
        self.names = [name for name, entry in self._entries if isinstance(entry, CalcResult)]
        self.results = [entry for _, entry in self._entries if isinstance(entry, CalcResult)]
        self.failures = [entry for _, entry in self._entries if not isinstance(entry, CalcResult)]

    def __getstate__(self):
        """The results pickle with their chart; what is kept of an inventory
        not computed, as its bytes."""
        state = dict(self.__dict__)
        state["_cores"] = [None if isinstance(entry, CalcResult) else core.to_bytes()
                           for (_, entry), core in zip(self._entries, self._cores)]
        return state

    def __setstate__(self, state):
        self.__dict__.update(state)
        self._cores = [entry._computed if isinstance(entry, CalcResult) else self._chart._core.restore(saved)
                       for (_, entry), saved in zip(self._entries, self._cores)]

    def __len__(self):
        return len(self.results)

    def __getitem__(self, key):
        if isinstance(key, str):
            if key not in self.names:
                raise KeyError(f"no inventory {key!r} was computed")
            return self.results[self.names.index(key)]
        return self.results[key]

    def __repr__(self):
        failed = f", {len(self.failures)} not computed" if self.failures else ""
        return f"<tarnwick.ManyResult: {len(self.results)} inventories{failed}>"

    def _by_name(self, look_up):
        """{name: look_up(result)} of each inventory computed, those whose
        look-up raises KeyError (a phone not there) left out."""
        repeated = sorted({name for name in self.names if self.names.count(name) > 1}) if len(set(
            self.names)) < len(self.names) else []
        if repeated:
            raise ValueError(f"inventories share the name {repeated[0]!r}, so a dict by name can't hold each: "
                             "name them apart (a dict of names, or name_by='file' or 'id'), or use to_pandas()")
        found = {}
        for name, result in zip(self.names, self.results):
            try:
                found[name] = look_up(result)
            except KeyError:
                pass
        return found

    def sim(self, a, b):
        """The similarity of two phones (by symbol as written, or label) in
        every inventory that has both, as a dict of inventory name to
        similarity; ``sim("b", "p")`` is ``sim("p", "b")``."""
        return self._by_name(lambda result: result.sim(a, b))

    def phones_with(self, values):
        """The phones having every one of the feature values in each
        inventory computed (see ``CalcResult.phones_with``), as a dict of
        inventory name to symbols, an empty list where none has them. Raises
        KeyError for a value the chart has not."""
        values = [values] if isinstance(values, str) else list(values)
        if self.results:
            self.results[0].phones_with(values)  # a value the chart has not is no inventory's lack
        return self._by_name(lambda result: result.phones_with(values))

    def describe(self, phones):
        """The look-up of ``CalcResult.describe`` in every inventory that has
        each of the phones, as a dict of inventory name to ``Description``."""
        names = [phones] if isinstance(phones, str) else list(phones)
        return self._by_name(lambda result: result.describe(names))

    def summary(self):
        """One row per inventory, computed or not, in the order given, with
        the run table's columns, as ``tarnwick calc --runs-tsv`` writes them:
        inventory (its name in ``names``; the command line names a file by
        its name less its folder and ``.inv`` unless told otherwise, as
        ``name_by="file"`` does), file (the path, empty for a text or a
        list), phones, classes (the count, from the core: no class is
        made; missing where not computed), unusable (the symbols left out),
        warnings, failure (empty when computed, else ``"file"``,
        ``"nothing_usable"``, ``"class_limit"`` ...), and the run's chart,
        chart_sha256, diacritics_sha256 and version. A pandas data frame:
        counts int64, classes the nullable Int64. Needs pandas."""
        pandas = pandas_module()
        columns = list(_core.RUN_COLUMNS)
        rows = [_core.run_table_row(tuple(self.run), record) for record in self._records]
        frame = pandas.DataFrame.from_records(rows, columns=columns) if rows else pandas.DataFrame(
            {column: np.empty(0, dtype=object) for column in columns})
        return frame.astype({column: _RUN_TYPES.get(column, object) for column in columns})

    def to_sqlite(self, path, *, jobs=None):
        """Writes the run into the corpus database at ``path`` (made when
        missing; a database written before keeps its runs, this one added
        beside them), its inventories named as ``summary()`` names them:
        one SQLite file with the tables runs, inventories
        (with the catalogue's id, glottocode, iso639_3, language and
        source), phones (symbol as written, label, feature_values),
        phone_values (a row per phone and value it has: ``"+voice"``), pairs
        (each pair once, ``a < b`` by phone number, with shared, total and
        similarity, NULL where no class holds either), classes,
        class_members, unusable and warnings, and the view named_pairs (by
        symbol, ``a <= b`` in code-point order, so that a pair is found
        whichever order the inventory lists it in). The run is in the file
        only once all of it is: Ctrl-C or an error leaves the file as it
        was. A database suits queries across runs and languages, and any
        language reads it; the frames suit a session's own analysis.

        Args:
            path: the database file (``str`` or ``pathlib.Path``).
            jobs: inventories prepared at once; default: one per core.

        Returns:
            the path, as a ``pathlib.Path``.

        Raises:
            FileError: the file can't be opened, is no corpus database, or
                was written by a later version.
        """
        path = os.fspath(path)
        _core.write_database(path, tuple(self.run), self._records, self._cores, jobs_of(jobs))
        return pathlib.Path(path)

    def _unusable(self):
        """(name, the symbols left out) of every inventory, those of one not
        computed because nothing was usable too."""
        return [(name, entry.unusable if isinstance(entry, CalcResult) else getattr(entry.error, "unusable", []))
                for name, entry in self._entries]

    def to_pandas(self, both_directions=False, unordered=False, frames=None):
        """One long frame per kind (see ``Frames``), each starting with an
        ``inventory`` column: phones, pairs (each pair once, as
        ``--pairs-csv`` writes them and as ``CalcResult.to_pandas()`` gives
        them; with ``unordered=True`` the phone whose symbol comes first in
        code-point order first, so that ``pairs[(pairs.a == "b") & (pairs.b
        == "p")]`` finds p–b in every inventory, whichever it lists first;
        in both directions with ``both_directions=True``), classes, and the
        unusable symbols, those of an inventory not computed because nothing
        was usable too. ``frames`` names the frames to build
        (``frames=("pairs",)`` builds the pairs alone, the others None): a
        corpus's classes frame runs to millions of rows. Inventory names,
        symbols and labels are categoricals. Needs pandas."""
        computed = list(zip(self.names, self.results))
        return frames_of(computed, self._unusable(), named=True, both_directions=both_directions,
                         unordered=unordered, frames=frames)


class FeatureTable:
    """Every phone's feature values after its diacritics' effects.

    Attributes:
        phones, symbols, labels: the phones, as in ``CalcResult``.
        feature_names: the chart's features, in its order.
        values: phones by features. With ``numeric=True`` (the default) an
            int8 array of +1, -1 and 0; otherwise an array of the texts
            ``"+"``, ``"-"`` and ``"0"``, as ``tarnwick features --matrix``
            prints them.
        unusable: the symbols left out, as ``UnusableSymbol`` records.
        warnings: as in ``CalcResult``.
    """

    def __init__(self, raw, feature_names, numeric=True, table_warnings=()):
        """Shapes the extension's plain values; not meant to be called directly."""
        self.phones = [Phone(s, l) for s, l in zip(raw["symbols"], raw["labels"])]
        self.symbols = list(raw["symbols"])
        self.labels = list(raw["labels"])
        self.feature_names = list(feature_names)
        self.numeric = numeric
        values = raw["values"]
        self.values = values if numeric else np.array(["-", "0", "+"], dtype=object)[values + 1]
        self.unusable = _unusable_records(raw["unusable"])
        self.warnings = list(table_warnings) + _finding_records(raw["warnings"])

    def __repr__(self):
        """Gives the counts."""
        return f"<tarnwick.FeatureTable: {len(self.phones)} phones, {len(self.feature_names)} features>"

    def bundle(self, phone):
        """The feature values of one phone (its index, or its symbol: the first
        phone written so) as a dict of feature name to value."""
        index = self.symbols.index(phone) if isinstance(phone, str) else phone
        row = self.values[index]
        return dict(zip(self.feature_names, (int(v) for v in row) if self.numeric else row))

    def to_pandas(self):
        """A data frame with a row per phone (symbol and label first) and a
        column per feature: int8 numbers with ``numeric=True``, else the texts
        ``"+"``, ``"-"``, ``"0"``. Needs pandas."""
        pandas = pandas_module()
        frame = pandas.DataFrame(self.values, columns=self.feature_names)
        frame.insert(0, "label", self.labels)
        frame.insert(0, "symbol", self.symbols)
        return frame
