#!/usr/bin/env python3
"""Measure how many PHOIBLE inventories the bundled chart and table can read.

Usage:
  python3 data/tools/phoible_coverage.py [--raw DIR] [--program PATH]
          [--chart default|phoible] [--features FILE] [--diacritics FILE]
          [--upsid-column Phoneme|PhonemeNew] [--top N] [--tsv FILE] [--as-written]
          [--keep] [--time-calc]
  python3 data/tools/phoible_coverage.py --self-test [--program PATH]

Reads the raw PHOIBLE sources (default: ../shared/cases/raw/phoible beside the
project folder): PH phoible_inventories.tsv, GM gm-afr-inventories.tsv, EA
EA_inventories.tsv through EA_IPA_correspondences.tsv, UPSID UPSID_Segments.tsv
through UPSID_IPA_correspondences.tsv (its Phoneme column, as PHOIBLE 2.0
publishes UPSID; --upsid-column PhonemeNew for PHOIBLE's revised spellings)
and UPSID_LanguageCodes.tsv. Each
inventory is written as a temporary .inv, one phoneme per line as the source
spells it, and all of them are handed to `tarnwick check` (default
build/bin/tarnwick) with the chart and table given: --chart picks a bundled
pair (default: data/OLDFEAT.TXT and data/DIACRITICS.TXT; phoible: the two in
data/phoible), --features and --diacritics name others. Every "can't be used"
finding counts; other findings (a phoneme listed twice, two phonemes with one
feature bundle) do not. --time-calc then times one `tarnwick calc -j 2` run
over all the inventories with the same chart and table (outputs written to a
temporary folder and dropped) and prints its wall time.

What is left out or respelled before writing:
  - tone letters: a phoneme made of tone letters and downstep arrows (↓˦), also
    with a phonation mark (˥˧̰), which are suprasegmental;
  - PHOIBLE's notation for a marginal phoneme, <x>, is written x;
  - UPSID's notation for "x or y" (t̪|t, dental or alveolar), x|y, is written y;
  - in UPSID's PhonemeNew column, rr (the r-sound of unknown manner) is written
    *R, a last ʔ (glottalisation) ˀ, a mark typed twice in a row once, and its
    slips of typing (ɖʂ, the ASCII !) as meant (see revised_spelling).
  --as-written keeps all but the first as the sources have them.

The estimate "with a retry as NFD, then NFC" reads a phoneme that fails as
written again in Unicode NFD and then NFC, through the same program.

Exits 0 when it measured (or when the sources are absent: it says so), 1 when
the self-test fails, 2 when the program can't be run. Standard library only.
"""
import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_RAW = os.path.join(os.path.dirname(PROJECT), "shared", "cases", "raw", "phoible")
DEFAULT_PROGRAM = os.path.join(PROJECT, "build", "bin", "tarnwick")
CHARTS = {"default": os.path.join(PROJECT, "data"), "phoible": os.path.join(PROJECT, "data", "phoible")}
SELF_TEST_DATA = os.path.join(HERE, "testdata", "phoible_sample")

TONE_LETTERS = set("\u02e5\u02e6\u02e7\u02e8\u02e9") | {chr(c) for c in range(0xA700, 0xA720)} | set("\u2193\u2191")
MARKERS = ("NoMorePhones", "EndOfRow", "EndOfConsonants", "EndOfOthers", "None")
BATCH = 200  # inventories per run of the program


# ---- reading the sources (the same reading as the shared case builder)

def read_long(raw, fname, column, quoting):
    """PH and GM: InventoryID on the first row of an inventory, one row per
    allophone; EA: InventoryID on every row. A row without a phoneme is an
    allophone of the phoneme above it, and a phoneme is listed once."""
    invs, order, last = {}, [], None
    with open(os.path.join(raw, fname), encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=quoting):
            iid = (row["InventoryID"] or "").strip() or last
            last = iid
            if iid not in invs:
                invs[iid] = []
                order.append(iid)
            phoneme = (row[column] or "").strip()
            if phoneme and phoneme not in invs[iid]:
                invs[iid].append(phoneme)
    return [(iid, invs[iid]) for iid in order]


def read_ea(raw):
    corr = {}
    with open(os.path.join(raw, "EA_IPA_correspondences.tsv"), encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["Phoneme"] and row["Phoneme"] != "NA":
                corr[row["Segment"]] = row["Phoneme"]
                corr.setdefault(row["Segment"].strip(), row["Phoneme"])
    return [(iid, [corr.get(s, s).strip() for s in segs])
            for iid, segs in read_long(raw, "EA_inventories.tsv", "Segment", csv.QUOTE_MINIMAL)]


UPSID_COLUMNS = ("Phoneme", "PhonemeNew")


def read_upsid(raw, column="Phoneme"):
    """UPSID's inventories spelled by one column of UPSID_IPA_correspondences.tsv:
    Phoneme, as PHOIBLE 2.0 publishes them, or PhonemeNew, PHOIBLE's revised
    spellings (where that is empty, Phoneme). PhonemeNew quotes the spellings
    of UPSID's dental/alveolar and mid segments ("t", "e"); the quotes are the
    field's, as a reader of quoted fields drops them."""
    def rows(name):
        with open(os.path.join(raw, name), encoding="utf-8", newline="") as f:
            return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))

    def text(value):
        value = value.strip()
        return value[1:-1] if len(value) > 1 and value[0] == value[-1] == '"' else value
    phoneme = {r["upsidCCID"]: text(r[column]) or r["Phoneme"] for r in rows("UPSID_IPA_correspondences.tsv")}
    inventory = {r["upsidLangNum"]: r["InventoryID"] for r in rows("UPSID_LanguageCodes.tsv")}
    segs, order = defaultdict(list), []
    for r in rows("UPSID_Segments.tsv"):
        if r["upsidLangNum"] not in segs:
            order.append(r["upsidLangNum"])
        segs[r["upsidLangNum"]].append(phoneme[r["upsidCCID"]])
    return [(inventory[n], segs[n]) for n in order if n in inventory]


# Slips of typing in PhonemeNew, read as the row's description has them: ɖʂ
# for the voiced retroflex affricate ɖʐ; and the ASCII ! for the click letter
# ǃ (U+01C3), anywhere in a spelling.
REVISED_SLIPS = {"ɖʂ": "ɖʐ"}


def revised_spelling(phoneme, counts):
    """A PhonemeNew spelling in the notation the charts read. Its conventions:
    rr is UPSID's r-sound of unknown manner, which PHOIBLE publishes as *R
    (r̰r is *R̰); a ʔ after a letter is glottalisation (its correction notes:
    every voiceless glottalised or laryngealised sound is written with a
    glottal stop), which PHOIBLE publishes as ˀ (kʔ is kˀ); and a mark typed
    twice in a row on one letter (ⁿ̪̪t̪) is the mark once. Its slips of typing
    (REVISED_SLIPS) are read as meant."""
    once = "".join(c for i, c in enumerate(phoneme)
                   if not (unicodedata.combining(c) and i and phoneme[i - 1] == c))
    if once != phoneme:
        counts["doubled mark"] += 1
    phoneme = once
    first = 1 + len(combining_run(phoneme, 1)) if phoneme[:1] == "r" else 0
    if first and phoneme[first:first + 1] == "r":
        marks = combining_run(phoneme, 1) + combining_run(phoneme, first + 1)
        rest = phoneme[first + 1 + len(combining_run(phoneme, first + 1)):]
        phoneme = "*R" + "".join(dict.fromkeys(marks)) + rest
        counts["r-sound"] += 1
    if len(phoneme) > 1 and phoneme.endswith("\u0294"):
        phoneme = phoneme[:-1] + "\u02c0"
        counts["glottal stop"] += 1
    slip = REVISED_SLIPS.get(phoneme) or phoneme.replace("!", "\u01c3")
    if slip != phoneme:
        counts["slip"] += 1
    return slip


def combining_run(text, start):
    """The combining marks at text[start:], up to the first other character."""
    end = start
    while end < len(text) and unicodedata.combining(text[end]):
        end += 1
    return text[start:end]


def read_ph(raw):
    return read_long(raw, "phoible_inventories.tsv", "Phoneme", csv.QUOTE_MINIMAL)


def read_gm(raw):
    return read_long(raw, "gm-afr-inventories.tsv", "Phoneme", csv.QUOTE_NONE)


SOURCES = [
    ("PH", ["phoible_inventories.tsv"], read_ph),
    ("GM", ["gm-afr-inventories.tsv"], read_gm),
    ("EA", ["EA_inventories.tsv", "EA_IPA_correspondences.tsv"], read_ea),
    ("UPSID", ["UPSID_Segments.tsv", "UPSID_IPA_correspondences.tsv", "UPSID_LanguageCodes.tsv"], read_upsid),
]


def is_tone(phoneme):
    """Tone letters and downstep arrows (˦, ↓˦), also with a phonation mark (˥˧̰): suprasegmental."""
    return all(c in TONE_LETTERS or (i and unicodedata.combining(c)) for i, c in enumerate(phoneme.strip("<>")))


def load_inventories(raw, as_written, upsid_column="Phoneme"):
    """[(source, id, [phoneme])], the sources found, the sources missing, and counts of what was respelled."""
    inventories, found, missing = [], [], []
    counts = Counter()
    revised = upsid_column == "PhonemeNew" and not as_written
    for source, files, reader in SOURCES:
        if not all(os.path.isfile(os.path.join(raw, f)) for f in files):
            missing.append(source)
            continue
        found.append(source)
        for iid, phonemes in (reader(raw, upsid_column) if source == "UPSID" else reader(raw)):
            kept = []
            for p in phonemes:
                if is_tone(p):
                    counts["tone"] += 1
                    continue
                if not as_written and len(p) > 2 and p[0] == "<" and p[-1] == ">":
                    p = p[1:-1]
                    counts["marginal"] += 1
                if not as_written and "|" in p:
                    p = p.split("|")[-1]
                    counts["alternative"] += 1
                if revised and source == "UPSID":
                    p = revised_spelling(p, counts)
                kept.append(p)
            if kept:
                inventories.append((source, iid, kept))
    return inventories, found, missing, counts


# ---- measuring with the program

def field(symbol):
    if "," in symbol or symbol != symbol.strip(" \t") or symbol in MARKERS or symbol == "":
        return '"' + symbol + '"'
    return symbol


def write_inventory(path, symbols):
    with open(path, "w", encoding="utf-8", newline="") as f:
        for s in symbols:
            f.write(field(s) + "\r\n")
        f.write("NoMorePhones\r\n")


def unusable_lines(program, features, diacritics, paths):
    """{path: {line: reason}} for every symbol that the program can't use."""
    found = defaultdict(dict)
    for start in range(0, len(paths), BATCH):
        batch = paths[start:start + BATCH]
        run = subprocess.run([program, "check", "--quiet", "--features", features, "--diacritics", diacritics] + batch,
                             capture_output=True, text=True, encoding="utf-8", errors="replace")
        if run.returncode not in (0, 1):
            sys.exit(f"phoible_coverage: {program} check failed (exit {run.returncode}): {run.stderr.strip()}")
        for line in run.stdout.splitlines():
            if "' can't be used: " not in line:
                continue
            where, _, rest = line.partition(": symbol ")
            path, lineno, _column = where.rsplit(":", 2)
            found[path][int(lineno)] = rest.split("' can't be used: ", 1)[1]
    return found


def write_inventories(inventories, folder):
    paths = []
    for n, (source, iid, symbols) in enumerate(inventories):
        path = os.path.join(folder, f"{n:05d}_{source}_{iid}.inv")
        write_inventory(path, symbols)
        paths.append(path)
    return paths


def time_calc(program, features, diacritics, paths, folder):
    """Wall seconds of one `tarnwick calc -j 2` over all the inventories, and its exit status."""
    out = os.path.join(folder, "calc")
    os.makedirs(out, exist_ok=True)
    start = time.monotonic()
    run = subprocess.run([program, "calc", "-j", "2", "--quiet", "--features", features, "--diacritics", diacritics,
                          "--out-dir", out] + paths, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start, run.returncode


def measure(program, features, diacritics, inventories, folder):
    """[(source, id, {phoneme: reason})] for the inventories, in order."""
    paths = write_inventories(inventories, folder)
    found = unusable_lines(program, features, diacritics, paths)
    out = []
    for (source, iid, symbols), path in zip(inventories, paths):
        bad = {symbols[line - 1]: reason for line, reason in found.get(path, {}).items()}
        out.append((source, iid, bad))
    return out


def retry_usable(program, features, diacritics, symbols, folder):
    """The failed symbols that a retry as NFD, then NFC makes usable."""
    variants = []
    for s in symbols:
        for form in ("NFD", "NFC"):
            v = unicodedata.normalize(form, s)
            if v != s and v not in variants:
                variants.append(v)
    if not variants:
        return set()
    path = os.path.join(folder, "retry.inv")
    write_inventory(path, variants)
    bad = unusable_lines(program, features, diacritics, [path]).get(path, {})
    usable = {v for line, v in enumerate(variants, 1) if line not in bad}
    return {s for s in symbols
            if unicodedata.normalize("NFD", s) in usable or unicodedata.normalize("NFC", s) in usable}


# ---- the report

def percent(part, whole):
    return f"{100.0 * part / whole:.1f}%" if whole else "n/a"


def cause(reason):
    """The program's reason with the code point named, so that causes group."""
    if reason.startswith("character U+"):
        code = reason.split()[1]
        try:
            name = unicodedata.name(chr(int(code[2:], 16)))
        except ValueError:
            name = "?"
        return f"{code} {name} after the base is no diacritic"
    return reason


def report(results, inventories, found, missing, counts, retried, top, out, upsid_column="Phoneme"):
    total = len(results)
    clean = sum(1 for _, _, bad in results if not bad)
    symbols = Counter()
    causes = Counter()
    reasons = {}
    for _, _, bad in results:
        for s, reason in bad.items():
            symbols[s] += 1
            reasons[s] = reason
        for c in {cause(r) for r in bad.values()}:
            causes[c] += 1
    phonemes = sum(len(s) for _, _, s in inventories)
    per_source = Counter(src for src, _, _ in results)
    out.write("sources: " + ", ".join(f"{s} {per_source[s]}" for s in found)
              + (f" (missing: {', '.join(missing)})" if missing else "") + "\n")
    out.write(f"phonemes written: {phonemes:,}; tone letters left out: {counts['tone']:,}; "
              f"<x> written x: {counts['marginal']:,}; x|y written y: {counts['alternative']:,}\n")
    if upsid_column != "Phoneme":
        out.write(f"UPSID spelled by its {upsid_column} column: rr written *R: {counts['r-sound']:,}; "
                  f"a last ʔ written ˀ: {counts['glottal stop']:,}; a doubled mark written once: "
                  f"{counts['doubled mark']:,}; slips read as meant: {counts['slip']:,}\n")
    out.write(f"{clean:,} of {total:,} inventories read with no unusable phoneme ({percent(clean, total)})\n")
    out.write(f"unusable phonemes: {sum(len(b) for _, _, b in results):,} in {total - clean:,} inventories\n")
    if retried is not None:
        after = sum(1 for _, _, bad in results if not (set(bad) - retried))
        out.write(f"estimate with a retry as NFD, then NFC: {after:,} of {total:,} inventories read with no "
                  f"unusable phoneme ({percent(after, total)}); {len(retried)} symbols more read\n")
    out.write(f"\ncauses, by inventories affected (top {top}):\n")
    for c, n in causes.most_common(top):
        out.write(f"  {n:5d}  {c}\n")
    out.write(f"\nunusable symbols, by inventories affected (top {top}):\n")
    for s, n in symbols.most_common(top):
        codes = " ".join(f"U+{ord(c):04X}" for c in s)
        out.write(f"  {n:5d}  {s}  ({codes}): {reasons[s]}\n")
    return clean, total, symbols, reasons


def write_tsv(path, symbols, reasons, retried):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("symbol\tcode_points\tinventories\treason\tread_after_nfd_nfc_retry\n")
        for s, n in symbols.most_common():
            codes = " ".join(f"U+{ord(c):04X}" for c in s)
            retry = "" if retried is None else ("yes" if s in retried else "no")
            f.write(f"{s}\t{codes}\t{n}\t{reasons[s]}\t{retry}\n")


def run(args, out):
    raw = os.path.abspath(args.raw)
    if not os.path.isdir(raw):
        out.write(f"phoible_coverage: no PHOIBLE sources at {raw}; nothing measured\n")
        return 0
    inventories, found, missing, counts = load_inventories(raw, args.as_written, args.upsid_column)
    if not inventories:
        out.write(f"phoible_coverage: none of the PHOIBLE source files is in {raw}; nothing measured\n")
        return 0
    if not (os.path.isfile(args.program) and os.access(args.program, os.X_OK)):
        sys.stderr.write(f"phoible_coverage: no program at {args.program} "
                         "(build the target tarnwick, or pass --program)\n")
        return 2
    folder = tempfile.mkdtemp(prefix="phoible_coverage_")
    try:
        results = measure(args.program, args.features, args.diacritics, inventories, folder)
        failed = sorted({s for _, _, bad in results for s in bad})
        retried = retry_usable(args.program, args.features, args.diacritics, failed, folder)
        if args.time_calc:
            paths = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f[0].isdigit())
            seconds, status = time_calc(args.program, args.features, args.diacritics, paths, folder)
    finally:
        if args.keep:
            out.write(f"inventories kept in {folder}\n")
        else:
            shutil.rmtree(folder, ignore_errors=True)
    out.write(f"chart: {args.features}\ntable: {args.diacritics}\n")
    clean, total, symbols, reasons = report(results, inventories, found, missing, counts, retried, args.top, out,
                                            args.upsid_column)
    if args.time_calc:
        out.write(f"\ntarnwick calc -j 2 over the {total:,} inventories: {seconds:.1f} s wall (exit {status})\n")
    if args.tsv:
        write_tsv(args.tsv, symbols, reasons, retried)
    return 0


# ---- the self-test: a hand-made sample of two inventories in the PH layout
# and one in UPSID's, spelled by each of its two columns

SAMPLE_PH = [("PH", "9001", ["p", "t", "k", "a", "i"]), ("PH", "9002", ["p", "Q", "t", "kQ", "a"])]
# (UPSID column, as written, the UPSID inventory as read, counts of what was respelled)
SAMPLE_UPSID = [
    ("Phoneme", False, ["p", "t", "*R", "*R̰", "kˀ", "n̪t̪", "ɖʐ", "kǃ̠", "a", "ɬʷ", "ᶑ"], {"alternative": 3}),
    ("PhonemeNew", False, ["p", "t", "*R", "*R̰", "kˀ", "ⁿ̪t̪", "ɖʐ", "ǃ", "a", "ɬʷ", "ᶑ"],
     {"alternative": 1, "r-sound": 2, "glottal stop": 1, "doubled mark": 1, "slip": 2}),
    ("PhonemeNew", True, ["p", "t", "rr", "r̰r", "kʔ", "ⁿ̪̪t̪", "ɖʂ", "!", "a", "|ɬʷ", "ᶑ"], {"alternative": 0}),
]


def self_test(args):
    """The PH sample holds one inventory that every chart with p t k a i reads
    (tone letters, one marginal, one with a downstep arrow and one with a
    phonation mark, left out; a marginal <x> unwrapped; an allophone row
    skipped) and one with the unusable symbols Q and kQ. The UPSID sample has
    each spelling convention of the two columns once; both readings must be
    read whole."""
    args.raw = SELF_TEST_DATA
    problems = []
    for column, as_written, upsid, want_counts in SAMPLE_UPSID:
        inventories, found, missing, counts = load_inventories(args.raw, as_written, column)
        ph = [(src, iid, ["<a>" if p == "a" and iid == "9001" else p for p in phonemes])
              for src, iid, phonemes in SAMPLE_PH] if as_written else SAMPLE_PH
        expected = ph + [("UPSID", "9101", upsid)]
        if inventories != expected:
            problems.append(f"{column}{' as written' if as_written else ''}: read {inventories}, expected {expected}")
        if (counts["tone"], counts["marginal"]) != (4, 0 if as_written else 1):
            problems.append(f"tone letters left out {counts['tone']}, <x> unwrapped {counts['marginal']}: "
                            f"expected 4 and {0 if as_written else 1}")
        wrong = {k: counts[k] for k, v in want_counts.items() if counts[k] != v}
        if wrong:
            problems.append(f"{column}: counted {wrong}, expected {want_counts}")
    if not (os.path.isfile(args.program) and os.access(args.program, os.X_OK)):
        problems.append(f"no program at {args.program}")
    else:
        for column, _, _, _ in SAMPLE_UPSID[:2]:
            problems += measured_sample(args, column)
    for p in problems:
        print("self-test: " + p)
    print("self-test: " + ("failed" if problems else "passed"))
    return 1 if problems else 0


def measured_sample(args, column):
    """What the program makes of the sample read with one UPSID column: the problems found."""
    problems = []
    inventories, found, missing, counts = load_inventories(args.raw, False, column)
    folder = tempfile.mkdtemp(prefix="phoible_coverage_test_")
    try:
        results = measure(args.program, args.features, args.diacritics, inventories, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    got = [(src, iid, sorted(bad)) for src, iid, bad in results]
    want = [("PH", "9001", []), ("PH", "9002", ["Q", "kQ"]), ("UPSID", "9101", [])]
    if got != want:
        problems.append(f"{column}: measured {got}, expected {want}")
    elif results[1][2]["Q"] != "no base segment" or not results[1][2]["kQ"].startswith("character U+0051 "):
        problems.append(f"reasons {results[1][2]}")
    lines = []

    class Sink:
        def write(self, text):
            lines.append(text)
    report(results, inventories, found, missing, counts, None, 5, Sink(), column)
    if "2 of 3 inventories read with no unusable phoneme (66.7%)\n" not in lines:
        problems.append(f"{column}: no figure line '2 of 3 inventories read with no unusable phoneme (66.7%)'")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Measure how many PHOIBLE inventories a chart and table read.")
    parser.add_argument("--raw", default=DEFAULT_RAW, help="folder of the PHOIBLE source files")
    parser.add_argument("--program", default=DEFAULT_PROGRAM, help="the tarnwick program")
    parser.add_argument("--chart", choices=sorted(CHARTS), default="default",
                        help="which bundled chart and diacritic table to use")
    parser.add_argument("--features", help="feature chart (default: the --chart one)")
    parser.add_argument("--diacritics", help="diacritic table (default: the --chart one)")
    parser.add_argument("--time-calc", action="store_true",
                        help="also time one `tarnwick calc -j 2` run over all the inventories")
    parser.add_argument("--top", type=int, default=40, help="how many causes and symbols to list")
    parser.add_argument("--tsv", help="write every unusable symbol with its count to this file")
    parser.add_argument("--upsid-column", choices=UPSID_COLUMNS, default="Phoneme",
                        help="the column of UPSID_IPA_correspondences.tsv that spells UPSID's segments")
    parser.add_argument("--as-written", action="store_true",
                        help="keep <x> and x|y, and PhonemeNew's rr, ʔ and doubled marks, as the sources write them")
    parser.add_argument("--keep", action="store_true", help="keep the temporary inventories")
    parser.add_argument("--self-test", action="store_true", help="check this script on the sample in testdata/")
    args = parser.parse_args(argv)
    args.features = args.features or os.path.join(CHARTS[args.chart], "OLDFEAT.TXT")
    args.diacritics = args.diacritics or os.path.join(CHARTS[args.chart], "DIACRITICS.TXT")
    if args.self_test:
        return self_test(args)
    return run(args, sys.stdout)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
