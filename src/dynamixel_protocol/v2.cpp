#include "dynamixel_protocol/v2.hpp"

#include <algorithm>

namespace rotabus::dynamixel_protocol::v2 {
namespace {

using Kind = CommunicationErrorKind;

constexpr std::array<std::uint8_t, 4> preamble{0xFF, 0xFF, 0xFD, 0x00};
constexpr std::uint8_t status_instruction = 0x55;

/// CRC-16 with the polynomial 0x8005, not reflected. `crc_tables[k][byte]` is the CRC of the byte
/// followed by k zero bytes, so that four bytes can be taken at once.
constexpr auto crc_tables = [] {
    std::array<std::array<std::uint16_t, 256>, 4> tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) != 0 ? crc << 1 ^ 0x8005 : crc << 1;
        tables[0][byte] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t zeros = 1; zeros < tables.size(); ++zeros) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned crc = tables[zeros - 1][byte];
            tables[zeros][byte] = static_cast<std::uint16_t>(crc << 8 ^ tables[0][crc >> 8]);
        }
    }
    return tables;
}();

/// The CRC of `bytes`, after the bytes whose CRC is `crc`.
constexpr std::uint16_t crc16(ByteView bytes, std::uint16_t crc = 0) {
    const auto& [zeros_0, zeros_1, zeros_2, zeros_3] = crc_tables;
    std::size_t at = 0;
    // The CRC so far is added to the first two of each four bytes, or of the last two.
    for (; at + 4 <= bytes.size(); at += 4) {
        crc = zeros_3[(crc >> 8 ^ bytes[at]) & 0xFF] ^ zeros_2[(crc ^ bytes[at + 1]) & 0xFF] ^
              zeros_1[bytes[at + 2]] ^ zeros_0[bytes[at + 3]];
    }
    if (at + 2 <= bytes.size()) {
        crc = zeros_1[(crc >> 8 ^ bytes[at]) & 0xFF] ^ zeros_0[(crc ^ bytes[at + 1]) & 0xFF];
        at += 2;
    }
    if (at < bytes.size()) {
        crc = static_cast<std::uint16_t>(crc << 8 ^ zeros_0[crc >> 8 ^ bytes[at]]);
    }
    return crc;
}

}  // namespace

Result<ByteView> PacketV2::finish(Bytes& frame, std::uint8_t id, bus::Instruction instruction) {
    constexpr std::size_t max_params = 65532;
    const std::size_t count = frame.size() - header_size;
    if (count > max_params) return bus::too_many_params(count, max_params);

    const std::span<std::uint8_t> header = frame.head(header_size);
    std::copy(preamble.begin(), preamble.end(), header.begin());
    header[4] = id;
    const auto length = static_cast<std::uint16_t>(count + 3);
    header[5] = static_cast<std::uint8_t>(length);
    header[6] = static_cast<std::uint8_t>(length >> 8);
    header[7] = static_cast<std::uint8_t>(instruction);
    frame.append_le(crc16(frame));
    return ByteView(frame);
}

Result<StatusPacketV2> PacketV2::read_status_packet(serial::SerialDevice& port, std::uint8_t id) {
    const auto header = port.take(7);
    if (!header) return header.error();
    if (!std::equal(preamble.begin(), preamble.end(), header->begin())) {
        return OperationError(Kind(Kind::ParsingError));
    }
    // Taken out before the rest is read, which may overwrite the header. The preamble's CRC is
    // known.
    const std::uint8_t received_id = (*header)[4];
    const std::size_t length = load_le<std::uint16_t>(header->last(2));
    constexpr std::uint16_t preamble_crc = crc16(preamble);
    const std::uint16_t header_crc = crc16(header->subspan(preamble.size()), preamble_crc);

    const auto rest = port.take(length);
    if (!rest) return rest.error();
    if (length < 3) return OperationError(Kind(Kind::ParsingError));

    if (load_le<std::uint16_t>(rest->last(2)) != crc16(rest->first(length - 2), header_crc)) {
        return OperationError(Kind(Kind::ChecksumError));
    }
    if (received_id != id) return OperationError(Kind(Kind::IncorrectId, received_id, id));
    if ((*rest)[0] != status_instruction || length < 4) {
        return OperationError(Kind(Kind::ParsingError));
    }
    return StatusPacketV2(id, (*rest)[1], rest->subspan(2, length - 4));
}

}  // namespace rotabus::dynamixel_protocol::v2
