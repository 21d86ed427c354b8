"""The error the package raises for files it can't read or use."""


class FileError(Exception):
    """A file that can't be read, or that says something the program can't use.

    Attributes:
        message: the sentence a person reads, without the place.
        file: the file as it was named, or None when no file applies.
        line: the line the problem is on, from 1; 0 when no line applies.
        number: the error number (53 file not found, 62 input past the end of
            the file, 70 permission denied, 18 interrupted, ...).

    ``str()`` gives the place and the sentence, as the command line prints it:
    ``"OLDFEAT.TXT line 41: the file ends before NoMoreSegments"``.
    """

    def __init__(self, message, file=None, line=0, number=0):
        """Keeps the four parts; positional as the extension raises it."""
        super().__init__(message, file, line, number)
        self.message = message
        self.file = file
        self.line = line
        self.number = number

    def __str__(self):
        """The place (file and line, where known) and the message."""
        where = self.file or ""
        if self.line > 0:
            where += f" line {self.line}"
        return f"{where}: {self.message}" if where else self.message
