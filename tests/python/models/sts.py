"""The STS3215, and the two models that add a firmware version to its table."""

from math import inf, nan, pi

from .model import NAN_REFUSED, Cases, Model
from .plain import FLAG

TABLE = """
    model                                3  u16  R
    id                                   5  u8   RW
    baudrate                             6  u8   RW
    return_delay_time                    7  u8   RW
    response_status_level                8  u8   RW
    min_angle_limit                      9  u16  RW  offset
    max_angle_limit                     11  u16  RW  offset
    max_temperature_limit               13  u8   RW
    max_voltage_limit                   14  u8   RW
    min_voltage_limit                   15  u8   RW
    max_torque_limit                    16  u16  RW
    phase                               18  u8   RW
    unloading_condition                 19  u8   RW
    led_alarm_condition                 20  u8   RW
    p_coefficient                       21  u8   RW
    d_coefficient                       22  u8   RW
    i_coefficient                       23  u8   RW
    minimum_startup_force               24  u16  RW
    cw_dead_zone                        26  u8   RW
    ccw_dead_zone                       27  u8   RW
    protection_current                  28  u16  RW
    angular_resolution                  30  u8   RW
    offset                              31  u16  RW  offset
    mode                                33  u8   RW
    protective_torque                   34  u8   RW
    protection_time                     35  u8   RW
    overload_torque                     36  u8   RW
    speed_closed_loop_p_coefficient     37  u8   RW
    over_current_protection_time        38  u8   RW
    velocity_closed_loop_i_coefficient  39  u8   RW
    torque_enable                       40  u8   RW  flag
    acceleration                        41  u8   RW
    goal_position                       42  i16  RW  radians
    goal_time                           44  u16  RW
    goal_speed                          46  u16  RW  radians_per_second
    torque_limit                        48  u16  RW
    lock                                55  u8   RW  flag
    present_position                    56  u16  R   steps
    present_speed                       58  u16  R   speed
    present_load                        60  u16  R   load
    present_voltage                     62  u8   R
    present_temperature                 63  u8   R
    status                              65  u8   R
    moving                              66  u8   R   flag
    present_current                     69  u16  R
    maximum_acceleration                85  u16  RW
"""

FIRMWARE_VERSION = """\
    firmware_main_version                0  u8   R
    firmware_sub_version                 1  u8   R
"""

OFFSET = Cases(
    both=[
        (0, "0000"),
        (2047, "ff07"),
        (2048, "0010"),
        (4095, "ff17"),
        (-1, "0108"),
        (-2047, "ff0f"),
        (-2048, "0018"),
        (-4095, "ff1f"),
    ],
    # From 0x2000 up, bit 11 counts towards the magnitude and is no sign.
    reads=[("0008", 0), ("0020", 0), ("0188", 2049), ("ffff", 4095)],
    refused=[
        # The angle limits say "offset" too.
        (4096, RuntimeError, "offset value 4096 out of range [-4095, 4095]"),
        (-4096, RuntimeError, "offset value -4096 out of range [-4095, 4095]"),
        (-(2**31), RuntimeError, "offset value -2147483648 out of range [-4095, 4095]"),
        (2**31, OverflowError, None),
        (1.0, TypeError, None),
    ],
)

RADIANS = Cases(
    both=[(-pi, "0000"), (0.0, "0008"), (pi, "0010"), (3.1400586728019073, "ff0f")],
    reads=[
        ("ff7f", 47.12235582305901),
        ("0080", -53.40707511102649),
        ("ffff", -3.143126634377679),
        ("5400", -3.012738267407399),  # centring before scaling changes the last bit
    ],
    writes=[
        (1, "8b0a"),
        (-3.2, "daff"),  # truncated towards zero, not down
        (-3.138524692014022, "0100"),  # what step 2 reads as
        (-1.1336118022474888, "1c05"),  # another order of operations gives the next step
        (100.0, "ff7f"),
        (-100.0, "0080"),
        (inf, "ff7f"),
        (-inf, "0080"),
    ],
    refused=[(nan, RuntimeError, NAN_REFUSED), ("1", TypeError, None)],
)

RADIANS_PER_SECOND = Cases(
    both=[
        (0.0, "0000"),
        (2 * pi, "ff0f"),
        (50.27622294514127, "ff7f"),
        (-50.27622294514127, "ffff"),
    ],
    reads=[
        ("0080", -0.0),
        ("8b02", 0.9988653565259855),
        ("310b", 4.395928181946158),  # another order of operations changes the last bit
    ],
    writes=[
        (-1, "8b82"),
        (-0.0, "0000"),
        (-0.001, "0080"),
        (0.016877909250055053, "0a00"),  # what 11 reads as
        (2.0084712007565515, "1c05"),  # another order of operations gives the next step
    ],
    refused=[
        (speed, RuntimeError, f"goal_speed value {magnitude} out of range [-32767, 32767]")
        for speed, magnitude in [
            (50.27622294514128, 32767),  # checked before it is truncated
            (-100.0, 65173),
            (1e10, 6517394919613),
            (2e16, 9223372036854775807),
            (-inf, 9223372036854775807),
            (nan, 0),
        ]
    ],
)

CASES = {
    "flag": FLAG,
    "offset": OFFSET,
    "radians": RADIANS,
    "radians_per_second": RADIANS_PER_SECOND,
    "steps": Cases(reads=[("3412", 564), ("0088", 2048), ("ffff", 4095)]),
    "speed": Cases(reads=[("ff7f", 32767), ("0080", 0), ("2c81", -300), ("ffff", -32767)]),
    "load": Cases(reads=[("fffb", 1023), ("0004", 0), ("ff07", -1023), ("05fc", -5)]),
}

STS3215 = Model("Sts3215PyController", "feetech", 209, TABLE, CASES)
STS3025BL = Model("Sts3025BlPyController", "feetech", 213, TABLE + FIRMWARE_VERSION, CASES)
SM40BL = Model("Sm40BlPyController", "feetech", 213, TABLE + FIRMWARE_VERSION, CASES)
