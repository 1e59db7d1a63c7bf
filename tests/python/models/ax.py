from math import inf, nan, pi

from .model import NAN_REFUSED, Cases, Model

RADIANS = Cases(
    both=[
        (0.0, "0002"),
        (-2.6179938779914944, "0000"),
        (2.6179938779914944, "0004"),
        (2.6128806086985423, "ff03"),
        (-0.005113269292952083, "ff01"),  # centring first, or a fused multiply-add, reads otherwise
        (-2.3674436826368397, "3100"),  # a precomputed 1024 / 300° writes 48
    ],
    reads=[("0100", -2.6128806086985423), ("ffff", 332.48010923562686)],
    writes=[
        (1, "c302"),
        (-1.0, "3c01"),
        (-2.6128806086985423, "0000"),  # read from step 1
        (pi, "6604"),  # the limit is the register's, not the end of travel
        (1e300, "ffff"),
        (inf, "ffff"),
        (-pi, "0000"),
        (-inf, "0000"),
    ],
    refused=[(nan, RuntimeError, NAN_REFUSED), (10**400, OverflowError, None)],
)

AX = Model(
    "AxPyController",
    "v1",
    131,
    """
    model_number            0  u16  R
    firmware_version        2  u8   R
    id                      3  u8   RW
    baudrate                4  u8   RW
    return_delay_time       5  u8   RW
    cw_angle_limit          6  u16  RW  radians
    ccw_angle_limit         8  u16  RW  radians
    temperature_limit      11  u8   RW
    min_voltage_limit      12  u8   RW
    max_voltage_limit      13  u8   RW
    max_torque             14  u16  RW
    status_return_level    16  u8   RW
    alarm_led              17  u8   RW
    shutdown               18  u8   RW
    torque_enable          24  u8   RW
    led                    25  u8   RW
    cw_compliance_margin   26  u8   RW
    ccw_compliance_margin  27  u8   RW
    cw_compliance_slope    28  u8   RW
    ccw_compliance_slope   29  u8   RW
    goal_position          30  u16  RW  radians
    moving_speed           32  u16  RW
    torque_limit           34  u16  RW
    present_position       36  u16  R   radians
    present_speed          38  u16  R
    present_load           40  u16  R
    present_voltage        42  u8   R
    present_temperature    43  u8   R
    registered             44  u8   R
    moving                 46  u8   R
    lock                   47  u8   RW
    punch                  48  u16  RW
    """,
    {"radians": RADIANS},
)
