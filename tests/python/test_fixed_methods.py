"""The seven methods of every class, and how sync writes pair ids with values."""

import os
from types import SimpleNamespace as Fields

import pytest
from models import GIMBEX2D_MIVANE, GIMBEX3D_MIVANE, MODELS, MX, STS3215, XL330

# call, the request under Protocol 1.0 and Feetech, the request under Protocol 2.0, result
CALLS = [
    ("ping", (1,), "ffff010201fb", "fffffd0001030001194e", True),
    ("reboot", (1,), "ffff010208f4", "fffffd00010300082f4e", True),
    ("factory_reset", (1, False, False), "ffff010206f6", "fffffd0001040006ffa664", None),
    (
        "read_raw_data",
        (1, 132, 4),
        "ffff010402840470",
        "fffffd0001070002840004001d15",
        [1, 2, 3, 255],
    ),
    # Nothing is stuffed.
    (
        "write_raw_data",
        (1, 10, [255, 255, 253]),
        "ffff0106030afffffdf0",
        "fffffd00010800030a00fffffdd127",
        None,
    ),
    (
        "sync_read_raw_data",
        ([1, 2], 132, 4),
        "fffffe068284040102ee",
        "fffffd00fe090082840004000102cefa",
        [b"\1\2\3\xff", bytes(4)],
    ),
    (
        "sync_write_raw_data",
        ([1, 2], 116, [[0, 2, 0, 0], b"\0\x08\0\0"]),
        "fffffe0e83740401000200000200080000eb",
        "fffffd00fe110083740004000100020000020008000054ec",
        None,
    ),
]


@pytest.mark.parametrize("model", MODELS, ids=str)
def test_requests_and_results(bus, connect, model):
    controller = connect(model)
    bus.set(1, 132, b"\1\2\3\xff")
    for name, args, checksum_frame, crc_frame, result in CALLS:
        assert repr(getattr(controller, name)(*args)) == repr(result)
        assert bus.received().hex() == (crc_frame if model.protocol == "v2" else checksum_frame)


@pytest.mark.parametrize("model", [MX, STS3215], ids=str)
def test_factory_reset_that_cannot_conserve_leaves_the_line_alone(bus, connect, model):
    controller = connect(model)
    for flags in [(), (True, False), (False, True)]:
        with pytest.raises(RuntimeError, match="^Operation not supported$"):
            controller.factory_reset(1, *flags)
    assert bus.received() == b""


@pytest.mark.parametrize(
    "flags, scope",
    [({}, 2), ({"conserve_id_only": False}, 2), ({"conserve_id_and_baudrate": False}, 1)],
)
def test_factory_reset_scope_under_protocol_2(bus, connect, flags, scope):
    connect(XL330).factory_reset(1, **flags)
    assert bus.received()[7:-2] == bytes([6, scope])


def test_raw_reads_give_whatever_came(bus, connect):
    controller = connect(MX)
    bus.answer_next(bytes.fromhex("ffff010500010203f3"))
    assert controller.read_raw_data(1, 36, 2) == [1, 2, 3]
    bus.answer_next(bytes.fromhex("ffff010200fc"))
    assert controller.sync_read_raw_data([1], 36, 2) == [b""]
    bus.answer_next(bytes.fromhex("ffff010500010203f3 ffff010200fc ffff0104000405f1"))
    assert controller.sync_read_raw_data([1, 1, 1], 36, 2) == [b"\1\2\3", b"", b"\4\5"]


def test_sync_read_of_no_ids_is_still_sent(bus, connect):
    assert connect(MX).sync_read_id([]) == []
    assert bus.received().hex() == "fffffe0482030177"


@pytest.mark.parametrize(
    "model, ids, data, params",
    [
        (MX, [1], [b"ab", b"surplus"], "0902 016162"),
        (STS3215, [2, 1], [bytearray(b"a"), (98,)], "0901 0261 0162"),
        (MX, [1, 2], [b"", b""], "0900 01 02"),
        (MX, [1], [bytes(250)], "09fa 01" + "00" * 250),
        (XL330, [1, 2, 3], [b"a", range(1)], "09000100 0161 0200"),
        (XL330, [], [b"abc", b"d"], "09000300"),
        (XL330, [1], [bytes(65527)], "0900f7ff 01" + "00" * 65527),
    ],
    ids=lambda value: str(value)[:20],
)
def test_sync_write_pairs_up_to_the_shorter_list(bus, connect, model, ids, data, params):
    connect(model).sync_write_raw_data(ids, 9, data)
    sent = bus.received()
    assert (sent[8:-2] if model is XL330 else sent[5:-1]) == bytes.fromhex(params)


@pytest.mark.parametrize(
    "model, name, args",
    [
        (MX, "sync_write_led", ([], [1])),
        (MX, "sync_write_led", ([1, 2], [1])),
        (STS3215, "sync_write_lock", ([], [])),
        (STS3215, "sync_write_lock", ([1, 2], [True])),
        (XL330, "sync_write_led", ([1], [])),
        (MX, "sync_write_raw_data", ([1, 2], 9, [b"a", b"bc"])),
        (XL330, "sync_write_raw_data", ([1, 2], 9, [b"ab", b"c"])),
        (MX, "write_raw_data", (1, 9, [0] * 253)),
        (MX, "sync_read_led", ([1] * 252,)),
        (STS3215, "sync_write_raw_data", ([1], 9, [bytes(251)])),
        (XL330, "sync_write_raw_data", ([1], 9, [bytes(65528)])),
        (XL330, "sync_write_raw_data", ([], 9, [bytes(65536)])),
    ],
    ids=lambda value: str(value)[:20],
)
def test_request_that_cannot_be_made_sends_nothing(bus, connect, model, name, args):
    controller = connect(model)
    with pytest.raises(RuntimeError):
        getattr(controller, name)(*args)
    assert bus.received() == b""
    assert controller.ping(1)


@pytest.mark.parametrize(
    "model, name, value, width, most",
    [
        # 2 + most × (1 + width) parameter bytes fill at most the 253 of a frame.
        (MX, "led", 1, 1, 125),
        (MX, "goal_position", 0.0, 2, 83),
        (STS3215, "offset", 7, 2, 83),
        (GIMBEX3D_MIVANE, "uq_ud_limit", Fields(top=1, middle=2, bottom=3), 6, 35),
        (GIMBEX3D_MIVANE, "velocity_limit", Fields(top=1.0, middle=2.0, bottom=3.0), 12, 19),
        (GIMBEX2D_MIVANE, "torque_enable", Fields(motor_a=True, motor_b=False), 2, 83),
    ],
    ids=lambda value: str(value)[:20],
)
def test_sync_write_holds_as_many_servos_as_a_frame(bus, connect, model, name, value, width, most):
    controller = connect(model)
    sync_write = getattr(controller, f"sync_write_{name}")
    assert sync_write(list(range(most)), [value] * most) is None
    assert len(bus.received()) == 6 + 2 + most * (1 + width)
    with pytest.raises(RuntimeError, match="^Request too long"):
        sync_write(list(range(most + 1)), [value] * (most + 1))
    assert bus.received() == b""


@pytest.mark.skipif(
    "ASAN_OPTIONS" in os.environ,
    reason="AddressSanitizer reserves more address space than the limit allows",
)
@pytest.mark.parametrize(
    "model, count, most",
    # The address and the length, then 10**7 ids.
    [(MX, 10_000_002, 253), (STS3215, 10_000_002, 253), (XL330, 10_000_004, 65532)],
    ids=str,
)
def test_raw_sync_read_of_too_many_ids_is_refused_before_room_is_made_for_replies(
    bus, run_python, model, count, most
):
    # Room for 10**7 replies would not fit in 2 GiB.
    code = """
        import resource, sys, rotabus
        resource.setrlimit(resource.RLIMIT_AS, (2**31, 2**31))
        controller = getattr(rotabus, sys.argv[1])(sys.argv[2], 1_000_000, 10)
        try:
            controller.sync_read_raw_data([1] * 10**7, 0, 2)
        except Exception as error:
            print(type(error).__name__, error)
    """
    output = run_python(code, model.class_name, bus.plug_in(model.protocol, [1]))
    assert output == (
        f"RuntimeError Request too long: {count} parameter bytes, and a frame holds {most}\n"
    )
    assert bus.received() == b""
