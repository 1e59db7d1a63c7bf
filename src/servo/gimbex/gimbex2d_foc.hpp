/*
 * Lays out the register map of the two-motor board at compile time, for version 1 of the protocol.
 * No row names a conversion; most values are 32-bit floats. Several rows are views of the same
 * bytes: `velocity_pid` covers 18 to 29, where the three velocity gains also lie, so writing it
 * replaces all three, and writing one gain changes part of it. Address 143 is a float under both
 * of its names, but 159 is a writable float under one and a single read-only byte under the other,
 * so the name decides how many bytes are meant.
 */
#pragma once

#include "servo/table.hpp"

/// The two-motor gimbex actuator on the FOC board. A composite lies over the registers of its
/// fields, and the addresses 143 and 159 each have two meanings.
namespace rotabus::servo::gimbex::gimbex2d_foc {

// Must cover the same 12 bytes as the separate gains, which lie in the order P, I, D: 18, 22 and
// 26 for velocity, 38, 42 and 46 for angle.
inline constexpr ValueType pid = pid_gains(3, f32);
// In address order, as in `imu_acc_x`, `imu_acc_y` and `imu_acc_z` at 119, 123 and 127. Another
// order here would no longer match those rows.
inline constexpr const char* axes[] = {"x", "y", "z"};
// Shared by `imu_acc` at 119 and `imu_gyro` at 131. The two lie 12 bytes apart, exactly three
// floats, so another field would make the first run into the second.
inline constexpr ValueType vec3d = record("Vec3d", axes, f32);

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",                     0, u16,   read_only},
    {"firmware_version",                 6, u8,    read_only},
    {"id",                               7, u8,    read_write},
    {"system_check",                     8, u8,    write_only},
    {"voltage_limit",                   10, f32,   read_write},
    {"intensity_limit",                 14, f32,   read_write},
    {"velocity_p_gain",                 18, f32,   read_write},
    {"velocity_pid",                    18, pid,   read_write},
    {"velocity_i_gain",                 22, f32,   read_write},
    {"velocity_d_gain",                 26, f32,   read_write},
    {"velocity_out_ramp",               30, f32,   read_write},
    {"velocity_low_pass_filter",        34, f32,   read_write},
    {"angle_p_gain",                    38, f32,   read_write},
    {"angle_pid",                       38, pid,   read_write},
    {"angle_i_gain",                    42, f32,   read_write},
    {"angle_d_gain",                    46, f32,   read_write},
    {"angle_velocity_limit",            50, f32,   read_write},
    {"temperature_limit",               54, f32,   read_write},
    {"torque_enable",                   58, u8,    read_write},
    {"ring_sensor_goal_position",       59, f32,   read_write},
    {"center_sensor_goal_position",     63, f32,   read_write},
    {"sensor_ring_present_position",    67, f32,   read_only},
    {"sensor_center_present_position",  71, f32,   read_only},
    {"motor_a_goal_position",           75, f32,   read_write},
    {"motor_b_goal_position",           79, f32,   read_write},
    {"motor_a_present_position",        83, f32,   read_only},
    {"motor_b_present_position",        87, f32,   read_only},
    {"motor_a_present_velocity",        91, f32,   read_only},
    {"motor_b_present_velocity",        95, f32,   read_only},
    {"motor_a_present_load",            99, f32,   read_only},
    {"motor_b_present_load",           103, f32,   read_only},
    {"motor_a_present_temperature",    107, f32,   read_only},
    {"motor_b_present_temperature",    111, f32,   read_only},
    {"imu_acc",                        119, vec3d, read_only},
    {"imu_acc_x",                      119, f32,   read_only},
    {"imu_acc_y",                      123, f32,   read_only},
    {"imu_acc_z",                      127, f32,   read_only},
    {"imu_gyro",                       131, vec3d, read_only},
    {"imu_gyro_x",                     131, f32,   read_only},
    {"imu_gyro_y",                     135, f32,   read_only},
    {"imu_gyro_z",                     139, f32,   read_only},
    {"imu_temperature",                143, f32,   read_only},
    {"motor_a_current_phase_u",        143, f32,   read_only},
    {"motor_a_current_phase_v",        147, f32,   read_only},
    {"motor_a_current_phase_w",        151, f32,   read_only},
    {"motor_a_dc_current",             155, f32,   read_only},
    {"debug_float_1",                  159, f32,   read_write},
    {"motors_drivers_states",          159, u8,    read_only},
    {"debug_float_2",                  163, f32,   read_write},
    {"debug_float_3",                  167, f32,   read_write},
};
// clang-format on

inline constexpr Model model{"Gimbex2dFocPyController", BusProtocol::dynamixel_v1, registers};

}  // namespace rotabus::servo::gimbex::gimbex2d_foc
