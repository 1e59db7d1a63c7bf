/*
 * Computes the one-byte check of a frame, and prints the bytes of a reply whose check is wrong.
 */
#include "bus/checksum_frame.hpp"

#include <cstdio>
#include <numeric>

namespace rotabus::bus {

std::uint8_t checksum(ByteView bytes, unsigned start) {
    // Only the low byte is kept: 1, 4, 2 and 1 add up to 8, which gives 247.
    return static_cast<std::uint8_t>(~std::accumulate(bytes.begin(), bytes.end(), start));
}

void print_checksum_mismatch(ByteView header, ByteView rest, std::uint8_t computed) {
    std::string data;
    for (const ByteView part : {header, rest}) {
        for (const std::uint8_t byte : part) {
            if (!data.empty()) data += ", ";
            data += std::to_string(byte);
        }
    }
    std::printf("read crc: %d, computed crc: %d data: [%s]\n", rest.back(), computed, data.c_str());
    std::fflush(stdout);
}

}  // namespace rotabus::bus
