"""The bundled charts as data/charts.txt lists them, the one list the build,
the install and the programs read."""

import os


def bundled_charts(charts_file):
    """(name, folder below a place of tables, "" for the place itself) for each
    chart whose files the checkout holds."""
    data = os.path.dirname(charts_file)
    charts = []
    with open(charts_file, encoding="utf-8") as listing:
        for line in listing:
            if not line.strip() or line.startswith("#"):
                continue
            name, folder = line.split()
            folder = "" if folder == "." else folder
            if os.path.isfile(os.path.join(data, folder, "OLDFEAT.TXT")):
                charts.append((name, folder))
    return charts


def chart_files(folder):
    """The two files of a chart below a place: "phoible/OLDFEAT.TXT" ..."""
    return [os.path.join(folder, name) if folder else name for name in ("OLDFEAT.TXT", "DIACRITICS.TXT")]
