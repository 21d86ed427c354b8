#!/usr/bin/env python3
"""Write PHOIBLE's feature system as a feature chart and a diacritic table.

Usage: python3 data/tools/make_phoible_chart.py [--check] [--source DIR] [--out DIR]

Source: PHOIBLE's raw data (github.com/phoible/dev; default
../shared/cases/raw/phoible beside the project folder): the feature tables in
its FEATURES folder (component-feature-table.csv, special-feature-table.csv,
phoible-segments-features.tsv) and the inventories, read as
phoible_coverage.py reads them. Data: MIT licence, "Copyright (c) 2015
PHOIBLE"; Moran, Steven & McCloy, Daniel (eds.) 2019. PHOIBLE 2.0. Jena: Max
Planck Institute for the Science of Human History.

Writes data/phoible/OLDFEAT.TXT and data/phoible/DIACRITICS.TXT (see
data/phoible/README.md for what is mapped how):
  - features: the 37 of PHOIBLE's segment table, in its order (the component
    table's 38th, lenis, which that table does not have, is left out);
  - marks: the component table's modifier glyphs, each setting the features
    its row gives + or - (a contour-forming mark, such as ʷ, gives the value
    after the contour, that of the release), except where MARK_EFFECTS says,
    and the IPA's marks that inventories use and those tables lack
    (EXTRA_MARKS);
  - segments, the last field naming where each comes from: the component
    table's base glyphs ("component"), the special table's segments
    ("special"), every segment of the segment table that those and the marks
    can't spell, shortest first ("whole"), the two-consonant ones of those
    also with the tie bar U+0361 between the letters ("tied": t͡s, k͡p,
    t̠͡ʃ, as IPA writes them), and every phoneme of the inventories (UPSID's
    spelled by both its columns) that still can't be spelled: with the values
    of PHOIBLE's own spelling of it where it has one ("respelled", see
    respellings), else written as a sequence of the segments above
    ("sequence", see sequence_values). A segment listed in the segment table
    has the values published there; a contour (-,+) is 0.

With --check nothing is written: the exit status is 1 when the files differ
from what the sources give, 77 when the sources are absent. Standard library only.
"""
import csv
import os
import sys
import unicodedata

sys.dont_write_bytecode = True  # keep the data folder free of caches
from chart_files import chart_text, diacritic_table_text, segment_line, write_if_changed  # noqa: E402
from phone_bundles import Tables  # noqa: E402
from phoible_coverage import load_inventories  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_SOURCE = os.path.join(os.path.dirname(PROJECT), "shared", "cases", "raw", "phoible")
FEATURES = "FEATURES"
DEFAULT_OUT = os.path.join(PROJECT, "data", "phoible")
COMPONENTS, SPECIALS, SEGMENTS = "component-feature-table.csv", "special-feature-table.csv", \
    "phoible-segments-features.tsv"
SKIPPED_EXIT = 77
TIE = "\u0361"

# Rows of the component table that are no glyph of a segment: the separator of
# alternatives and the empty segment.
NOT_GLYPHS = {"|", "\u2205"}

# Marks whose effect here is not their component row. PHOIBLE's segment table
# (the published values of PHOIBLE 2.0) was made from the feature tables as
# they then stood, and the component table has changed since; where a mark's
# row and the published segments written with it disagree, the published
# segments decide, so that the chart reads them as PHOIBLE 2.0 has them.
MARK_EFFECTS = {
    # Secondary articulations: ʷ leaves labiodental as the base has it (fʷ
    # stays labiodental); ˠ, ᶣ and (in 77 of 79 segments) ʲ give back +.
    "\u02b7": dict(labial="+", round="+"),
    "\u1da3": dict(labial="+", round="+", dorsal="+", high="+", low="-", front="+", back="+"),
    "\u02e0": dict(dorsal="+", high="+", low="-", front="-", back="+"),
    "\u02b2": dict(dorsal="+", high="+", low="-", front="+", back="+"),
    # Laryngeal marks leave voicing as the base has it (pʱ is voiceless, bʼ
    # voiced); the voiceless marks spread the glottis (m̥ is +spreadGlottis).
    "\u02b1": dict(spreadGlottis="+", constrictedGlottis="-"),
    "\u02b0": dict(spreadGlottis="+", constrictedGlottis="-"),
    "\u02bc": dict(spreadGlottis="-", constrictedGlottis="+", raisedLarynxEjective="+"),
    "\u0324": dict(spreadGlottis="+", constrictedGlottis="-"),
    "\u0330": dict(spreadGlottis="-", constrictedGlottis="+"),
    "\u0325": dict(periodicGlottalSource="-", spreadGlottis="+", constrictedGlottis="-"),
    "\u1d31": dict(epilaryngealSource="+", spreadGlottis="+"),
    # The ring above, the voiceless mark of letters with a descender, is
    # transparent in the published segments (å, ɾ̪̊ keep their voicing).
    "\u030a": {},
    # Place marks leave coronal as the base has it (p̪, b̻ stay labials);
    # rhoticity leaves dorsal; the alveolar mark is no longer non-strident.
    "\u032a": dict(anterior="+", distributed="+"),
    "\u033b": dict(distributed="+"),
    "\u02de": dict(coronal="+", anterior="+", distributed="+", strident="+"),
    "\u0347": {},
    # Marks PHOIBLE leaves blank, because their effect depends on the letter:
    # each gets the values it gives every published segment written with it,
    # or none where PHOIBLE treats it as phonetic detail.
    "\u0308": dict(high="-", low="-", front="-", back="-", tense="-"),  # centralised: ä ë ï ö ü
    "\u033d": dict(high="-", low="-", front="-", back="-", tense="+"),  # mid-centralised: the values of ə
    "\u031f": dict(front="+", back="-"),  # advanced: a̟ k̟ o̟
    "\u0353": dict(consonantal="+", sonorant="-", delayedRelease="+", approximant="-"),  # frictionalised
    "\u0339": {}, "\u031c": {},  # more and less rounded
    "\u031d": {}, "\u031e": {},  # raised and lowered
}

# Marks that PHOIBLE's tables lack and inventories use: the IPA's tilde
# through the letter, velarised or pharyngealised, with which UPSID's
# PhonemeNew column writes velarisation (l̴, t̴s̴): the effect of ˠ.
EXTRA_MARKS = {"\u0334": MARK_EFFECTS["\u02e0"]}

# Superscript nasals: written before the letter, they are prenasalisation,
# which PHOIBLE writes with a nasal letter (nd, ɴq); ⁿ stands for that of any
# place, the others for their own.
SUPERSCRIPT_NASALS = {"\u207f": "n m ŋ ɲ ɳ ɴ".split(), "\u1d50": ["m"], "\u1d51": ["ŋ"]}

# What a mark is meant for; stored, read by nothing in the program.
REQUIREMENTS = {
    "\u0329": dict(syllabic="-"), "\u032f": dict(syllabic="+"),
    "\u0318": dict(syllabic="+"), "\u0319": dict(syllabic="+"),
    "\u0308": dict(syllabic="+"), "\u033d": dict(syllabic="+"),
    "\u02bc": dict(sonorant="-"), "\u02b0": dict(syllabic="-"), "\u02b1": dict(syllabic="-"),
}

MARK_NAMES = {
    "\u02d0": "long", "\u02d1": "half-long", "\u207f": "nasal release", "\u02e1": "lateral release",
    "\u02b7": "labialised", "\u1da3": "labial-palatalised", "\u02e0": "velarised", "\u02b2": "palatalised",
    "\u02e4": "pharyngealised", "\u1d31": "epilaryngeal", "\u02b1": "breathy-voiced aspirated",
    "\u02b0": "aspirated", "\u02c0": "glottalised", "\u02ed": "unaspirated", "\u02bc": "ejective",
    "\u0329": "syllabic", "\u032f": "non-syllabic", "\u0306": "extra-short", "\u0303": "nasalised",
    "\u034a": "denasalised", "\u033c": "linguolabial", "\u02de": "rhoticity", "\u032a": "dental",
    "\u033a": "apical", "\u033b": "laminal", "\u0320": "retracted", "\u0347": "alveolar",
    "\u0319": "retracted tongue root", "\u0318": "advanced tongue root", "\u0325": "voiceless",
    "\u030a": "voiceless above", "\u032c": "voiced", "\u0324": "breathy voiced", "\u0330": "creaky voiced",
    "\u0348": "fortis", "\u0349": "lenis", "\u031a": "no audible release", "\u0308": "centralised",
    "\u0339": "more rounded", "\u031c": "less rounded", "\u031d": "raised", "\u031e": "lowered",
    "\u031f": "advanced", "\u0353": "frictionalised", "\u033d": "mid-centralised",
    "\u0334": "velarised or pharyngealised",
}


def read_table(path, delimiter):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, delimiter=delimiter))
    return rows[0], rows[1:]


def single_values(names, values):
    """PHOIBLE's values with each contour (-,+ or +,-) as 0: the segment has neither value throughout."""
    return {n: ("0" if "," in values[n] else values[n]) for n in names}


def is_mark(glyph, values):
    """A modifier glyph: a combining mark or a modifier letter other than a tone letter."""
    category = unicodedata.category(glyph)
    return category == "Mn" or (category in ("Lm", "Sk") and values.get("tone") != "+")


def placement(mark):
    if unicodedata.category(mark) == "Mn":
        ccc = unicodedata.combining(mark)
        return "overlay" if ccc == 1 else "subscript" if ccc in (202, 220) else "above"
    name = unicodedata.name(mark)
    raised = "SMALL" in name or "SUPERSCRIPT" in name or "CAPITAL" in name or name.endswith("GLOTTAL STOP")
    return "superscript" if raised else "modifier"


def description(symbol):
    return " + ".join(unicodedata.name(c, f"U+{ord(c):04X}").lower() for c in symbol)


class Source:
    """PHOIBLE's three tables, read."""

    def __init__(self, raw):
        folder = os.path.join(raw, FEATURES)
        header, rows = read_table(os.path.join(folder, SEGMENTS), "\t")
        self.names = header[1:]
        self.segments = [(r[0], dict(zip(self.names, r[1:]))) for r in rows]
        header, rows = read_table(os.path.join(folder, COMPONENTS), ",")
        components = [(r[0], dict(zip(header[2:], r[2:]))) for r in rows if r[0] not in NOT_GLYPHS]
        self.bases = [(g, v) for g, v in components if not is_mark(g, v)]
        self.marks = [(g, v) for g, v in components if is_mark(g, v)]
        header, rows = read_table(os.path.join(folder, SPECIALS), ",")
        self.specials = [(r[0], dict(zip(header[2:], r[2:]))) for r in rows]
        # UPSID spelled by both columns, PhonemeNew's new spellings last.
        inventories, _, self.missing, _ = load_inventories(raw, False)
        revised, _, _, _ = load_inventories(raw, False, "PhonemeNew")
        self.phonemes = list(dict.fromkeys(p for _, _, phonemes in inventories + revised for p in phonemes))


def mark_effects(names, glyph, values):
    if glyph in MARK_EFFECTS:
        return dict(MARK_EFFECTS[glyph])
    if any(values[n] == "" for n in names):
        raise ValueError(f"make_phoible_chart: the mark U+{ord(glyph):04X} has no values and no rule here")
    return {n: values[n] for n in names if values[n] in ("+", "-")}


def build(source):
    """(feature names, [(symbol, description, values, origin)], [(name, mark, placement, requirements, effects)])."""
    names = source.names
    marks = [(MARK_NAMES.get(g, description(g)), g, placement(g), REQUIREMENTS.get(g, {}),
              mark_effects(names, g, v)) for g, v in source.marks]
    marks += [(MARK_NAMES[g], g, placement(g), {}, dict(e)) for g, e in EXTRA_MARKS.items()]
    tables = Tables(names, marks=[(m[1], m[4]) for m in marks])
    segments = []
    published = dict(source.segments)

    def add(symbol, values, origin):
        """A segment listed in the segment table has the values published there."""
        if symbol not in tables.segments:
            values = single_values(names, published.get(symbol, values))
            tables.add_segment(symbol, values)
            segments.append((symbol, description(symbol), values, origin))

    for glyph, values in source.bases:
        add(glyph, values, "component")
    for symbol, values in source.specials:
        add(symbol, values, "special")
    # Shortest first, so that a segment written as a shorter one with marks
    # after it is read through that one.
    for symbol, values in sorted(source.segments, key=lambda s: len(s[0])):
        if tables.encode(symbol) is None:
            add(symbol, values, "whole")
    # Letters and multi-letter segments of PHOIBLE's own making, which the
    # spellings below are split into.
    parts = Tables(names, [(s, v) for s, _, v, origin in segments if origin != "whole"], tables.marks.items())
    glyphs = Tables(names, [(s, v) for s, _, v, origin in segments if origin == "component"], tables.marks.items())
    # Two consonant letters with the tie bar between them are the segment
    # without it (t͡s is ts).
    for symbol, _, values, origin in list(segments):
        letters = split_parts(symbol, glyphs) if origin != "component" else None
        if letters and len(letters) == 2 and all(glyphs.bundle(p)["syllabic"] == "-" for p in letters):
            add(letters[0] + TIE + letters[1], values, "tied")
    # What an inventory lists as one phoneme and the above can't spell: PHOIBLE's
    # own spelling of it where it has one, else a sequence of its letters.
    own = Tables(names, [(s, v) for s, _, v, _ in segments], tables.marks.items())
    for phoneme in source.phonemes:
        base = sequence_base(phoneme, tables)
        if base is not None and tables.encode(base) is None:
            spellings = respellings(base)
            values = next((own.bundle(s) for s in spellings if own.bundle(s) is not None), None)
            if values is not None:
                add(base, values, "respelled")
                continue
            values = sequence_values(names, spellings[0], parts)
            if values is not None:
                add(base, values, "sequence")
    return names, segments, marks


def respellings(symbol):
    """The symbol as PHOIBLE would write it, most likely first: without tie bars
    (ŋ͡mɡ͡b is ŋmɡb), and a superscript nasal before the first letter written
    as a nasal letter (ⁿd is nd, ⁿq ɴq)."""
    symbol = symbol.replace(TIE, "")
    letters = SUPERSCRIPT_NASALS.get(symbol[:1])
    return [letter + symbol[1:] for letter in letters] if letters else [symbol]


def sequence_base(phoneme, tables):
    """The phoneme without the marks after its last letter, which are read as
    diacritics of the whole; None when the phoneme reads as it is."""
    if tables.encode(phoneme) is not None:
        return None
    end = len(phoneme)
    while end > 0 and phoneme[end - 1] in tables.marks:
        end -= 1
    return phoneme[:end] or None


def split_parts(symbol, parts):
    """The symbol as letters, each the longest segment at its place followed by its marks; None when it isn't."""
    out, i = [], 0
    while i < len(symbol):
        length = next((n for n in range(min(len(symbol) - i, parts.longest), 0, -1)
                       if symbol[i:i + n] in parts.segments), 0)
        if not length:
            return None
        j = i + length
        while j < len(symbol) and symbol[j] in parts.marks:
            j += 1
        out.append(symbol[i:j])
        i = j
    return out


def sequence_values(names, symbol, parts):
    """A sequence of letters as PHOIBLE composes one. Its letters, without
    their marks, are read as the longest segments of PHOIBLE's tables (dʒ in
    d̥ʒ̥ is the affricate); per feature, the values of those segments
    without their 0s: one value left is the sequence's, none is 0, and a
    change of value, which PHOIBLE writes as a contour (-,+), is 0 here. Then
    every mark, wherever it stands, applies to the whole in written order
    (ĩə is a nasal diphthong, as PHOIBLE has it). None when the letters are
    not PHOIBLE's, or are one segment of them with no mark between."""
    marks = [c for c in symbol if c in parts.marks]
    letters = split_parts("".join(c for c in symbol if c not in parts.marks), parts)
    if letters is None or (len(letters) < 2 and symbol == letters[0] + "".join(marks)):
        return None
    bundles = [parts.segments[letter] for letter in letters]
    values = {}
    for name in names:
        seen = {b[name] for b in bundles} - {"0"}
        values[name] = seen.pop() if len(seen) == 1 else "0"
    for mark in marks:
        values.update({f: v for f, v in parts.marks[mark].items() if v in ("+", "-")})
    return values


def texts(source):
    names, segments, marks = build(source)
    chart = chart_text(names, [segment_line(names, s, d, v, origin) for s, d, v, origin in segments])
    return chart, diacritic_table_text(names, marks), len(segments), len(marks)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    options = dict(zip(rest[::2], rest[1::2]))
    raw = options.get("--source", DEFAULT_SOURCE)
    out = options.get("--out", DEFAULT_OUT)
    if not all(os.path.isfile(os.path.join(raw, FEATURES, f)) for f in (COMPONENTS, SPECIALS, SEGMENTS)):
        print(f"make_phoible_chart: PHOIBLE's feature tables are not in {os.path.join(raw, FEATURES)}; nothing done")
        return SKIPPED_EXIT if check else 0
    source = Source(raw)
    if source.missing:
        print(f"make_phoible_chart: PHOIBLE's inventories ({', '.join(source.missing)}) are not in {raw}; nothing done")
        return SKIPPED_EXIT if check else 0
    chart, table, segment_count, mark_count = texts(source)
    files = {"OLDFEAT.TXT": chart, "DIACRITICS.TXT": table}
    if check:
        stale = []
        for name, text in files.items():
            path = os.path.join(out, name)
            if not os.path.isfile(path) or open(path, encoding="utf-8", newline="").read() != text:
                stale.append(name)
        if stale:
            print(f"make_phoible_chart: {', '.join(stale)} not what the sources give; "
                  "run python3 data/tools/make_phoible_chart.py")
            return 1
        return 0
    os.makedirs(out, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(out, name), text)
    print(f"make_phoible_chart: {segment_count} segments, {mark_count} marks")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
