#pragma once

#include "servo/table.hpp"

/// Dynamixel XL320.
namespace rotabus::servo::dynamixel::xl320 {

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",           0, u16, read_only},
    {"firmware_version",       2, u8,  read_only},
    {"id",                     3, u8,  read_write},
    {"baudrate",               4, u8,  read_write},
    {"return_delay_time",      5, u8,  read_write},
    {"cw_angle_limit",         6, u16, read_write},
    {"ccw_angle_limit",        8, u16, read_write},
    {"control_mode",          11, u8,  read_write},
    {"temperature_limit",     12, u8,  read_write},
    {"min_voltage_limit",     13, u8,  read_write},
    {"max_voltage_limit",     14, u8,  read_write},
    {"max_torque",            15, u16, read_write},
    {"status_return_level",   17, u8,  read_write},
    {"shutdown",              18, u8,  read_write},
    {"torque_enable",         24, u8,  read_write},
    {"led",                   25, u8,  read_write},
    {"d_gain",                27, u8,  read_write},
    {"i_gain",                28, u8,  read_write},
    {"p_gain",                29, u8,  read_write},
    {"goal_position",         30, i16, read_write},
    {"moving_speed",          32, u16, read_write},
    {"torque_limit",          35, u16, read_write},
    {"present_position",      37, i16, read_only},
    {"present_speed",         39, u16, read_only},
    {"present_load",          41, u16, read_only},
    {"present_voltage",       45, u8,  read_only},
    {"present_temperature",   46, u8,  read_only},
    {"registered",            47, u8,  read_only},
    {"moving",                49, u8,  read_only},
    {"hardware_error_status", 50, u8,  read_only},
    {"punch",                 51, u16, read_write},
};
// clang-format on

inline constexpr Model model{"Xl320PyController", BusProtocol::dynamixel_v2, registers};

}  // namespace rotabus::servo::dynamixel::xl320
