#!/usr/bin/env python3
"""Write the composed segments at the end of the bundled feature chart.

Usage: python3 data/tools/make_chart.py [--check] [DATA_DIR]   (default: the folder above this script)

The chart's segment records are of two kinds. The written ones (the IPA letters,
affricates, clicks and vowels) have an empty last field. The composed ones have
the last field "composed": spellings of several letters, or of a letter with a
mark on a letter that is not the last, which the program can only read as base
segments (a phone symbol is the longest beginning that is a segment, then
diacritics of one character each). Their values follow from the written
segments and the diacritic table by the rules below. This script drops the
composed records and writes them again after the written ones, so a rule, a
written segment or a mark's effect is changed there and the chart rewritten.

With --check nothing is written: the exit status is 1 when the chart differs
from what the rules give. Standard library only.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the data folder free of caches
from chart_files import (  # noqa: E402
    chart_text as write_chart, read_lines, segment_line, split_fields, write_if_changed)

COMPOSED = "composed"
TIE = "\u0361"
DENTAL, APICAL, LAMINAL, RETRACTED, ALVEOLAR = "\u032a", "\u033a", "\u033b", "\u0320", "\u0347"
VOICELESS, VOICELESS_ABOVE, BREATHY, CREAKY = "\u0325", "\u030a", "\u0324", "\u0330"
LOWERED, RAISED, NASALISED, CENTRALISED = "\u031e", "\u031d", "\u0303", "\u0308"
NON_SYLLABIC, LONG, RHOTICITY = "\u032f", "\u02d0", "\u02de"
GLOTTALISED, ASPIRATED, BREATHY_ASPIRATED, EJECTIVE = "\u02c0", "\u02b0", "\u02b1", "\u02bc"
LABIALISED, LATERAL_RELEASE = "\u02b7", "\u02e1"
LIGATURES = "ʦ ʣ ʧ ʤ ʨ ʥ".split()


# ---- reading the two files (one record a line, see chart_files.py)

class Chart:
    """The written part of the chart, and the values and descriptions of every segment made so far."""

    def __init__(self, path):
        lines = read_lines(path)
        self.names = split_fields(lines[0])
        if lines[1] != "NoMoreFeatures" or lines[-1] != "NoMoreSegments":
            sys.exit("make_chart: the chart must have its feature names on line 1, NoMoreFeatures on line 2 "
                     "and NoMoreSegments on its last line")
        self.lines, self.values, self.descriptions = [], {}, {}
        for line in lines[2:-1]:
            fields = split_fields(line)
            if fields[-1] == COMPOSED:
                continue
            self.lines.append(line)
            self.values[fields[0]] = dict(zip(self.names, fields[2:2 + len(self.names)]))
            self.descriptions[fields[0]] = fields[1]
        self.written = set(self.values)

    def __getitem__(self, symbol):
        return dict(self.values[symbol])

    def __contains__(self, symbol):
        return symbol in self.values

    def add(self, symbol, description, values):
        self.values[symbol] = dict(values)
        self.descriptions[symbol] = description


class Marks:
    """The effects of the diacritic table, by mark."""

    def __init__(self, path, names):
        lines = read_lines(path)
        end = lines.index("EndOfRequirements")
        symbols = [split_fields(line)[1] for line in lines[:end]]
        effects = [split_fields(line) for line in lines[end + 1:end + 1 + len(symbols)]]
        self.effects = {s: {n: v for n, v in zip(names, e) if v in "+-"} for s, e in zip(symbols, effects)}

    def apply(self, values, marks):
        out = dict(values)
        for mark in marks:
            out.update(self.effects[mark])
        return out


def changed(values, **changes):
    out = dict(values)
    out.update(changes)
    return out


def is_obstruent(values):
    return values["sonorant"] == "-" and values["consonantal"] == "+" and values["click"] == "-"


def is_affricate(values):
    return is_obstruent(values) and values["continuant"] == "-" and values["delrel"] == "+"


def plain_spellings(chart, test):
    """Written consonant segments passing `test`, without the other spellings of
    one sound (tie bars, ligatures, ASCII g), so that composing them makes no
    further spellings of one sound."""
    return [s for s in sorted(chart.written, key=list(chart.values).index)
            if chart.values[s]["syllabic"] == "-" and TIE not in s and s not in LIGATURES and s != "g"
            and test(chart.values[s])]


# ---- consonants

def retracted_coronals(chart, marks):
    """The retracted mark has no effect of its own, so that it never gives a
    vowel or a dorsal an [anterior] value; on the alveolar non-sibilants it
    spells a postalveolar, [-anterior, +distributed] like ʃ ʒ, so t̠ stays
    apart from the retroflex ʈ ([-anterior, -distributed])."""
    for letter in "t d n r ɾ ɹ l ɬ ɮ ɺ ɗ".split():
        description = chart.descriptions[letter].replace("alveolar", "postalveolar")
        yield letter + RETRACTED, description, changed(chart[letter], anterior="-", distributed="+")


def dental_labials(chart, marks):
    """The dental mark sets [+anterior, +distributed], values of coronals; on a
    labial letter it spells a labiodental."""
    yield "p" + DENTAL, "voiceless labiodental plosive", changed(chart["p"], labiodental="+")
    yield "b" + DENTAL, "voiced labiodental plosive", changed(chart["b"], labiodental="+")
    yield "m" + DENTAL, "labiodental nasal (same as ɱ)", chart["ɱ"]


def lowered_and_raised(chart, marks):
    """The lowering and raising marks have no effect of their own; a fricative
    letter with the lowering mark is the IPA's spelling of the approximant at
    its place, and the trill with the raising mark the fricative trill."""
    yield "β" + LOWERED, "bilabial approximant", changed(chart["ʋ"], labiodental="-")
    yield "ð" + LOWERED, "dental approximant", changed(chart["ɹ"], distributed="+")
    yield "ɣ" + LOWERED, "velar approximant (same as ɰ)", chart["ɰ"]
    yield "ʝ" + LOWERED, "palatal approximant (same as j)", chart["j"]
    yield "ʁ" + LOWERED, "uvular approximant", changed(chart["ɰ"], high="-")
    yield "r" + RAISED, "alveolar fricative trill", changed(chart["r"], sonorant="-", delrel="+", approximant="-")


def other_letters(chart, marks):
    """Letters and spellings outside the IPA chart that inventories use; the
    alveolo-palatal affricates also with the palatal stop letter (cɕ, ɟʑ), as
    the stop of such an affricate is laminal and palatalised."""
    yield "ᶑ", "voiced retroflex implosive", changed(chart["ɗ"], anterior="-")
    yield "ᴅ", "alveolar tap (same as ɾ)", chart["ɾ"]
    yield "*R", "alveolar r-sound of unknown manner: 0 for tap and trill", changed(chart["r"], tap="0", trill="0")
    yield "ʆ", "voiceless alveolo-palatal fricative (withdrawn letter, same as ɕ)", chart["ɕ"]
    yield "ʓ", "voiced alveolo-palatal fricative (withdrawn letter, same as ʑ)", chart["ʑ"]
    yield "tʆ", "voiceless alveolo-palatal affricate (withdrawn letter, same as t͡ɕ)", chart["tɕ"]
    yield "dʓ", "voiced alveolo-palatal affricate (withdrawn letter, same as d͡ʑ)", chart["dʑ"]
    yield "cɕ", "voiceless alveolo-palatal affricate with the palatal stop letter (same as t͡ɕ)", chart["tɕ"]
    yield "ɟʑ", "voiced alveolo-palatal affricate with the palatal stop letter (same as d͡ʑ)", chart["dʑ"]
    yield "ɚ", "rhotic mid central vowel (ə with rhoticity)", marks.apply(chart["ə"], RHOTICITY)
    yield "ɝ", "rhotic open-mid central vowel (ɜ with rhoticity)", marks.apply(chart["ɜ"], RHOTICITY)
    implosive = changed(chart["ɡb"], constrgl="+")
    for spelling in ("ɠɓ", "ɠ" + TIE + "ɓ", "ɡɓ"):
        yield spelling, "voiced labial-velar implosive", implosive


# Affricates written with a place mark on the stop letter, with the marks found on each.
PLACE_MARKS = {DENTAL: dict(anterior="+", distributed="+"), APICAL: dict(distributed="-"),
               LAMINAL: dict(distributed="+"), RETRACTED: dict(anterior="-", distributed="+"), ALVEOLAR: {}}
PLACE_NAMES = {DENTAL: "dental", APICAL: "apical", LAMINAL: "laminal", RETRACTED: "postalveolar",
               ALVEOLAR: "alveolar"}
MARKED_AFFRICATES = [
    ("ts", [DENTAL, APICAL, LAMINAL, ALVEOLAR]), ("dz", [DENTAL, APICAL, LAMINAL, ALVEOLAR]),
    ("tθ", [DENTAL]), ("dð", [DENTAL]), ("tɬ", [DENTAL]), ("dɮ", [DENTAL]),
    ("tʃ", [RETRACTED, APICAL, LAMINAL]), ("dʒ", [RETRACTED, APICAL, LAMINAL]),
    ("tɕ", [APICAL, LAMINAL]), ("dʑ", [APICAL, LAMINAL]), ("ʈʂ", [LAMINAL]), ("ɖʐ", [LAMINAL]),
    ("tʆ", [RETRACTED]), ("dʓ", [RETRACTED]),
]
TIED_MARKS = (DENTAL, RETRACTED)


def marked_affricates(chart, marks):
    """Affricates written with a place mark on the stop letter (t̠ʃ, t̪s, t̺s):
    the mark gives the affricate's place, as the written affricates have it
    (t̠ʃ is t͡ʃ, t̪s a dental affricate); the dental and postalveolar ones also
    with the tie bar (t̪͡s, t̠͡ʃ). A mark on the fricative letter follows the
    base and is read as a diacritic, as usual."""
    for affricate, place_marks in MARKED_AFFRICATES:
        stop, fricative = affricate[0], affricate[1:]
        for mark in place_marks:
            values = changed(chart[affricate], **PLACE_MARKS[mark])
            kind = chart.descriptions[affricate].split()[0]
            description = f"{kind} {PLACE_NAMES[mark]} affricate ({stop}{mark} + {fricative})"
            yield stop + mark + fricative, description, values
            if mark in TIED_MARKS:
                yield stop + mark + TIE + fricative, description + " (tie bar)", values


VOICE_MARKS = {VOICELESS: "voiceless", BREATHY: "breathy-voiced"}


def voice_marked_affricates(chart, marks):
    """Voiced coronal and palatal affricates with a voicing mark on the stop
    letter as well as on the fricative (d̥ʒ̥, d̤z̤, d̠̤ʒ̤, ɟ̥ʝ̥), and every
    written affricate with the creaky mark there (t̰ʃ̰, d̰z̰; creaky voice is
    voiced, so t̰ʃ̰ is too): the mark on the stop letter is the affricate's;
    the marks after the fricative follow the base as diacritics."""
    affricates = [s for s in plain_spellings(chart, is_affricate) if s[0] in "dɖɟ"]
    affricates += [s for s in chart.values if s not in chart.written and len(s) == 3 and s[0] in "dɖɟ"
                   and s[1] in PLACE_MARKS and s[1] != ALVEOLAR and is_affricate(chart.values[s])]
    for affricate in affricates:
        stop = affricate[:2] if affricate[1] in PLACE_MARKS else affricate[0]
        for mark, kind in VOICE_MARKS.items():
            description = f"{affricate} with the {kind} mark on its stop letter"
            yield stop + mark + affricate[len(stop):], description, marks.apply(chart[affricate], mark)
    for affricate in plain_spellings(chart, is_affricate):
        description = f"{affricate} with the creaky-voiced mark on its stop letter"
        yield affricate[0] + CREAKY + affricate[1:], description, marks.apply(chart[affricate], CREAKY)


def released_stops(chart, marks):
    """A coronal stop released into a trill, tap or lateral of its place (tr,
    ɖɽ, tl), a velar one into the velar lateral (kʟ, ɡʟ): the trilled and
    tapped ones are affricates ([+delrel]) with the liquid's [trill] or [tap],
    the lateral ones plosives with [+lateral], as the lateral-release mark
    gives (tl is tˡ, ɡʟ ɡˡ)."""
    for stop, liquids in (("t", "r ɾ l"), ("d", "r ɾ l"), ("ʈ", "r ɽ"), ("ɖ", "r ɽ"), ("k", "ʟ"), ("ɡ", "ʟ")):
        for liquid in liquids.split():
            if liquid in "lʟ":
                values = marks.apply(chart[stop], LATERAL_RELEASE)
                description = chart.descriptions[stop] + " with lateral release"
            else:
                manner = "trill" if liquid == "r" else "tap"
                values = changed(chart[stop], delrel="+", **{manner: "+"})
                description = chart.descriptions[stop].replace("plosive", manner) + " affricate"
            yield stop + liquid, description, values


NASAL_RELEASES = {"p": "m", "b": "m", "t": "n", "d": "n", "ʈ": "ɳ", "ɖ": "ɳ", "c": "ɲ", "ɟ": "ɲ", "k": "ŋ", "ɡ": "ŋ",
                  "t" + DENTAL: "n" + DENTAL, "t" + RETRACTED: "n" + RETRACTED}


def nasally_released_stops(chart, marks):
    """A plosive followed by the nasal letter of its place (pm, tn, kŋ, t̪n̪):
    the plosive with the nasal-release mark's [+nasal], so tn has the bundle
    of tⁿ and, as nothing tells the two apart here, of the prenasalised nt."""
    for stop, nasal in NASAL_RELEASES.items():
        values = marks.apply(changed(chart[stop[0]], **PLACE_MARKS.get(stop[1:], {})), "\u207f")
        description = chart.descriptions[stop[0]] + " with nasal release"
        if stop[1:]:
            description = description.replace("alveolar", PLACE_NAMES[stop[1:]])
        yield stop + nasal[0], description, values


def breathy_h_consonants(chart, marks):
    """A plosive, affricate, nasal or liquid followed by ɦ: the ɦ is read as the
    breathy-voiced release ʱ (bɦ is bʱ, and pɦ, a voiceless stop with breathy
    release, pʱ)."""
    def fits(values):
        return values["consonantal"] == "+" and values["click"] == "-" and (
            values["sonorant"] == "+" or values["continuant"] == "-" and values["delrel"] == "-")
    for letter in plain_spellings(chart, fits) + ["ts"]:
        yield letter + "ɦ", chart.descriptions[letter] + " with breathy release", \
            marks.apply(chart[letter], BREATHY_ASPIRATED)
        if len(letter) == 1 and chart.values[letter]["anterior"] == "+":
            description = chart.descriptions[letter].replace("alveolar", "dental") + " with breathy release"
            yield letter + DENTAL + "ɦ", description, marks.apply(chart[letter], DENTAL + BREATHY_ASPIRATED)


def is_voiceless_obstruent(values):
    return is_obstruent(values) and values["voice"] == "-"


# A mark written before the letter: what it is called there, the mark whose
# effect it has (an ejective is a release, so the ejective mark first is
# glottalisation), and the letters it is written before.
PRE_MARKS = {
    GLOTTALISED: ("preglottalised", GLOTTALISED, lambda values: True),
    ASPIRATED: ("preaspirated", ASPIRATED, is_voiceless_obstruent),
    EJECTIVE: ("preglottalised", GLOTTALISED, lambda values: True),
    LABIALISED: ("prelabialised", LABIALISED, lambda values: True),
    BREATHY_ASPIRATED: ("pre-breathy", BREATHY_ASPIRATED, lambda values: values["voice"] == "+"),
}


def premarked_consonants(chart, marks):
    """Consonants with a mark written before the letter: preglottalised (ˀb,
    ˀm, ˀj, and ʼm ʼb with the ejective mark, which can only be glottalisation
    there) and prelabialised (ʷr) before any consonant but a click,
    preaspirated (ʰp, ʰt̠ʃ, ʰs) before the voiceless obstruents, pre-breathy
    (ʱm, ʱb) before the voiced consonants. The mark has the effect it has
    after the letter; which side it stands on is not represented, so ʰp has
    the bundle of pʰ, and ˀb and ʼb that of ɓ."""
    letters = plain_spellings(chart, lambda v: v["click"] == "-")
    letters += [s for s in chart.values if s not in chart.written and len(s) == 3 and s[1] in (DENTAL, RETRACTED)
                and is_affricate(chart.values[s]) and s[2] not in "ʆʓ"]
    for mark, (kind, effect, fits) in PRE_MARKS.items():
        for letter in letters:
            values = chart[letter]
            if fits(values) and letter != "ʔ":
                yield mark + letter, f"{kind} {chart.descriptions[letter]}", marks.apply(values, effect)


# The nasal letter at the place of an obstruent's first letter.
def nasal_letter(values):
    if values["labial"] == "+" and values["dorsal"] == "+":
        return "ŋm"
    if values["labial"] == "+":
        return "ɱ" if values["labiodental"] == "+" else "m"
    if values["coronal"] == "+" and values["dorsal"] == "+":
        return "ɲ"
    if values["coronal"] == "+":
        if values["anterior"] == "+":
            return "n"
        return "ɳ" if values["distributed"] == "-" else "n" + RETRACTED
    if values["dorsal"] == "+":
        if values["front"] == "+":
            return "ɲ"
        return "ŋ" if values["high"] == "+" else "ɴ"
    return None


# Other nasal letters found before obstruents of a place, besides the one of its first letter.
OTHER_NASALS = {"n" + RETRACTED: ["ɲ"], "ŋ": ["n"], "ɲ": ["n"]}
SUPERSCRIPT_NASALS = {"m": "ᵐ", "ŋ": "ᵑ"}
SUPERSCRIPT_BASES = "p b k ɡ".split()
SUPERSCRIPT_N = "\u207f"


def is_postalveolar(values):
    return values["coronal"] == "+" and values["anterior"] == "-" and values["distributed"] == "+" \
        and values["dorsal"] == "-"


def superscript_spellings(nasal, obstruent, values):
    """The spellings of a prenasalised obstruent with a superscript nasal: ᵐ
    ᵑ before the plain labial and velar plosives; ⁿ before every other
    obstruent, as the prenasalisation of its place, also with the retracted
    or dental mark of its nasal letter (ⁿ̠d̠, ⁿ̪d) and with the retracted
    mark before any postalveolar (ⁿ̠dʒ, ⁿ̠ʒ)."""
    if nasal in SUPERSCRIPT_NASALS:
        return [SUPERSCRIPT_NASALS[nasal] + obstruent] if obstruent in SUPERSCRIPT_BASES else []
    if nasal in ("ɱ", "ŋm"):
        return []
    out = [SUPERSCRIPT_N + obstruent]
    if nasal[1:] in (RETRACTED, DENTAL):
        out.append(SUPERSCRIPT_N + nasal[1:] + obstruent)
    elif is_postalveolar(values):
        out.append(SUPERSCRIPT_N + RETRACTED + obstruent)
    return out


def prenasalised(chart, marks):
    """A nasal letter before an oral obstruent (mb, nd, ŋɡ, nz, ɱv, n̠d̠ʒ,
    ŋmɡb): one segment, the obstruent with [+nasal]. The nasal letter is the
    one at the place of the obstruent's first letter (mbv, ndʒ, n̠d̠ʒ, ndʑ,
    ɲɟ), ŋm before the labial-velars; PHOIBLE's ɲ before postalveolars and n
    before palatals and velars are read too (ɲʒ, nɟ, nɡ). The dental nasal
    before an alveolar letter gives the dental place (n̪d); a mark after the
    last letter follows the base as a diacritic (n̪d̪ is n̪d with the dental
    mark). The labial-velars are also spelled with the tie bars (ŋ͡mɡ͡b) and
    by their velar and labial halves (ŋɡmb), and each obstruent with a
    superscript nasal as superscript_spellings says (ᵐb, ⁿd, ᵑɡ, ⁿdz, ⁿq,
    ⁿ̠dʒ, ⁿ̪d)."""
    obstruents = plain_spellings(chart, is_obstruent)
    obstruents += [s for s in chart.values if s not in chart.written and s not in obstruents
                   and len(s) >= 2 and s[1] in (DENTAL, RETRACTED, ALVEOLAR) and is_obstruent(chart.values[s])
                   and TIE not in s and s[0] not in "pb" and not any(m in s for m in VOICE_MARKS)]
    obstruents += [s for s in ("ɠɓ", "tr", "dr", "ʈr", "ɖr", "tɾ", "dɾ", "ʈɽ", "ɖɽ", "cɕ", "ɟʑ") if s in chart]
    for obstruent in obstruents:
        values = chart[obstruent]
        first = obstruent[:2] if len(obstruent) > 1 and obstruent[1] in (DENTAL, RETRACTED) else obstruent[0]
        first = obstruent[0] if obstruent[1:2] == ALVEOLAR else first
        if first[1:] == DENTAL:
            nasal = "n" + DENTAL
        else:
            nasal = nasal_letter(values if values["labial"] == values["dorsal"] == "+" else chart[first])
        if nasal is None:
            continue
        description = "prenasalised " + chart.descriptions[obstruent]
        nasalised = changed(values, nasal="+")
        others = OTHER_NASALS.get(nasal, []) if len(obstruent) == 1 and values["continuant"] == "-" \
            or obstruent in "ʃ ʒ".split() else []
        for letter in [nasal] + others:
            yield letter + obstruent, description, nasalised
        if nasal == "ŋm" and obstruent in ("kp", "ɡb"):
            yield "ŋ" + TIE + "m" + obstruent[0] + TIE + obstruent[1], description + " (tie bars)", nasalised
            velar, labial = obstruent
            yield "ŋ" + velar + "m" + labial, description + f" (written ŋ{velar} + m{labial})", nasalised
        for spelling in superscript_spellings(nasal, obstruent, values):
            yield spelling, description, nasalised
        if nasal == "n" and len(obstruent) == 1 and values["distributed"] == "-":
            description = "prenasalised " + chart.descriptions[obstruent].replace("alveolar", "dental")
            for letter in ("n" + DENTAL, SUPERSCRIPT_N + DENTAL):
                yield letter + obstruent, description, changed(nasalised, **PLACE_MARKS[DENTAL])


def prenasalised_liquids(chart, marks):
    """n before the alveolar trill and lateral (nr, nl, and ⁿr ⁿl): the
    liquid with [+nasal], which a prenasalised sonorant and a nasalised one
    (r̃) share, as nothing else tells them apart here."""
    for liquid in "r l".split():
        description = "prenasalised " + chart.descriptions[liquid]
        for nasal in ("n", SUPERSCRIPT_N):
            yield nasal + liquid, description, changed(chart[liquid], nasal="+")


def glottalised_sonorants(chart, marks):
    """A sonorant consonant with ʔ before or after it (ʔw, jʔ, ʔm): one
    glottalised sonorant, with the glottalised mark's effect, as ˀw and wˀ."""
    sonorants = plain_spellings(chart, lambda v: v["sonorant"] == "+" and v["click"] == "-")
    for side in ("before", "after"):
        for letter in sonorants:
            spelling = "ʔ" + letter if side == "before" else letter + "ʔ"
            description = f"{chart.descriptions[letter]} with a glottal stop {side} it (glottalised)"
            yield spelling, description, marks.apply(chart[letter], GLOTTALISED)


# ---- clicks

CLICK_LETTERS = "ʘ ǀ ǃ ǂ ǁ".split()


def clicks(chart, marks):
    """Clicks spelled with the letter of their back closure first: k (tenuis,
    the same as the click letter alone), q ɢ ɴ (uvular back closure,
    [-high]), ɡ ŋ with a voicing mark (ɡ̤ǀ breathy, ŋ̥ǀ ŋ̊ǀ voiceless nasal,
    ɡ̰ǀ creaky); and the tenuis and voiced clicks with a velar fricative
    release written after the click letter (kǀx, ɡǀx: [+delrel])."""
    for c in CLICK_LETTERS:
        tenuis, voiced, nasal = chart[c], chart["ɡ" + c], chart["ŋ" + c]
        name = chart.descriptions[c].split(" ", 1)[1]
        kinds = [
            ("k", tenuis, "tenuis " + name + ", velar back closure (same as " + c + ")"),
            ("q", changed(tenuis, high="-"), "tenuis " + name + ", uvular back closure"),
            ("ɢ", changed(voiced, high="-"), "voiced " + name + ", uvular back closure"),
            ("ɴ", changed(nasal, high="-"), "nasal " + name + ", uvular back closure"),
            ("ɡ" + BREATHY, marks.apply(voiced, BREATHY), "breathy-voiced " + name),
            ("ɡ" + CREAKY, marks.apply(voiced, CREAKY), "creaky-voiced " + name),
            ("ŋ" + BREATHY, marks.apply(nasal, BREATHY), "breathy-voiced nasal " + name),
            ("ŋ" + VOICELESS, marks.apply(nasal, VOICELESS), "voiceless nasal " + name),
            ("ŋ" + VOICELESS_ABOVE, marks.apply(nasal, VOICELESS), "voiceless nasal " + name),
        ]
        for back, values, description in kinds:
            yield back + c, description, values
        for back, values, kind in (("k", tenuis, "tenuis"), ("ɡ", voiced, "voiced")):
            yield back + c + "x", f"{kind} {name} with velar fricative release", changed(values, delrel="+")


# ---- vowels

# The IPA vowel letters by openness, closest first.
OPENNESS = ["i y ɨ ʉ ɯ u", "ɪ ʏ ʊ", "e ø ɘ ɵ ɤ o", "ə", "ɛ œ ɜ ɞ ʌ ɔ", "æ ɐ", "a ɶ ɑ ɒ"]
VOWELS = [v for row in OPENNESS for v in row.split()]
# The diphthongs and triphthongs of PHOIBLE's inventories, as sequences of parts.
DIPHTHONGS = """
ai au ia ua ui ei oi ie ou uə iu iɛ eu iə uo ɔi əi əu ue ɯa ao uɔ ɛi ae io aɪ oa ea iɔ æi ɛu eɪ uɑ uɛ
eo oe ɑi ɔu aɛ ɨi ɯɑ ɯə aɯ aʊ yø ɐi ɑu ɔɪ ɔʊ ɨa ɯi ʊi iæ iɑ uʌ ye yi yə æɪ ɨə ɪə eə øy œi ɐu ɑʊ ɛɪ
ɜi ʊa ʊɪ aɨ iɪ oə oʊ uæ ya yu yæ yœ æu øu œy œɛ ɑɯ ɔa ɔe ɔy əɯ əʊ ɛa ɛo ɛə ɤi ɨɛ ɪa ɪu ɪɛ ʉi ʊu ʊɔ
ʌi ay aɔ aə aɵ eɔ eɘ eɛ eʊ iø iɐ iɜ iɨ iʊ iʌ oɔ oɘ oɛ oɪ uœ uɐ uɜ uɨ uɪ yo yɛ yɜ æe æɛ æʉ æʊ øɘ øə
øɪ œu ɐɪ ɑe ɑo ɑy ɑɔ ɒi ɔə ɔɛ ɔʏ ɘi əo əy əɨ ɛæ ɛɐ ɛɔ ɛɯ ɛʉ ɛʊ ɞe ɞʏ ɪe ɪi ɪɔ ɪʌ ɯo ɯɤ ɯɪ ɯʌ ɵy ɵə
ʉu ʉœ ʉɞ ʊe ʊə ʌu ʌy ʌə ʌɯ ʏi
""".split()
TRIPHTHONGS = "iau uai uei iɛi iai iou uɛi iei ieu ioi iua iui iuo iæi iɑu ueu uæi uɑi uəi".split()
# Marks that PHOIBLE writes on the first part of a diphthong, which its base must hold.
LARYNGEAL_FIRST_PART_MARKS = [NASALISED, BREATHY, CREAKY]
TRUE_MID = "e ø ɤ o".split()


def openness(vowel):
    return next(n for n, row in enumerate(OPENNESS) if vowel in row.split())


def non_syllabic_vowels(chart, marks):
    """The non-syllabic mark has no effect of its own, so that written after a
    diphthong (ai̯) it leaves the diphthong syllabic; the non-syllabic vowels
    are segments, each its vowel with [-syllabic] (i̯ is j, u̯ is w)."""
    for v in VOWELS:
        yield v + NON_SYLLABIC, "non-syllabic " + chart.descriptions[v], changed(chart[v], syllabic="-")


def long_vowels(chart, marks):
    """A vowel letter written twice is the long vowel (ii is iː)."""
    for v in VOWELS:
        yield v + v, "long " + chart.descriptions[v], marks.apply(chart[v], LONG)


def sequence_values(names, parts, falling):
    """The values all parts (their value tables) share, 0 where they differ;
    [+long] when falling, [-long] when rising."""
    values = {}
    for name in names:
        seen = {part[name] for part in parts}
        values[name] = seen.pop() if len(seen) == 1 else "0"
    values["long"] = "+" if falling else "-"
    return values


def diphthongs(chart, marks):
    """A diphthong has the values its two parts share and 0 where they differ
    (ai is neither [+high] nor [-high], au neither [+back] nor [-back]). It is
    falling, [+long] as it fills two timing slots, when its more open part comes
    first or both are as open (ai, ou, ui), and rising, [-long], when its closer
    part comes first (ia, uo), which is then a glide; the non-syllabic mark
    decides instead where it is written on the first part (i̯u rises) or, of a
    rising pair, on the second (iə̯ falls). The direction in which a diphthong
    moves is not represented: oi and eu, au and ɒi share a bundle.
    Spelled also with a mark on the first part: nasal, breathy or creaky (ãi,
    a̤i: the mark is the whole diphthong's, as one after the last part is),
    centralised (äi: the first part is central), and for the close-mid first
    parts lowered (e̞i, the true-mid vowel: no effect). A long first part
    (aːu, iːɛ) is the nucleus of a falling diphthong, [+long] as ai is:
    the chart has one length feature, so a long diphthong is not told apart
    from a short falling one (aːu = au, iːɛ = iɛ̯)."""
    for pair in DIPHTHONGS:
        first, second = pair
        parts = [chart[first], chart[second]]
        falling = openness(first) >= openness(second)
        values = sequence_values(chart.names, parts, falling)
        description = f"{'falling' if falling else 'rising'} diphthong {first}-{second}"
        yield pair, description, values
        for mark in LARYNGEAL_FIRST_PART_MARKS:
            yield first + mark + second, description + " (mark on the first part)", marks.apply(values, mark)
        centralised = [marks.apply(parts[0], CENTRALISED), parts[1]]
        yield first + CENTRALISED + second, description + " (central first part)", \
            sequence_values(chart.names, centralised, falling)
        if first in TRUE_MID:
            yield first + LOWERED + second, description + " (true-mid first part)", values
        yield first + LONG + second, f"falling diphthong {first}-{second} (long first part)", \
            sequence_values(chart.names, parts, True)
        yield first + NON_SYLLABIC + second, f"rising diphthong {first}-{second}", \
            sequence_values(chart.names, parts, False)
        if not falling:
            yield pair + NON_SYLLABIC, f"falling diphthong {first}-{second}", \
                sequence_values(chart.names, parts, True)


def triphthongs(chart, marks):
    """A triphthong, like a diphthong, has the values its parts share and 0
    where they differ, and is [+long]; also spelled with the non-syllabic mark
    on its first part (i̯au, and i̯au̯ with a second mark after the base)."""
    for parts in TRIPHTHONGS:
        values = sequence_values(chart.names, [chart[p] for p in parts], True)
        description = "triphthong " + "-".join(parts)
        yield parts, description, values
        yield parts[0] + NON_SYLLABIC + parts[1:], description, values


def open_values(symbol):
    """The features that a composed segment leaves 0 on purpose where the
    chart's conventions want + or -: the parts of a vowel sequence that differ,
    the manner of the unknown r-sound."""
    if symbol == "*R":
        return {"tap", "trill"}
    if sum(c in VOWELS for c in symbol) >= 2:
        return {"labial", "round", "labiodental", "high", "low", "front", "back", "tense"}
    return set()


RULES = [
    retracted_coronals, dental_labials, lowered_and_raised, other_letters, marked_affricates, voice_marked_affricates,
    released_stops, nasally_released_stops, breathy_h_consonants, premarked_consonants, prenasalised, clicks,
    non_syllabic_vowels, long_vowels, diphthongs, triphthongs, prenasalised_liquids, glottalised_sonorants,
]


# ---- writing

def compose(chart, marks):
    """Every composed segment, in rule order; a spelling made twice is kept once."""
    out = []
    for rule in RULES:
        for symbol, description, values in list(rule(chart, marks)):
            if symbol not in chart:
                chart.add(symbol, description, values)
                out.append((symbol, description, values))
    return out


def chart_text(data):
    chart = Chart(os.path.join(data, "OLDFEAT.TXT"))
    marks = Marks(os.path.join(data, "DIACRITICS.TXT"), chart.names)
    written = list(chart.lines)
    composed = [segment_line(chart.names, *c, last=COMPOSED) for c in compose(chart, marks)]
    return write_chart(chart.names, written + composed), len(composed)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    data = rest[0] if rest else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(data, "OLDFEAT.TXT")
    text, count = chart_text(data)
    with open(path, encoding="utf-8", newline="") as f:
        current = f.read()
    if check:
        if current != text:
            print("make_chart: OLDFEAT.TXT is not what the rules give; run python3 data/tools/make_chart.py")
            return 1
        return 0
    write_if_changed(path, text)
    print(f"make_chart: {count} composed segments")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
