"""A phone's feature bundle, worked out as the program works it out.

The program reads a phone symbol as the longest beginning that is a segment of
the chart (the first such segment when several are spelled alike), then one
diacritic per remaining character (the first mark of the table with that
character); the bundle is the segment's values with each diacritic's effects
applied in written order, a later mark winning. A symbol with a character
after its base that is no mark cannot be used. Used by the PHOIBLE chart's
generator and its agreement test. Standard library only.
"""
from chart_files import END_OF_FEATURES, END_OF_REQUIREMENTS, END_OF_SEGMENTS, read_lines, split_fields


class Tables:
    """Segments (symbol -> values) and marks (character -> effects) in file order."""

    def __init__(self, names, segments=(), marks=()):
        self.names = list(names)
        self.segments, self.marks = {}, {}
        self.longest = 0
        for symbol, values in segments:
            self.add_segment(symbol, values)
        for symbol, effects in marks:
            self.marks.setdefault(symbol, dict(effects))

    def add_segment(self, symbol, values):
        self.segments.setdefault(symbol, dict(values))
        self.longest = max(self.longest, len(symbol))

    @classmethod
    def from_files(cls, chart_path, table_path):
        lines = read_lines(chart_path)
        names = split_fields(lines[0])
        if lines[1] != END_OF_FEATURES or lines[-1] != END_OF_SEGMENTS:
            raise ValueError(f"{chart_path}: not one record a line")
        segments = []
        for line in lines[2:-1]:
            fields = split_fields(line)
            segments.append((fields[0], dict(zip(names, fields[2:2 + len(names)]))))
        lines = read_lines(table_path)
        end = lines.index(END_OF_REQUIREMENTS)
        symbols = [split_fields(line)[1] for line in lines[:end]]
        effects = [dict(zip(names, split_fields(line))) for line in lines[end + 1:end + 1 + len(symbols)]]
        return cls(names, segments, zip(symbols, effects))

    def encode(self, symbol):
        """(base, [marks]) as the program reads the symbol, or None when it can't be used."""
        for length in range(min(len(symbol), self.longest), 0, -1):
            if symbol[:length] in self.segments:
                rest = list(symbol[length:])
                return (symbol[:length], rest) if all(c in self.marks for c in rest) else None
        return None

    def bundle(self, symbol):
        """{feature: value} of the symbol, or None when it can't be used."""
        code = self.encode(symbol)
        if code is None:
            return None
        base, marks = code
        values = dict(self.segments[base])
        for mark in marks:
            values.update({f: v for f, v in self.marks[mark].items() if v in ("+", "-")})
        return values
