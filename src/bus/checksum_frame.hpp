#pragma once

#include "bus/packet.hpp"
#include "serial/serial_device.hpp"

namespace rotabus::bus {

/// The complement of the sum of `bytes`.
std::uint8_t checksum(ByteView bytes);

/// Tells standard output of a reply whose last byte is not `computed`.
void print_checksum_mismatch(ByteView frame, std::uint8_t computed);

/// The frame of Dynamixel Protocol 1.0 and of Feetech, as the base of their families:
///   FF FF, id, length of the rest, instruction or error byte, parameters, checksum
template <class Packet, class Kind>
struct ChecksumFrame {
    using CommunicationErrorKind = Kind;
    using Field = std::uint8_t;
    static constexpr bool sync_write_needs_every_value = true;

    static Result<Bytes> to_bytes(const InstructionPacket<Packet>& packet) {
        constexpr std::size_t max_params = 253;
        const std::size_t count = packet.params.size();
        if (count > max_params) return too_many_params(count, max_params);

        Bytes frame;
        frame.append_le(std::uint16_t{0xFFFF});
        frame.append_le(packet.id);
        frame.append_le(static_cast<std::uint8_t>(count + 2));
        frame.append_le(packet.instruction);
        frame.append(packet.params);
        frame.append_le(checksum(ByteView(frame).subspan(2)));
        return frame;
    }

    static Result<StatusPacket<Packet>> read_status_packet(serial::SerialDevice& port,
                                                           std::uint8_t id) {
        std::array<std::uint8_t, 4 + 255> buffer;
        const auto header = std::span(buffer).first(4);
        if (const auto read = port.read_exactly(header); !read) return read.error();
        if (header[0] != 0xFF || header[1] != 0xFF) return OperationError(Kind(Kind::ParsingError));

        const std::size_t length = header[3];
        const auto frame = std::span(buffer).first(4 + length);
        if (const auto read = port.read_exactly(frame.subspan(4)); !read) return read.error();
        if (length < 2) return OperationError(Kind(Kind::ParsingError));

        const std::uint8_t computed = checksum(frame.subspan(2, length + 1));
        if (frame.back() != computed) {
            print_checksum_mismatch(frame, computed);
            return OperationError(Kind(Kind::ChecksumError));
        }
        if (frame[2] != id) return OperationError(Kind(Kind::ParsingError));
        return StatusPacket<Packet>(id, frame[4], frame.subspan(5, length - 2));
    }
};

}  // namespace rotabus::bus
