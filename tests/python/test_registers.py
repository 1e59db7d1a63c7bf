"""Every register method of every class, byte for byte and bit for bit."""

import pytest
import rotabus
from models import MODELS
from models.plain import PLAIN

from simulator.frames import BROADCAST, FRAMINGS, READ, SYNC_READ, SYNC_WRITE, WRITE

FIXED_METHODS = {
    "read_raw_data": "id, addr, length",
    "write_raw_data": "id, addr, data",
    "sync_read_raw_data": "ids, addr, length",
    "sync_write_raw_data": "ids, addr, data",
    "ping": "id",
    "reboot": "id",
    "factory_reset": "id, conserve_id_only=True, conserve_id_and_baudrate=True",
}
REGISTER_METHODS = [
    ("read", "R", "id", "Read"),
    ("sync_read", "R", "ids", "Sync read"),
    ("write", "W", "id, value", "Write"),
    ("sync_write", "W", "ids, values", "Sync write"),
]


def each_register(access):
    """Registers and raw twins. Those that hold a `Pid` have no literal values: test_composites."""
    return pytest.mark.parametrize(
        "model, name, address, cases",
        [
            pytest.param(
                model, name, row.address, (PLAIN | model.cases)[kind], id=f"{model}-{name}"
            )
            for model in MODELS
            for row in model.rows
            for name, kind in [
                (row.name, row.conversion or row.type),
                (f"raw_{row.name}", row.type),
            ]
            if access in row.access and "Pid" not in kind and (name == row.name or row.conversion)
        ],
    )


@each_register("R")
def test_reads(bus, connect, model, name, address, cases):
    controller, framing = connect(model), FRAMINGS[model.protocol]
    read, sync_read = (getattr(controller, f"{verb}_{name}") for verb in ("read", "sync_read"))
    reads = [(bytes.fromhex(data), value) for data, value in cases.reads]
    reads += [(bytes.fromhex(data), value) for value, data in cases.both]
    other_data, other_value = reads[-1]
    bus.set(1, address, other_data)

    for data, value in reads:
        bus.set(2, address, data)
        # A repr tells 1 from 1.0 and True, and shows the last bit, the sign of zero and key order.
        assert repr(read(2)) == repr([value])
        assert repr(sync_read([2, 1])) == repr([value, other_value])
        where = framing.fields(address, len(data))
        assert bus.received() == (
            framing.request(2, READ, where) + framing.request(BROADCAST, SYNC_READ, where + b"\2\1")
        )


@each_register("W")
def test_writes(bus, connect, model, name, address, cases):
    controller, framing = connect(model), FRAMINGS[model.protocol]
    write, sync_write = (getattr(controller, f"{verb}_{name}") for verb in ("write", "sync_write"))
    writes = [(value, bytes.fromhex(data)) for value, data in cases.writes + cases.both]
    other_value, other_data = writes[-1]

    for value, data in writes:
        assert write(2, value) is None
        assert bus.received() == framing.request(2, WRITE, framing.fields(address) + data)
        assert sync_write([3, 1], [value, other_value]) is None
        params = framing.fields(address, len(data)) + b"\3" + data + b"\1" + other_data
        assert bus.received() == framing.request(BROADCAST, SYNC_WRITE, params)

    for value, exception, text in cases.refused:
        paired, surplus = ([1, 2], [other_value, value]), ([1], [other_value, value])
        for method, args in [(write, (1, value)), (sync_write, paired), (sync_write, surplus)]:
            with pytest.raises(exception) as raised:
                method(*args)
            assert text in (None, str(raised.value))
    assert bus.received() == b""


@pytest.mark.parametrize("model", MODELS, ids=str)
def test_class_has_exactly_its_methods_with_their_docs(model):
    expected = {name: (f"($self, {params})", None) for name, params in FIXED_METHODS.items()}
    for row in model.rows:
        for prefix, access, params, verb in REGISTER_METHODS:
            if access not in row.access:
                continue
            signature = f"($self, {params})"
            line = f"register *{row.name}* (addr: {row.address}, type: {row.type})"
            documented = row.conversion or access == "W"
            expected[f"{prefix}_{row.name}"] = signature, f"{verb} {line}" if documented else None
            if row.conversion:
                expected[f"{prefix}_raw_{row.name}"] = signature, f"{verb} raw {line}"

    methods = {
        name: (method.__text_signature__, method.__doc__)
        for name, method in vars(getattr(rotabus, model.class_name)).items()
        if not name.startswith("__")
    }
    assert methods == expected
    assert len(methods) == model.method_count
