#pragma once

#include <cstdint>
#include <span>

namespace rotabus::servo {

/// How a value lies in bytes, low byte first, and so what Python makes of it.
struct ValueType {
    enum class Kind : std::uint8_t { u8, u16, i16, u32, i32, f32, f64, boolean, pid, record };

    Kind kind;
    const char* name;
    std::uint8_t width;
    /// A record's fields, in wire order. All are of the type `element`.
    std::span<const char* const> fields{};
    const ValueType* element = nullptr;
};

inline constexpr ValueType u8{ValueType::Kind::u8, "u8", 1};
inline constexpr ValueType u16{ValueType::Kind::u16, "u16", 2};
inline constexpr ValueType i16{ValueType::Kind::i16, "i16", 2};
inline constexpr ValueType u32{ValueType::Kind::u32, "u32", 4};
inline constexpr ValueType i32{ValueType::Kind::i32, "i32", 4};
inline constexpr ValueType f32{ValueType::Kind::f32, "f32", 4};
inline constexpr ValueType f64{ValueType::Kind::f64, "f64", 8};
inline constexpr ValueType boolean{ValueType::Kind::boolean, "bool", 1};

/// Read as a dict, and written from an object with the fields as attributes.
constexpr ValueType record(const char* name, std::span<const char* const> fields,
                           const ValueType& element) {
    const auto width = static_cast<std::uint8_t>(fields.size() * element.width);
    return {ValueType::Kind::record, name, width, fields, &element};
}

inline constexpr const char* pid_name = "Pid";
inline constexpr const char* pid_doc = "Wrapper for PID gains.";

/// The gains of a control loop, which Python can only copy. Each variable that holds such a type
/// stands for a Python class of its own.
constexpr ValueType pid_gains(int count, const ValueType& gain) {
    return {ValueType::Kind::pid, pid_name, static_cast<std::uint8_t>(count * gain.width)};
}

}  // namespace rotabus::servo
