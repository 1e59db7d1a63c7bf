#pragma once

#include <cstdint>
#include <string>

namespace rotabus::python {

/// The numbers are those of Python's `logging`.
enum class LogLevel : std::uint8_t { trace = 5, debug = 10, info = 20, warn = 30, error = 40 };

/// Makes Python's `logging` the sink of `log`. It succeeds once in a process; false means that a
/// Python exception is set.
bool install_logging_bridge();

/// Hands a record of level debug or above to the logger named `target`, with "." for each "::".
/// Needs the interpreter lock, and raises nothing.
void log(LogLevel level, const std::string& target, const std::string& message);

}  // namespace rotabus::python
