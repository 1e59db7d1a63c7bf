// What Python cannot reach: the pause, and the drain's own timing.

#include <termios.h>

#include "dynamixel_protocol/handler.hpp"
#include "feetech_protocol/handler.hpp"
#include "line.hpp"

namespace rotabus {
namespace {

using dynamixel_protocol::DynamixelProtocolHandler;
using dynamixel_protocol::ProtocolVersion;
using feetech_protocol::FeetechProtocolHandler;

// Both replies have a correct checksum and no parameters. They differ in the id, so for a request
// to id 1 the second fails on its id alone.
constexpr const char* valid = "ffff010200fc";
constexpr const char* from_another_id = "ffff020200fb";
// Serves both as the data of a write and as the list of ids in the sync calls.
const Data one{1};

template <class Handler>
struct PostDelay : testing::Test {
    static Handler handler(serial::Duration post_delay) {
        if constexpr (std::is_same_v<Handler, FeetechProtocolHandler>) {
            return Handler(post_delay);
        } else {
            return Handler(ProtocolVersion::V1, post_delay);
        }
    }

    template <class Operation>
    serial::Duration time_with_reply(const char* reply, const char* expected, Operation operation) {
        // Kept in a variable so that it lives until the timed operation is over; a temporary would
        // be gone at the end of this statement.
        const auto request = line.answer(reply);
        return time_taken([&] { EXPECT_EQ(outcome(operation(line.port())), expected); });
    }

    Line line;
};

using Handlers = testing::Types<DynamixelProtocolHandler, FeetechProtocolHandler>;
TYPED_TEST_SUITE(PostDelay, Handlers, );

// A read pauses even when its reply is rejected. For a write only the successful case is timed
// here; the next test covers the failed one.
TYPED_TEST(PostDelay, FollowsEveryReadAndEachSuccessfulWrite) {
    // `this->` is needed because the fixture is a template, whose members are not found by their
    // bare names.
    const auto handler = this->handler(100ms);
    const auto read = [&](auto& port) { return handler.read(port, 1, 0, 0); };
    const auto write = [&](auto& port) { return handler.write(port, 1, 0, one); };
    EXPECT_GE(this->time_with_reply(valid, "ok", read), 100ms);
    EXPECT_GE(this->time_with_reply(from_another_id, "Parsing error", read), 100ms);
    EXPECT_GE(this->time_with_reply(valid, "ok", write), 100ms);
}

TYPED_TEST(PostDelay, FollowsNothingElse) {
    // The delay is far longer than the operations take, so a single pause in any of them would
    // bring the total to 30 s and fail the check. When the test passes, none of that time is
    // spent.
    const auto handler = this->handler(30s);
    const std::vector<ByteView> values{one};
    const auto total = this->time_with_reply(from_another_id, "Parsing error", [&](auto& port) {
        return handler.write(port, 1, 0, one);
    }) + this->time_with_reply(valid, "ok", [&](auto& port) {
        return handler.ping(port, 1);
    }) + this->time_with_reply(valid, "ok", [&](auto& port) {
        return handler.reboot(port, 1);
    }) + this->time_with_reply(valid, "ok", [&](auto& port) {
        return handler.factory_reset(port, 1, false, false);
    }) + this->time_with_reply(valid, "ok", [&](auto& port) {
        return handler.sync_read(port, one, 0, 0, [](ByteView) {});
    }) + this->time_with_reply("", "ok", [&](auto& port) {
        // Nothing answers a sync write, so the empty reply still counts as success.
        return handler.sync_write(port, one, 0, values);
    });
    EXPECT_LT(total, 30s);
}

// The address takes one parameter byte besides the 253 of data. That makes 254, and with the
// instruction and the checksum 256, one more than the length byte can hold.
TEST(Transaction, DrainsAndWaitsEvenForARequestThatCannotBeFramed) {
    const Line line;
    // Stale input that the transaction has to discard, although it then sends nothing.
    line.deliver({1, 2, 3});
    EXPECT_GE(time_taken([&] {
                  EXPECT_FALSE(FeetechProtocolHandler().write(line.port(), 1, 0, Data(253)));
              }),
              5ms);
    EXPECT_EQ(*line.port().bytes_waiting(), 0U);
    EXPECT_EQ(line.received(), Data());
}

TEST(Transaction, FailedWriteIsATimeoutErrorEvenForPing) {
    Line line;
    line.device.reset();
    // A second descriptor on the same terminal, through which output can be stopped from outside
    // the port under test.
    const int stopper = ::open(line.path.c_str(), O_RDWR | O_NOCTTY);
    const auto port = serial::SerialDevice::open(line.path, 9600, 20ms);
    // With output suspended the ping's bytes cannot leave, so the write runs into the port's 20 ms
    // timeout.
    ASSERT_EQ(::tcflow(stopper, TCOOFF), 0);
    const auto pinged = DynamixelProtocolHandler(ProtocolVersion::V2).ping(**port, 1);
    ::close(stopper);
    // Asserted, not just expected, because the next line reads the error, which only a failed
    // result has.
    ASSERT_EQ(outcome(pinged), "Timeout error");
    EXPECT_EQ(pinged.error().debug(), "TimeoutError");
}

}  // namespace
}  // namespace rotabus
