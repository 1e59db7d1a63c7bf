#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "serial/serial_device.hpp"

namespace rotabus {

using namespace std::chrono_literals;
using Data = std::vector<std::uint8_t>;

inline Data from_hex(const std::string& text) {
    Data bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

/// "ok", or the error's text.
template <class Value>
std::string outcome(const Result<Value>& result) {
    return result ? "ok" : result.error().display();
}

/// A `SerialDevice` on a pseudo-terminal, whose other end the test holds.
class Line {
public:
    /// The usual timeout is long, so that a busy machine fails nothing.
    explicit Line(serial::Duration timeout = 10s, std::uint32_t baudrate = 1'000'000)
        : master(::posix_openpt(O_RDWR | O_NOCTTY)) {
        ::unlockpt(master);
        path = ::ptsname(master);
        device = std::move(*serial::SerialDevice::open(path, baudrate, timeout));
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() { unplug(); }

    serial::SerialDevice& port() const { return *device; }
    void unplug() { ::close(std::exchange(master, -1)); }

    void send(const Data& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), std::ssize(bytes));
    }

    /// Sends, and returns once the port has it all.
    void deliver(const Data& bytes) const {
        const std::size_t expected = *device->bytes_waiting() + bytes.size();
        send(bytes);
        for (int tries = 0; *device->bytes_waiting() < expected; ++tries) {
            ASSERT_LT(tries, 10'000);
            std::this_thread::sleep_for(1ms);
        }
    }

    /// What the port has written, waiting for `count` bytes at least.
    Data received(std::size_t count = 0) const {
        Data bytes;
        pollfd request{master, POLLIN, 0};
        while (::poll(&request, 1, bytes.size() < count ? 10'000 : 0) > 0) {
            std::array<std::uint8_t, 4096> chunk{};
            const ssize_t size = ::read(master, chunk.data(), chunk.size());
            if (size <= 0) break;
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + size);
        }
        return bytes;
    }

    /// Answers the next request from another thread, and gives that request.
    [[nodiscard]] std::future<Data> answer(const std::string& reply) const {
        return std::async(std::launch::async, [this, reply] {
            Data request = received(1);
            send(from_hex(reply));
            return request;
        });
    }

    int master;
    std::string path;
    std::unique_ptr<serial::SerialDevice> device;
};

template <class Action>
serial::Duration time_taken(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

}  // namespace rotabus
