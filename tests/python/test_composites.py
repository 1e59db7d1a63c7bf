"""The opaque `Pid` values of the gimbex actuators, and what a composite write refuses."""

from itertools import permutations
from types import SimpleNamespace as Fields

import pytest
import rotabus
from models import GIMBEX2D_FOC, GIMBEX2D_MIVANE, GIMBEX3D_FOC, GIMBEX3D_MIVANE
from models.gimbex import THREE_MOTORS, TWO_MOTORS

from simulator.frames import BROADCAST, FRAMINGS, READ, SYNC_READ, SYNC_WRITE, WRITE

ACTUATORS = [GIMBEX2D_FOC, GIMBEX3D_FOC, GIMBEX2D_MIVANE, GIMBEX3D_MIVANE]
# The boards that have a `Pid` for each motor.
MOTORS = {GIMBEX2D_MIVANE.class_name: TWO_MOTORS, GIMBEX3D_MIVANE.class_name: THREE_MOTORS}


def read_pid(controller):
    (value,) = controller.read_velocity_pid(1)
    return value.popitem()[1] if isinstance(value, dict) else value


def refusal(bus, controller, name, value, exception, text):
    """Both writes refuse the value and send nothing. Gives the causes of their two errors."""
    bus.received()
    with pytest.raises(exception) as single:
        getattr(controller, f"write_{name}")(1, value)
    with pytest.raises(exception) as sync:
        getattr(controller, f"sync_write_{name}")([1], [value])
    assert str(single.value) == (f"argument 'value': {text}" if exception is TypeError else text)
    assert str(sync.value) == text
    assert bus.received() == b""
    return single.value.__cause__, sync.value.__cause__


@pytest.mark.parametrize(
    "model, name, address",
    [(m, row.name, row.address) for m in ACTUATORS for row in m.rows if "Pid" in row.type],
    ids=str,
)
def test_pid_is_copied_bit_for_bit(bus, connect, model, name, address):
    controller, framing, motors = connect(model), FRAMINGS["v1"], MOTORS.get(model.class_name)
    size = 4 * len(motors) if motors else 12
    # A trip through a double, or through an x87 register, would quieten the signalling NaNs.
    first = bytes.fromhex("0100807f 3412a0ff 00000080")[:size]
    second = bytes.fromhex("0a00feff 00010200 ffffbf7f")[:size]
    bus.set(1, address, first)
    bus.set(2, address, second)

    values = getattr(controller, f"read_{name}")(1)
    values += getattr(controller, f"sync_read_{name}")([2, 1])
    if motors:
        assert [tuple(value) for value in values] == [motors] * 3
        values = [Fields(**value) for value in values]
    getattr(controller, f"write_{name}")(3, values[0])
    getattr(controller, f"sync_write_{name}")([1, 2], values[1:])

    where = bytes([address, size])
    assert bus.received() == (
        framing.request(1, READ, where)
        + framing.request(BROADCAST, SYNC_READ, where + b"\2\1")
        + framing.request(3, WRITE, bytes([address]) + first)
        + framing.request(BROADCAST, SYNC_WRITE, where + b"\1" + second + b"\2" + first)
    )


def test_mivane_pid_moves_to_another_motor_and_register(bus, connect):
    controller = connect(GIMBEX2D_MIVANE)
    bus.set(1, 20, bytes.fromhex("01000200 03000400"))
    (pids,) = controller.read_flux_pid(1)
    controller.write_position_pid(2, Fields(motor_a=pids["motor_b"], motor_b=pids["motor_a"]))
    assert bus.get(2, 32, 8) == bytes.fromhex("03000400 01000200")


@pytest.mark.parametrize("model", ACTUATORS, ids=str)
def test_pid_is_opaque(connect, model):
    pid = read_pid(connect(model))
    cls = type(pid)
    assert type(read_pid(connect(model))) is cls
    assert (cls.__module__, cls.__name__, cls.__doc__) == (
        "builtins",
        "Pid",
        "Wrapper for PID gains.",
    )
    assert set(dir(pid)) - {"__module__"} == set(dir(object))
    assert cls not in vars(rotabus).values()
    for attempt in [cls, lambda: object.__new__(cls), lambda: type("Derived", (cls,), {})]:
        with pytest.raises(TypeError):
            attempt()


@pytest.mark.parametrize("model, other", list(permutations(ACTUATORS, 2)), ids=str)
def test_pid_of_another_model_is_refused(bus, connect, model, other):
    foreign = read_pid(connect(other))
    controller, text = connect(model), "'Pid' object is not an instance of 'Pid'"
    if motors := MOTORS.get(model.class_name):
        value = Fields(**controller.read_velocity_pid(1)[0] | {motors[-1]: foreign})
        failed = f"failed to extract field MotorValue.{motors[-1]}"
        causes = refusal(bus, controller, "velocity_pid", value, TypeError, failed)
        assert [repr(cause) for cause in causes] == [repr(TypeError(text))] * 2
    else:
        refusal(bus, controller, "velocity_pid", foreign, TypeError, text)


@pytest.mark.parametrize(
    "model, name, value, missing",
    [
        (GIMBEX3D_FOC, "goal_position", {"top": 0.5, "middle": 0.0, "bottom": 0.0}, "top"),
        (GIMBEX3D_MIVANE, "uq_ud_limit", Fields(top=1, bottom="never reached"), "middle"),
        (GIMBEX2D_MIVANE, "torque_enable", Fields(motor_a=True), "motor_b"),
    ],
    ids=str,
)
def test_missing_field_raises_its_own_error(bus, connect, model, name, value, missing):
    with pytest.raises(AttributeError) as lookup:
        getattr(value, missing)
    refusal(bus, connect(model), name, value, AttributeError, str(lookup.value))


# The fields after the bad one are missing, which shows that they are never looked up.
@pytest.mark.parametrize(
    "model, name, fields, failed, cause",
    [
        (GIMBEX3D_FOC, "goal_position", dict(top="1"), "DiskValue.top", TypeError),
        (GIMBEX3D_FOC, "goal_position", dict(top=10**400), "DiskValue.top", OverflowError),
        (GIMBEX3D_MIVANE, "flux_pid", dict(top=None), "MotorValue.top", TypeError),
        (
            GIMBEX3D_MIVANE,
            "uq_ud_limit",
            dict(top=1, middle=32768),
            "MotorValue.middle",
            OverflowError,
        ),
        (GIMBEX2D_MIVANE, "uq_ud_limit", dict(motor_a=1.0), "MotorValue.motor_a", TypeError),
        (GIMBEX2D_MIVANE, "torque_enable", dict(motor_a=1), "MotorValue.motor_a", TypeError),
    ],
)
def test_bad_field_is_named_and_keeps_its_cause(bus, connect, model, name, fields, failed, cause):
    text = f"failed to extract field {failed}"
    causes = refusal(bus, connect(model), name, Fields(**fields), TypeError, text)
    assert [type(each) for each in causes] == [cause] * 2
