"""The long frames of results, built only as asked for: their columns as the
command line's long tables have them, and the columns of symbols, labels and
inventory names as pandas categoricals, each text kept once with a small
code per row."""

from typing import NamedTuple

import numpy as np


class Frames(NamedTuple):
    """Results as pandas data frames in long form, their columns as the
    command line's exports have them:

    - ``phones``: symbol, label;
    - ``pairs``: a, b, shared, total, similarity, a_label, b_label; one row
      per pair as ``--pairs-csv`` writes them, the earlier phone first (or,
      with ``unordered=True``, the phone whose symbol comes first in
      code-point order first, so that a pair is found whatever order the
      inventory lists its phones in; or, with ``both_directions=True``, a
      row for (a, b) and one for (b, a));
    - ``classes``: class, size, n_members, feature_values, member,
      member_label; one row per member as ``--classes-tsv`` writes them, and
      one row with no member (missing, NaN as pandas gives it for a
      categorical; ``isna()`` finds it) for a class no phone has. ``size``
      counts the feature values, ``n_members`` the members;
    - ``unusable``: symbol, file, line, column, reason.

    Frames of many inventories begin with an ``inventory`` column. The
    columns of symbols (symbol, a, b, member), of labels (label, a_label,
    b_label, member_label) and of inventory names are pandas categoricals,
    which keep each text once: a corpus repeats the same few hundred symbols
    over millions of rows. Their categories are the texts in code-point
    order (the inventory names in the order given), the same for each
    column of a kind in every frame of one call, so that comparing ``a``
    with ``b`` or joining frames on them works. A frame not asked for
    (``frames=``) is None and is never built. A frame with no row keeps its
    columns and their types, so that frames of several calls concatenate.
    """

    phones: "object"
    pairs: "object"
    classes: "object"
    unusable: "object"


# Each frame's columns and their types: counts are int64, other text object;
# "symbol", "label" and "unusable" are the categories of a categorical column.
_COLUMNS = {
    "phones": (("symbol", "symbol"), ("label", "label")),
    "pairs": (("a", "symbol"), ("b", "symbol"), ("shared", np.int64), ("total", np.int64),
              ("similarity", np.float64), ("a_label", "label"), ("b_label", "label")),
    "classes": (("class", np.int64), ("size", np.int64), ("n_members", np.int64), ("feature_values", object),
                ("member", "symbol"), ("member_label", "label")),
    "unusable": (("symbol", "unusable"), ("file", object), ("line", np.int64), ("column", np.int64),
                 ("reason", object)),
}


def pandas_module():
    """The pandas module, or an ImportError saying what to install."""
    try:
        import pandas
    except ImportError as missing:
        raise ImportError("to_pandas() needs pandas (Debian: python3-pandas)") from missing
    return pandas


def texts(values):
    """A NumPy array of Python strings (object), for columns of text."""
    array = np.empty(len(values), dtype=object)
    array[:] = values
    return array


def wanted_frames(frames):
    """The names of the frames asked for; None asks for all, a name for one."""
    if frames is None:
        return set(Frames._fields)
    asked = {frames} if isinstance(frames, str) else set(frames)
    unknown = sorted(str(kind) for kind in asked - set(Frames._fields))
    if unknown:
        raise ValueError(f"no frame {', '.join(map(repr, unknown))}; the frames are "
                         f"{', '.join(map(repr, Frames._fields))}")
    return asked


class _Codes:
    """The texts of a categorical column: its categories, and each text's
    code in them."""

    def __init__(self, categories):
        self.categories = list(categories)
        self._code = {text: code for code, text in enumerate(self.categories)}

    @classmethod
    def sorted(cls, lists):
        """Every text of the lists once, in code-point order."""
        return cls(sorted(set().union(*lists)))

    def of(self, values):
        return np.fromiter(map(self._code.__getitem__, values), dtype=np.int32, count=len(values))


def _pair_columns(result, symbols, labels, both_directions, unordered):
    n = len(symbols)
    i, j = np.nonzero(~np.eye(n, dtype=bool)) if both_directions else np.triu_indices(n, 1)
    columns = result._computed.pair_columns(both_directions)
    a, b, a_label, b_label = symbols[i], symbols[j], labels[i], labels[j]
    if unordered:
        # Codes follow the symbols' code-point order; shared, total and the ratio are the same either way.
        swap = a > b
        a, b = np.where(swap, b, a), np.where(swap, a, b)
        a_label, b_label = np.where(swap, b_label, a_label), np.where(swap, a_label, b_label)
    columns.update(a=a, b=b, a_label=a_label, b_label=b_label)
    return columns


def _joined_values(rows, value_names):
    """Each class's feature values joined by spaces, as the classes table
    writes them."""
    sizes = rows["sizes"]
    joined = np.empty(len(sizes), dtype=object)
    start = 0
    # Classes of one size come together: their values make a matrix each.
    for size in np.unique(sizes):
        classes = np.flatnonzero(sizes == size)
        block = value_names[rows["values"][start:start + len(classes) * size].reshape(len(classes), size)]
        text = block[:, 0]
        for column in range(1, size):
            text = text + " " + block[:, column]
        joined[classes] = text
        start += len(classes) * size
    return joined


def _class_columns(result, symbols, labels):
    rows = result._computed.class_rows()
    sizes, counts = rows["sizes"], rows["member_counts"]
    joined = _joined_values(rows, texts(result._computed.value_names))
    # One row per member, and one for a class with none, whose member is missing (code -1).
    per_class = np.maximum(counts, 1)
    of_row = np.repeat(np.arange(len(sizes)), per_class)
    member = np.full(len(of_row), len(symbols))
    member[np.repeat(counts > 0, per_class)] = rows["members"]
    return {
        "class": (of_row + 1).astype(np.int64), "size": sizes[of_row].astype(np.int64),
        "n_members": counts[of_row].astype(np.int64), "feature_values": joined[of_row],
        "member": np.append(symbols, -1)[member], "member_label": np.append(labels, -1)[member],
    }


def _unusable_columns(unusable, codes):
    columns = list(zip(*unusable)) or [[]] * 5
    return {
        "symbol": codes.of(columns[0]), "file": texts(columns[1]),
        "line": np.array(columns[2], dtype=np.int64), "column": np.array(columns[3], dtype=np.int64),
        "reason": texts(columns[4]),
    }


def frames_of(computed, unusable, *, named, both_directions=False, unordered=False, frames=None):
    """The frames asked for of the (name, CalcResult) computed, and the
    (name, [UnusableSymbol]) of every inventory, those not computed too.
    With named, each frame begins with an inventory column."""
    if both_directions and unordered:
        raise ValueError("both_directions=True gives each pair in both orders and unordered=True in one order: "
                         "choose one")
    asked = wanted_frames(frames)
    pandas = pandas_module()
    symbols = _Codes.sorted(result.symbols for _, result in computed)
    labels = _Codes.sorted(result.labels for _, result in computed)
    categories = {
        "symbol": symbols.categories, "label": labels.categories,
        "unusable": sorted({u.symbol for _, left_out in unusable for u in left_out}),
    }
    # Each frame's inventory names: those it can have rows of, in the order given.
    names = {kind: _Codes(dict.fromkeys(name for name, _ in (unusable if kind == "unusable" else computed)))
             for kind in asked} if named else {}

    def parts_of(kind):
        if kind == "unusable":
            codes = _Codes(categories["unusable"])
            return [(name, _unusable_columns(left_out, codes)) for name, left_out in unusable]
        parts = []
        for name, result in computed:
            phone_symbols, phone_labels = symbols.of(result.symbols), labels.of(result.labels)
            if kind == "phones":
                parts.append((name, {"symbol": phone_symbols, "label": phone_labels}))
            elif kind == "pairs":
                parts.append((name, _pair_columns(result, phone_symbols, phone_labels, both_directions, unordered)))
            else:
                parts.append((name, _class_columns(result, phone_symbols, phone_labels)))
        return parts

    built = {}
    for kind in Frames._fields:
        if kind not in asked:
            built[kind] = None
            continue
        parts = parts_of(kind)
        columns = {}
        if named:
            first = _COLUMNS[kind][0][0]
            codes = np.repeat(names[kind].of([name for name, _ in parts]), [len(part[first]) for _, part in parts])
            columns["inventory"] = pandas.Categorical.from_codes(codes, categories=names[kind].categories)
        for key, of in _COLUMNS[kind]:
            if parts:
                values = np.concatenate([part[key] for _, part in parts])
            else:
                values = np.empty(0, dtype=np.int32 if isinstance(of, str) else of)
            columns[key] = pandas.Categorical.from_codes(values, categories=categories[of]) if isinstance(
                of, str) else values
        built[kind] = pandas.DataFrame(columns)
    return Frames(**built)
