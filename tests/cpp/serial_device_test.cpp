/*
 * Exercises the serial port class against a pseudo-terminal, so kernel terminal behaviour is
 * tested without hardware. Bytes go in at the end the test holds and come out through the port, or
 * the other way, and failures are compared by their error text. Where the far end must act during
 * a blocking call, a second thread plays it. The last test needs no port and checks how seconds
 * become a duration.
 */
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <ctime>

#include "line.hpp"

namespace rotabus::serial {
namespace {

// dup gives the lowest number not in use, so the same answer before and after some work means that
// no descriptor leaked: it would have taken that number.
int lowest_free_descriptor() {
    const int descriptor = ::dup(STDOUT_FILENO);
    ::close(descriptor);
    return descriptor;
}

TEST(SerialDevice, OpensIn8N1AtAnyBaudRate) {
    const Line line(1s, 123'457);
    termios2 settings{};
    ASSERT_EQ(::ioctl(line.master, TCGETS2, &settings), 0);
    EXPECT_EQ(settings.c_ospeed, 123'457U);
    EXPECT_EQ(settings.c_ispeed, 123'457U);
    EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t{CS8});
}

TEST(SerialDevice, CarriesEveryByteUnchangedBothWays) {
    Data all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    const Line line;
    line.send(all);
    Data read(256);
    ASSERT_TRUE(line.port().read_exactly(read));
    EXPECT_EQ(read, all);
    ASSERT_TRUE(line.port().write_fully(all));
    EXPECT_EQ(line.received(256), all);
}

TEST(SerialDevice, FailedOpenSaysWhyAndLeaksNothing) {
    const Line line;
    const int before = lowest_free_descriptor();
    const auto open = [](const std::string& path) {
        return outcome(SerialDevice::open(path, 9600, 1s));
    };
    EXPECT_EQ(open("/no/such/port"), "No such file or directory");
    EXPECT_EQ(open("/dev/null"), std::strerror(ENOTTY));
    // The string carries its NUL and must be refused whole; cut short there, it would name a real
    // port.
    EXPECT_EQ(open(line.path + '\0'), "Invalid argument");
    // Exclusive mode does not stop an administrator; the lock does.
    const std::string held = open(line.path);
    EXPECT_TRUE(held == std::strerror(EBUSY) ||
                held == "Unable to acquire exclusive lock on serial port")
        << held;
    EXPECT_EQ(lowest_free_descriptor(), before);
}

TEST(SerialDevice, StaysExclusiveUntilItsOwnerLetsGo) {
    Line line;
    line.device.reset();
    // Opened while nobody owns the port, since exclusive mode can refuse later opens; a descriptor
    // already open can still query the flag.
    const int witness = ::open(line.path.c_str(), O_RDWR | O_NOCTTY);
    int exclusive = 0;
    if (::ioctl(witness, TIOCGEXCL, &exclusive) != 0) GTEST_SKIP() << "QEMU has no TIOCGEXCL";
    const auto is_exclusive = [&] {
        return ::ioctl(witness, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    };

    auto owner = SerialDevice::open(line.path, 9600, 1s);
    EXPECT_TRUE(is_exclusive());
    EXPECT_FALSE(SerialDevice::open(line.path, 9600, 1s));
    EXPECT_TRUE(is_exclusive());
    owner->reset();
    EXPECT_FALSE(is_exclusive());
    ::close(witness);
}

TEST(SerialDevice, CountsBufferedAndUnreadBytesAsWaiting) {
    const Line line;
    line.deliver({1, 2, 3, 4, 5});
    Data first(2), rest(5);
    ASSERT_TRUE(line.port().read_exactly(first));
    EXPECT_EQ(*line.port().bytes_waiting(), 3U);
    line.deliver({6, 7});
    EXPECT_EQ(*line.port().bytes_waiting(), 5U);
    ASSERT_TRUE(line.port().read_exactly(rest));
    EXPECT_EQ(rest, (Data{3, 4, 5, 6, 7}));
}

TEST(SerialDevice, SleepsThroughItsTimeout) {
    const Line line(300ms);
    EXPECT_TRUE(line.port().read_exactly({}));
    Data byte(1);
    // clock counts processor time, so a wait that spun for its 300 ms would exceed the limit of
    // 100 ms.
    const std::clock_t cpu_before = std::clock();
    EXPECT_GE(time_taken([&] {
                  EXPECT_EQ(outcome(line.port().read_exactly(byte)), "Operation timed out");
              }),
              300ms);
    EXPECT_LT(std::clock() - cpu_before, CLOCKS_PER_SEC / 10);
}

TEST(SerialDevice, SignalsNeitherFailNorStretchAWait) {
    const Line line(200ms);
    struct sigaction handler{};
    // The default action would end the process, and an ignored signal would interrupt nothing.
    // Without SA_RESTART, an interrupted wait returns EINTR.
    handler.sa_handler = [](int) {};
    ::sigaction(SIGUSR1, &handler, nullptr);
    // A wait that began anew after each signal would outlast them all.
    std::atomic<int> signals_left = 2000;
    // 1999 signals at least 5 ms apart last about 10 s, far beyond the 200 ms timeout.
    std::thread storm([&, waiter = ::pthread_self()] {
        while (--signals_left > 0) {
            ::pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(5ms);
        }
    });
    Data byte(1);
    EXPECT_GE(time_taken([&] {
                  EXPECT_EQ(outcome(line.port().read_exactly(byte)), "Operation timed out");
              }),
              200ms);
    // Signals must still be left when the wait ends. Setting zero also stops the storm early, so
    // it comes before the join.
    EXPECT_GT(signals_left.exchange(0), 0);
    storm.join();
}

TEST(SerialDevice, HugeTimeoutWaitsForInputButNotForAnUnpluggedDevice) {
    // 1e18 s is 1e27 ns, more than 64 bits hold; a deadline that wrapped round would show as an
    // early timeout.
    Line line(*to_duration(1e18F));
    std::thread far_side([&] {
        std::this_thread::sleep_for(50ms);
        line.send({7});
    });
    Data byte(1);
    EXPECT_EQ(outcome(line.port().read_exactly(byte)), "ok");
    far_side.join();

    line.unplug();
    EXPECT_EQ(outcome(line.port().read_exactly(byte)), "failed to fill whole buffer");
    EXPECT_FALSE(line.port().bytes_waiting());
    EXPECT_FALSE(line.port().write_fully(byte));
}

TEST(SerialDevice, WriteGoesOnWhileThereIsRoomAndTimesOutWhenThereIsNone) {
    Data large(1'000'000);
    // 251 does not divide 4096, so a lost or repeated block of that size shifts the pattern by 80
    // and shows.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i % 251);
    const Line read;
    auto received = std::async(std::launch::async, [&] { return read.received(large.size()); });
    EXPECT_EQ(outcome(read.port().write_fully(large)), "ok");
    EXPECT_TRUE(received.get() == large);

    const Line unread(20ms);
    EXPECT_EQ(outcome(unread.port().write_fully(large)), "Operation timed out");
}

TEST(Timeout, RoundsToTheNearestNanosecondWithinItsRange) {
    // The float nearest to 0.1 is about 0.10000000149, hence the odd nanosecond. The two ties
    // below go to the even neighbour.
    EXPECT_EQ(*to_duration(0.1F), 100'000'001ns);
    EXPECT_EQ(*to_duration(0x1p-10F), 976'562ns);    // 976,562.5
    EXPECT_EQ(*to_duration(0x3p-10F), 2'929'688ns);  // 2,929,687.5
    EXPECT_EQ(*to_duration(-0.0F), 0ns);
    EXPECT_TRUE(to_duration(std::nextafter(0x1p64F, 0.0F)));
    // -1e-30 is refused for its sign although it would round to zero, while -0.0 above passes.
    for (const float seconds : {-1e-30F, NAN, INFINITY, 0x1p64F}) {
        EXPECT_FALSE(to_duration(seconds));
    }
}

}  // namespace
}  // namespace rotabus::serial
