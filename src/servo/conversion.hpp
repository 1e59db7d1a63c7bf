#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "bytes.hpp"
#include "result.hpp"
#include "servo/value_type.hpp"

// Every formula keeps its order of operations, and divides rather than multiplies by a factor:
// the last bit decides the step.

namespace rotabus::servo::conversion {

/// A value that its register cannot hold.
struct ConversionRangeError {
    const char* what;
    std::int64_t value;
    std::int64_t min;
    std::int64_t max;

    std::string display() const {
        return std::string(what) + " value " + std::to_string(value) + " out of range [" +
               std::to_string(min) + ", " + std::to_string(max) + "]";
    }

    std::string debug() const {
        return std::string("ConversionRangeError { what: \"") + what +
               "\", value: " + std::to_string(value) + ", min: " + std::to_string(min) +
               ", max: " + std::to_string(max) + " }";
    }
};

/// Between a register's integer and the value that Python sees. Each function converts every number
/// that lies end to end in its input, and appends the bytes of each result.
struct Conversion {
    const ValueType& type;
    const char* unit;
    void (*from_raw)(ByteView raws, Bytes& values);
    /// Stops at the first value that cannot travel. Null if only read-only registers use the
    /// conversion.
    Result<> (*to_raw)(ByteView values, Bytes& raws) = nullptr;
};

namespace detail {

constexpr const ValueType& type_of(bool /*value*/) { return boolean; }
constexpr const ValueType& type_of(std::uint16_t /*value*/) { return u16; }
constexpr const ValueType& type_of(std::int32_t /*value*/) { return i32; }
constexpr const ValueType& type_of(double /*value*/) { return f64; }

/// Calls `use` with each number of type `Input` in `input`, up to the first that it refuses.
template <class Input, class Use>
bool each_number(ByteView input, Use use) {
    for (std::size_t at = 0; at + sizeof(Input) <= input.size(); at += sizeof(Input)) {
        if (!use(load_le<Input>(input.subspan(at)))) return false;
    }
    return true;
}

template <class Function>
struct Signature;

template <class Output, class Input>
struct Signature<Output (*)(Input)> {
    using Result = Output;
    using Argument = Input;
};

}  // namespace detail

/// The conversion of a read-only register, from `Value from_raw(Raw)`.
template <auto from_raw>
constexpr Conversion convert(const char* unit) {
    using Function = detail::Signature<decltype(from_raw)>;
    return {detail::type_of(typename Function::Result{}), unit, [](ByteView raws, Bytes& values) {
                detail::each_number<typename Function::Argument>(raws, [&](auto raw) {
                    values.append_le(from_raw(raw));
                    return true;
                });
            }};
}

/// The conversion of a writable register, which also needs `Result<Raw> to_raw(Value)`.
template <auto from_raw, auto to_raw>
constexpr Conversion convert(const char* unit) {
    Conversion conversion = convert<from_raw>(unit);
    conversion.to_raw = [](ByteView values, Bytes& raws) -> Result<> {
        Result<> outcome;
        detail::each_number<typename detail::Signature<decltype(to_raw)>::Argument>(
            values, [&](auto value) {
                const auto raw = to_raw(value);
                if (!raw) {
                    outcome = raw.error();
                    return false;
                }
                raws.append_le(*raw);
                return true;
            });
        return outcome;
    };
    return conversion;
}

/// Drops the fraction and saturates. NaN is refused: whichever step stood for it, a motor would go
/// there.
template <class Raw>
Result<Raw> truncate(double value, double min = std::numeric_limits<Raw>::min(),
                     double max = std::numeric_limits<Raw>::max()) {
    if (std::isnan(value)) return OperationError("NaN cannot be written to a register");
    return static_cast<Raw>(std::clamp(value, min, max));
}

inline constexpr double pi = std::numbers::pi;
inline constexpr double two_pi = 2 * pi;
inline constexpr double three_hundred_degrees = 5.235987755982989;

/// Steps to radians; 4096 steps make a turn, centred on step 2048.
template <class Raw>
double goal_position_from_raw(Raw raw) {
    return raw * two_pi / 4096 - pi;
}

template <class Raw>
Result<Raw> goal_position_to_raw(double angle) {
    return truncate<Raw>((angle + pi) * 4096 / two_pi);
}

template <class Raw>
inline constexpr Conversion radians_4096 =
    convert<goal_position_from_raw<Raw>, goal_position_to_raw<Raw>>("radians");

inline bool bool_from_raw(std::uint8_t raw) { return raw != 0; }
inline Result<std::uint8_t> bool_to_raw(bool value) { return static_cast<std::uint8_t>(value); }

inline constexpr Conversion flag = convert<bool_from_raw, bool_to_raw>("bool");

}  // namespace rotabus::servo::conversion
