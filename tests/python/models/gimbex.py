from math import inf, nan
from types import SimpleNamespace

from .model import Cases, Model

TWO_MOTORS = ("motor_a", "motor_b")
THREE_MOTORS = ("top", "middle", "bottom")


def _records(fields, both, reads=(), writes=()):
    """Cases from tuples of field values: a record is read as a dict and written as an object."""

    def named(values):
        return dict(zip(fields, values, strict=True))

    return Cases(
        reads=[(data, named(values)) for data, values in reads]
        + [(data, named(values)) for values, data in both],
        writes=[(SimpleNamespace(**named(values)), data) for values, data in [*writes, *both]],
    )


def _full_state(positions):
    return Cases(reads=[(data, {"position": value}) for data, value in positions.reads])


_TWO_FLOATS = _records(
    TWO_MOTORS,
    both=[((1.0, -2.5), "0000803f 000020c0"), ((nan, -0.0), "0000c07f 00000080")],
    writes=[((-1e39, 3), "000080ff 00004040")],
)
_THREE_FLOATS = dict(
    both=[
        ((1.0, -2.0, 0.5), "0000803f 000000c0 0000003f"),
        ((-0.0, inf, nan), "00000080 0000807f 0000c07f"),
    ],
    reads=[("cdcccc3d 00000000 0000c03f", (0.10000000149011612, 0.0, 1.5))],
    writes=[((0.1, True, 1e39), "cdcccc3d 0000803f 0000807f")],
)
_THREE_MOTOR_FLOATS = _records(THREE_MOTORS, **_THREE_FLOATS)

GIMBEX2D_FOC = Model(
    "Gimbex2dFocPyController",
    "v1",
    153,
    """
    model_number                      0  u16    R
    firmware_version                  6  u8     R
    id                                7  u8     RW
    system_check                      8  u8     W
    voltage_limit                    10  f32    RW
    intensity_limit                  14  f32    RW
    velocity_p_gain                  18  f32    RW
    velocity_pid                     18  Pid    RW
    velocity_i_gain                  22  f32    RW
    velocity_d_gain                  26  f32    RW
    velocity_out_ramp                30  f32    RW
    velocity_low_pass_filter         34  f32    RW
    angle_p_gain                     38  f32    RW
    angle_pid                        38  Pid    RW
    angle_i_gain                     42  f32    RW
    angle_d_gain                     46  f32    RW
    angle_velocity_limit             50  f32    RW
    temperature_limit                54  f32    RW
    torque_enable                    58  u8     RW
    ring_sensor_goal_position        59  f32    RW
    center_sensor_goal_position      63  f32    RW
    sensor_ring_present_position     67  f32    R
    sensor_center_present_position   71  f32    R
    motor_a_goal_position            75  f32    RW
    motor_b_goal_position            79  f32    RW
    motor_a_present_position         83  f32    R
    motor_b_present_position         87  f32    R
    motor_a_present_velocity         91  f32    R
    motor_b_present_velocity         95  f32    R
    motor_a_present_load             99  f32    R
    motor_b_present_load            103  f32    R
    motor_a_present_temperature     107  f32    R
    motor_b_present_temperature     111  f32    R
    imu_acc                         119  Vec3d  R
    imu_acc_x                       119  f32    R
    imu_acc_y                       123  f32    R
    imu_acc_z                       127  f32    R
    imu_gyro                        131  Vec3d  R
    imu_gyro_x                      131  f32    R
    imu_gyro_y                      135  f32    R
    imu_gyro_z                      139  f32    R
    imu_temperature                 143  f32    R
    motor_a_current_phase_u         143  f32    R
    motor_a_current_phase_v         147  f32    R
    motor_a_current_phase_w         151  f32    R
    motor_a_dc_current              155  f32    R
    debug_float_1                   159  f32    RW
    motors_drivers_states           159  u8     R
    debug_float_2                   163  f32    RW
    debug_float_3                   167  f32    RW
    """,
    {"Vec3d": _records(("x", "y", "z"), **_THREE_FLOATS)},
)

GIMBEX3D_FOC = Model(
    "Gimbex3dFocPyController",
    "v1",
    115,
    """
    model_number                0  u16               R
    firmware_version            6  u8                R
    id                          7  u8                RW
    system_check                8  u8                W
    voltage_limit              10  f32               RW
    velocity_pid               18  Pid               RW
    velocity_p_gain            18  f32               RW
    velocity_i_gain            22  f32               RW
    velocity_d_gain            26  f32               RW
    velocity_out_ramp          30  f32               RW
    velocity_low_pass_filter   34  f32               RW
    angle_pid                  38  Pid               RW
    angle_p_gain               38  f32               RW
    angle_i_gain               42  f32               RW
    angle_d_gain               46  f32               RW
    top_current_phase_a        47  f32               R
    angle_velocity_limit       50  f32               RW
    top_current_phase_b        51  f32               R
    top_dc_current             55  f32               R
    torque_enable              58  u8                RW
    goal_position              59  DiskValue::<f32>  RW
    top_goal_position          59  f32               RW
    middle_goal_position       63  f32               RW
    bottom_goal_position       67  f32               RW
    present_position           71  DiskValue::<f32>  RW
    top_present_position       71  f32               RW
    middle_present_position    75  f32               RW
    bottom_present_position    79  f32               RW
    motors_drivers_states     159  u8                R
    top_present_hall          160  f32               R
    middle_present_hall       164  f32               R
    bottom_present_hall       168  f32               R
    """,
    {"DiskValue::<f32>": _THREE_MOTOR_FLOATS},
)

_MIVANE_TABLE = """\
    model_number             0  u16                 R
    firmware_version         6  u8                  R
    id                       7  u8                  RW
    velocity_limit          10  MotorValue::<f32>   RW
    velocity_limit_max      12  MotorValue::<f32>   RW
    torque_flux_limit       14  MotorValue::<f32>   RW
    torque_flux_limit_max   16  MotorValue::<f32>   RW
    uq_ud_limit             18  MotorValue::<i16>   RW
    flux_pid                20  MotorValue::<Pid>   RW
    torque_pid              24  MotorValue::<Pid>   RW
    velocity_pid            28  MotorValue::<Pid>   RW
    position_pid            32  MotorValue::<Pid>   RW
    torque_enable           40  MotorValue::<bool>  RW
    current_position        50  MotorValue::<f32>   R
    current_velocity        51  MotorValue::<f32>   R
    current_torque          52  MotorValue::<f32>   R
    board_state             80  u8                  RW
    axis_sensor             90  MotorValue::<f32>   R
"""

GIMBEX2D_MIVANE = Model(
    "Gimbex2dMivanePyController",
    "v1",
    69,
    f"""{_MIVANE_TABLE}\
    full_state  100  FullState  R
    """,
    {
        "MotorValue::<f32>": _TWO_FLOATS,
        "MotorValue::<i16>": _records(
            TWO_MOTORS, both=[((300, -2), "2c01 feff"), ((32767, -32768), "ff7f 0080")]
        ),
        "MotorValue::<bool>": _records(
            TWO_MOTORS,
            both=[((True, False), "01 00"), ((False, True), "00 01")],
            reads=[("00 02", (False, True))],
        ),
        "FullState": _full_state(_TWO_FLOATS),
    },
    numbered=True,
)

GIMBEX3D_MIVANE = Model(
    "Gimbex3dMivanePyController",
    "v1",
    71,
    f"""{_MIVANE_TABLE}\
    index_sensor   99  MotorValue::<u8>        R
    full_state    100  MotorPositionSpeedLoad  R
    """,
    {
        "MotorValue::<f32>": _THREE_MOTOR_FLOATS,
        "MotorValue::<i16>": _records(
            THREE_MOTORS,
            both=[((100, -1, 0), "6400 ffff 0000"), ((-1, -32768, 32767), "ffff 0080 ff7f")],
        ),
        "MotorValue::<bool>": _records(
            THREE_MOTORS,
            both=[((True, False, True), "01 00 01"), ((False, True, True), "00 01 01")],
            reads=[("00 02 ff", (False, True, True))],
        ),
        "MotorValue::<u8>": _records(
            THREE_MOTORS, both=[((255, 0, 127), "ff 00 7f"), ((1, 2, 3), "01 02 03")]
        ),
        "MotorPositionSpeedLoad": _full_state(_THREE_MOTOR_FLOATS),
    },
    numbered=True,
)
