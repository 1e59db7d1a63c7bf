"""What the tests expect of a model. None of it is derived from the module's own tables."""

from dataclasses import dataclass, field
from typing import NamedTuple

NAN_REFUSED = "NaN cannot be written to a register"


@dataclass
class Cases:
    """Values of one kind, with their bytes in hex. Each is tried on every register of the kind."""

    both: list = field(default_factory=list)  # (value, bytes), in both directions
    reads: list = field(default_factory=list)  # (bytes, value)
    writes: list = field(default_factory=list)  # (value, bytes)
    refused: list = field(default_factory=list)  # (value, exception type, its text or None)


class Row(NamedTuple):
    name: str
    address: int
    type: str  # as docs write it
    access: str  # R, RW or W
    conversion: str | None


@dataclass
class Model:
    class_name: str
    protocol: str
    method_count: int
    table: str  # a row on each line
    cases: dict = field(default_factory=dict)  # by conversion, or by composite type
    numbered: bool = False  # addresses are register numbers

    @property
    def rows(self):
        lines = (line.split() + [None] for line in self.table.strip().splitlines())
        return [Row(name, int(address), *rest[:3]) for name, address, *rest in lines]

    def __str__(self):
        return self.class_name
