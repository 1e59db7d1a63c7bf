#include "dynamixel_protocol/v2.hpp"

#include <algorithm>

namespace rotabus::dynamixel_protocol::v2 {
namespace {

using Kind = CommunicationErrorKind;

constexpr std::array<std::uint8_t, 4> preamble{0xFF, 0xFF, 0xFD, 0x00};
constexpr std::uint8_t status_instruction = 0x55;

/// CRC-16 with the polynomial 0x8005, not reflected.
constexpr auto crc_table = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) != 0 ? crc << 1 ^ 0x8005 : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}();

std::uint16_t crc16(ByteView bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        crc = static_cast<std::uint16_t>(crc << 8 ^ crc_table[crc >> 8 ^ byte]);
    }
    return crc;
}

}  // namespace

Result<Bytes> PacketV2::to_bytes(const InstructionPacketV2& packet) {
    constexpr std::size_t max_params = 65532;
    const std::size_t count = packet.params.size();
    if (count > max_params) return bus::too_many_params(count, max_params);

    Bytes frame;
    frame.append(preamble);
    frame.append_le(packet.id);
    frame.append_le(static_cast<std::uint16_t>(count + 3));
    frame.append_le(packet.instruction);
    frame.append(packet.params);
    frame.append_le(crc16(frame));
    return frame;
}

Result<StatusPacketV2> PacketV2::read_status_packet(serial::SerialDevice& port, std::uint8_t id) {
    Bytes received;
    const auto header = received.extend(7);
    if (const auto read = port.read_exactly(header); !read) return read.error();
    if (!std::equal(preamble.begin(), preamble.end(), header.begin())) {
        return OperationError(Kind(Kind::ParsingError));
    }

    const std::size_t length = load_le<std::uint16_t>(header.last(2));
    if (const auto read = port.read_exactly(received.extend(length)); !read) return read.error();
    if (length < 3) return OperationError(Kind(Kind::ParsingError));

    const ByteView frame = received;
    if (load_le<std::uint16_t>(frame.last(2)) != crc16(frame.first(length + 5))) {
        return OperationError(Kind(Kind::ChecksumError));
    }
    if (frame[4] != id) return OperationError(Kind(Kind::IncorrectId, frame[4], id));
    if (frame[7] != status_instruction || length < 4) {
        return OperationError(Kind(Kind::ParsingError));
    }
    return StatusPacketV2(id, frame[8], frame.subspan(9, length - 4));
}

}  // namespace rotabus::dynamixel_protocol::v2
