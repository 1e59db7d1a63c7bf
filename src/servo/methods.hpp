#pragma once

#include <initializer_list>

#include "python/signature.hpp"
#include "servo/table.hpp"

namespace rotabus::servo {

enum class Operation : std::uint8_t {
    // On a register:
    read,
    write,
    sync_read,
    sync_write,
    // The fixed methods of every class:
    read_raw_data,
    write_raw_data,
    sync_read_raw_data,
    sync_write_raw_data,
    ping,
    reboot,
    factory_reset,
};

/// One Python method. Its name, its doc and its stub all follow from these three fields.
struct Method {
    Operation operation;
    /// Null for a fixed method.
    const Register* row = nullptr;
    /// Whether it is a raw twin, which skips the row's conversion.
    bool raw = false;

    /// The register as this method treats it.
    Register target() const { return raw ? row->raw_twin() : *row; }

    std::string name() const;
    std::string doc() const;
    python::Parameters parameters() const;
    /// The stub type of the result.
    const char* result_type() const;
};

python::Parameters constructor_parameters();

using MethodBlock = std::initializer_list<Method>;

/// Calls `visit` with each block of the model's methods. The constructor is a block besides these.
template <class Visit>
constexpr void for_each_block(const Model& model, Visit visit) {
    using enum Operation;
    constexpr bool raw = true;
    visit({{read_raw_data},
           {write_raw_data},
           {sync_read_raw_data},
           {sync_write_raw_data},
           {ping},
           {reboot},
           {factory_reset}});
    for (const Register& each : model.registers) {
        const Register* row = &each;
        if (row->access != write_only && row->conversion) {
            visit({{sync_read, row, raw}, {sync_read, row}, {read, row, raw}, {read, row}});
        } else if (row->access != write_only) {
            visit({{read, row}});
            visit({{sync_read, row}});
        }
        if (row->access != read_only && row->conversion) {
            visit({{sync_write, row, raw}, {sync_write, row}, {write, row, raw}, {write, row}});
        } else if (row->access != read_only) {
            visit({{sync_write, row}, {write, row}});
        }
    }
}

/// A type as docs write it: "u8", "Pid", "MotorValue::<f32>".
std::string type_text(const ValueType& type);

}  // namespace rotabus::servo
