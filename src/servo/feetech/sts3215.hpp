/*
 * Lays out the STS3215 register map and translates the several ways in which its words carry a
 * sign. Offsets, speeds and loads are sign and magnitude, each with its own sign bit, so they are
 * declared u16 and decoded here; only `goal_position` is a plain signed integer. The functions are
 * paired into conversions, which the table then attaches to its rows. The STS3025BL table is built
 * from this one and the SM40BL uses that result, so a change to a row reaches all three models.
 */
#pragma once

#include "servo/table.hpp"

/// Feetech STS3215.
namespace rotabus::servo::feetech::sts3215 {

using conversion::ConversionRangeError;
using conversion::two_pi;

/// Signed steps. Bit 11 is the sign, so the magnitude's own bit 11 moves up to bit 12.
inline Result<std::uint16_t> offset_to_raw(std::int32_t steps) {
    // The largest magnitude that 12 bits hold: 11 low bits and the one that moves.
    constexpr std::int32_t limit = 4095;
    // Tested before `std::abs`, which would overflow on the lowest 32-bit integer.
    if (steps < -limit || steps > limit) {
        return OperationError(ConversionRangeError{"offset", steps, -limit, limit});
    }
    const std::int32_t magnitude = std::abs(steps);
    const std::int32_t sign = steps < 0 ? 0x800 : 0;
    // For -3000 the magnitude is 0xBB8: its bit 11 becomes 0x1000, the sign adds 0x800 and the low
    // bits are 0x3B8, which makes 0x1BB8.
    return static_cast<std::uint16_t>((magnitude & 0x800) << 1 | sign | (magnitude & 0x7FF));
}

inline std::int32_t offset_from_raw(std::uint16_t raw) {
    // `offset_to_raw` goes no higher than 0x1FFF. A larger word is read as an unsigned 12-bit
    // number, without a sign: 0x2801 gives 2049.
    if (raw >= 0x2000) return raw & 0xFFF;
    // Undoes the move: 0x1BB8 gives 0x800 | 0x3B8, which is 3000, and its bit 11 then makes it
    // -3000.
    const std::int32_t magnitude = (raw & 0x1000) >> 1 | (raw & 0x7FF);
    return (raw & 0x800) != 0 ? -magnitude : magnitude;
}

/// Radians per second. Bit 15 is the sign, and a turn has 4095 steps here, not 4096.
inline Result<std::uint16_t> goal_speed_to_raw(double speed) {
    constexpr std::int64_t limit = 32767;
    const double magnitude = std::abs(speed) * 4095 / two_pi;
    // Refuses instead of saturating; the limit is about 50.28 radians per second. NaN fails the
    // comparison too and falls through to the error.
    if (magnitude <= limit) {
        // The fraction is dropped before the sign is set: -1.0 gives 651.7 steps, then 651, then
        // 0x828B.
        return static_cast<std::uint16_t>(static_cast<int>(magnitude) | (speed < 0 ? 0x8000 : 0));
    }
    std::int64_t shown = 0;  // for NaN
    // A double of 2^63 or more has no defined conversion to a 64-bit integer, so the cast is
    // guarded and such values, infinity included, show the maximum.
    if (magnitude < 0x1p63) shown = static_cast<std::int64_t>(magnitude);
    if (magnitude >= 0x1p63) shown = std::numeric_limits<std::int64_t>::max();
    return OperationError(ConversionRangeError{"goal_speed", shown, -limit, limit});
}

inline double goal_speed_from_raw(std::uint16_t raw) {
    const double magnitude = raw & 0x7FFF;
    // Negated as a double, so 0x8000 reads as -0.0.
    return ((raw & 0x8000) != 0 ? -magnitude : magnitude) * two_pi / 4095;
}

// Keeps the low 12 bits, so the result stays within 0 to 4095.
inline std::int32_t present_position_from_raw(std::uint16_t raw) { return raw & 0xFFF; }

inline std::int32_t present_speed_from_raw(std::uint16_t raw) {
    // 0x8005 gives -5, and 0x8000 gives 0.
    return (raw & 0x8000) != 0 ? -(raw & 0x7FFF) : raw;
}

inline std::int32_t present_load_from_raw(std::uint16_t raw) {
    // Bit 10 is the sign and the bits above it are ignored: 0x405 gives -5.
    return (raw & 0x400) != 0 ? -(raw & 0x3FF) : raw & 0x3FF;
}

// Serves `goal_position` alone. The present position is read in steps, so a goal of 0.0 radians
// corresponds to a reading of 2048.
inline constexpr Conversion radians = conversion::radians_4096<std::int16_t>;
inline constexpr Conversion offset = convert<offset_from_raw, offset_to_raw>("signed steps");
inline constexpr Conversion goal_speed =
    convert<goal_speed_from_raw, goal_speed_to_raw>("radians per second");
// This and the next two have no `to_raw`, so their rows must stay read-only.
inline constexpr Conversion position = convert<present_position_from_raw>("steps");
inline constexpr Conversion speed = convert<present_speed_from_raw>("signed, unscaled");
inline constexpr Conversion load = convert<present_load_from_raw>("signed, unscaled");

// clang-format off
inline constexpr Register registers[] = {
    {"model",                               3, u16, read_only},
    {"id",                                  5, u8,  read_write},
    {"baudrate",                            6, u8,  read_write},
    {"return_delay_time",                   7, u8,  read_write},
    {"response_status_level",               8, u8,  read_write},
    {"min_angle_limit",                     9, u16, read_write, offset},
    {"max_angle_limit",                    11, u16, read_write, offset},
    {"max_temperature_limit",              13, u8,  read_write},
    {"max_voltage_limit",                  14, u8,  read_write},
    {"min_voltage_limit",                  15, u8,  read_write},
    {"max_torque_limit",                   16, u16, read_write},
    {"phase",                              18, u8,  read_write},
    {"unloading_condition",                19, u8,  read_write},
    {"led_alarm_condition",                20, u8,  read_write},
    {"p_coefficient",                      21, u8,  read_write},
    {"d_coefficient",                      22, u8,  read_write},
    {"i_coefficient",                      23, u8,  read_write},
    {"minimum_startup_force",              24, u16, read_write},
    {"cw_dead_zone",                       26, u8,  read_write},
    {"ccw_dead_zone",                      27, u8,  read_write},
    {"protection_current",                 28, u16, read_write},
    {"angular_resolution",                 30, u8,  read_write},
    {"offset",                             31, u16, read_write, offset},
    {"mode",                               33, u8,  read_write},
    {"protective_torque",                  34, u8,  read_write},
    {"protection_time",                    35, u8,  read_write},
    {"overload_torque",                    36, u8,  read_write},
    {"speed_closed_loop_p_coefficient",    37, u8,  read_write},
    {"over_current_protection_time",       38, u8,  read_write},
    {"velocity_closed_loop_i_coefficient", 39, u8,  read_write},
    {"torque_enable",                      40, u8,  read_write, flag},
    {"acceleration",                       41, u8,  read_write},
    {"goal_position",                      42, i16, read_write, radians},
    {"goal_time",                          44, u16, read_write},
    {"goal_speed",                         46, u16, read_write, goal_speed},
    {"torque_limit",                       48, u16, read_write},
    {"lock",                               55, u8,  read_write, flag},
    {"present_position",                   56, u16, read_only,  position},
    {"present_speed",                      58, u16, read_only,  speed},
    {"present_load",                       60, u16, read_only,  load},
    {"present_voltage",                    62, u8,  read_only},
    {"present_temperature",                63, u8,  read_only},
    {"status",                             65, u8,  read_only},
    {"moving",                             66, u8,  read_only,  flag},
    {"present_current",                    69, u16, read_only},
    {"maximum_acceleration",               85, u16, read_write},
};
// clang-format on

inline constexpr Model model{"Sts3215PyController", BusProtocol::feetech, registers};

}  // namespace rotabus::servo::feetech::sts3215
