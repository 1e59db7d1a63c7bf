/*
 * Builds two texts for a bus error from one table, and adds both ids when the wrong one came.
 */
#include "bus/error_kind.hpp"

namespace rotabus::bus {
namespace {

// Indexed by `Variant`, so the rows must keep the order of that enum.
constexpr struct {
    const char* display;
    const char* debug;
} texts[] = {
    {"Checksum error", "ChecksumError"},        {"Parsing error", "ParsingError"},
    {"Timeout error", "TimeoutError"},          {"Incorrect id", "IncorrectId"},
    {"Operation not supported", "Unsupported"},
};

}  // namespace

std::string ErrorKind::display() const {
    std::string text = texts[variant].display;
    if (variant == IncorrectId) {
        text +=
            " (" + std::to_string(expected_id) + " instead of " + std::to_string(received_id) + ")";
    }
    return text;
}

std::string ErrorKind::debug() const {
    std::string text = texts[variant].debug;
    if (variant == IncorrectId) {
        // The received id comes first here, but second in `display`: IncorrectId(2, 1) means 2
        // came instead of 1.
        text += "(" + std::to_string(received_id) + ", " + std::to_string(expected_id) + ")";
    }
    return text;
}

}  // namespace rotabus::bus
