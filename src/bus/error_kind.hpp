#pragma once

#include <cstdint>
#include <string>

namespace rotabus::bus {

/// What can go wrong on the bus. Each protocol derives its own `CommunicationErrorKind`.
struct ErrorKind {
    enum Variant : std::uint8_t {
        ChecksumError,
        ParsingError,
        /// The request could not be sent. A missing reply is the port's error instead.
        TimeoutError,
        IncorrectId,
        Unsupported,
    };

    explicit ErrorKind(Variant variant, std::uint8_t received_id = 0, std::uint8_t expected_id = 0)
        : variant(variant), received_id(received_id), expected_id(expected_id) {}

    std::string display() const;
    std::string debug() const;

    Variant variant;
    std::uint8_t received_id;
    std::uint8_t expected_id;
};

}  // namespace rotabus::bus
