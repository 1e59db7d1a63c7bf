/*
 * Derives what Python sees of a method (name, doc, parameters and result type) from its operation,
 * its register row and its raw flag. The operation picks an entry in one table of signatures, and
 * the row adds the register's name, address and type. Registration and stubs both ask here, which
 * keeps the two in step.
 */
#include "servo/methods.hpp"

namespace rotabus::servo {
namespace {

using python::Parameter;

constexpr Parameter id{"id", "int"};
constexpr Parameter ids{"ids", "list"};
constexpr Parameter addr{"addr", "int"};
constexpr Parameter length{"length", "int"};
constexpr Parameter data{"data", "list"};
// The null type means that it depends on the register; the stub code then takes it from the
// method's target.
constexpr Parameter value{"value", nullptr};
constexpr Parameter values{"values", "list"};
constexpr Parameter conserve_id_only{"conserve_id_only", "bool", "True"};
constexpr Parameter conserve_id_and_baudrate{"conserve_id_and_baudrate", "bool", "True"};

struct Signature {
    const char* name;
    // A list does not own its elements. Those of `signatures` live as long as that static array.
    std::initializer_list<Parameter> parameters;
    const char* result_type;
    /// Begins the line of the doc that names the register.
    const char* verb = nullptr;
};

/// In the order of `Operation`.
const Signature signatures[] = {
    {"read", {id}, "typing.Any", "Read"},
    {"write", {id, value}, "None", "Write"},
    {"sync_read", {ids}, "typing.Any", "Sync read"},
    {"sync_write", {ids, values}, "None", "Sync write"},
    {"read_raw_data", {id, addr, length}, "typing.Any"},
    {"write_raw_data", {id, addr, data}, "None"},
    {"sync_read_raw_data", {ids, addr, length}, "typing.Any"},
    {"sync_write_raw_data", {ids, addr, data}, "None"},
    {"ping", {id}, "bool"},
    {"reboot", {id}, "bool"},
    {"factory_reset", {id, conserve_id_only, conserve_id_and_baudrate}, "None"},
};

// The enum value is used as the index without a check, so a new operation needs its entry at the
// same position in the table.
const Signature& signature(Operation operation) {
    return signatures[static_cast<std::size_t>(operation)];
}

}  // namespace

std::string Method::name() const {
    std::string text = signature(operation).name;
    // For the row "id", `sync_read` gives "sync_read_id", and its raw twin would give
    // "sync_read_raw_id".
    if (row) text.append(raw ? "_raw_" : "_").append(row->name);
    return text;
}

std::string Method::doc() const {
    std::string text = python::text_signature(name(), parameters(), /*with_self=*/true);
    const bool writes = operation == Operation::write || operation == Operation::sync_write;
    // A plain read of a row without a conversion gets the signature line alone. The test of `row`
    // also keeps out the fixed methods, whose `verb` is null.
    if (row && (writes || row->conversion)) {
        text.append(signature(operation).verb).append(raw ? " raw" : "");
        text.append(" register *")
            .append(row->name)
            .append("* (addr: ")
            .append(std::to_string(row->address));
        // This is the wire type, even for a method that converts.
        text.append(", type: ").append(type_text(row->type)).append(")");
    }
    return text;
}

python::Parameters Method::parameters() const { return signature(operation).parameters; }

const char* Method::result_type() const { return signature(operation).result_type; }

python::Parameters constructor_parameters() {
    static constexpr Parameter parameters[] = {
        {"serial_port", "str"}, {"baudrate", "int"}, {"timeout", "float"}};
    return parameters;
}

std::string type_text(const ValueType& type) {
    std::string text = type.name;
    // Goes one level deep: a record of records shows only the name of the inner one, as in
    // "MotorPositionSpeedLoad::<MotorValue>".
    if (type.element) text.append("::<").append(type.element->name).append(">");
    return text;
}

}  // namespace rotabus::servo
