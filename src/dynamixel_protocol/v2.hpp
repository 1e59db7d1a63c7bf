#pragma once

#include "bus/packet.hpp"
#include "dynamixel_protocol/error_kind.hpp"
#include "serial/serial_device.hpp"

namespace rotabus::dynamixel_protocol::v2 {

struct PacketV2;
using InstructionPacketV2 = bus::InstructionPacket<PacketV2>;
using StatusPacketV2 = bus::StatusPacket<PacketV2>;

/// Dynamixel Protocol 2.0, without byte stuffing:
///   FF FF FD 00, id, length of the rest (2), instruction or 55 and error byte, parameters, CRC (2)
struct PacketV2 {
    using CommunicationErrorKind = dynamixel_protocol::CommunicationErrorKind;
    using Field = std::uint16_t;
    static constexpr bus::FlagCodes flag_codes{bus::ignored_bit, 6, 5, 4, 3, 2, 1,
                                               bus::ignored_bit};
    static constexpr bool sync_write_needs_every_value = false;
    static constexpr std::size_t header_size = 8;

    /// Fills in the header before the parameters, and appends the CRC.
    static Result<ByteView> finish(Bytes& frame, std::uint8_t id, bus::Instruction instruction);
    static Result<StatusPacketV2> read_status_packet(serial::SerialDevice& port, std::uint8_t id);
};

}  // namespace rotabus::dynamixel_protocol::v2
