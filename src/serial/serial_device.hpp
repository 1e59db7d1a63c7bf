#pragma once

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
    Result<> read_exactly(std::span<std::uint8_t> bytes);
    /// The next `count` bytes, which last until the port is next read. They are not copied if they
    /// have all arrived already, as a whole reply has.
    Result<ByteView> take(std::size_t count) {
        if (count <= unread_.size()) {
            const ByteView bytes = unread_.first(count);
            unread_ = unread_.subspan(count);
            return bytes;
        }
        spill_.resize(count);
        if (const auto read = read_exactly(spill_); !read) return read.error();
        return ByteView(spill_);
    }
    /// Returns once the driver has the bytes, not once they have left the line.
    Result<> write_fully(ByteView bytes);

private:
    explicit SerialDevice(Duration timeout) : timeout_(timeout) {}

    Result<> fill_buffer();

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
