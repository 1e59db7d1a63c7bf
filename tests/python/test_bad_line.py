"""Whatever the line does, a call says so, and the next one works while the device is there."""

import signal

import pytest
from models import MX, STS3215, XL330

from simulator.frames import FRAMINGS

each_family = pytest.mark.parametrize("model", [MX, STS3215, XL330], ids=str)
TIMED_OUT = "Operation timed out"
# Ends a silence soon, yet no reply on a busy machine is this late.
SHORT = 0.5


def status(model, id, params=b"\7", error=0):
    return FRAMINGS[model.protocol].status(id, params, error)


@each_family
@pytest.mark.parametrize(
    "spoil, text",
    [
        pytest.param(lambda reply: b"", TIMED_OUT, id="silence"),
        pytest.param(lambda reply: reply[:3], TIMED_OUT, id="cut header"),
        pytest.param(lambda reply: reply[:-1], TIMED_OUT, id="cut body"),
        pytest.param(lambda reply: b"\0" + reply, "Parsing error", id="noise"),
        pytest.param(lambda reply: reply.replace(b"\7", b"\6"), "Checksum error", id="corrupt"),
    ],
)
def test_spoilt_reply(bus, connect, model, spoil, text):
    controller = connect(model, timeout=SHORT)
    bus.answer_next(spoil(status(model, 1)))
    with pytest.raises(RuntimeError, match=f"^{text}$"):
        controller.read_id(1)
    assert controller.read_id(1) == [0]


@each_family
def test_reply_from_another_id_fails_every_call_that_awaits_one(bus, connect, model):
    controller = connect(model)
    text = "Incorrect id (1 instead of 2)" if model is XL330 else "Parsing error"
    for name, args in [
        ("read_id", (1,)),
        ("write_id", (1, 0)),
        ("factory_reset", (1, False, False)),
        ("sync_read_id", ([3, 1, 2],)),
    ]:
        bus.answer_next(status(model, 3) * name.startswith("sync") + status(model, 2) * 2)
        with pytest.raises(RuntimeError) as raised:
            getattr(controller, name)(*args)
        assert str(raised.value) == text
    for method in controller.ping, controller.reboot:
        bus.answer_next(status(model, 2))
        assert method(1) is False
    assert controller.read_id(1) == [0]


@each_family
@pytest.mark.parametrize("params", [b"", b"\1\2"])
def test_reply_of_another_width_fails(bus, connect, model, params):
    controller = connect(model)
    bus.answer_next(status(model, 1, params))
    with pytest.raises(RuntimeError, match="^Reply of"):
        controller.read_id(1)
    bus.answer_next(status(model, 1) + status(model, 2, params))
    with pytest.raises(RuntimeError, match="^Reply of"):
        controller.sync_read_id([1, 2])
    assert controller.read_id(1) == [0]


@each_family
def test_error_bits_fail_nothing(bus, connect, model):
    controller = connect(model)
    for _ in range(3):
        bus.answer_next(status(model, 1, error=0xFF))
    assert (controller.read_id(1), controller.write_id(1, 1), controller.ping(1)) == (
        [7],
        None,
        True,
    )


@each_family
def test_doubled_or_late_reply_is_not_taken_for_the_next(bus, connect, model):
    controller = connect(model, timeout=SHORT)
    bus.answer_next(status(model, 1) * 2)
    assert controller.read_id(1) == [7]
    assert controller.read_id(1) == [0]

    bus.answer_next()
    assert controller.ping(1) is False
    bus.send(status(model, 1))
    assert controller.read_id(1) == [0]


def test_timeout_bounds_each_wait_not_the_whole_reply(bus, connect):
    controller = connect(MX, timeout=SHORT)
    bus.answer_next(*(step for byte in status(MX, 1) for step in (SHORT / 5, bytes([byte]))))
    assert controller.read_id(1) == [7]


def test_only_a_bad_checksum_frame_is_printed(bus, connect, capfd):
    for model, reply in [(MX, "ffff010200fd"), (XL330, "fffffd000104005500a10d")]:
        controller = connect(model)
        bus.answer_next(bytes.fromhex(reply))
        assert controller.ping(1) is False
    line = "read crc: 253, computed crc: 252 data: [255, 255, 1, 2, 0, 253]\n"
    assert capfd.readouterr() == (line, "")


@each_family
def test_nothing_is_sent_into_babble(bus, connect, model):
    controller = connect(model)
    bus.babble(True)
    # On a busy machine the babbler can itself fall silent for a pass.
    for _ in range(20):
        bus.received()
        try:
            controller.ping(1)
        except RuntimeError as error:
            assert (str(error), bus.received()) == ("Timeout error", b"")
            break
    else:
        pytest.fail("the babble went unnoticed")
    bus.babble(False)
    assert controller.read_id(1) == [0]


def test_unplugged_device_fails_at_once_and_for_good(bus, connect):
    controller = connect(XL330, timeout=1e18)
    bus.answer_next("unplug")
    with pytest.raises(RuntimeError, match="^(failed to fill whole buffer|I.*/.* error)$"):
        controller.read_id(1)
    with pytest.raises(RuntimeError, match="^(Input/output|I/O) error$"):
        controller.ping(1)


def test_signals_during_a_wait_fail_nothing(bus, connect):
    controller, signals = connect(XL330), []
    bus.answer_next(0.1, status(XL330, 1))
    previous = signal.signal(signal.SIGALRM, lambda *_: signals.append(1))
    signal.setitimer(signal.ITIMER_REAL, 0.005, 0.005)
    try:
        assert controller.read_id(1) == [7]
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert signals
