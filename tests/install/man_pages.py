#!/usr/bin/env python3
"""The programs' man pages against their own --help: every line of every
command's help is in the page as groff shows it, groff reads the page without
a warning, and the page names no folder of the build. The generator is tried
on a made-up help too, with lines roff would take for requests and escapes.
Exits with 77, which ctest counts as skipped, without groff."""

import argparse
import gzip
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

ARGS = None
SKIP = 77
HEADING = re.compile(r"^[A-Z][A-Za-z ]*:$")


def run(command):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    environment.pop("TARNWICK_DATA", None)
    return subprocess.run(command, capture_output=True, text=True, env=environment, timeout=120)


def helps(program, facts):
    """Every command's help as the page should hold it, the program's first,
    then each subcommand's that a "Subcommands:" list names, in turn."""
    found = []

    def read(words):
        done = run([program, *words, "--help"])
        if done.returncode != 0:
            raise RuntimeError(done.stderr)
        text = done.stdout
        for pattern, replacement in facts:
            text = re.sub(pattern, replacement, text)
        found.append((words, text))
        listing = re.search(r"^Subcommands:\n((?:  .*\n?)*)", text, re.MULTILINE)
        for line in listing.group(1).splitlines() if listing else []:
            if not line.startswith("   "):
                read(words + [line.split()[0]])

    read([])
    return found


def rendered(page):
    """The page as groff shows it, with no line broken and any run of
    spaces as one; and groff's warnings."""
    with open(page, "rb") as file:
        source = file.read()
    if page.endswith(".gz"):
        source = gzip.decompress(source)
    done = subprocess.run(["groff", "-man", "-k", "-ww", "-Tutf8", "-P-cbou", "-rLL=5000n"], input=source,
                          capture_output=True, timeout=60)
    text = done.stdout.decode("utf-8").replace("\u2010", "-").replace("\u2212", "-")
    return " ".join(text.split()), done.stderr.decode("utf-8")


class PageFromHelp:
    """What every page must show of the helps it is made from."""

    longMessage = False  # the part missing, not the whole page

    def assertShowsEveryLine(self, text, name, helps_read):
        for words, help_text in helps_read:
            for line in help_text.splitlines():
                if not line.strip() or HEADING.match(line):
                    continue  # the page's own headings stand for them
                usage = re.match(r"^Usage: (\S+)(.*)", line)
                if usage:  # named as installed, not by the path it ran from
                    line = os.path.basename(usage.group(1)) + usage.group(2)
                for part in re.split(r" {2,}", line.strip()):
                    self.assertIn(part, text, "{!r} of {} --help is not in the page".format(
                        part, " ".join([name, *words])))


class InstalledPages(PageFromHelp, unittest.TestCase):
    def test_each_page_shows_its_programs_help(self):
        for name in ARGS.programs:
            with self.subTest(name):
                text, warnings = rendered(os.path.join(ARGS.build, "man", name + ".1.gz"))
                self.assertEqual(warnings, "")
                self.assertTrue(text.startswith(name.upper() + "(1)"), text[:80])
                self.assertIn("NAME {} - ".format(name), text)
                read = helps(os.path.join(ARGS.build, "bin", name), ARGS.facts)
                self.assertShowsEveryLine(text, name, read)
                self.assertNotIn(os.path.realpath(ARGS.build), text)


# A made-up program: its help, and its subcommands', by the words before --help.
FAKE_HELPS = {
    (): """\
        Usage: /some/where/fake [OPTIONS] SUBCOMMAND
        A made-up program whose help roff would misread.

        Options:
          -h,--help          Print this help
          --path-style P     A value that goes on
                             on a second line

        Subcommands:
          first              The first command

        .dots start this paragraph,
        'quotes start the next line,
        and a back\\slash and \\fB stay as typed.
          .an indented line that starts with a dot
          'and one with a quote

        Exit status:
          0  success
        """,
    ("first",): """\
        The first command
        Usage: fake first [OPTIONS]

        Options:
          --x-y N            An option with a hyphen inside

        Subcommands:
          second             The nested one
        """,
    ("first", "second"): """\
        The nested one
        Usage: fake first second

        A paragraph of the nested command.
        """,
}


class MadeUpHelp(PageFromHelp, unittest.TestCase):
    def test_lines_roff_would_misread_are_shown_as_written(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "fake")
            with open(program, "w", encoding="utf-8") as file:
                file.write("#!{}\nimport sys\nHELPS = {!r}\nprint(HELPS[tuple(sys.argv[1:-1])], end='')\n".format(
                    sys.executable, {words: textwrap.dedent(text) for words, text in FAKE_HELPS.items()}))
            os.chmod(program, os.stat(program).st_mode | stat.S_IXUSR)
            page = os.path.join(folder, "fake.1")
            made = run([sys.executable, ARGS.generator, "--program", program, "--whatis", "a made-up program",
                        "--version", "1.0", "--output", page])
            self.assertEqual(made.returncode, 0, made.stderr)
            text, warnings = rendered(page)
        self.assertEqual(warnings, "")
        self.assertShowsEveryLine(text, "fake", [(list(words), textwrap.dedent(help_text))
                                                 for words, help_text in FAKE_HELPS.items()])
        # Each command under its own heading, a subcommand's after its parent's.
        self.assertRegex(text, r"NAME fake - a made-up program SYNOPSIS fake \[OPTIONS\] SUBCOMMAND DESCRIPTION")
        self.assertLess(text.index("fake first The first command"), text.index("fake first second The nested one"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--generator", required=True, help="cmake/man_page.py")
    parser.add_argument("--program", dest="programs", action="append", default=[])
    parser.add_argument("--folder", nargs=2, action="append", default=[], metavar=("PATH", "TEXT"),
                        help="as the generator was given it")
    parser.add_argument("--replace", nargs=2, action="append", default=[], metavar=("PATTERN", "TEXT"),
                        help="as the generator was given it")
    ARGS, rest = parser.parse_known_args()
    ARGS.facts = [(re.escape(path), text) for folder, text in ARGS.folder
                  for path in sorted({folder, os.path.realpath(folder)}, key=len, reverse=True)]
    ARGS.facts += [(pattern, text) for pattern, text in ARGS.replace]
    if shutil.which("groff") is None:
        print("skipped: missing groff")
        sys.exit(SKIP)
    unittest.main(argv=[sys.argv[0], *rest])
