"""What the package's functions return: records, and the results of a
calculation and of a feature look-up, with their pandas forms."""

from typing import NamedTuple, Optional, Tuple

import numpy as np


class Phone(NamedTuple):
    """A phone of the inventory: its symbol as the inventory writes it, and
    its label, the base segment and diacritics as the program spells them."""

    symbol: str
    label: str


class NaturalClass(NamedTuple):
    """A natural class: the feature values that pick it out (``"+voice"``,
    ``"-nasal"``) and its members, as indices into the result's phones."""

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
    one, and the similarity, shared / total in single precision (NaN when
    total is 0)."""

    a: str
    b: str
    i: int
    j: int
    shared: int
    total: int
    similarity: np.float32


class Frames(NamedTuple):
    """A calculation as pandas data frames in long form: ``phones`` (symbol,
    label), ``pairs`` (a, b, shared, total, similarity; one row per pair, as
    the similarity table orders them) and ``classes`` (class, size,
    feature_values, member; one row per member, no row for a class without
    members)."""

    phones: "object"
    pairs: "object"
    classes: "object"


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


class CalcResult:
    """The natural classes of an inventory and the similarities of its phones.

    Attributes:
        inventory: the inventory's file as named, or None for a list.
        phones: the phones, in inventory order, as ``Phone(symbol, label)``.
        symbols, labels: the same as two lists.
        classes: every natural class, in the order the search found them
            (the class report's order), as ``NaturalClass(values, members)``.
        shared: int32 array, phones by phones: the classes holding both
            phones (on the diagonal: holding the phone).
        total: int32 array: the classes holding at least one of the two.
        similarity: float32 array: shared / total in single precision, as the
            similarity table has it; NaN where total is 0, 1 on the diagonal.
        unusable: the symbols left out, as ``UnusableSymbol`` records.
        warnings: phones listed twice or with the same feature bundle as an
            earlier one, as ``Finding`` records; they are computed as listed.
    """

    def __init__(self, raw):
        """Shapes the extension's plain values; not meant to be called directly."""
        self.inventory = _file_or_none(raw["inventory_file"])
        self.phones = [Phone(s, l) for s, l in zip(raw["symbols"], raw["labels"])]
        self.symbols = list(raw["symbols"])
        self.labels = list(raw["labels"])
        self.classes = [NaturalClass(values, members) for values, members in raw["classes"]]
        self.shared = raw["shared"]
        self.total = raw["total"]
        self.similarity = raw["similarity"]
        self.unusable = [UnusableSymbol(s, _file_or_none(f), l, c, r) for s, f, l, c, r in raw["unusable"]]
        self.warnings = [Finding(_file_or_none(f), l, c, m, s) for f, l, c, m, s in raw["warnings"]]

    def __repr__(self):
        """Names the inventory and gives the counts."""
        name = self.inventory or "list"
        return f"<tarnwick.CalcResult {name}: {len(self.phones)} phones, {len(self.classes)} classes>"

    def pairs(self):
        """Every pair of phones once, in the similarity table's order: (1, 2),
        (1, 3), ... (2, 3), ...; as ``Pair`` records."""
        n = len(self.symbols)
        return [
            Pair(self.symbols[i], self.symbols[j], i, j, int(self.shared[i, j]), int(self.total[i, j]),
                 self.similarity[i, j])
            for i in range(n)
            for j in range(i + 1, n)
        ]

    def most_similar(self, count=10):
        """The ``count`` pairs of highest similarity, highest first; pairs of
        equal similarity in table order, pairs without one (NaN) never."""
        ranked = [pair for pair in self.pairs() if not np.isnan(pair.similarity)]
        ranked.sort(key=lambda pair: -pair.similarity)
        return ranked[:count]

    def to_pandas(self):
        """The result as pandas data frames (see ``Frames``); needs pandas."""
        pandas = _pandas()
        phones = pandas.DataFrame({"symbol": self.symbols, "label": self.labels})
        pairs = pandas.DataFrame(
            [(p.a, p.b, p.shared, p.total, p.similarity) for p in self.pairs()],
            columns=["a", "b", "shared", "total", "similarity"],
        ).astype({"shared": "int64", "total": "int64", "similarity": "float64"})
        classes = pandas.DataFrame(
            [
                (number, len(c.values), " ".join(c.values), self.symbols[member])
                for number, c in enumerate(self.classes, start=1)
                for member in c.members
            ],
            columns=["class", "size", "feature_values", "member"],
        )
        return Frames(phones, pairs, classes)


class FeatureTable:
    """Every phone's feature values after its diacritics' effects.

    Attributes:
        phones, symbols, labels: the phones, as in ``CalcResult``.
        feature_names: the chart's features, in its order.
        values: int8 array, phones by features: +1, -1 or 0.
        unusable: the symbols left out, as ``UnusableSymbol`` records.
    """

    def __init__(self, raw):
        """Shapes the extension's plain values; not meant to be called directly."""
        self.phones = [Phone(s, l) for s, l in zip(raw["symbols"], raw["labels"])]
        self.symbols = list(raw["symbols"])
        self.labels = list(raw["labels"])
        self.feature_names = list(raw["feature_names"])
        self.values = raw["values"]
        self.unusable = [UnusableSymbol(s, _file_or_none(f), l, c, r) for s, f, l, c, r in raw["unusable"]]

    def __repr__(self):
        """Gives the counts."""
        return f"<tarnwick.FeatureTable: {len(self.phones)} phones, {len(self.feature_names)} features>"

    def bundle(self, phone):
        """The feature values of one phone (its index, or its symbol: the first
        phone written so) as a dict of feature name to +1, -1 or 0."""
        index = self.symbols.index(phone) if isinstance(phone, str) else phone
        return dict(zip(self.feature_names, (int(v) for v in self.values[index])))

    def to_pandas(self):
        """A data frame with a row per phone (symbol and label first) and a
        column per feature; needs pandas."""
        pandas = _pandas()
        frame = pandas.DataFrame(self.values, columns=self.feature_names)
        frame.insert(0, "label", self.labels)
        frame.insert(0, "symbol", self.symbols)
        return frame
