#!/usr/bin/env python3
"""Measure how many PHOIBLE inventories the bundled chart and table can read.

Usage:
  python3 data/tools/phoible_coverage.py [--raw DIR] [--program PATH]
          [--chart default|phoible] [--features FILE] [--diacritics FILE]
          [--top N] [--tsv FILE] [--as-written] [--keep] [--time-calc]
  python3 data/tools/phoible_coverage.py --self-test [--program PATH]

Reads the raw PHOIBLE sources (default: ../shared/cases/raw/phoible beside the
project folder): PH phoible_inventories.tsv, GM gm-afr-inventories.tsv, EA
EA_inventories.tsv through EA_IPA_correspondences.tsv, UPSID UPSID_Segments.tsv
through UPSID_IPA_correspondences.tsv and UPSID_LanguageCodes.tsv. Each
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
  - tone letters: a phoneme made of tone letters and downstep arrows only;
  - PHOIBLE's notation for a marginal phoneme, <x>, is written x;
  - UPSID's notation for "x or y" (t̪|t, dental or alveolar), x|y, is written y.
  --as-written keeps the last two as the sources have them.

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


def read_upsid(raw):
    def rows(name):
        with open(os.path.join(raw, name), encoding="utf-8", newline="") as f:
            return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    phoneme = {r["upsidCCID"]: r["Phoneme"] for r in rows("UPSID_IPA_correspondences.tsv")}
    inventory = {r["upsidLangNum"]: r["InventoryID"] for r in rows("UPSID_LanguageCodes.tsv")}
    segs, order = defaultdict(list), []
    for r in rows("UPSID_Segments.tsv"):
        if r["upsidLangNum"] not in segs:
            order.append(r["upsidLangNum"])
        segs[r["upsidLangNum"]].append(phoneme[r["upsidCCID"]])
    return [(inventory[n], segs[n]) for n in order if n in inventory]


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


def load_inventories(raw, as_written):
    """[(source, id, [phoneme])], the sources found, the sources missing, and counts of what was respelled."""
    inventories, found, missing = [], [], []
    counts = Counter()
    for source, files, reader in SOURCES:
        if not all(os.path.isfile(os.path.join(raw, f)) for f in files):
            missing.append(source)
            continue
        found.append(source)
        for iid, phonemes in reader(raw):
            kept = []
            for p in phonemes:
                if all(c in TONE_LETTERS for c in p.strip("<>")):
                    counts["tone"] += 1
                    continue
                if not as_written and len(p) > 2 and p[0] == "<" and p[-1] == ">":
                    p = p[1:-1]
                    counts["marginal"] += 1
                if not as_written and "|" in p:
                    p = p.split("|")[-1]
                    counts["alternative"] += 1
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


def report(results, inventories, found, missing, counts, retried, top, out):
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
    inventories, found, missing, counts = load_inventories(raw, args.as_written)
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
    clean, total, symbols, reasons = report(results, inventories, found, missing, counts, retried, args.top, out)
    if args.time_calc:
        out.write(f"\ntarnwick calc -j 2 over the {total:,} inventories: {seconds:.1f} s wall (exit {status})\n")
    if args.tsv:
        write_tsv(args.tsv, symbols, reasons, retried)
    return 0


# ---- the self-test: a hand-made sample of two inventories in the PH layout

def self_test(args):
    """The sample holds one inventory that every chart with p t k a i reads
    (a tone letter and a marginal one left out, a marginal <x> unwrapped, an
    allophone row skipped) and one with the unusable symbols Q and kQ."""
    args.raw = SELF_TEST_DATA
    args.as_written = False
    inventories, found, missing, counts = load_inventories(args.raw, False)
    expected = [("PH", "9001", ["p", "t", "k", "a", "i"]), ("PH", "9002", ["p", "Q", "t", "kQ", "a"])]
    problems = []
    if inventories != expected:
        problems.append(f"read {inventories}, expected {expected}")
    if (counts["tone"], counts["marginal"]) != (2, 1):
        problems.append(f"tone letters left out {counts['tone']}, <x> unwrapped {counts['marginal']}: expected 2 and 1")
    if not (os.path.isfile(args.program) and os.access(args.program, os.X_OK)):
        problems.append(f"no program at {args.program}")
    else:
        folder = tempfile.mkdtemp(prefix="phoible_coverage_test_")
        try:
            results = measure(args.program, args.features, args.diacritics, inventories, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        got = [(src, iid, sorted(bad)) for src, iid, bad in results]
        want = [("PH", "9001", []), ("PH", "9002", ["Q", "kQ"])]
        if got != want:
            problems.append(f"measured {got}, expected {want}")
        elif results[1][2]["Q"] != "no base segment" or not results[1][2]["kQ"].startswith("character U+0051 "):
            problems.append(f"reasons {results[1][2]}")
        lines = []

        class Sink:
            def write(self, text):
                lines.append(text)
        report(results, inventories, found, missing, counts, None, 5, Sink())
        if "1 of 2 inventories read with no unusable phoneme (50.0%)\n" not in lines:
            problems.append("no figure line '1 of 2 inventories read with no unusable phoneme (50.0%)'")
    for p in problems:
        print("self-test: " + p)
    print("self-test: " + ("failed" if problems else "passed"))
    return 1 if problems else 0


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
    parser.add_argument("--as-written", action="store_true", help="keep <x> and x|y as the sources write them")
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
