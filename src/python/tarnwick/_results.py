"""What the package's functions return: records, the result of a
calculation, of many, and of a feature look-up, with their pandas forms.

A result keeps its classes in the core, as compact arrays; they become Python
objects only when asked for (``classes``, ``to_pandas()``)."""

import collections.abc
import functools
from typing import NamedTuple, Optional, Tuple

import numpy as np

from . import _exports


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
    indices ``i < j``), the classes holding both, the classes holding at least
    one, and the similarity, shared / total (NaN when total is 0)."""

    a: str
    b: str
    i: int
    j: int
    shared: int
    total: int
    similarity: float


class Failure(NamedTuple):
    """An inventory of ``calc_many(..., errors="skip")`` that was not
    computed: its name and the exception ``calc`` would have raised."""

    inventory: str
    error: Exception


class Frames(NamedTuple):
    """Results as pandas data frames in long form, their columns as the
    command line's exports have them:

    - ``phones``: symbol, label;
    - ``pairs``: a, b, shared, total, similarity, a_label, b_label; one row
      per pair as ``--pairs-csv`` writes them, the earlier phone first (or,
      with ``both_directions=True``, a row for (a, b) and one for (b, a));
    - ``classes``: class, size, n_members, feature_values, member,
      member_label; one row per member as ``--classes-tsv`` writes them, and
      one row with no member (None) for a class no phone has. ``size``
      counts the feature values, ``n_members`` the members;
    - ``unusable``: symbol, file, line, column, reason.

    Frames of many inventories begin with an ``inventory`` column. A frame
    with no row keeps its columns and their types, so that frames of several
    calls concatenate.
    """

    phones: "object"
    pairs: "object"
    classes: "object"
    unusable: "object"


def _file_or_none(name):
    """A file name, or None for the empty one the core gives a list."""
    return name if name else None


def _pandas():
    """The pandas module, or an ImportError saying what to install."""
    try:
        import pandas
    except ImportError as missing:
        raise ImportError("to_pandas() needs pandas (Debian: python3-pandas)") from missing
    return pandas


def _texts(values):
    """A NumPy array of Python strings (object), for columns of text."""
    array = np.empty(len(values), dtype=object)
    array[:] = values
    return array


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

    def __init__(self, computed, table_warnings=()):
        """Shapes the extension's result; not meant to be called directly."""
        self._computed = computed
        self.inventory = _file_or_none(computed.name)
        self.symbols = computed.symbols
        self.labels = computed.labels
        self.phones = [Phone(s, l) for s, l in zip(self.symbols, self.labels)]
        self.unusable = _unusable_records(computed.unusable)
        self.warnings = list(table_warnings) + _finding_records(computed.warnings)
        self.classes = ClassList(computed)

    @functools.cached_property
    def shared(self):
        return self._computed.shared()

    @functools.cached_property
    def total(self):
        return self._computed.total()

    @functools.cached_property
    def similarity(self):
        return self._computed.similarity()

    def __repr__(self):
        """Names the inventory and gives the counts."""
        name = self.inventory or "list"
        return f"<tarnwick.CalcResult {name}: {len(self.phones)} phones, {len(self.classes)} classes>"

    def _index(self, phone):
        """A phone's index: the first phone written so, else labelled so."""
        for names in (self.symbols, self.labels):
            if phone in names:
                return names.index(phone)
        raise KeyError(f"no phone {phone!r} in the inventory")

    def sim(self, a, b):
        """The similarity of two phones, named by their symbols as the
        inventory writes them (or by their labels): shared / total, NaN when
        no class holds either. Raises KeyError for a phone not there."""
        return float(self.similarity[self._index(a), self._index(b)])

    def pairs(self):
        """Every pair of phones once, in the similarity table's order: (1, 2),
        (1, 3), ... (2, 3), ...; as ``Pair`` records."""
        n = len(self.symbols)
        shared, total, similarity = self.shared, self.total, self.similarity
        return [
            Pair(self.symbols[i], self.symbols[j], i, j, int(shared[i, j]), int(total[i, j]), float(similarity[i, j]))
            for i in range(n)
            for j in range(i + 1, n)
        ]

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
        pandas = _pandas()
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

    def to_pandas(self, both_directions=False):
        """The result as pandas data frames (see ``Frames``); the pairs once
        each, as ``--pairs-csv`` writes them, or with ``both_directions`` in
        both orders. Needs pandas."""
        return _frames([(self.inventory, self)], both_directions, named=False)

    # The frames' columns, as NumPy arrays and lists.

    def _phone_columns(self):
        return {"symbol": _texts(self.symbols), "label": _texts(self.labels)}

    def _pair_columns(self, both_directions):
        n = len(self.symbols)
        i, j = np.nonzero(~np.eye(n, dtype=bool)) if both_directions else np.triu_indices(n, 1)
        symbols, labels = _texts(self.symbols), _texts(self.labels)
        return {
            "a": symbols[i], "b": symbols[j],
            "shared": self.shared[i, j].astype(np.int64), "total": self.total[i, j].astype(np.int64),
            "similarity": self.similarity[i, j],
            "a_label": labels[i], "b_label": labels[j],
        }

    def _class_columns(self):
        rows = self._computed.class_rows()
        sizes, counts = rows["sizes"], rows["member_counts"]
        value_names = _texts(self._computed.value_names)
        # Classes of one size come together: their values make a matrix each.
        texts = np.empty(len(sizes), dtype=object)
        start = 0
        for size in np.unique(sizes):
            classes = np.flatnonzero(sizes == size)
            block = value_names[rows["values"][start:start + len(classes) * size].reshape(len(classes), size)]
            joined = block[:, 0]
            for column in range(1, size):
                joined = joined + " " + block[:, column]
            texts[classes] = joined
            start += len(classes) * size
        # One row per member, and one for a class with none.
        per_class = np.maximum(counts, 1)
        of_row = np.repeat(np.arange(len(sizes)), per_class)
        member = np.full(len(of_row), len(self.symbols))
        member[np.repeat(counts > 0, per_class)] = rows["members"]
        symbols = _texts(list(self.symbols) + [None])
        labels = _texts(list(self.labels) + [None])
        return {
            "class": (of_row + 1).astype(np.int64), "size": sizes[of_row].astype(np.int64),
            "n_members": counts[of_row].astype(np.int64), "feature_values": texts[of_row],
            "member": symbols[member], "member_label": labels[member],
        }

    def _unusable_columns(self):
        return _unusable_columns(self.unusable)


def _unusable_columns(unusable):
    columns = list(zip(*unusable)) or [[]] * 5
    return {
        "symbol": _texts(columns[0]), "file": _texts(columns[1]),
        "line": np.array(columns[2], dtype=np.int64), "column": np.array(columns[3], dtype=np.int64),
        "reason": _texts(columns[4]),
    }


# Each frame's columns and their types: text is object, counts int64.
_COLUMNS = {
    "phones": (("symbol", object), ("label", object)),
    "pairs": (("a", object), ("b", object), ("shared", np.int64), ("total", np.int64), ("similarity", np.float64),
              ("a_label", object), ("b_label", object)),
    "classes": (("class", np.int64), ("size", np.int64), ("n_members", np.int64), ("feature_values", object),
                ("member", object), ("member_label", object)),
    "unusable": (("symbol", object), ("file", object), ("line", np.int64), ("column", np.int64), ("reason", object)),
}


def _frame(pandas, kind, parts, named):
    """One kind's frame from (name, columns) parts, with an inventory column
    first when named; without parts, no row, but every column of its type."""
    columns = {}
    if named:
        lengths = [len(part[_COLUMNS[kind][0][0]]) for _, part in parts]
        columns["inventory"] = np.repeat(_texts([name for name, _ in parts]), lengths)
    for key, dtype in _COLUMNS[kind]:
        columns[key] = np.concatenate([part[key] for _, part in parts]) if parts else np.empty(0, dtype=dtype)
    return pandas.DataFrame(columns)


def _frames(entries, both_directions, named):
    """The frames of (name, CalcResult or Failure) entries; an inventory not
    computed adds only its unusable symbols, when nothing was usable."""
    pandas = _pandas()
    computed = [(name, entry) for name, entry in entries if isinstance(entry, CalcResult)]
    unusable = [(name, _unusable_columns(entry.unusable if isinstance(entry, CalcResult)
                                         else getattr(entry.error, "unusable", [])))
                for name, entry in entries]
    parts = {
        "phones": [(name, result._phone_columns()) for name, result in computed],
        "pairs": [(name, result._pair_columns(both_directions)) for name, result in computed],
        "classes": [(name, result._class_columns()) for name, result in computed],
        "unusable": unusable,
    }
    return Frames(*(_frame(pandas, kind, parts[kind], named) for kind in Frames._fields))


class ManyResult(collections.abc.Sequence):
    """The results of ``calc_many``: a ``CalcResult`` per inventory computed,
    in the order given, each named.

    Attributes:
        names: the names of the inventories computed (the keys of a dict
            given, else each file's path as given, else ``"inventory N"``).
        results: the ``CalcResult`` of each, in the same order.
        failures: the inventories not computed (with ``errors="skip"``), as
            ``Failure`` records.

    ``result[i]`` or ``result["name"]`` gives one inventory's result.
    """

    def __init__(self, entries):
        """Keeps (name, CalcResult or Failure) in the order given; not meant
        to be called directly."""
        self._entries = list(entries)
        self.names = [name for name, entry in self._entries if isinstance(entry, CalcResult)]
        self.results = [entry for _, entry in self._entries if isinstance(entry, CalcResult)]
        self.failures = [entry for _, entry in self._entries if not isinstance(entry, CalcResult)]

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

    def sim(self, a, b):
        """The similarity of two phones (by symbol as written) in every
        inventory that has both, as a dict of inventory name to similarity."""
        found = {}
        for name, result in zip(self.names, self.results):
            try:
                found[name] = result.sim(a, b)
            except KeyError:
                pass
        return found

    def to_pandas(self, both_directions=False):
        """One long frame per kind (see ``Frames``), each starting with an
        ``inventory`` column: phones, pairs (each pair once, as
        ``--pairs-csv`` writes them and as ``CalcResult.to_pandas()`` gives
        them; in both directions with ``both_directions=True``), classes, and
        the unusable symbols, those of an inventory not computed because
        nothing was usable too. Needs pandas."""
        return _frames(self._entries, both_directions, named=True)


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
        pandas = _pandas()
        frame = pandas.DataFrame(self.values, columns=self.feature_names)
        frame.insert(0, "label", self.labels)
        frame.insert(0, "symbol", self.symbols)
        return frame
