#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an outside generator needs to write type stubs. The module never reads it.
// No class has attributes, getters, setters or bases, no method is asynchronous or deprecated, and
// every parameter is positional-or-keyword, so the records have no fields to say so.

namespace rotabus::python {

struct StubType {
    std::string name;
    /// What a stub must import to use the name; empty if nothing.
    std::string module{};
    /// The class of this module that the name refers to, if any.
    std::string local_class{};
};

struct StubDefault {
    std::string text;
    StubType type;
};

struct ParameterStub {
    std::string name;
    StubType type;
    std::optional<StubDefault> default_value;
};

struct MethodStub {
    enum class Kind : std::uint8_t { instance, constructor };

    std::string name;
    std::vector<ParameterStub> parameters;
    StubType result;
    Kind kind;
    std::string doc{};
};

/// Tells classes apart, as names cannot.
using ClassKey = const void*;

struct SourceLocation {
    const char* file;
    unsigned line;
    unsigned column;
};

/// The methods of one block.
struct MethodStubRecord {
    ClassKey class_key;
    std::vector<MethodStub> methods;
    SourceLocation location;
};

struct ClassStubRecord {
    ClassKey class_key;
    std::string name;
    std::string doc;
};

}  // namespace rotabus::python
