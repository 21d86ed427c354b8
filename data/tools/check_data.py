#!/usr/bin/env python3
"""Check the bundled feature chart, diacritic table and example inventories.

Usage: python3 data/tools/check_data.py [--bundles] [DATA_DIR]   (default: the folder above this script)

Reads OLDFEAT.TXT, DIACRITICS.TXT and examples/*.inv with the field rules of the
input files (a field ends at a comma or a line end, spaces and tabs around it are
dropped, double quotes enclose a field, a blank line is one empty field) and checks
their layout, their values, the chart's zero conventions, that the composed
segments are what make_chart.py makes, and that every inventory symbol can be
encoded and meets the requirements of its marks. Lists the segments that share
a feature bundle (the written ones; --bundles: all). Exit status 0 when no error
was found, 1 otherwise. Standard library only.
"""
import glob
import os
import sys
import unicodedata

sys.dont_write_bytecode = True  # keep the data folder free of caches
import make_chart  # noqa: E402
from chart_files import split_fields  # noqa: E402

MARKERS = ("EndOfRow", "EndOfConsonants", "EndOfOthers", "None")
errors = []
warnings = []
composed = set()  # symbols of the chart's composed records (see make_chart.py)


def error(msg):
    errors.append(msg)


def read_lines(path):
    """Return the text lines of a file after checking encoding and line ends."""
    raw = open(path, "rb").read()
    name = os.path.basename(path)
    if raw.startswith(b"\xef\xbb\xbf"):
        error(f"{name}: starts with a byte order mark")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        error(f"{name}: not UTF-8 ({exc})")
        return []
    body = text.replace("\r\n", "")
    if "\r" in body or "\n" in body:
        error(f"{name}: a line does not end with CR LF")
    if not text.endswith("\r\n"):
        warnings.append(f"{name}: last line has no line end")
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for i, line in enumerate(lines, 1):
        if line.strip(" \t") == "":
            error(f"{name}: line {i} is blank (it would read as one empty field)")
        if "\t" in line:
            warnings.append(f"{name}: line {i} holds a tab")
    return lines


def file_fields(path):
    """All fields of a file, each with its line number."""
    out = []
    for no, line in enumerate(read_lines(path), 1):
        try:
            out += [(f, no) for f in split_fields(line)]
        except ValueError as exc:
            error(f"{os.path.basename(path)}: line {no}: {exc}")
    return out


def load_chart(path):
    fields = file_fields(path)
    pos, names = 0, []
    while pos < len(fields) and fields[pos][0] != "NoMoreFeatures":
        names.append(fields[pos][0])
        pos += 1
    if pos == len(fields):
        error("OLDFEAT.TXT: no NoMoreFeatures")
        return names, []
    pos += 1
    nf = len(names)
    if len(set(names)) != nf:
        error("OLDFEAT.TXT: a feature name is repeated")
    segs = []
    while True:
        if pos >= len(fields):
            error("OLDFEAT.TXT: no NoMoreSegments")
            break
        if fields[pos][0] == "NoMoreSegments":
            if pos + 1 != len(fields):
                warnings.append("OLDFEAT.TXT: fields after NoMoreSegments (not read)")
            break
        rec = fields[pos:pos + nf + 3]
        if len(rec) < nf + 3:
            error("OLDFEAT.TXT: the file ends inside a record")
            break
        if len({ln for _, ln in rec}) != 1:
            error(f"OLDFEAT.TXT: record '{rec[0][0]}' (line {rec[0][1]}) does not fill exactly one line")
        sym, vals = rec[0][0], [f for f, _ in rec[2:2 + nf]]
        for f, v in zip(names, vals):
            if v not in ("+", "-", "0"):
                error(f"OLDFEAT.TXT: segment '{sym}' has value '{v}' for {f}")
        if not sym:
            error(f"OLDFEAT.TXT: empty segment symbol on line {rec[0][1]}")
        segs.append((sym, vals))
        if rec[-1][0] == make_chart.COMPOSED:
            composed.add(sym)
        pos += nf + 3
    syms = [s for s, _ in segs]
    for s in sorted(set(syms)):
        if syms.count(s) > 1:
            error(f"OLDFEAT.TXT: segment symbol '{s}' occurs {syms.count(s)} times")
    return names, segs


def load_diacritics(path, nf):
    fields = file_fields(path)
    pos, recs = 0, []
    while True:
        if pos >= len(fields):
            error("DIACRITICS.TXT: no EndOfRequirements")
            return recs
        if fields[pos][0] == "EndOfRequirements":
            pos += 1
            break
        rec = fields[pos:pos + nf + 3]
        if len(rec) < nf + 3:
            error("DIACRITICS.TXT: the file ends inside a requirement record")
            return recs
        if len({ln for _, ln in rec}) != 1:
            error(f"DIACRITICS.TXT: record '{rec[0][0]}' (line {rec[0][1]}) does not fill exactly one line")
        name, sym, kind = (f for f, _ in rec[:3])
        req = [f for f, _ in rec[3:]]
        for v in req:
            if v not in ("+", "-", "0", "None"):
                error(f"DIACRITICS.TXT: requirement value '{v}' of '{name}'")
        recs.append({"name": name, "symbol": sym, "kind": kind, "req": req})
        pos += nf + 3
    rest = fields[pos:]
    need = len(recs) * nf
    if len(rest) != need:
        error(f"DIACRITICS.TXT: {len(rest)} effect fields after EndOfRequirements, {need} expected")
    for d, rec in enumerate(recs):
        block = rest[d * nf:(d + 1) * nf]
        if block and len({ln for _, ln in block}) != 1:
            error(f"DIACRITICS.TXT: effect block {d + 1} ('{rec['name']}') does not fill exactly one line")
        rec["eff"] = [f for f, _ in block]
        for v in rec["eff"]:
            if v not in ("+", "-", "None"):
                error(f"DIACRITICS.TXT: effect value '{v}' of '{rec['name']}' (use +, - or None)")

    syms = [r["symbol"] for r in recs]
    for r in recs:
        s = r["symbol"]
        if len(s) != 1:
            error(f"DIACRITICS.TXT: symbol of '{r['name']}' is {len(s)} code points, must be 1")
            continue
        if syms.count(s) > 1:
            error(f"DIACRITICS.TXT: symbol U+{ord(s):04X} is used twice")
        below = unicodedata.combining(s) in (202, 220)
        if below and r["kind"] != "subscript":
            error(f"DIACRITICS.TXT: '{r['name']}' is written below the letter but its placement is '{r['kind']}'")
        if not below and r["kind"] == "subscript":
            error(f"DIACRITICS.TXT: '{r['name']}' is not written below the letter but its placement is 'subscript'")
    return recs


def encode(symbol, seg_index, dia_index):
    """Longest segment prefix, then one diacritic per code point; None if unusable."""
    for length in range(len(symbol), 0, -1):
        base = seg_index.get(symbol[:length])
        if base is not None:
            rest = symbol[length:]
            marks = [dia_index.get(ch) for ch in rest]
            if None in marks:
                return None
            return (base,) + tuple(marks)
    return None


def unmet_requirements(code, names, segs, recs):
    """The program stores the requirements and reads them nowhere; the bundled
    examples meet them, each mark on the values of the base segment."""
    base, out = segs[code[0]], []
    for d in code[1:]:
        for f, want in enumerate(recs[d]["req"]):
            if want != "None" and base[1][f] != want:
                out.append(f"'{recs[d]['name']}' asks {want}{names[f]} of '{base[0]}'")
    return out


def features_of(code, segs, recs):
    vals = list(segs[code[0]][1])
    for d in code[1:]:
        for f, e in enumerate(recs[d]["eff"]):
            if e in ("+", "-"):
                vals[f] = e
    return tuple(vals)


def check_conventions(names, segs):
    """The 0-value conventions of the bundled chart (only when its features are present).
    A composed segment may have 0 where its rule leaves a value open on purpose."""
    deps = {"labial": ("round", "labiodental"), "coronal": ("anterior", "distributed", "strident"),
            "dorsal": ("high", "low", "front", "back")}
    if not all(n in names for n in list(deps) + ["sonorant", "delrel", "syllabic", "consonantal"]):
        return
    ix = {n: i for i, n in enumerate(names)}
    for sym, vals in segs:
        v = {n: vals[i] for n, i in ix.items()}
        open_values = make_chart.open_values(sym) if sym in composed else set()
        for head, dependents in deps.items():
            for dep in dependents:
                if v[head] == "-" and v[dep] != "0":
                    error(f"OLDFEAT.TXT: '{sym}' is -{head} but not 0 for {dep}")
                if v[head] == "+" and v[dep] == "0" and dep not in open_values:
                    error(f"OLDFEAT.TXT: '{sym}' is +{head} but 0 for {dep}")
                if v[head] == "0" and v[dep] != "0":
                    error(f"OLDFEAT.TXT: '{sym}' is 0 for {head} but not for {dep}")
        if (v["sonorant"] == "+") != (v["delrel"] == "0"):
            error(f"OLDFEAT.TXT: '{sym}': delrel must be 0 exactly for sonorants")
        if v["syllabic"] == "+" and v["consonantal"] == "+":
            error(f"OLDFEAT.TXT: '{sym}' is +syllabic and +consonantal")
        for n, val in v.items():
            if val == "0" and n not in sum(deps.values(), ()) + ("delrel", "tense") and n not in open_values:
                error(f"OLDFEAT.TXT: '{sym}' has 0 for {n}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--bundles"]
    list_all = len(args) < len(sys.argv) - 1
    data = args[0] if args else os.path.dirname(here)
    names, segs = load_chart(os.path.join(data, "OLDFEAT.TXT"))
    recs = load_diacritics(os.path.join(data, "DIACRITICS.TXT"), len(names))
    check_conventions(names, segs)
    print(f"features: {len(names)}  segments: {len(segs)} ({len(composed)} composed)  diacritics: {len(recs)}")
    no_effect = [r["symbol"] for r in recs if r.get("eff") and all(v == "None" for v in r["eff"])]
    print("marks with no effect: " + " ".join("\u25cc" + m if unicodedata.combining(m) else m for m in no_effect))
    if not errors and make_chart.chart_text(data)[0] != open(os.path.join(data, "OLDFEAT.TXT"), encoding="utf-8",
                                                              newline="").read():
        error("OLDFEAT.TXT: the composed segments are not what data/tools/make_chart.py makes; run it")

    groups = {}
    for sym, vals in segs:
        groups.setdefault(tuple(vals), []).append(sym)
    shared = [g for g in groups.values() if len(g) > 1]
    written = [g for g in shared if not composed.intersection(g)]
    print(f"segment symbols sharing a feature bundle: {len(shared)} groups, "
          f"{len(shared) - len(written)} with composed segments" + ("" if list_all else " (--bundles lists them)"))
    for g in shared if list_all else written:
        print("  " + " = ".join(g))

    seg_index = {}
    for i, (sym, _) in enumerate(segs):
        seg_index.setdefault(sym, i)
    dia_index = {}
    for d, r in enumerate(recs):
        if len(r["symbol"]) == 1:
            dia_index.setdefault(r["symbol"], d)
    for path in sorted(glob.glob(os.path.join(data, "examples", "*.inv"))):
        name = os.path.basename(path)
        phones, codes = [], {}
        ended = False
        for field, line in file_fields(path):
            if ended:
                error(f"{name}: line {line}: field after NoMorePhones")
                break
            if field == "NoMorePhones":
                ended = True
                continue
            if field in MARKERS:
                continue
            code = encode(field, seg_index, dia_index)
            if code is None:
                error(f"{name}: line {line}: symbol '{field}' cannot be encoded")
                continue
            for unmet in unmet_requirements(code, names, segs, recs):
                error(f"{name}: line {line}: '{field}': {unmet}")
            if code in codes:
                error(f"{name}: '{field}' repeats '{codes[code]}'")
            codes[code] = field
            if unicodedata.normalize("NFD", field) != field and field not in seg_index:
                warnings.append(f"{name}: '{field}' holds a precomposed letter")
            phones.append((field, code))
        if not ended:
            error(f"{name}: no NoMorePhones")
        bundles = {}
        for field, code in phones:
            bundles.setdefault(features_of(code, segs, recs), []).append(field)
        same = [" = ".join(g) for g in bundles.values() if len(g) > 1]
        print(f"{name}: {len(phones)} phones" + (f"; same bundle: {', '.join(same)}" if same else ""))

    for w in warnings:
        print("warning: " + w)
    for e in errors:
        print("ERROR: " + e)
    print("OK" if not errors else f"{len(errors)} error(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
