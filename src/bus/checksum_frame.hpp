#pragma once

#include "bus/packet.hpp"
#include "serial/serial_device.hpp"

namespace rotabus::bus {

/// The complement of the sum of `bytes`, after the sum `start`.
std::uint8_t checksum(ByteView bytes, unsigned start = 0);

/// Tells standard output of a reply whose last byte is not `computed`.
void print_checksum_mismatch(ByteView header, ByteView rest, std::uint8_t computed);

/// The frame of Dynamixel Protocol 1.0 and of Feetech, as the base of their families:
///   FF FF, id, length of the rest, instruction or error byte, parameters, checksum
template <class Packet, class Kind>
struct ChecksumFrame {
    using CommunicationErrorKind = Kind;
    using Field = std::uint8_t;
    static constexpr bool sync_write_needs_every_value = true;
    static constexpr std::size_t header_size = 5;

    /// Fills in the header before the parameters, and appends the checksum.
    static Result<ByteView> finish(Bytes& frame, std::uint8_t id, Instruction instruction) {
        constexpr std::size_t max_params = 253;
        const std::size_t count = frame.size() - header_size;
        if (count > max_params) return too_many_params(count, max_params);

        const std::span<std::uint8_t> header = frame.head(header_size);
        header[0] = header[1] = 0xFF;
        header[2] = id;
        header[3] = static_cast<std::uint8_t>(count + 2);
        header[4] = static_cast<std::uint8_t>(instruction);
        frame.append_le(checksum(ByteView(frame).subspan(2)));
        return ByteView(frame);
    }

    static Result<StatusPacket<Packet>> read_status_packet(serial::SerialDevice& port,
                                                           std::uint8_t id) {
        const auto header = port.take(4);
        if (!header) return header.error();
        if ((*header)[0] != 0xFF || (*header)[1] != 0xFF) {
            return OperationError(Kind(Kind::ParsingError));
        }
        // Taken out before the rest is read, which may overwrite the header.
        const std::array<std::uint8_t, 4> head{(*header)[0], (*header)[1], (*header)[2],
                                               (*header)[3]};

        const std::size_t length = head[3];
        const auto rest = port.take(length);
        if (!rest) return rest.error();
        if (length < 2) return OperationError(Kind(Kind::ParsingError));

        const std::uint8_t computed = checksum(rest->first(length - 1), head[2] + head[3]);
        if (rest->back() != computed) {
            print_checksum_mismatch(head, *rest, computed);
            return OperationError(Kind(Kind::ChecksumError));
        }
        if (head[2] != id) return OperationError(Kind(Kind::ParsingError));
        return StatusPacket<Packet>(id, (*rest)[0], rest->subspan(1, length - 2));
    }
};

}  // namespace rotabus::bus
