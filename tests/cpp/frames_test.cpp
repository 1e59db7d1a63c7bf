/*
 * Checks how the three packet families read status frames, decode error bytes and frame requests.
 * The reply tables feed raw hex to a reader that expects id 1, and compare the parameters or the
 * error as well as the bytes left unread. The remaining tests cover the limits of the length field
 * and the assertions that guard framing.
 */
#include "dynamixel_protocol/v1.hpp"
#include "dynamixel_protocol/v2.hpp"
#include "feetech_protocol/feetech.hpp"
#include "line.hpp"

namespace rotabus {
namespace {

using bus::Instruction;
using namespace dynamixel_protocol::v1;
using namespace dynamixel_protocol::v2;
using namespace feetech_protocol::feetech;

struct Reply {
    const char* bytes;
    /// The parameters if it is valid, else the error's debug text.
    const char* expected;
    // Shows how far the reader got: bytes after a whole frame, or after the point where a check
    // failed, stay in the port.
    std::size_t left_unread = 0;
};

template <class Packet>
void expect_reads_from_id_1(std::initializer_list<Reply> replies) {
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.bytes);
        // A new line for each reply, so bytes left unread by one case cannot leak into the next.
        const Line line(0s);
        line.deliver(from_hex(reply.bytes));
        const auto status = Packet::read_status_packet(line.port(), 1);
        if (status) {
            EXPECT_EQ(status->id(), 1);
            EXPECT_EQ(Data(status->params().begin(), status->params().end()),
                      from_hex(reply.expected));
        } else {
            EXPECT_EQ(status.error().debug(), reply.expected);
        }
        EXPECT_EQ(*line.port().bytes_waiting(), reply.left_unread);
    }
}

// The checksum is the inverted low byte of the sum from the id on: 01 + 02 + 00 = 03 gives fc. The
// order of the checks shows in the replies from id 2: with a wrong checksum the result is a
// checksum error, and only with the right one, fb, does the id count. A bad header or a zero
// length fails after four bytes, with the rest unread.
TEST(Frames, ChecksumReaderReportsTheFirstCheckThatFails) {
    const std::initializer_list<Reply> replies{
        {"ffff010200fc", ""},
        {"ffff01042434129099", "3412", 1},
        {"ff00010200fc", "ParsingError", 2},
        {"00ff010200fc", "ParsingError", 2},
        {"ffff0100fe", "ParsingError", 1},
        {"ffff0101fd", "ParsingError"},
        {"ffff020200fd", "ChecksumError"},
        {"ffff020200fb", "ParsingError"},
        {"ffff010200", "Operation timed out"},
    };
    expect_reads_from_id_1<PacketV1>(replies);
    expect_reads_from_id_1<PacketFeetech>(replies);
}

// The length is two bytes, low byte first, and counts what follows it. In the last reply it is
// 0x0104, or 260, so the reader waits for bytes that never come. A bad header fails after seven
// bytes, which leaves 4 of 11 unread.
TEST(Frames, CrcReaderReportsTheFirstCheckThatFails) {
    expect_reads_from_id_1<PacketV2>({
        {"fffffd000104005500a10c", ""},
        {"fffffd000107005500060426655d99", "060426", 1},
        {"fffffd010104005500a10c", "ParsingError", 4},
        {"fffffd000102005500", "ParsingError"},
        {"fffffd000204005500a10c", "ChecksumError"},
        {"fffffd000204005500290c", "IncorrectId(2, 1)"},
        {"fffffd000104005600a106", "ParsingError"},
        {"fffffd0001030055e2cf", "ParsingError"},
        {"fffffd000104015500a10c", "Operation timed out"},
    });
}

template <class Packet>
Data errors_in(const char* reply) {
    const Line line;
    line.send(from_hex(reply));
    return Packet::read_status_packet(line.port(), 1)->errors();
}

// For V1, bit n stands for the entry 6 - n: 0x91 has bits 0, 4 and 7 set and gives 6 and 2, with
// bit 7 ignored. Feetech reports bits 0 to 4 under their own numbers, so 0xF1 gives 0 and 4.
TEST(Frames, EachFamilyDecodesTheErrorByteItsOwnWay) {
    EXPECT_EQ(errors_in<PacketV1>("ffff0102fffd"), (Data{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(errors_in<PacketFeetech>("ffff0102fffd"), (Data{0, 1, 2, 3, 4}));
    EXPECT_EQ(errors_in<PacketV2>("fffffd0001040055ffa30e"), (Data{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(StatusPacketV1(1, 0x91, {}).errors(), (Data{6, 2}));
    EXPECT_EQ(StatusPacketFeetech(1, 0xF1, {}).errors(), (Data{0, 4}));
    EXPECT_EQ(StatusPacketV2(1, 0x91, {}).errors(), (Data{3}));
}

// The length counts the parameters and the bytes around them. In V1 that is the instruction and
// the checksum, so 253 + 2 = 255 just fits a byte and 254 parameters do not. In V2 it is the
// instruction and a two-byte CRC, so 65532 + 3 = 65535 is the most that fits.
TEST(Frames, LengthFieldIsFilledButNeverWraps) {
    InstructionPacketV1 longest_v1(1, Instruction::Write, Data(253));
    const auto v1 = longest_v1.to_bytes();
    EXPECT_EQ(v1->size(), 259U);
    EXPECT_EQ((*v1)[3], 0xFF);
    EXPECT_FALSE((InstructionPacketFeetech(1, Instruction::Write, Data(254)).to_bytes()));

    InstructionPacketV2 longest_v2(1, Instruction::Write, Data(65532));
    const auto v2 = longest_v2.to_bytes();
    EXPECT_EQ(v2->size(), 65542U);
    // The AND is 0xFF only if both length bytes are.
    EXPECT_EQ((*v2)[5] & (*v2)[6], 0xFF);
    EXPECT_FALSE((InstructionPacketV2(1, Instruction::Write, Data(65533)).to_bytes()));
}

// Each misuse would write past the frame, or send a second check; assertions stop it first.
#ifndef NDEBUG
TEST(FramesDeathTest, HeaderIsFilledInOnlyWithinTheFrame) {
    Bytes frame(Data(5));
    EXPECT_EQ(frame.head(5).size(), 5U);
    EXPECT_DEATH(frame.head(6), "count <= size_");
}

TEST(FramesDeathTest, RequestIsFramedOnce) {
    InstructionPacketV1 request(1, Instruction::Ping);
    // The first framing has to succeed, so that the death below can only come from the second.
    ASSERT_TRUE(request.to_bytes());
    EXPECT_DEATH((void)request.to_bytes(), "a request is framed once");
}
#endif

}  // namespace
}  // namespace rotabus
