"""Reading and writing the feature chart and the diacritic table, one record a line.

Shared by the generators (make_chart.py, make_phoible_chart.py) and the
checker, so that the field rules and the two layouts are written down once.
Both files are UTF-8 with every line ended by CR LF; a field ends at a comma or
a line end, spaces and tabs around it are dropped, and double quotes enclose a
field. Standard library only.
"""

LINE_END = "\r\n"
END_OF_FEATURES = "NoMoreFeatures"
END_OF_SEGMENTS = "NoMoreSegments"
END_OF_REQUIREMENTS = "EndOfRequirements"
NO_VALUE = "None"


def split_fields(line):
    """Split one line into fields by the shared field rules."""
    fields, i, n = [], 0, len(line)
    while True:
        while i < n and line[i] in " \t":
            i += 1
        if i < n and line[i] == '"':
            j = line.find('"', i + 1)
            if j < 0:
                raise ValueError("unclosed double quote")
            fields.append(line[i + 1:j])
            i = j + 1
            while i < n and line[i] in " \t":
                i += 1
            if i < n and line[i] != ",":
                raise ValueError("text after a closing quote")
        else:
            j = line.find(",", i)
            j = n if j < 0 else j
            fields.append(line[i:j].rstrip(" \t"))
            i = j
        if i >= n:
            return fields
        i += 1  # the comma
        if i >= n:  # a comma last on the line ends one more, empty field
            fields.append("")
            return fields


def read_lines(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    return text[:-2].split(LINE_END) if text.endswith(LINE_END) else text.split(LINE_END)


def bare_field(text, what):
    """A field written without quotes: it must read back as itself."""
    if text != text.strip(" \t") or any(c in text for c in ',"\r\n') or text == "":
        raise ValueError(f"can't write {what} {text!r} as a bare field")
    return text


def segment_line(names, symbol, description, values, last=""):
    """One segment record: symbol, quoted description, a value per feature, the last field."""
    if '"' in description:
        raise ValueError(f"can't write the description {description!r}")
    last_field = bare_field(last, "the last field") if last else '""'
    return ",".join([bare_field(symbol, "the symbol"), '"' + description + '"']
                    + [values[n] for n in names] + [last_field])


def chart_text(names, segment_lines):
    """The whole feature chart: names, NoMoreFeatures, the segment records, NoMoreSegments."""
    header = [",".join(bare_field(n, "the feature name") for n in names), END_OF_FEATURES]
    return LINE_END.join(header + list(segment_lines) + [END_OF_SEGMENTS]) + LINE_END


def diacritic_table_text(names, marks):
    """The whole diacritic table from (name, symbol, placement, requirements, effects)
    tuples; requirements and effects map a feature name to its value, and a
    feature they leave out is written None."""
    requirements, effects = [], []
    for name, symbol, placement, required, effect in marks:
        fields = [bare_field(name, "the mark name"), bare_field(symbol, "the mark"), bare_field(placement, "placement")]
        requirements.append(",".join(fields + [required.get(n, NO_VALUE) for n in names]))
        effects.append(",".join(effect.get(n, NO_VALUE) for n in names))
    return LINE_END.join(requirements + [END_OF_REQUIREMENTS] + effects) + LINE_END


def write_if_changed(path, text):
    """Write text to path unless it already holds it; True when written."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return True
