from .model import Model

XL320 = Model(
    "Xl320PyController",
    "v2",
    111,
    """
    model_number            0  u16  R
    firmware_version        2  u8   R
    id                      3  u8   RW
    baudrate                4  u8   RW
    return_delay_time       5  u8   RW
    cw_angle_limit          6  u16  RW
    ccw_angle_limit         8  u16  RW
    control_mode           11  u8   RW
    temperature_limit      12  u8   RW
    min_voltage_limit      13  u8   RW
    max_voltage_limit      14  u8   RW
    max_torque             15  u16  RW
    status_return_level    17  u8   RW
    shutdown               18  u8   RW
    torque_enable          24  u8   RW
    led                    25  u8   RW
    d_gain                 27  u8   RW
    i_gain                 28  u8   RW
    p_gain                 29  u8   RW
    goal_position          30  i16  RW
    moving_speed           32  u16  RW
    torque_limit           35  u16  RW
    present_position       37  i16  R
    present_speed          39  u16  R
    present_load           41  u16  R
    present_voltage        45  u8   R
    present_temperature    46  u8   R
    registered             47  u8   R
    moving                 49  u8   R
    hardware_error_status  50  u8   R
    punch                  51  u16  RW
    """,
)
