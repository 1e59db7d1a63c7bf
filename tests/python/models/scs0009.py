"""The SCS0009. Its converted words travel high byte first; raw twins and `model` do not."""

from math import inf, nan

from .model import NAN_REFUSED, Cases, Model
from .plain import FLAG, PLAIN

TABLE = """
    model                   3  u16  R
    id                      5  u8   RW
    baudrate                6  u8   RW
    return_delay_time       7  u8   RW
    response_status_level   8  u8   RW
    min_angle_limit         9  i16  RW  position
    max_angle_limit        11  i16  RW  position
    max_temperature_limit  13  u8   RW
    max_voltage_limit      14  u8   RW
    min_voltage_limit      15  u8   RW
    max_torque_limit       16  u16  RW  torque_limit
    phase                  18  u8   RW
    unloading_condition    19  u8   RW
    led_alarm_condition    20  u8   RW
    p_coefficient          21  u8   RW
    d_coefficient          22  u8   RW
    i_coefficient          23  u8   RW
    minimum_startup_force  24  u16  RW  big_endian
    cw_dead_zone           26  u8   RW
    ccw_dead_zone          27  u8   RW
    hysteresis_loop        27  u8   RW
    protective_torque      37  u8   RW
    protection_time        38  u8   RW
    overload_torque        39  u8   RW
    torque_enable          40  u8   RW
    goal_position          42  i16  RW  position
    goal_time              44  u16  RW  big_endian
    goal_speed             46  u16  RW  speed
    lock                   48  u8   RW  flag
    present_position       56  i16  R   position
    present_speed          58  u16  R   speed
    present_load           60  u16  R   load
    present_voltage        62  u8   R
    present_temperature    63  u8   R
    status                 65  u8   R
    moving                 66  u8   R   flag
"""

NOT_NUMBERS = [(nan, RuntimeError, NAN_REFUSED), ("1", TypeError, None)]

POSITION = Cases(
    both=[
        (0.0, "01ff"),
        (0.0051132692929521375, "0200"),
        (-2.6128806086985423, "0000"),
        (2.6179938779914944, "03ff"),
    ],
    reads=[
        ("02c2", 0.9970875121256668),
        ("fd32", -1.048220205055188),  # only ten bits count
    ],
    writes=[
        (1, "02c2"),
        (-1.0, "013b"),
        (-0.002, "01fe"),  # the centre is added before the fraction is dropped
        (-2.602654070112638, "0001"),  # a precomputed factor gives step 2
        (2.239611950313036, "03b5"),  # other orders of the operations give a neighbour
        (-2.6179938779914944, "0000"),  # unclamped, step -1 would be the other end of the travel
        (10.0, "03ff"),
        (inf, "03ff"),
        (-inf, "0000"),
    ],
    refused=NOT_NUMBERS,
)

SPEED = Cases(
    both=[(0.0, "0000"), (0.0051132692929521375, "0001"), (1.3089969389957472, "0100")],
    reads=[
        ("03ff", 5.230874486690037),
        ("0401", 0.0051132692929521375),  # bit 10 is neither magnitude nor sign
        ("8000", 0.0),  # negative means above 0x8000, not bit 15
        ("8001", -0.0051132692929521375),
        ("8400", -0.0),
        ("ffff", -5.230874486690037),
    ],
    writes=[
        (1.0, "00c3"),
        (0.005, "0000"),
        (0.015339807878856412, "0003"),  # multiplying by the reciprocal gives 2
        (200.0, "98c9"),  # no ten-bit limit
        (-1.0, "0000"),  # no sign is sent
        (-inf, "0000"),
        (1e9, "ffff"),
        (inf, "ffff"),
    ],
    refused=NOT_NUMBERS,
)

LOAD = Cases(
    reads=[
        ("03ff", 1023),
        ("0400", 0),
        ("0401", -1),
        ("07ff", -1023),
        ("0801", -1),  # negative means above 0x400, not bit 10
        ("8001", -1),
    ]
)

TORQUE_LIMIT = Cases(
    both=[(100.0, "03e8")],
    reads=[
        ("0003", 0.30000000000000004),  # times 0.1, not divided by 10
        ("ffff", 6553.5),
    ],
    writes=[
        (55.99, "0226"),  # whole percent: 550, not 559
        (0.99, "0000"),
        (-5.0, "0000"),
        (101.0, "03e8"),
        (inf, "03e8"),
        (-inf, "0000"),
    ],
    refused=NOT_NUMBERS,
)

BIG_ENDIAN = Cases(both=[(258, "0102"), (0xFF80, "ff80")], refused=PLAIN["u16"].refused)

SCS0009 = Model(
    "Scs0009PyController",
    "feetech",
    method_count=175,
    table=TABLE,
    cases={
        "position": POSITION,
        "speed": SPEED,
        "load": LOAD,
        "torque_limit": TORQUE_LIMIT,
        "big_endian": BIG_ENDIAN,
        "flag": FLAG,
    },
)
