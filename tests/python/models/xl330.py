from math import inf, nan, pi

from .model import NAN_REFUSED, Cases, Model
from .plain import FLAG

TABLE = """
    model_number              0  u16  R
    model_information         2  u32  R
    firmware_version          6  u8   RW
    id                        7  u8   RW
    baud_rate                 8  u8   RW
    return_delay_time         9  u8   RW
    drive_mode               10  u8   RW
    operating_mode           11  u8   RW
    secondary_id             12  u8   RW
    protocol_type            13  u8   RW
    homing_offset            20  i32  RW
    moving_threshold         24  u32  RW
    temperature_limit        31  u8   RW
    max_voltage_limit        32  u16  RW
    min_voltage_limit        34  u16  RW
    pwm_limit                36  u16  RW
    torque_limit             38  u16  RW
    current_limit            38  u16  RW
    acceleration_limit       40  u32  RW
    moving_speed             44  u32  RW
    velocity_limit           44  u32  RW
    max_position_limit       48  i32  RW  position
    min_position_limit       52  i32  RW  position
    startup_configuration    60  u8   RW
    pwm_slope                62  u8   RW
    shutdown                 63  u8   RW
    torque_enable            64  u8   RW  flag
    led                      65  u8   RW
    status_return_level      68  u8   RW
    registered_instruction   69  u8   RW
    hardware_error_status    70  u8   RW
    velocity_i_gain          76  u16  RW
    velocity_p_gain          78  u16  RW
    position_d_gain          80  u16  RW
    position_i_gain          82  u16  RW
    position_p_gain          84  u16  RW
    feedforward_2nd_gain     88  u16  RW
    feedforward_1st_gain     90  u16  RW
    bus_watchdog             98  u8   RW
    goal_pwm                100  u16  RW
    goal_current            102  i16  RW
    goal_velocity           104  i32  RW
    profile_acceleration    108  u32  RW
    profile_velocity        112  u32  RW
    goal_position           116  i32  RW  position
    realtime_tick           120  u16  R
    moving                  122  u8   R
    moving_status           123  u8   R
    present_pwm             124  u16  R
    present_current         126  i16  R
    present_velocity        128  i32  R
    present_position        132  i32  R   position
    velocity_trajectory     136  u32  R
    position_trajectory     140  u32  R
    present_input_voltage   144  u16  R
    present_temperature     146  u8   R
    backup_ready            147  u8   R
    indirect_address_1      168  u16  RW
    indirect_address_2      170  u16  RW
    indirect_address_3      172  u16  RW
    indirect_address_4      174  u16  RW
    indirect_address_5      176  u16  RW
    indirect_address_6      178  u16  RW
    indirect_data_1         224  u8   RW
    indirect_data_2         225  u8   RW
    indirect_data_3         226  u8   RW
    indirect_data_4         227  u8   RW
    indirect_data_5         228  u8   RW
    indirect_data_6         229  u8   RW
"""

POSITION = Cases(
    both=[
        (-pi, "00000000"),
        (-pi / 2, "00040000"),
        (0.0, "00080000"),
        (pi, "00100000"),
        (3294195.5152039365, "ffffff7f"),
        (-3294201.7999232244, "00000080"),
    ],
    reads=[
        ("ffffffff", -3.143126634377679),
        ("ff0f0000", 3.1400586728019073),
        ("01080000", 0.0015339807878858025),  # any other order of the steps changes the last digits
    ],
    writes=[
        (1.0, "8b0a0000"),  # 2699.9 is truncated
        (-4.0, "d1fdffff"),  # and -559.6 toward zero
        (2, "170d0000"),
        # The angles that ticks 2, 11 and 33 read as: one rounding decides whether a tick is lost.
        (-3.138524692014022, "01000000"),  # 2 if the centre is added after scaling
        (-3.124718864923051, "0a000000"),  # 11 with a precomputed factor
        (-3.090971287589567, "21000000"),  # 32 in extended precision
        (3294195.517, "ffffff7f"),  # the first tick out of range, at either end
        (-3294201.802, "00000080"),
        (inf, "ffffff7f"),
        (-inf, "00000080"),
    ],
    refused=[(nan, RuntimeError, NAN_REFUSED), ("1", TypeError, None)],
)

XL330 = Model("Xl330PyController", "v2", 273, TABLE, {"position": POSITION, "flag": FLAG})
