#!/usr/bin/env python3
"""Writes a program's man page from its own --help, and from each of its
subcommands' --help in turn, so that the page says what the program says.

The help is read as blocks between blank lines. The first block holds the
"Usage:" line and the description. A block whose first line is a heading
("Options:", "Exit status:") followed by indented lines is a list: an entry
starts two spaces in, its term apart from its text by two spaces or more, and
a line indented further goes on with the entry before it. Every other block
is a paragraph, its indented lines shown as they are (a message's form, a
folder). The subcommands are those a "Subcommands:" list names.

    man_page.py --program build/bin/tarnwick --whatis "..." --version 0.1.0 \\
        --output build/man/tarnwick.1.gz
"""

import argparse
import collections
import gzip
import os
import re
import subprocess
import sys

HEADING = re.compile(r"^[A-Z][A-Za-z ]*:$")
ENTRY = re.compile(r"^  (\S.*?)(?: {2,}(\S.*))?$")
# A word that starts with a hyphen is an option or a value with a minus sign.
OPTION = re.compile(r"(?:^|(?<=[\s(\[=,/|]))-[-\w]*")

Listing = collections.namedtuple("Listing", "heading entries")  # entries: (term, text) pairs
Paragraph = collections.namedtuple("Paragraph", "lines")


class Help:
    """One --help: its usage, its description, and its blocks in order, each
    a Listing or a Paragraph."""

    def __init__(self, text, name):
        blocks = [block.split("\n") for block in re.split(r"\n\s*\n", text.strip("\n"))]
        self.usage = ""
        description = []
        for line in blocks[0]:
            if line.startswith("Usage:"):
                self.usage = usage_of(line, name)
            else:
                description.append(line)
        self.description = description
        self.blocks = [parse_block(block) for block in blocks[1:]]

    def listings(self):
        return [block for block in self.blocks if isinstance(block, Listing)]

    def paragraphs(self):
        return [block for block in self.blocks if isinstance(block, Paragraph)]

    def subcommands(self):
        return [term.split()[0] for listing in self.listings() if listing.heading == "Subcommands"
                for term, _ in listing.entries]


def usage_of(line, name):
    """The usage without "Usage:", its program named as installed rather
    than by the path it was run from."""
    words = line[len("Usage:"):].split(None, 1)
    if words and os.path.basename(words[0]) == name:
        words[0] = name
    return " ".join(words)


def parse_block(lines):
    if len(lines) > 1 and HEADING.match(lines[0]) and all(line.startswith(" ") for line in lines[1:]):
        entries = []
        for line in lines[1:]:
            entry = ENTRY.match(line)
            if entry:
                entries.append((entry.group(1), entry.group(2) or ""))
            elif entries:
                term, text = entries[-1]
                entries[-1] = (term, (text + " " + line.strip()).strip())
        return Listing(lines[0][:-1], entries)
    return Paragraph(lines)


def escaped(text):
    """Text as roff prints it: a backslash as itself, an option's hyphens and
    a minus as minus signs (which a terminal shows as the key typed), and no
    line read as a request."""
    text = text.replace("\\", "\\e")
    text = OPTION.sub(lambda option: option.group(0).replace("-", "\\-"), text)
    return "\\&" + text if text.startswith((".", "'")) else text


def paragraph(lines):
    """Plain lines fill; an indented line is shown as it is."""
    out = [".PP"]
    literal = False
    for line in lines:
        if line.startswith(" ") != literal:
            out += [".RS", ".nf"] if not literal else [".fi", ".RE"]
            literal = not literal
        out.append(escaped(line.strip() if not literal else line[2:]))
    if literal:
        out += [".fi", ".RE"]
    return out


def entries(items):
    out = []
    for term, text in items:
        out += [".TP", "\\fB" + escaped(term) + "\\fR"]
        if text:
            out.append(escaped(text))
    return out


def subsection(helps, path):
    """A subcommand's help, under its own heading, then its subcommands'."""
    help = helps[path]
    out = [".SS " + quoted(" ".join(path))]
    out += paragraph(help.description)
    out += [".PP", "\\fBUsage:\\fR " + escaped(help.usage)]
    for block in help.blocks:
        if isinstance(block, Listing):
            out += [".PP", "\\fI" + escaped(block.heading) + ":\\fR"] + entries(block.entries)
        else:
            out += paragraph(block.lines)
    for name in help.subcommands():
        out += subsection(helps, path + (name,))
    return out


def quoted(text):
    return '"' + escaped(text).replace('"', '\\(dq') + '"'


def man_page(helps, name, whatis, version):
    """The page in roff: helps maps each command's words, (name,) first, to its Help."""
    top = helps[(name,)]
    out = ['.\\" Made by man_page.py from the output of "{} --help"; change the help, not this.'.format(name),
           ".TH {} 1 \"\" {} \"User Commands\"".format(name.upper(), quoted(name + " " + version)),
           # No word broken at a line's end: an option split in two can't be typed as read.
           ".nh",
           ".SH NAME", escaped(name) + " \\- " + escaped(whatis),
           ".SH SYNOPSIS", "\\fB" + escaped(name) + "\\fR " + escaped(top.usage[len(name):].strip()),
           ".SH DESCRIPTION"]
    out += paragraph(top.description)[1:]
    # The program's paragraphs describe it; its lists get sections of their own.
    for block in top.paragraphs():
        out += paragraph(block.lines)
    for listing in top.listings():
        out += [".SH " + quoted(listing.heading.upper())] + entries(listing.entries)
        if listing.heading == "Subcommands":
            for sub in top.subcommands():
                out += subsection(helps, (name, sub))
    return "\n".join(out) + "\n"


def read_helps(program, name, facts):
    """Every command's Help, by its words, the program's own first; facts are
    (pattern, text) pairs, the text put for what the pattern matches."""
    helps = {}

    def read(path):
        run = subprocess.run([program, *path[1:], "--help"], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("{} --help: exit status {}\n{}".format(" ".join(path), run.returncode, run.stderr))
        shown = run.stdout
        for pattern, replacement in facts:
            shown = re.sub(pattern, replacement, shown)
        helps[path] = Help(shown, name)
        for sub in helps[path].subcommands():
            read(path + (sub,))

    read((name,))
    return helps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--name", help="as installed (default: the program's file name)")
    parser.add_argument("--whatis", required=True, help="what the program is, for the page's NAME")
    parser.add_argument("--version", required=True)
    parser.add_argument("--replace", nargs=2, action="append", default=[], metavar=("PATTERN", "TEXT"),
                        help="what the help says of the machine it runs on, and what the page says instead")
    parser.add_argument("--folder", nargs=2, action="append", default=[], metavar=("PATH", "TEXT"),
                        help="a folder the help names where it runs, and what the page names instead")
    parser.add_argument("--output", required=True, help="the page; compressed when it ends in .gz")
    args = parser.parse_args()
    name = args.name or os.path.basename(args.program)
    facts = [(re.escape(path), text) for folder, text in args.folder
             for path in sorted({folder, os.path.realpath(folder)}, key=len, reverse=True)]
    facts += [(pattern, text) for pattern, text in args.replace]
    page = man_page(read_helps(args.program, name, facts), name, args.whatis, args.version).encode()
    if args.output.endswith(".gz"):
        # As Debian wants a page: compressed as far as gzip goes, with no time or name in it.
        with open(args.output, "wb") as file, gzip.GzipFile(filename="", mode="wb", fileobj=file,
                                                           compresslevel=9, mtime=0) as compressed:
            compressed.write(page)
    else:
        with open(args.output, "wb") as file:
            file.write(page)


if __name__ == "__main__":
    sys.exit(main())
