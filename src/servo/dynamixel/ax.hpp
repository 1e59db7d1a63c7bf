/*
 * Lays out the AX register map at compile time and converts its angles between 16-bit ticks and
 * radians. The two functions undo each other, up to the fraction that writing drops. `radians`
 * bundles them, and the rows of both angle limits, the goal position and the present position
 * carry it; the other rows name no conversion. `model` ties the table to version 1 of the
 * protocol.
 */
#pragma once

#include "servo/table.hpp"

/// Dynamixel AX.
namespace rotabus::servo::dynamixel::ax {

// In radians, so tick 0 is about -2.618 and tick 1023 about 2.613, one tick short of the far end.
inline constexpr double span = conversion::three_hundred_degrees;

/// 1024 ticks span 300 degrees, centred on tick 512.
inline double ticks_to_radians(std::uint16_t ticks) { return ticks * span / 1024 - span / 2; }

/// Saturates at 65535, far beyond the end of travel.
inline Result<std::uint16_t> radians_to_ticks(double angle) {
    // Half the span is added first, so that angle 0 lands on 512 and an angle below -span / 2
    // clamps to 0. An angle of 1.0 gives 707.57 and goes out as 707, which reads back as about
    // 0.997.
    return conversion::truncate<std::uint16_t>((angle + span / 2) * 1024 / span);
}

inline constexpr Conversion radians = convert<ticks_to_radians, radians_to_ticks>("radians");

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",           0, u16, read_only},
    {"firmware_version",       2, u8,  read_only},
    {"id",                     3, u8,  read_write},
    {"baudrate",               4, u8,  read_write},
    {"return_delay_time",      5, u8,  read_write},
    {"cw_angle_limit",         6, u16, read_write, radians},
    {"ccw_angle_limit",        8, u16, read_write, radians},
    {"temperature_limit",     11, u8,  read_write},
    {"min_voltage_limit",     12, u8,  read_write},
    {"max_voltage_limit",     13, u8,  read_write},
    {"max_torque",            14, u16, read_write},
    {"status_return_level",   16, u8,  read_write},
    {"alarm_led",             17, u8,  read_write},
    {"shutdown",              18, u8,  read_write},
    {"torque_enable",         24, u8,  read_write},
    {"led",                   25, u8,  read_write},
    {"cw_compliance_margin",  26, u8,  read_write},
    {"ccw_compliance_margin", 27, u8,  read_write},
    {"cw_compliance_slope",   28, u8,  read_write},
    {"ccw_compliance_slope",  29, u8,  read_write},
    {"goal_position",         30, u16, read_write, radians},
    {"moving_speed",          32, u16, read_write},
    {"torque_limit",          34, u16, read_write},
    {"present_position",      36, u16, read_only,  radians},
    {"present_speed",         38, u16, read_only},
    {"present_load",          40, u16, read_only},
    {"present_voltage",       42, u8,  read_only},
    {"present_temperature",   43, u8,  read_only},
    {"registered",            44, u8,  read_only},
    {"moving",                46, u8,  read_only},
    {"lock",                  47, u8,  read_write},
    {"punch",                 48, u16, read_write},
};
// clang-format on

inline constexpr Model model{"AxPyController", BusProtocol::dynamixel_v1, registers};

}  // namespace rotabus::servo::dynamixel::ax
