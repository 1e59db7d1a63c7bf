#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace rotabus {

static_assert(std::endian::native == std::endian::little, "numbers are copied to the wire as is");

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline void append(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

/// Cuts `bytes` into parts of `width` bytes each.
inline std::vector<ByteView> split(ByteView bytes, std::size_t width) {
    std::vector<ByteView> parts(bytes.size() / width);
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = bytes.subspan(i * width, width);
    return parts;
}

/// Appends a number, low byte first; a bool is the byte 0 or 1.
template <class Number>
void append_le(Bytes& bytes, Number number) {
    for (const auto byte : std::bit_cast<std::array<std::uint8_t, sizeof number>>(number)) {
        bytes.push_back(byte);
    }
}

/// The number that `bytes` begin with, low byte first; any byte but 0 is a true bool.
template <class Number>
Number load_le(ByteView bytes) {
    if constexpr (std::is_same_v<Number, bool>) {
        return bytes[0] != 0;
    } else {
        Number number;
        std::memcpy(&number, bytes.first<sizeof number>().data(), sizeof number);
        return number;
    }
}

}  // namespace rotabus
