#!/usr/bin/env python3
"""Check the bundled feature chart, diacritic table and example inventories.

Usage: python3 data/tools/check_data.py [DATA_DIR]   (default: the folder above this script)

Reads OLDFEAT.TXT, DIACRITICS.TXT and examples/*.inv with the field rules of the
input files (a field ends at a comma or a line end, spaces and tabs around it are
dropped, double quotes enclose a field, a blank line is one empty field) and checks
their layout, their values and that every inventory symbol can be encoded.
Exit status 0 when no error was found, 1 otherwise. Standard library only.
"""
import glob
import os
import sys
import unicodedata

MARKERS = ("EndOfRow", "EndOfConsonants", "EndOfOthers", "None")
errors = []
warnings = []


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


def split_fields(line):
    """Split one line into fields by the shared field rules."""
    fields, i, n = [], 0, len(line)
    while True:
        while i < n and line[i] in " \t":
            i += 1
        if i < n and line[i] == '"':
            j = line.find('"', i + 1)
            if j < 0:
                raise ValueError("unclosed double quote")
            fields.append(line[i + 1:j])
            i = j + 1
            while i < n and line[i] in " \t":
                i += 1
            if i < n and line[i] != ",":
                raise ValueError("text after a closing quote")
        else:
            j = line.find(",", i)
            j = n if j < 0 else j
            fields.append(line[i:j].rstrip(" \t"))
            i = j
        if i >= n:
            return fields
        i += 1  # the comma
        if i >= n:  # a comma last on the line ends one more, empty field
            fields.append("")
            return fields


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
        if all(v == "None" for v in rec["eff"]):
            warnings.append(f"DIACRITICS.TXT: '{rec['name']}' changes no feature")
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


def features_of(code, segs, recs):
    vals = list(segs[code[0]][1])
    for d in code[1:]:
        for f, e in enumerate(recs[d]["eff"]):
            if e in ("+", "-"):
                vals[f] = e
    return tuple(vals)


def check_conventions(names, segs):
    """The 0-value conventions of the bundled chart (only when its features are present)."""
    deps = {"labial": ("round", "labiodental"), "coronal": ("anterior", "distributed", "strident"),
            "dorsal": ("high", "low", "front", "back")}
    if not all(n in names for n in list(deps) + ["sonorant", "delrel", "syllabic", "consonantal"]):
        return
    ix = {n: i for i, n in enumerate(names)}
    for sym, vals in segs:
        v = {n: vals[i] for n, i in ix.items()}
        for head, dependents in deps.items():
            for dep in dependents:
                if v[head] == "-" and v[dep] != "0":
                    error(f"OLDFEAT.TXT: '{sym}' is -{head} but not 0 for {dep}")
                if v[head] == "+" and v[dep] == "0":
                    error(f"OLDFEAT.TXT: '{sym}' is +{head} but 0 for {dep}")
        if (v["sonorant"] == "+") != (v["delrel"] == "0"):
            error(f"OLDFEAT.TXT: '{sym}': delrel must be 0 exactly for sonorants")
        if v["syllabic"] == "+" and v["consonantal"] == "+":
            error(f"OLDFEAT.TXT: '{sym}' is +syllabic and +consonantal")
        for n, val in v.items():
            if val == "0" and n not in sum(deps.values(), ()) + ("delrel", "tense"):
                error(f"OLDFEAT.TXT: '{sym}' has 0 for {n}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    names, segs = load_chart(os.path.join(data, "OLDFEAT.TXT"))
    recs = load_diacritics(os.path.join(data, "DIACRITICS.TXT"), len(names))
    check_conventions(names, segs)
    print(f"features: {len(names)}  segments: {len(segs)}  diacritics: {len(recs)}")

    groups = {}
    for sym, vals in segs:
        groups.setdefault(tuple(vals), []).append(sym)
    shared = [g for g in groups.values() if len(g) > 1]
    print(f"segment symbols sharing a feature bundle ({len(shared)} groups):")
    for g in shared:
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
