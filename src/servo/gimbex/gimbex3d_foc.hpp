/*
 * Lays out the register map of the three-disk board at compile time, for version 1 of the protocol
 * and without conversions. Gains, goals and present positions can be reached whole or one float at
 * a time, and both ways touch the same bytes: writing `goal_position` at 59 also sets the goals at
 * 59, 63 and 67. The hall readings from 160 on have single rows only.
 */
#pragma once

#include "servo/table.hpp"

/// The three-disk gimbex actuator on the FOC board. A composite lies over the registers of its
/// fields, and the three current registers lie across their neighbours.
namespace rotabus::servo::gimbex::gimbex3d_foc {

// Spans 12 bytes in the order P, I, D, like the single gains at 18, 22 and 26 and at 38, 42 and
// 46.
inline constexpr ValueType pid = pid_gains(3, f32);
// In address order: the top disk comes first, at 59 for the goal and 71 for the present position,
// and the others follow 4 bytes apart.
inline constexpr const char* disks[] = {"top", "middle", "bottom"};
// One type for goal and present position, so a change to its fields alters both rows.
inline constexpr ValueType disk_f32 = record("DiskValue", disks, f32);

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",               0, u16,      read_only},
    {"firmware_version",           6, u8,       read_only},
    {"id",                         7, u8,       read_write},
    {"system_check",               8, u8,       write_only},
    {"voltage_limit",             10, f32,      read_write},
    {"velocity_pid",              18, pid,      read_write},
    {"velocity_p_gain",           18, f32,      read_write},
    {"velocity_i_gain",           22, f32,      read_write},
    {"velocity_d_gain",           26, f32,      read_write},
    {"velocity_out_ramp",         30, f32,      read_write},
    {"velocity_low_pass_filter",  34, f32,      read_write},
    {"angle_pid",                 38, pid,      read_write},
    {"angle_p_gain",              38, f32,      read_write},
    {"angle_i_gain",              42, f32,      read_write},
    {"angle_d_gain",              46, f32,      read_write},
    {"top_current_phase_a",       47, f32,      read_only},
    {"angle_velocity_limit",      50, f32,      read_write},
    {"top_current_phase_b",       51, f32,      read_only},
    {"top_dc_current",            55, f32,      read_only},
    {"torque_enable",             58, u8,       read_write},
    {"goal_position",             59, disk_f32, read_write},
    {"top_goal_position",         59, f32,      read_write},
    {"middle_goal_position",      63, f32,      read_write},
    {"bottom_goal_position",      67, f32,      read_write},
    {"present_position",          71, disk_f32, read_write},
    {"top_present_position",      71, f32,      read_write},
    {"middle_present_position",   75, f32,      read_write},
    {"bottom_present_position",   79, f32,      read_write},
    {"motors_drivers_states",    159, u8,       read_only},
    {"top_present_hall",         160, f32,      read_only},
    {"middle_present_hall",      164, f32,      read_only},
    {"bottom_present_hall",      168, f32,      read_only},
};
// clang-format on

inline constexpr Model model{"Gimbex3dFocPyController", BusProtocol::dynamixel_v1, registers};

}  // namespace rotabus::servo::gimbex::gimbex3d_foc
