#pragma once

#include "servo/table.hpp"

/// Feetech SCS0009. Its words travel high byte first. The conversions swap them; `model` and the
/// raw twins, which have none, are read low byte first like any other register.
namespace rotabus::servo::feetech::scs0009 {

using conversion::truncate;

inline constexpr double span = conversion::three_hundred_degrees;
inline constexpr double speed_step = span / 1024;

constexpr std::uint16_t swap_bytes(std::uint16_t word) {
    return static_cast<std::uint16_t>(word << 8 | word >> 8);
}

/// 1024 steps span 300 degrees, centred on step 511.
inline double scs0009_position_from_raw(std::uint16_t raw) {
    return ((swap_bytes(raw) & 0x3FF) - 511) * span / 1024;
}

/// Stops at the ends of travel: the servo keeps 10 bits, so step -1 would be the other end.
inline Result<std::uint16_t> scs0009_position_to_raw(double angle) {
    const auto step = truncate<std::uint16_t>(angle * 1024 / span + 511, 0, 1023);
    if (!step) return step.error();
    return swap_bytes(*step);
}

/// The sign test is on the whole word, not on one bit: 0x8000 is positive.
inline double scs0009_speed_from_raw(std::uint16_t raw) {
    const std::uint16_t word = swap_bytes(raw);
    return (word & 0x3FF) * (word > 0x8000 ? -speed_step : speed_step);
}

/// No sign is sent: a negative speed goes out as 0.
inline Result<std::uint16_t> scs0009_speed_to_raw(double speed) {
    const auto steps = truncate<std::uint16_t>(speed / speed_step);
    if (!steps) return steps.error();
    return swap_bytes(*steps);
}

/// The sign test is on the whole word here too.
inline std::int32_t scs0009_load_from_raw(std::uint16_t raw) {
    const std::uint16_t word = swap_bytes(raw);
    return word > 0x400 ? -(word & 0x3FF) : word & 0x3FF;
}

inline double scs0009_torque_limit_from_raw(std::uint16_t raw) { return swap_bytes(raw) * 0.1; }

/// The servo takes tenths, but only whole percent are sent.
inline Result<std::uint16_t> scs0009_torque_limit_to_raw(double percent) {
    const auto whole = truncate<std::uint16_t>(percent, 0, 100);
    if (!whole) return whole.error();
    return swap_bytes(static_cast<std::uint16_t>(*whole * 10));
}

inline Result<std::uint16_t> scs0009_be16_to_raw(std::uint16_t word) { return swap_bytes(word); }

inline constexpr Conversion radians =
    convert<scs0009_position_from_raw, scs0009_position_to_raw>("radians");
inline constexpr Conversion speed =
    convert<scs0009_speed_from_raw, scs0009_speed_to_raw>("steps, scaled to radians");
inline constexpr Conversion load = convert<scs0009_load_from_raw>("signed, unscaled");
inline constexpr Conversion percent =
    convert<scs0009_torque_limit_from_raw, scs0009_torque_limit_to_raw>("percent");
inline constexpr Conversion big_endian = convert<swap_bytes, scs0009_be16_to_raw>("unscaled");

// clang-format off
inline constexpr Register registers[] = {
    {"model",                  3, u16, read_only},
    {"id",                     5, u8,  read_write},
    {"baudrate",               6, u8,  read_write},
    {"return_delay_time",      7, u8,  read_write},
    {"response_status_level",  8, u8,  read_write},
    {"min_angle_limit",        9, i16, read_write, radians},
    {"max_angle_limit",       11, i16, read_write, radians},
    {"max_temperature_limit", 13, u8,  read_write},
    {"max_voltage_limit",     14, u8,  read_write},
    {"min_voltage_limit",     15, u8,  read_write},
    {"max_torque_limit",      16, u16, read_write, percent},
    {"phase",                 18, u8,  read_write},
    {"unloading_condition",   19, u8,  read_write},
    {"led_alarm_condition",   20, u8,  read_write},
    {"p_coefficient",         21, u8,  read_write},
    {"d_coefficient",         22, u8,  read_write},
    {"i_coefficient",         23, u8,  read_write},
    {"minimum_startup_force", 24, u16, read_write, big_endian},
    {"cw_dead_zone",          26, u8,  read_write},
    {"ccw_dead_zone",         27, u8,  read_write},
    {"hysteresis_loop",       27, u8,  read_write},
    {"protective_torque",     37, u8,  read_write},
    {"protection_time",       38, u8,  read_write},
    {"overload_torque",       39, u8,  read_write},
    {"torque_enable",         40, u8,  read_write},
    {"goal_position",         42, i16, read_write, radians},
    {"goal_time",             44, u16, read_write, big_endian},
    {"goal_speed",            46, u16, read_write, speed},
    {"lock",                  48, u8,  read_write, flag},
    {"present_position",      56, i16, read_only,  radians},
    {"present_speed",         58, u16, read_only,  speed},
    {"present_load",          60, u16, read_only,  load},
    {"present_voltage",       62, u8,  read_only},
    {"present_temperature",   63, u8,  read_only},
    {"status",                65, u8,  read_only},
    {"moving",                66, u8,  read_only,  flag},
};
// clang-format on

inline constexpr Model model{"Scs0009PyController", BusProtocol::feetech, registers};

}  // namespace rotabus::servo::feetech::scs0009
