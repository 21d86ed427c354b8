#!/usr/bin/env python3
"""The Python module against the command line, on the same tasks, in one run.

Usage:
  PYTHONPATH=build/python python3 bench/python_benchmark.py [--program PATH]
          [--raw DIR] [--repeat N] [--skip-dense] [--skip-corpus]

Each task runs in fresh processes, the command line and Python taking turns,
--repeat times (default 3); the median wall time and the median peak
resident memory of each are printed side by side:

  - the dense 38 x 250 chart (values drawn as random.Random(1).choices("+-0")
    draws them, as the dense-search benchmark draws them; 837,627 classes):
    `tarnwick calc --features F --diacritics D dense.inv` against
    `tarnwick.calc("dense.inv", features=F, diacritics=D)` and its arrays;
  - the stored PHOIBLE inventories (the raw sources in DIR, default
    ../shared/cases/raw/phoible beside the project, written as .inv files as
    data/tools/phoible_coverage.py --keep writes them) with the bundled chart:
    `tarnwick calc -j 2` against `tarnwick.calc_many(paths, jobs=2)`, each
    result kept;
  - their pairs: `tarnwick calc -j 2 --pairs-csv` against calc_many and
    `to_pandas(frames=("pairs",))`, the one long frame of every pair;
  - their database, with both bundled charts: `tarnwick calc -j 2 --pairs-csv
    --classes-tsv` for each chart against calc_many and `to_sqlite` of both
    runs into one file.

The command line writes its class reports and similarity tables to a
temporary folder; Python keeps its results in memory. Python's times include
starting the interpreter and importing the package and NumPy, as the command
line's include starting the program. An interpreter that has imported the
package, and nothing more, is measured too: the memory a corpus adds is
Python's peak less its. The targets: Python's time at most 1.3 times the
command line's on the dense chart and on the corpus, 1.5 times for the pairs
frame and 2 times for the database; its peak memory at most 1.5 times on the
dense chart, at most 60 MB above the interpreter's for the corpus, and at
most 400 MB for the pairs frame. Standard library only, besides the package
under test.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(HERE)
DEFAULT_PROGRAM = os.path.join(PROJECT, "build", "bin", "tarnwick")
DEFAULT_RAW = os.path.join(os.path.dirname(PROJECT), "shared", "cases", "raw", "phoible")
DENSE_FEATURES, DENSE_PHONES = 38, 250

PYTHON_DENSE = """
import sys, tarnwick
result = tarnwick.calc(sys.argv[1], features=sys.argv[2], diacritics=sys.argv[3])
result.shared, result.total, result.similarity
print(len(result.classes))
"""

PYTHON_CORPUS = """
import sys, warnings, tarnwick
paths = open(sys.argv[1], encoding="utf-8").read().splitlines()
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    many = tarnwick.calc_many(paths, jobs=2, progress=False, errors="skip")
print(len(many), sum(len(result.classes) for result in many))
"""

PYTHON_PAIRS = """
import sys, warnings, tarnwick
paths = open(sys.argv[1], encoding="utf-8").read().splitlines()
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    many = tarnwick.calc_many(paths, jobs=2, progress=False, errors="skip")
print(len(many.to_pandas(frames=("pairs",)).pairs))
"""

PYTHON_DATABASE = """
import sys, warnings, tarnwick
paths = open(sys.argv[1], encoding="utf-8").read().splitlines()
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    for chart in ("default", "phoible"):
        many = tarnwick.calc_many(paths, chart=chart, jobs=2, progress=False, errors="skip")
        many.to_sqlite(sys.argv[2], jobs=2)
        del many
"""

PYTHON_EMPTY = "import tarnwick"


def dense_tables(folder):
    """A dense chart, an empty diacritic table and an inventory of all its segments."""
    rng = random.Random(1)
    lines = [f"f{f}" for f in range(1, DENSE_FEATURES + 1)] + ["NoMoreFeatures"]
    for s in range(DENSE_PHONES):
        lines.append(",".join([f"s{s}", '""'] + rng.choices("+-0", k=DENSE_FEATURES) + ['""']))
    lines.append("NoMoreSegments")
    chart = os.path.join(folder, "DENSE.TXT")
    table = os.path.join(folder, "NONE.TXT")
    inventory = os.path.join(folder, "dense.inv")
    with open(chart, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    with open(table, "w", newline="") as f:
        f.write("EndOfRequirements\r\n")
    with open(inventory, "w", newline="") as f:
        f.write("".join(f"s{s}\r\n" for s in range(DENSE_PHONES)) + "NoMorePhones\r\n")
    return chart, table, inventory


def corpus(raw, folder):
    """The stored PHOIBLE inventories written as .inv files; their paths."""
    sys.path.insert(0, os.path.join(PROJECT, "data", "tools"))
    import phoible_coverage
    inventories, _, missing, _ = phoible_coverage.load_inventories(raw, False)
    if missing:
        print(f"(PHOIBLE sources missing: {', '.join(missing)})")
    return phoible_coverage.write_inventories(inventories, folder)


def run(command, out_dir=None, remove=None):
    """Wall seconds and peak resident memory (MB) of a process run to its end."""
    if out_dir:
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir)
    if remove and os.path.exists(remove):
        os.remove(remove)
    # The command line reports every unusable symbol on stderr: more than a pipe holds.
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode not in (0, 1):
            errors.seek(0)
            message = errors.read().decode("utf-8", "replace").strip()[-2000:]
            sys.exit(f"python_benchmark: {command[0]} failed ({child.returncode}): {message}")
    return seconds, usage.ru_maxrss / 1024


def compare(name, cli_commands, python_command, repeat, out_dir, database=None):
    """Medians of both, taking turns; the command line's commands run one
    after another, their times added and their peaks the highest."""
    cli, python = [], []
    for _ in range(repeat):
        runs = [run(command, out_dir) for command in cli_commands]
        cli.append((sum(r[0] for r in runs), max(r[1] for r in runs)))
        python.append(run(python_command, remove=database))
    median = lambda runs, k: statistics.median(r[k] for r in runs)  # noqa: E731
    return name, (median(cli, 0), median(cli, 1)), (median(python, 0), median(python, 1))


def report(rows, targets, empty):
    """The table; targets are (task, what) -> (limit, kind): a ratio to the
    command line's, MB above the empty interpreter, or MB."""
    print(f"\n{'task':48} {'command line':>14} {'Python':>14} {'ratio':>7}  target")
    for name, cli, python in rows:
        for k, (what, unit) in enumerate((("time", "s"), ("peak memory", "MB"))):
            ratio = python[k] / cli[k]
            digits = 2 if unit == "s" else 0
            print(f"{name + ', ' + what:48} {cli[k]:>11.{digits}f} {unit:2} {python[k]:>11.{digits}f} {unit:2} "
                  f"{ratio:>7.2f}  {verdict(targets.get((name, what)), ratio, python[k], empty)}")
    print(f"(an interpreter that has imported tarnwick, and nothing more: {empty:.0f} MB)")


def verdict(target, ratio, value, empty):
    if target is None:
        return ""
    limit, kind = target
    got = {"ratio": ratio, "MB": value, "MB above the empty interpreter": value - empty}[kind]
    shown = f"{got:.2f}" if kind == "ratio" else f"{got:.0f} MB"
    return f"<= {limit}{'' if kind == 'ratio' else ' ' + kind}: {shown}, {'met' if got <= limit else 'MISSED'}"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=DEFAULT_PROGRAM, help="the command line (default: build/bin/tarnwick)")
    parser.add_argument("--raw", default=DEFAULT_RAW, help="the raw PHOIBLE sources")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--skip-dense", action="store_true")
    parser.add_argument("--skip-corpus", action="store_true")
    args = parser.parse_args(argv)
    import tarnwick
    print(f"tarnwick {tarnwick.__version__} from {os.path.dirname(tarnwick.__file__)}; {args.program}; "
          f"{os.cpu_count()} cores")

    folder = tempfile.mkdtemp(prefix="tarnwick_python_benchmark_")
    out_dir = os.path.join(folder, "out")
    rows, targets = [], {}
    empty = statistics.median(run([sys.executable, "-c", PYTHON_EMPTY])[1] for _ in range(args.repeat))
    try:
        if not args.skip_dense:
            chart, table, inventory = dense_tables(folder)
            name = f"dense {DENSE_FEATURES} x {DENSE_PHONES} chart"
            rows.append(compare(
                name,
                [[args.program, "calc", "--quiet", "--features", chart, "--diacritics", table, "--out-dir", out_dir,
                  inventory]],
                [sys.executable, "-c", PYTHON_DENSE, inventory, chart, table], args.repeat, out_dir))
            targets.update({(name, "time"): (1.3, "ratio"), (name, "peak memory"): (1.5, "ratio")})
        if not args.skip_corpus:
            if not os.path.isdir(args.raw):
                print(f"(no PHOIBLE sources at {args.raw}: the corpus is skipped)")
            else:
                corpus_tasks(args, folder, out_dir, rows, targets)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    report(rows, targets, empty)
    return 0


def corpus_tasks(args, folder, out_dir, rows, targets):
    paths = corpus(args.raw, folder)
    listing = os.path.join(folder, "paths.txt")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("\n".join(paths) + "\n")
    calc = [args.program, "calc", "--quiet", "-j", "2", "--out-dir", out_dir]
    name = f"{len(paths):,} PHOIBLE inventories, 2 jobs"
    rows.append(compare(name, [calc + paths], [sys.executable, "-c", PYTHON_CORPUS, listing], args.repeat, out_dir))
    targets.update({(name, "time"): (1.3, "ratio"), (name, "peak memory"): (60, "MB above the empty interpreter")})

    name = "their pairs, one frame"
    rows.append(compare(name, [calc + ["--pairs-csv"] + paths], [sys.executable, "-c", PYTHON_PAIRS, listing],
                        args.repeat, out_dir))
    targets.update({(name, "time"): (1.5, "ratio"), (name, "peak memory"): (400, "MB")})

    name = "their database, both charts"
    database = os.path.join(folder, "corpus.sqlite")
    rows.append(compare(name, [calc + ["--chart", chart, "--pairs-csv", "--classes-tsv"] + paths
                               for chart in ("default", "phoible")],
                        [sys.executable, "-c", PYTHON_DATABASE, listing, database], args.repeat, out_dir, database))
    targets[(name, "time")] = (2, "ratio")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
