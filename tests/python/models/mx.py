from math import inf, nan, pi

from .model import NAN_REFUSED, Cases, Model

RADIANS = Cases(
    both=[(0.0, "0008"), (-pi, "0000"), (pi, "0010"), (-3.143126634377679, "ffff")],
    reads=[
        ("0200", -3.138524692014022),
        ("ff0f", 3.1400586728019073),
        ("0080", -53.40707511102649),
        ("ff7f", 47.12235582305901),
        ("5400", -3.012738267407399),  # centring first, or a fused multiply-add, is a bit off
    ],
    writes=[
        (1, "8b0a"),
        (-0.5, "ba06"),
        (-3.2, "daff"),  # the fraction is dropped toward zero
        (-3.1431266343776785, "0000"),
        (-3.138524692014022, "0100"),  # read from step 2
        (-3.124718864923051, "0a00"),  # a precomputed 4096 / 2π gives 11
        (-3.090971287589567, "2100"),  # wider intermediates give 32
        (100.0, "ff7f"),
        (inf, "ff7f"),
        (-100.0, "0080"),
        (-inf, "0080"),
    ],
    refused=[(nan, RuntimeError, NAN_REFUSED), ("1", TypeError, None)],
)

MX = Model(
    "MxPyController",
    "v1",
    141,
    """
    model_number            0  u16  R
    firmware_version        2  u8   R
    id                      3  u8   RW
    baudrate                4  u8   RW
    return_delay_time       5  u8   RW
    cw_angle_limit          6  i16  RW  radians
    ccw_angle_limit         8  i16  RW  radians
    temperature_limit      11  u8   RW
    min_voltage_limit      12  u8   RW
    max_voltage_limit      13  u8   RW
    max_torque             14  u16  RW
    status_return_level    16  u8   RW
    alarm_led              17  u8   RW
    shutdown               18  u8   RW
    multi_turn_offset      20  i16  RW
    resolution_divider     22  u8   RW
    torque_enable          24  u8   RW
    led                    25  u8   RW
    d_gain                 26  u8   RW
    i_gain                 27  u8   RW
    p_gain                 28  u8   RW
    goal_position          30  i16  RW  radians
    moving_speed           32  u16  RW
    torque_limit           34  u16  RW
    present_position       36  i16  R   radians
    present_speed          38  u16  R
    present_load           40  u16  R
    present_voltage        42  u8   R
    present_temperature    43  u8   R
    registered             44  u8   R
    moving                 46  u8   R
    lock                   47  u8   RW
    punch                  48  u16  RW
    realtime_tick          50  u16  R
    goal_acceleration      73  u8   RW
    """,
    {"radians": RADIANS},
)
