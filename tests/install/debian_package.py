#!/usr/bin/env python3
"""Makes the Debian package from the build as it is (cpack installs the built
files, it builds nothing new) and checks what dpkg-deb says it holds and needs.
Exits with 77, which ctest counts as skipped, without cpack or dpkg's tools."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from charts import bundled_charts, chart_files

ARGS = None
SKIP = 77


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        made = subprocess.run([ARGS.cpack, "-G", "DEB", "-B", cls.scratch.name,
                               "--config", os.path.join(ARGS.build, "CPackConfig.cmake")],
                              capture_output=True, text=True, timeout=600)
        if made.returncode != 0:
            raise RuntimeError("cpack failed:\n" + made.stdout + made.stderr)
        packages = [name for name in os.listdir(cls.scratch.name) if name.endswith(".deb")]
        if len(packages) != 1:
            raise RuntimeError("expected one package, found: {}".format(packages))
        cls.package = os.path.join(cls.scratch.name, packages[0])
        cls.listing = dpkg_deb("-c", cls.package)
        cls.files = {line.split()[-1].lstrip(".") for line in cls.listing.splitlines()}
        cls.fields = control_fields(dpkg_deb("-f", cls.package))
        cls.unpacked = os.path.join(cls.scratch.name, "unpacked")
        dpkg_deb("-x", cls.package, cls.unpacked)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_named_by_its_version(self):
        self.assertRegex(os.path.basename(self.package), r"^tarnwick_{}_[a-z0-9]+\.deb$".format(ARGS.version))
        self.assertEqual(self.fields["Package"], "tarnwick")
        self.assertEqual(self.fields["Version"], ARGS.version)
        self.assertEqual(self.fields["Section"], "science")
        self.assertIn("<", self.fields["Maintainer"])
        summary, _, long_description = self.fields["Description"].partition("\n")
        self.assertTrue(summary)
        self.assertTrue(long_description)
        self.assertNotIn(";", long_description)  # a CMake list joined, not the text meant

    def test_holds_programs_tables_examples_and_documents(self):
        expected = ["/usr/bin/tarnwick",
                    "/usr/share/tarnwick/OLDFEAT.TXT", "/usr/share/tarnwick/DIACRITICS.TXT",
                    "/usr/share/tarnwick/examples/spanish.inv",
                    "/usr/share/doc/tarnwick/README.md", "/usr/share/man/man1/tarnwick.1.gz"]
        if ARGS.gui:
            expected += ["/usr/bin/tarnwick-gui", "/usr/share/applications/tarnwick-gui.desktop",
                         "/usr/share/mime/packages/tarnwick-inventory.xml", "/usr/share/man/man1/tarnwick-gui.1.gz"]
        for _, folder in bundled_charts(ARGS.charts):
            expected += ["/usr/share/tarnwick/" + file for file in chart_files(folder)]
        for path in expected:
            self.assertIn(path, self.files)
        self.assertEqual([path for path in self.files if path.startswith("/usr/bin/") and path.endswith(".TXT")], [])

    def test_declares_the_libraries_it_links(self):
        depends = self.fields.get("Depends", "")
        needed = ["libc6", "libstdc++6", "libicu"]
        if ARGS.gui:
            needed.append("libqt6widgets6")
        for package in needed:
            self.assertIn(package, depends)

    def test_copyright_file_names_every_licence_and_the_bundled_data(self):
        with open(os.path.join(self.unpacked, "usr/share/doc/tarnwick/copyright"), encoding="utf-8") as file:
            paragraphs = copyright_paragraphs(file.read())
        header, *rest = paragraphs
        self.assertEqual(header["Format"], "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        files = [p for p in rest if "Files" in p]
        licences = {p["License"].split("\n")[0]: p["License"] for p in rest if "Files" not in p}
        self.assertEqual(files[0]["Files"], "*")
        for paragraph in files:
            self.assertIn("Copyright", paragraph)
            self.assertIn(paragraph["License"], licences, paragraph["Files"])
        # The licence text is LICENSE's, as the format writes a text.
        with open(ARGS.license, encoding="utf-8") as file:
            notice = file.read().split("Permission is hereby granted", 1)[1]
        self.assertEqual(licences["MIT"].split("\n", 1)[1].replace("\n.\n", "\n\n"),
                         "Permission is hereby granted" + notice.rstrip())
        covered = {pattern for paragraph in files for pattern in paragraph["Files"].split()}
        for _, folder in bundled_charts(ARGS.charts):
            chart = [os.path.join("data", name) for name in chart_files(folder)]
            self.assertTrue(set(chart) <= covered or os.path.join("data", folder, "*") in covered, chart)
        phoible = next(p for p in files if p["Files"] == "data/phoible/*")
        self.assertIn("2015 PHOIBLE", phoible["Copyright"])
        self.assertEqual(phoible["License"], "MIT")

    def test_lintian_finds_no_error_or_warning(self):
        if shutil.which("lintian") is None:
            self.skipTest("lintian is not installed (scripts/setup installs it)")
        found = subprocess.run(["lintian", "--allow-root", self.package], capture_output=True, text=True, timeout=600)
        problems = [line for line in found.stdout.splitlines() if line.startswith(("E:", "W:"))]
        self.assertEqual(problems, [], found.stdout + found.stderr)


def dpkg_deb(option, package, *rest):
    return subprocess.run(["dpkg-deb", option, package, *rest], capture_output=True, text=True, check=True).stdout


def copyright_paragraphs(text):
    """The paragraphs of a machine-readable copyright file as dicts; a
    continued field's lines joined, without their leading space."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line[1:]
            else:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def control_fields(text):
    """The control file's fields; a continued field's lines joined."""
    fields, name = {}, None
    for line in text.splitlines():
        if line.startswith((" ", "\t")) and name:
            fields[name] += "\n" + line.strip()
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--gui", action="store_true")
    parser.add_argument("--charts", required=True, help="data/charts.txt, the list of bundled charts")
    parser.add_argument("--license", required=True, help="LICENSE, whose text the copyright file holds")
    ARGS, rest = parser.parse_known_args()
    missing = [tool for tool in ("dpkg-deb", "dpkg-shlibdeps", "file") if shutil.which(tool) is None]
    if not os.path.exists(ARGS.cpack) or missing:
        print("skipped: missing {}".format(", ".join(missing or [ARGS.cpack])))
        sys.exit(SKIP)
    unittest.main(argv=[sys.argv[0], *rest])
