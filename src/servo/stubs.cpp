/*
 * Describes the controller classes and their methods as records for Python type stubs. It walks
 * the same models and method blocks as the registration, and turns parameter, result and register
 * types into stub types with the import or local class they need. A model's address ties its
 * method records to its class record. Nothing is cached: each call builds its list anew.
 */
#include "servo/stubs.hpp"

#include "servo/methods.hpp"
#include "servo/models.hpp"

namespace rotabus::servo {
namespace {

using python::MethodStub;
using python::StubType;

/// A builtin's bare name needs no import.
StubType standard_type(const std::string& name) {
    // Among the type names that the signatures use, only this one lives in a module that has to be
    // imported.
    if (name == "typing.Any") return {name, "typing"};
    return {name};
}

StubType local_type(const std::string& class_name) { return {class_name, "", class_name}; }

StubType value_stub_type(const ValueType& type) {
    using enum ValueType::Kind;
    switch (type.kind) {
        case f32:
        case f64: return standard_type("float");
        case boolean: return standard_type("bool");
        case pid: return local_type(type.name);
        case record: {
            // Stubs describe a record as a list, though a write takes an object with attributes.
            const StubType element = value_stub_type(*type.element);
            // The element's local class is handed up, so a list of gains still refers to `Pid`. By
            // recursion `motor_pid` becomes "builtins.list[Pid]", and a record of f32 records
            // becomes "builtins.list[builtins.list[float]]".
            return {"builtins.list[" + element.name + "]", "builtins", element.local_class};
        }
        default: return standard_type("int");
    }
}

python::ParameterStub parameter_stub(const python::Parameter& parameter, const StubType& type) {
    python::ParameterStub stub{parameter.name, type, {}};
    // Without a default text the parameter stays required.
    if (parameter.default_text) stub.default_value = {parameter.default_text, type};
    return stub;
}

MethodStub constructor_stub(const Model& model) {
    MethodStub stub{"__new__", {}, local_type(model.class_name), MethodStub::Kind::constructor};
    for (const auto& parameter : constructor_parameters()) {
        stub.parameters.push_back(parameter_stub(parameter, standard_type(parameter.type)));
    }
    return stub;
}

MethodStub method_stub(const Method& method) {
    MethodStub stub{
        method.name(), {}, standard_type(method.result_type()), MethodStub::Kind::instance};
    for (const auto& parameter : method.parameters()) {
        // Only `write` has a parameter without a type, and its blocks always give it a row, so
        // `target()` has one to look at. A raw twin yields the wire type here, the other method
        // the converted one.
        const StubType type = parameter.type ? standard_type(parameter.type)
                                             : value_stub_type(method.target().python_type());
        stub.parameters.push_back(parameter_stub(parameter, type));
    }
    return stub;
}

/// The type of the model's PID gains, if it has any.
const ValueType* find_pid(const Model& model) {
    // Looks through a record to its element, so `motor_pid` leads to `pid`. Both branches are
    // references, so the address returned is that of the table's own variable, the same key under
    // which the Python class of the gains is kept. The search ends at the first match.
    for (const Register& row : model.registers) {
        const ValueType& type = row.type.element ? *row.type.element : row.type;
        if (type.kind == ValueType::Kind::pid) return &type;
    }
    return nullptr;
}

}  // namespace

std::vector<python::MethodStubRecord> method_stub_records() {
    std::vector<python::MethodStubRecord> records;
    for (const Model* model : models) {
        const python::SourceLocation location{model->file, model->line, model->column};
        // The constructor gets a record of its own, ahead of the model's method blocks.
        records.push_back({model, {constructor_stub(*model)}, location});
        for_each_block(*model, [&](MethodBlock block) {
            // Starts an empty record that the loop below fills through `records.back()`; nothing
            // else may be pushed in between.
            records.push_back({model, {}, location});
            for (const Method& method : block) {
                records.back().methods.push_back(method_stub(method));
            }
        });
    }
    return records;
}

std::vector<python::ClassStubRecord> class_stub_records() {
    std::vector<python::ClassStubRecord> records;
    for (const Model* model : models) {
        records.push_back({model, model->class_name, ""});
        if (const ValueType* pid = find_pid(*model)) records.push_back({pid, pid_name, pid_doc});
    }
    return records;
}

}  // namespace rotabus::servo
