#!/usr/bin/env python3
"""The corpus database against the flat long tables, on the same corpus, in one run.

Usage:
  python3 bench/corpus_database_benchmark.py [--program PATH] [--raw DIR] [--repeat N] [--jobs N]

The stored PHOIBLE inventories (the raw sources in DIR, default
../shared/cases/raw/phoible beside the project, written as .inv files as
data/tools/phoible_coverage.py writes them), computed with both bundled charts
in turn, by two commands taking turns, --repeat times (default 3):

  - flat: `tarnwick calc -q -j N --pairs-csv --classes-tsv` per chart;
  - database: `tarnwick calc -q -j N --db corpus.sqlite` per chart, the second
    run added to the first's file.

Each writes its class reports and similarity tables too. Prints the median
wall time of each and their ratio; the target is the database at most twice
the flat tables. Standard library only.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from python_benchmark import corpus  # the stored inventories, written as that benchmark writes them

PROJECT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_PROGRAM = os.path.join(PROJECT, "build", "bin", "tarnwick")
DEFAULT_RAW = os.path.join(os.path.dirname(PROJECT), "shared", "cases", "raw", "phoible")
CHARTS = ("default", "phoible")


def timed(commands, scratch):
    """Wall seconds of the commands run one after another in a fresh scratch folder."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    start = time.perf_counter()
    for command in commands:
        status = subprocess.run(command, cwd=scratch, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        if status not in (0, 1):
            sys.exit(f"corpus_database_benchmark: {' '.join(command[:4])} ... failed ({status})")
    return time.perf_counter() - start


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--raw", default=DEFAULT_RAW)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args(argv)
    if not os.path.isdir(args.raw):
        print(f"corpus_database_benchmark: no PHOIBLE sources in {args.raw}; nothing measured")
        return 0
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "inventories"))
        paths = corpus(args.raw, os.path.join(work, "inventories"))
        base = [args.program, "calc", "-q", "-j", str(args.jobs)]
        flat = [base + ["--chart", chart, "--out-dir", chart, "--pairs-csv", "--classes-tsv"] + paths
                for chart in CHARTS]
        database = [base + ["--chart", chart, "--out-dir", chart, "--db", "corpus.sqlite"] + paths
                    for chart in CHARTS]
        scratch = os.path.join(work, "out")
        flats, databases = [], []
        for _ in range(args.repeat):
            flats.append(timed(flat, scratch))
            databases.append(timed(database, scratch))
            size = os.path.getsize(os.path.join(scratch, "corpus.sqlite")) / 1e6
        f, d = statistics.median(flats), statistics.median(databases)
        print(f"{len(paths)} inventories, both charts, -j {args.jobs}, median of {args.repeat}")
        print(f"flat --pairs-csv --classes-tsv   {f:8.2f} s")
        print(f"--db (one file, {size:.0f} MB)      {d:8.2f} s")
        print(f"ratio {d / f:.2f}  target <= 2  {'met' if d / f <= 2 else 'MISSED'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
