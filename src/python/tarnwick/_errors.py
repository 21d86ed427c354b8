"""The errors the package raises: for files it can't read or use, for an
inventory with nothing usable, and for a search that passed its class limit;
and the warnings it gives: symbols left out, findings about the input, and
inventories of ``calc_many`` that were not computed."""

import enum
import errno
import os
import sys
import warnings

from . import _core

ErrorNumber = enum.IntEnum("ErrorNumber", _core.ERROR_NUMBERS)
ErrorNumber.__doc__ = """The program's error numbers, by name (``FILE_NOT_FOUND`` is 53,
``INPUT_PAST_END`` 62, ``PERMISSION_DENIED`` 70 ...); equal to the numbers."""
ErrorNumber.__module__ = "tarnwick"


def _number(number):
    """The number by name where it has one."""
    try:
        return ErrorNumber(number)
    except ValueError:
        return number


class FileError(OSError):
    """A file that can't be read, or that says something the program can't use.

    An ``OSError``, so ``except OSError`` catches it; a missing file raises the
    subclass ``MissingFileError``, also a ``FileNotFoundError``, and a file
    that may not be read ``FileAccessError``, also a ``PermissionError``.

    Attributes:
        message: the sentence a person reads, without the place.
        file: the file as it was named, or None when no file applies; also
            ``filename``, as for every ``OSError``.
        line: the line the problem is on, from 1; 0 when no line applies.
        column: the column, from 1; 0 when unknown.
        number: the error number, an ``ErrorNumber`` where it has a name
            (``ErrorNumber.FILE_NOT_FOUND``, 53; ``INPUT_PAST_END``, 62 ...).
        kind: the kind of error by its name, as every front end names it
            (``"FILE_NOT_FOUND"``, ``"INPUT_PAST_END"`` ...).
        errno: the system's number where one fits (``errno.ENOENT`` for a
            missing file), else None.

    ``str()`` gives the place and the sentence, as the command line prints it:
    ``"OLDFEAT.TXT line 41: the file ends before NoMoreSegments"``.
    """

    _errno = None

    def __init__(self, message, file=None, line=0, number=0, column=0, kind=None):
        """Keeps the parts; positional as the extension raises it."""
        super().__init__(message)
        self.message = message
        self.file = file
        self.line = line
        self.column = column
        self.number = _number(number)
        self.kind = kind if kind is not None else getattr(self.number, "name", None)
        self.errno = self._errno
        self.strerror = message
        self.filename = file

    def __reduce__(self):
        return type(self), (self.message, self.file, self.line, int(self.number), self.column, self.kind)

    def __str__(self):
        """The place (file and line, where known) and the message."""
        where = self.file or ""
        if self.line > 0:
            where += f" line {self.line}"
        return f"{where}: {self.message}" if where else self.message


class MissingFileError(FileError, FileNotFoundError):
    """A file, or a folder on its path, that isn't there."""

    _errno = errno.ENOENT


class FileAccessError(FileError, PermissionError):
    """A file the program may not read or write."""

    _errno = errno.EACCES


# The kinds of error that have a subclass of their own; every other kind is a FileError.
_SUBCLASSES = {
    "FILE_NOT_FOUND": MissingFileError,
    "PATH_NOT_FOUND": MissingFileError,
    "PERMISSION_DENIED": FileAccessError,
}


def file_error(message, file=None, line=0, number=0, column=0, kind=None):
    """The FileError, or the subclass that fits its kind."""
    if kind is None:
        kind = getattr(_number(number), "name", None)
    return _SUBCLASSES.get(kind, FileError)(message, file, line, number, column, kind)


class UnusableInventoryError(ValueError):
    """An inventory none of whose symbols can be used as a phone, which is
    not computed (the command line exits 1 on it).

    Attributes:
        inventory: the inventory's name (its file), or None for a list.
        unusable: the symbols, as ``UnusableSymbol`` records with their
            places and reasons.
        kind: ``"INVALID_FILE_FORMAT"``, the kind of error as every front end
            names it.
    """

    kind = "INVALID_FILE_FORMAT"

    def __init__(self, message, inventory=None, unusable=()):
        super().__init__(message)
        self.inventory = inventory
        self.unusable = list(unusable)

    def __reduce__(self):
        return type(self), (self.args[0], self.inventory, self.unusable)


class ClassLimitError(RuntimeError):
    """A search that found more natural classes than ``max_classes=`` allows
    and stopped, before it would run out of memory.

    Attributes:
        inventory: the inventory's name (its file), or None for a list.
        limit: the ``max_classes=`` it passed.
        kind: ``"CLASS_LIMIT"``, the kind of error as every front end names it.
    """

    kind = "CLASS_LIMIT"

    def __init__(self, inventory, limit):
        name = f"{inventory}: " if inventory else ""
        super().__init__(f"{name}the search found more than {limit} natural classes and stopped; "
                         f"pass a larger max_classes= (it was {limit}) to go on")
        self.inventory = inventory
        self.limit = limit

    def __reduce__(self):
        return type(self), (self.inventory, self.limit)


class TarnwickWarning(UserWarning):
    """What the package warns about: a ``UserWarning``, so that
    ``warnings.simplefilter("ignore", tarnwick.TarnwickWarning)`` silences
    them all and ``"error"`` makes them errors."""


class UnusableSymbolsWarning(TarnwickWarning):
    """Symbols of an inventory that can't be used as phones, which were left
    out (the command line reports each on stderr; ``--strict`` refuses them).

    Attributes:
        unusable: the symbols, as ``UnusableSymbol`` records with their
            places and reasons.
        inventories: the name of each symbol's inventory, one per record.
    """

    def __init__(self, message, unusable=(), inventories=()):
        super().__init__(message)
        self.unusable = list(unusable)
        self.inventories = list(inventories)

    def __reduce__(self):
        return type(self), (self.args[0], self.unusable, self.inventories)


class InputWarning(TarnwickWarning):
    """Findings about the input that leave it computed: a value field of the
    chart or table that stores nothing (read as 0), a phone listed twice or
    with the same feature bundle as another (computed as listed).

    Attributes:
        findings: the findings, as ``Finding`` records.
    """

    def __init__(self, message, findings=()):
        super().__init__(message)
        self.findings = list(findings)

    def __reduce__(self):
        return type(self), (self.args[0], self.findings)


class NotComputedWarning(TarnwickWarning):
    """Inventories of ``calc_many(..., errors="skip")`` that were not
    computed.

    Attributes:
        failures: the inventories, as ``Failure`` records (name and error).
    """

    def __init__(self, message, failures=()):
        super().__init__(message)
        self.failures = list(failures)

    def __reduce__(self):
        return type(self), (self.args[0], self.failures)


_PACKAGE_FOLDER = os.path.dirname(os.path.abspath(__file__))


def warn(warning):
    """Gives the warning at the line of the caller's code that called into the
    package, whichever of its functions gave it."""
    frame, level = sys._getframe(0), 1
    while frame is not None and os.path.dirname(os.path.abspath(frame.f_code.co_filename)) == _PACKAGE_FOLDER:
        frame, level = frame.f_back, level + 1
    warnings.warn(warning, stacklevel=level)
