/*
 * Lays out one actuator's control table as compile-time data. The value types build on each other:
 * gains from a scalar, per-motor records from scalars or gains, and the full state from a
 * per-motor record. The rows hold references to these types, so the types need static storage, and
 * `model` ties the rows to a class name and a bus protocol for the code that walks
 * `model.registers`.
 */
#pragma once

#include "servo/table.hpp"

/// The three-motor gimbex actuator on the mivane board. An address is a register number, not a
/// byte offset.
namespace rotabus::servo::gimbex::gimbex3d_mivane {

// Two gains of 2 bytes make 4 bytes, so `motor_pid`, with three motors, is 12 bytes wide.
inline constexpr ValueType pid = pid_gains(2, i16);
inline constexpr const char* motors[] = {"top", "middle", "bottom"};
inline constexpr ValueType motor_f32 = record("MotorValue", motors, f32);
inline constexpr ValueType motor_i16 = record("MotorValue", motors, i16);
inline constexpr ValueType motor_u8 = record("MotorValue", motors, u8);
inline constexpr ValueType motor_bool = record("MotorValue", motors, boolean);
inline constexpr ValueType motor_pid = record("MotorValue", motors, pid);
inline constexpr const char* state[] = {"position"};
// A record whose element is itself a record: one field of 3 * 4 bytes, 12 in all. It reads as a
// dict within a dict, with "top", "middle" and "bottom" under "position".
inline constexpr ValueType full_state = record("MotorPositionSpeedLoad", state, motor_f32);

// clang-format off
inline constexpr Register registers[] = {
    {"model_number",            0, u16,        read_only},
    {"firmware_version",        6, u8,         read_only},
    {"id",                      7, u8,         read_write},
    {"velocity_limit",         10, motor_f32,  read_write},
    {"velocity_limit_max",     12, motor_f32,  read_write},
    {"torque_flux_limit",      14, motor_f32,  read_write},
    {"torque_flux_limit_max",  16, motor_f32,  read_write},
    {"uq_ud_limit",            18, motor_i16,  read_write},
    {"flux_pid",               20, motor_pid,  read_write},
    {"torque_pid",             24, motor_pid,  read_write},
    {"velocity_pid",           28, motor_pid,  read_write},
    {"position_pid",           32, motor_pid,  read_write},
    {"torque_enable",          40, motor_bool, read_write},
    {"current_position",       50, motor_f32,  read_only},
    {"current_velocity",       51, motor_f32,  read_only},
    {"current_torque",         52, motor_f32,  read_only},
    {"board_state",            80, u8,         read_write},
    {"axis_sensor",            90, motor_f32,  read_only},
    {"index_sensor",           99, motor_u8,   read_only},
    {"full_state",            100, full_state, read_only},
};
// clang-format on

inline constexpr Model model{"Gimbex3dMivanePyController", BusProtocol::dynamixel_v1, registers};

}  // namespace rotabus::servo::gimbex::gimbex3d_mivane
