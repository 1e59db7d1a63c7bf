/*
 * Lays out the XL330 register map at compile time and ties it to version 2 of the protocol. Two
 * conversions serve it: `radians` on both position limits, the goal position and the present
 * position, and the shared `flag` on `torque_enable`. The other rows, `homing_offset` among them,
 * name no conversion. The type of a row must be as wide as the integer that its conversion takes,
 * 4 bytes for `radians` and 1 for `flag`, because a conversion cuts its input into numbers of that
 * size. Names that share an address also share type and access, so such a pair must change
 * together.
 */
#pragma once

#include "servo/table.hpp"

/// Dynamixel XL330. The addresses 38 and 44 have two names each.
namespace rotabus::servo::dynamixel::xl330 {

inline constexpr Conversion radians = conversion::radians_4096<std::int32_t>;

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",             0, u16, read_only},
    {"model_information",        2, u32, read_only},
    {"firmware_version",         6, u8,  read_write},
    {"id",                       7, u8,  read_write},
    {"baud_rate",                8, u8,  read_write},
    {"return_delay_time",        9, u8,  read_write},
    {"drive_mode",              10, u8,  read_write},
    {"operating_mode",          11, u8,  read_write},
    {"secondary_id",            12, u8,  read_write},
    {"protocol_type",           13, u8,  read_write},
    {"homing_offset",           20, i32, read_write},
    {"moving_threshold",        24, u32, read_write},
    {"temperature_limit",       31, u8,  read_write},
    {"max_voltage_limit",       32, u16, read_write},
    {"min_voltage_limit",       34, u16, read_write},
    {"pwm_limit",               36, u16, read_write},
    {"torque_limit",            38, u16, read_write},
    {"current_limit",           38, u16, read_write},
    {"acceleration_limit",      40, u32, read_write},
    {"moving_speed",            44, u32, read_write},
    {"velocity_limit",          44, u32, read_write},
    {"max_position_limit",      48, i32, read_write, radians},
    {"min_position_limit",      52, i32, read_write, radians},
    {"startup_configuration",   60, u8,  read_write},
    {"pwm_slope",               62, u8,  read_write},
    {"shutdown",                63, u8,  read_write},
    {"torque_enable",           64, u8,  read_write, flag},
    {"led",                     65, u8,  read_write},
    {"status_return_level",     68, u8,  read_write},
    {"registered_instruction",  69, u8,  read_write},
    {"hardware_error_status",   70, u8,  read_write},
    {"velocity_i_gain",         76, u16, read_write},
    {"velocity_p_gain",         78, u16, read_write},
    {"position_d_gain",         80, u16, read_write},
    {"position_i_gain",         82, u16, read_write},
    {"position_p_gain",         84, u16, read_write},
    {"feedforward_2nd_gain",    88, u16, read_write},
    {"feedforward_1st_gain",    90, u16, read_write},
    {"bus_watchdog",            98, u8,  read_write},
    {"goal_pwm",               100, u16, read_write},
    {"goal_current",           102, i16, read_write},
    {"goal_velocity",          104, i32, read_write},
    {"profile_acceleration",   108, u32, read_write},
    {"profile_velocity",       112, u32, read_write},
    {"goal_position",          116, i32, read_write, radians},
    {"realtime_tick",          120, u16, read_only},
    {"moving",                 122, u8,  read_only},
    {"moving_status",          123, u8,  read_only},
    {"present_pwm",            124, u16, read_only},
    {"present_current",        126, i16, read_only},
    {"present_velocity",       128, i32, read_only},
    {"present_position",       132, i32, read_only,  radians},
    {"velocity_trajectory",    136, u32, read_only},
    {"position_trajectory",    140, u32, read_only},
    {"present_input_voltage",  144, u16, read_only},
    {"present_temperature",    146, u8,  read_only},
    {"backup_ready",           147, u8,  read_only},
    {"indirect_address_1",     168, u16, read_write},
    {"indirect_address_2",     170, u16, read_write},
    {"indirect_address_3",     172, u16, read_write},
    {"indirect_address_4",     174, u16, read_write},
    {"indirect_address_5",     176, u16, read_write},
    {"indirect_address_6",     178, u16, read_write},
    {"indirect_data_1",        224, u8,  read_write},
    {"indirect_data_2",        225, u8,  read_write},
    {"indirect_data_3",        226, u8,  read_write},
    {"indirect_data_4",        227, u8,  read_write},
    {"indirect_data_5",        228, u8,  read_write},
    {"indirect_data_6",        229, u8,  read_write},
};
// clang-format on

inline constexpr Model model{"Xl330PyController", BusProtocol::dynamixel_v2, registers};

}  // namespace rotabus::servo::dynamixel::xl330
