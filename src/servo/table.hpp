#pragma once

#include <optional>
#include <source_location>
#include <utility>

#include "servo/conversion.hpp"
#include "servo/value_type.hpp"

namespace rotabus::servo {

using conversion::Conversion;
using conversion::convert;
using conversion::flag;

enum class Access : std::uint8_t { read_only, read_write, write_only };
using enum Access;

/// One row of a control table. Names are unique; addresses repeat and overlap.
struct Register {
    const char* name;
    std::uint8_t address;
    /// What travels on the wire.
    const ValueType& type;
    Access access;
    std::optional<Conversion> conversion{};

    /// What Python gives and gets.
    constexpr const ValueType& python_type() const { return conversion ? conversion->type : type; }

    constexpr Register raw_twin() const { return {name, address, type, access}; }
};

enum class BusProtocol : std::uint8_t { dynamixel_v1, dynamixel_v2, feetech };

/// Declares a table as a controller class.
struct Model {
    constexpr Model(const char* class_name, BusProtocol protocol,
                    std::span<const Register> registers,
                    std::source_location location = std::source_location::current())
        : class_name(class_name),
          protocol(protocol),
          registers(registers),
          file(location.file_name()),
          line(location.line()),
          column(location.column()) {}

    const char* class_name;
    BusProtocol protocol;
    std::span<const Register> registers;
    // Unpacked, since g++ 12 cannot link an inline variable's source_location under
    // AddressSanitizer.
    const char* file;
    unsigned line;
    unsigned column;
};

/// The rows of one table, then those of another.
template <std::size_t first_size, std::size_t second_size>
constexpr auto join(const Register (&first)[first_size], const Register (&second)[second_size]) {
    const auto row = [&](std::size_t i) {
        return i < first_size ? first[i] : second[i - first_size];
    };
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return std::array{row(i)...};
    }(std::make_index_sequence<first_size + second_size>());
}

}  // namespace rotabus::servo
