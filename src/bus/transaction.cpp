/*
 * Empties the port of leftover input before a request goes out, and sleeps after an operation if a
 * delay is set.
 */
#include "bus/transaction.hpp"

#include <thread>

namespace rotabus::bus {

Result<bool> drain(serial::SerialDevice& port) {
    constexpr int max_passes = 3;
    for (int pass = 0;; ++pass) {
        const auto waiting = port.bytes_waiting();
        if (!waiting) return waiting.error();
        // The fourth look reads nothing more: it only tells whether the third pass left the line
        // quiet.
        if (*waiting == 0 || pass == max_passes) return *waiting == 0;

        const auto count = port.bytes_waiting();
        if (!count) return count.error();
        std::vector<std::uint8_t> stale(*count);
        if (const auto read = port.read_exactly(stale); !read) return read.error();
        // The rest of a reply may still be on its way.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void pause(PostDelay post_delay) {
    if (post_delay) std::this_thread::sleep_for(*post_delay);
}

}  // namespace rotabus::bus
