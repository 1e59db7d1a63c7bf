#include "serial/serial_device.hpp"

// The kernel's termios2 takes any baud rate; the C library's <termios.h> clashes with it.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace rotabus::serial {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

OperationError system_error(int number = errno) { return OperationError(std::strerror(number)); }

bool would_block() { return errno == EAGAIN || errno == EINTR; }

/// Sleeps until the descriptor is ready for `events` or `timeout` has passed, then calls
/// `transfer`, a read or a write, and gives its count.
template <class Transfer>
Result<std::size_t> when_ready(int descriptor, short events, Duration timeout, Transfer transfer) {
    const auto start = Clock::now();
    Duration left = timeout;
    do {
        // An hour at a time fits a 32-bit time_t.
        const auto [seconds, nanoseconds] =
            std::lldiv(std::min<Duration>(left, 1h).count(), 1'000'000'000);
        const timespec span{static_cast<time_t>(seconds), static_cast<long>(nanoseconds)};
        pollfd request{descriptor, events, 0};
        const int ready = ::ppoll(&request, 1, &span, nullptr);
        if (ready < 0 && errno != EINTR) return system_error();
        if (ready > 0) {
            const ssize_t count = transfer();
            if (count >= 0) return static_cast<std::size_t>(count);
            if (!would_block()) return system_error();
            // A dead line stays ready for ever.
            if ((request.revents & (POLLHUP | POLLERR)) != 0) return system_error(EPIPE);
        }
        left = timeout - (Clock::now() - start);
    } while (left > 0s);
    return OperationError("Operation timed out");
}

Result<> set_raw_mode(int descriptor, std::uint32_t baudrate) {
    constexpr tcflag_t framing = CSIZE | PARENB | CSTOPB | CRTSCTS;
    termios2 settings{};
    if (::ioctl(descriptor, TCGETS2, &settings) != 0) return system_error();
    settings.c_iflag = settings.c_oflag = settings.c_lflag = 0;
    settings.c_cflag &= ~(framing | CBAUD | CIBAUD);
    settings.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER;
    settings.c_ispeed = settings.c_ospeed = baudrate;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (::ioctl(descriptor, TCSETS2, &settings) != 0) return system_error();

    // A driver drops what it cannot do without saying so. It may round the baud rate.
    if (::ioctl(descriptor, TCGETS2, &settings) != 0) return system_error();
    if ((settings.c_iflag | settings.c_oflag | settings.c_lflag) != 0 ||
        (settings.c_cflag & framing) != CS8) {
        return OperationError("Settings did not apply correctly");
    }
    return {};
}

}  // namespace

Result<Duration> to_duration(float seconds) {
    if (std::isnan(seconds) || seconds < 0 || seconds >= 0x1p64F) {
        return OperationError("timeout must be at least 0 and below 2**64 seconds");
    }
    // The product is exact. What a Duration cannot hold is more than 292 years.
    const double nanoseconds = std::nearbyint(static_cast<double>(seconds) * 1e9);
    return nanoseconds < 0x1p63 ? Duration(static_cast<Duration::rep>(nanoseconds))
                                : Duration::max();
}

Result<std::unique_ptr<SerialDevice>> SerialDevice::open(const std::string& path,
                                                         std::uint32_t baudrate, Duration timeout) {
    if (path.find('\0') != std::string::npos) return system_error(EINVAL);

    std::unique_ptr<SerialDevice> device(new SerialDevice(timeout));
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return system_error();
    device->descriptor_ = descriptor;

    // The lock comes first: root can open a tty that another controller holds, and must not
    // end that one's exclusive mode when it gives up.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return system_error();
        return OperationError("Unable to acquire exclusive lock on serial port");
    }
    if (::ioctl(descriptor, TIOCEXCL) != 0) return system_error();
    device->exclusive_ = true;

    if (const auto set = set_raw_mode(descriptor, baudrate); !set) return set.error();
    return device;
}

SerialDevice::~SerialDevice() {
    if (exclusive_) ::ioctl(descriptor_, TIOCNXCL);
    if (descriptor_ >= 0) ::close(descriptor_);
}

Result<std::size_t> SerialDevice::bytes_waiting() const {
    int count = 0;
    if (::ioctl(descriptor_, FIONREAD, &count) != 0) return system_error();
    return unread_.size() + static_cast<std::size_t>(count);
}

Result<> SerialDevice::fill_buffer() {
    const auto count = when_ready(descriptor_, POLLIN, timeout_, [&] {
        return ::read(descriptor_, buffer_.data(), buffer_.size());
    });
    if (!count) return count.error();
    if (*count == 0) return OperationError("failed to fill whole buffer");
    unread_ = ByteView(buffer_).first(*count);
    return {};
}

Result<> SerialDevice::write_fully(ByteView bytes) {
    const auto write = [&] { return ::write(descriptor_, bytes.data(), bytes.size()); };
    // There is nearly always room, so the first try does not ask.
    const ssize_t first = write();
    if (first < 0 && !would_block()) return system_error();
    if (first > 0) bytes = bytes.subspan(static_cast<std::size_t>(first));

    while (!bytes.empty()) {
        const auto count = when_ready(descriptor_, POLLOUT, timeout_, write);
        if (!count) return count.error();
        if (*count == 0) return system_error(EIO);
        bytes = bytes.subspan(*count);
    }
    return {};
}

}  // namespace rotabus::serial
