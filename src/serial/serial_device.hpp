#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "bytes.hpp"
#include "result.hpp"

namespace rotabus::serial {

using Duration = std::chrono::nanoseconds;

/// Seconds to the nearest nanosecond, ties to even. Fails unless 0 <= seconds < 2^64.
Result<Duration> to_duration(float seconds);

/// A tty held exclusively, in raw mode: 8 data bits, no parity, 1 stop bit, no flow control.
class SerialDevice {
public:
    /// `timeout` bounds each wait for input and each wait for room to write.
    static Result<std::unique_ptr<SerialDevice>> open(const std::string& path,
                                                      std::uint32_t baudrate, Duration timeout);

    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;
    ~SerialDevice();

    /// How many received bytes `read_exactly` could give without waiting.
    Result<std::size_t> bytes_waiting() const;
    Result<> read_exactly(std::span<std::uint8_t> bytes) {
        while (!bytes.empty()) {
            if (unread_.empty()) {
                if (const auto filled = fill_buffer(); !filled) return filled.error();
            }
            const std::size_t count = std::min(bytes.size(), unread_.size());
            std::copy_n(unread_.begin(), count, bytes.begin());
            unread_ = unread_.subspan(count);
            bytes = bytes.subspan(count);
        }
        return {};
    }

    /// The next `count` bytes, which last until the port is next read. They are not copied if they
    /// have all arrived already, as a whole reply has.
    Result<ByteView> take(std::size_t count) {
        if (count > unread_.size()) return take_more(count);
        const ByteView bytes = unread_.first(count);
        unread_ = unread_.subspan(count);
        return bytes;
    }

    /// Returns once the driver has the bytes, not once they have left the line.
    Result<> write_fully(ByteView bytes);

private:
    explicit SerialDevice(Duration timeout) : timeout_(timeout) {}

    /// Waits for input, and reads all that there is into `buffer_`. Nothing may be unread.
    Result<> fill_buffer();

    /// What `take` does when the bytes are not all in the buffer yet.
    Result<ByteView> take_more(std::size_t count) {
        if (unread_.empty() && count <= buffer_.size()) {
            if (const auto filled = fill_buffer(); !filled) return filled.error();
            if (count <= unread_.size()) return take(count);
        }
        spill_.resize(count);
        if (const auto read = read_exactly(spill_); !read) return read.error();
        return ByteView(spill_);
    }

    int descriptor_ = -1;
    bool exclusive_ = false;
    Duration timeout_;
    /// The part of `buffer_` that nobody has read yet.
    ByteView unread_;
    /// Takes all that has arrived in one system call, however many replies it holds.
    std::array<std::uint8_t, 4096> buffer_{};
    /// Where `take` gathers what has not all arrived.
    std::vector<std::uint8_t> spill_;
};

}  // namespace rotabus::serial
