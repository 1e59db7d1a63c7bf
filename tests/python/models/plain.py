"""The kinds of value that models share."""

from math import inf, nan

from .model import Cases

OUT_OF_RANGE = "out of range integral type conversion attempted"


def _integers(lowest, highest, both, writes=()):
    # Where long has 32 bits, the interpreter itself refuses some of these, in its own words.
    text = OUT_OF_RANGE if highest < 2**16 else None
    refused = [(lowest - 1, OverflowError, text), (highest + 1, OverflowError, text)]
    return Cases(both, writes=list(writes), refused=[*refused, (1.0, TypeError, None)])


PLAIN = {
    # A bool is an int, even for a register that reads as a number.
    "u8": _integers(0, 255, [(0, "00"), (0x9C, "9c"), (255, "ff")], [(True, "01")]),
    "u16": _integers(0, 65535, [(0x1234, "3412"), (65535, "ffff")]),
    "i16": _integers(-32768, 32767, [(-2, "feff"), (-32768, "0080"), (32767, "ff7f")]),
    "u32": _integers(0, 2**32 - 1, [(0x12345678, "78563412"), (2**32 - 1, "ffffffff")]),
    "i32": _integers(-(2**31), 2**31 - 1, [(-(2**31), "00000080"), (0x7F345678, "7856347f")]),
    "f32": Cases(
        both=[(1.0, "0000803f"), (-0.0, "00000080"), (-inf, "000080ff"), (nan, "0000c07f")],
        reads=[("cdcccc3d", 0.10000000149011612), ("01000000", 1.401298464324817e-45)],
        writes=[
            (0.1, "cdcccc3d"),
            (2, "00000040"),
            (1e39, "0000807f"),
            (1 + 2**-24, "0000803f"),  # a tie goes to the even neighbour
            (1 + 2**-24 + 2**-52, "0100803f"),
        ],
        refused=[("1", TypeError, None)],
    ),
}

FLAG = Cases(
    both=[(False, "00"), (True, "01")],
    reads=[("80", True)],
    refused=[(1, TypeError, None), (None, TypeError, None)],
)
