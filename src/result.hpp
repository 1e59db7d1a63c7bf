#pragma once

#include <string>
#include <utility>
#include <variant>

namespace rotabus {

/// Why an operation failed: a bus error kind, a port error or a value that cannot be sent.
class OperationError {
public:
    explicit OperationError(const std::string& text) : display_(text), debug_(text) {}

    template <class Kind>
        requires requires(const Kind& kind) { kind.debug(); }
    explicit OperationError(const Kind& kind) : display_(kind.display()), debug_(kind.debug()) {}

    /// The text that Python sees.
    const std::string& display() const { return display_; }
    const std::string& debug() const { return debug_; }

private:
    std::string display_;
    std::string debug_;
};

/// A value or the operation error. `Result<>` has no value, and `{}` is its success.
template <class Value = std::monostate>
class [[nodiscard]] Result {
public:
    Result() = default;
    Result(Value value) : outcome_(std::move(value)) {}
    Result(OperationError error) : outcome_(std::move(error)) {}

    explicit operator bool() const { return outcome_.index() == 0; }
    Value& operator*() { return std::get<Value>(outcome_); }
    const Value& operator*() const { return std::get<Value>(outcome_); }
    Value* operator->() { return &**this; }
    const Value* operator->() const { return &**this; }
    const OperationError& error() const { return std::get<OperationError>(outcome_); }

private:
    std::variant<Value, OperationError> outcome_;
};

}  // namespace rotabus
