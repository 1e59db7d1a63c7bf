#include "bus/checksum_frame.hpp"

#include <cstdio>
#include <numeric>

namespace rotabus::bus {

std::uint8_t checksum(ByteView bytes) {
    return static_cast<std::uint8_t>(~std::accumulate(bytes.begin(), bytes.end(), 0U));
}

void print_checksum_mismatch(ByteView frame, std::uint8_t computed) {
    std::string data;
    for (const std::uint8_t byte : frame) {
        if (!data.empty()) data += ", ";
        data += std::to_string(byte);
    }
    std::printf("read crc: %d, computed crc: %d data: [%s]\n", frame.back(), computed,
                data.c_str());
    std::fflush(stdout);
}

}  // namespace rotabus::bus
