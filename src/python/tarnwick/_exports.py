"""The files a result can be written as: the command line's exports, listed
by the core, so that a new export of the command line is one here too."""

import os
import pathlib
from typing import NamedTuple, Tuple

from . import _core


class Export(NamedTuple):
    """A file a result can be written as, with the bytes the command line
    writes.

    ``id`` names it to ``CalcResult.write`` (``"report"``, ``"matrix"``);
    ``flag`` is the command line's option (``"--matrix"``), empty for the
    class report and the similarity table, which ``tarnwick calc`` always
    writes; the file is named like the inventory, its ``.inv`` replaced by
    ``extension``; ``media_type`` is what a web server would call it;
    ``columns`` are a long table's columns in order (empty for other
    files); ``clustered`` says that ``cluster=True`` (``--cluster``) can
    order its phones; ``picture`` marks a picture rather than a table;
    ``contents`` says what it holds.
    """

    id: str
    flag: str
    extension: str
    media_type: str
    columns: Tuple[str, ...]
    clustered: bool
    picture: bool
    contents: str


def exports():
    """Every export, in the command line's order: the class report
    (``.sbs``) and the similarity table (``.stb``) first, then those its
    options add, as ``Export`` records."""
    return [Export(*row) for row in _core.export_rows()]


def _listed(names):
    return ", ".join(repr(name) for name in names)


def _check_cluster(chosen, cluster, rows):
    """cluster=True needs an export whose phones it orders, as --cluster
    needs --heatmap."""
    if cluster and not any(row.clustered for row in chosen):
        able = [row.id for row in rows.values() if row.clustered]
        raise ValueError(f"cluster=True orders the phones of {_listed(able)}, and none of them is written")


def _is_folder(path):
    """A folder that is there, or one to make: a path ending in a separator."""
    return os.path.isdir(path) or path.endswith(("/", os.sep))


def write(computed, target, exports_wanted, cluster):
    """CalcResult.write on the extension's result; see there."""
    rows = {row.id: row for row in exports()}
    cluster = bool(cluster)
    if isinstance(target, str) and target in rows:
        if exports_wanted is not None:
            raise TypeError("exports= chooses the files written into a folder; one export was named")
        _check_cluster([rows[target]], cluster, rows)
        return computed.write(target, cluster)
    if not isinstance(target, (str, os.PathLike)):
        raise TypeError(f"write() takes an export's id, a file path or a folder, not {target!r}")
    path = os.fspath(target)
    if isinstance(path, bytes):
        raise TypeError("write() takes a path as str or pathlib.Path, not bytes")
    if exports_wanted is not None or _is_folder(path):
        ids = list(rows) if exports_wanted is None else [exports_wanted] if isinstance(
            exports_wanted, str) else list(exports_wanted)
        unknown = [i for i in ids if i not in rows]
        if unknown:
            raise ValueError(f"no export {_listed(unknown)}; the exports are {_listed(rows)}")
        _check_cluster([rows[i] for i in ids], cluster, rows)
        return {i: pathlib.Path(computed.save_in(i, path, cluster)) for i in ids}
    export_id = _core.export_for_file(path)
    if export_id is None:
        endings = ", ".join(row.extension for row in rows.values())
        raise ValueError(f"{path!r} is no export ({_listed(rows)}), no folder, and no file name ending in an "
                         f"export's extension ({endings})")
    _check_cluster([rows[export_id]], cluster, rows)
    computed.save(export_id, path, cluster)
    return pathlib.Path(path)
