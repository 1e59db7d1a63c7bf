#include "dynamixel_protocol/v2.hpp"

#include <algorithm>

namespace rotabus::dynamixel_protocol::v2 {
namespace {

using Kind = CommunicationErrorKind;

constexpr std::array<std::uint8_t, 4> preamble{0xFF, 0xFF, 0xFD, 0x00};
constexpr std::uint8_t status_instruction = 0x55;

constexpr auto crc_table = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) != 0 ? crc << 1 ^ 0x8005 : crc << 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}();

}  // namespace

std::uint16_t crc16(ByteView bytes, std::uint16_t crc) {
    for (const std::uint8_t byte : bytes) {
        crc = static_cast<std::uint16_t>(crc << 8 ^ crc_table[crc >> 8 ^ byte]);
    }
    return crc;
}

Result<Bytes> PacketV2::to_bytes(const InstructionPacketV2& packet) {
    constexpr std::size_t max_params = 65532;
    const std::size_t count = packet.params.size();
    if (count > max_params) return bus::too_many_params(count, max_params);

    Bytes frame;
    frame.reserve(count + 10);
    append(frame, preamble);
    frame.push_back(packet.id);
    append_le(frame, static_cast<std::uint16_t>(count + 3));
    append_le(frame, packet.instruction);
    append(frame, packet.params);
    append_le(frame, crc16(frame));
    return frame;
}

Result<StatusPacketV2> PacketV2::read_status_packet(serial::SerialDevice& port, std::uint8_t id) {
    std::array<std::uint8_t, 7> header{};
    if (const auto read = port.read_exactly(header); !read) return read.error();
    if (!std::equal(preamble.begin(), preamble.end(), header.begin())) {
        return OperationError(Kind(Kind::ParsingError));
    }

    Bytes body(load_le<std::uint16_t>(ByteView(header).last(2)));
    if (const auto read = port.read_exactly(body); !read) return read.error();
    if (body.size() < 3) return OperationError(Kind(Kind::ParsingError));

    const auto received_crc = load_le<std::uint16_t>(ByteView(body).last(2));
    body.resize(body.size() - 2);
    if (received_crc != crc16(body, crc16(header)))
        return OperationError(Kind(Kind::ChecksumError));
    if (header[4] != id) return OperationError(Kind(Kind::IncorrectId, header[4], id));
    if (body[0] != status_instruction || body.size() < 2)
        return OperationError(Kind(Kind::ParsingError));

    const std::uint8_t error_byte = body[1];
    body.erase(body.begin(), body.begin() + 2);
    return StatusPacketV2(id, error_byte, std::move(body));
}

}  // namespace rotabus::dynamixel_protocol::v2
