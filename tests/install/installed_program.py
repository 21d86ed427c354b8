#!/usr/bin/env python3
"""Runs the command line as installed into a scratch prefix from another folder,
so that it finds its tables through ../share/tarnwick, and TARNWICK_DATA's
before those; its files must be those of the built program."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from charts import bundled_charts, chart_files

ARGS = None


def run(command, cwd, env=None):
    return subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True, timeout=300)


class InstalledProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = os.path.realpath(cls.scratch.name)
        cls.prefix = os.path.realpath(ARGS.prefix)
        cls.program = os.path.join(cls.prefix, "bin", "tarnwick")
        cls.share = os.path.join(cls.prefix, "share", "tarnwick")
        cls.environment = {k: v for k, v in os.environ.items() if k != "TARNWICK_DATA"}

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=self.root)
        shutil.copy(os.path.join(self.share, "examples", "spanish.inv"), self.work)

    def calc(self, env, *options):
        return run([self.program, "calc", "--quiet", *options, "spanish.inv"], cwd=self.work, env=env)

    def expected(self, *options):
        """The files the built program writes for the example."""
        out = tempfile.mkdtemp(dir=self.root)
        built = os.path.join(ARGS.build, "bin", "tarnwick")
        done = run([built, "calc", "--quiet", "--out-dir", out, *options, os.path.join(self.work, "spanish.inv")],
                   cwd=self.work, env=self.environment)
        self.assertEqual(done.returncode, 0, done.stderr)
        return {ext: read(os.path.join(out, "spanish" + ext)) for ext in (".sbs", ".stb")}

    def assertWroteExpected(self, done, *options):
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.split(), ["spanish.sbs", "spanish.stb"])
        expected = self.expected(*options)
        for ext, content in expected.items():
            self.assertEqual(read(os.path.join(self.work, "spanish" + ext)), content, ext)

    def test_layout(self):
        bin_files = sorted(os.listdir(os.path.join(self.prefix, "bin")))
        self.assertIn("tarnwick", bin_files)
        self.assertNotIn("OLDFEAT.TXT", bin_files)
        self.assertNotIn("DIACRITICS.TXT", bin_files)
        for name in ["OLDFEAT.TXT", "DIACRITICS.TXT", "examples/zulu.inv"]:
            self.assertTrue(os.path.isfile(os.path.join(self.share, name)), name)
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share", "doc", "tarnwick", "README.md")))

    def test_finds_installed_tables(self):
        self.assertWroteExpected(self.calc(self.environment))

    def test_finds_tables_named_by_variable(self):
        moved = os.path.join(self.root, "moved-tables")
        os.rename(self.share, moved)
        try:
            missing = self.calc(self.environment)
            self.assertEqual(missing.returncode, 2)
            self.assertEqual(missing.stderr,
                             "tarnwick: can't find the feature chart OLDFEAT.TXT (looked in {}, {}); "
                             "name one with --features FILE\n".format(os.path.dirname(self.program), self.share))
            self.assertWroteExpected(self.calc(dict(self.environment, TARNWICK_DATA=moved)))
        finally:
            os.rename(moved, self.share)

    def test_data_variable_comes_before_the_installed_tables(self):
        """Tables of one's own named by TARNWICK_DATA win over the installed ones."""
        own = tempfile.mkdtemp(dir=self.root)
        with open(os.path.join(own, "OLDFEAT.TXT"), "w", encoding="utf-8", newline="") as chart:
            chart.write("voice,nasal,NoMoreFeatures\r\np,,-,-,\r\nb,,+,-,\r\nm,,+,+,\r\nNoMoreSegments\r\n")
        with open(os.path.join(own, "DIACRITICS.TXT"), "w", encoding="utf-8", newline="") as table:
            table.write("EndOfRequirements\r\n")
        with open(os.path.join(self.work, "pbm.inv"), "w", encoding="utf-8", newline="") as inventory:
            inventory.write("p\r\nb\r\nm\r\n")
        done = run([self.program, "calc", "--quiet", "pbm.inv"], cwd=self.work,
                   env=dict(self.environment, TARNWICK_DATA=own))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read(os.path.join(self.work, "pbm.stb")),
                         b"p b 1/4 = 0.25\r\np m 0/4 = 0\r\nb m 1/4 = 0.25\r\n")

    def test_every_bundled_chart(self):
        for name, folder in bundled_charts(ARGS.charts):
            with self.subTest(chart=name):
                for file in chart_files(folder):
                    self.assertTrue(os.path.isfile(os.path.join(self.share, file)), file)
                self.assertWroteExpected(self.calc(self.environment, "--chart", name), "--chart", name)


def read(path):
    with open(path, "rb") as f:
        return f.read()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True, help="where the build is installed")
    parser.add_argument("--build", required=True)
    parser.add_argument("--charts", required=True, help="data/charts.txt, the list of bundled charts")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])
