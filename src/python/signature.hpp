#pragma once

#include <span>
#include <string>

namespace rotabus::python {

/// Every parameter can be given by position or by keyword.
struct Parameter {
    const char* name;
    /// The built-in type that a stub gives it; null if that differs from method to method.
    const char* type;
    /// The default as Python writes it; null if the parameter is required.
    const char* default_text = nullptr;
};

using Parameters = std::span<const Parameter>;

/// The head of a docstring, from which the interpreter takes `__text_signature__`.
inline std::string text_signature(const std::string& name, Parameters parameters, bool with_self) {
    std::string text = name + (with_self ? "($self" : "(");
    for (const Parameter& parameter : parameters) {
        if (!text.ends_with('(')) text += ", ";
        text += parameter.name;
        if (parameter.default_text) text.append("=").append(parameter.default_text);
    }
    return text += ")\n--\n\n";
}

}  // namespace rotabus::python
