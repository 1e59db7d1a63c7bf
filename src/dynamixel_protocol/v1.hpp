#pragma once

#include "bus/checksum_frame.hpp"
#include "dynamixel_protocol/error_kind.hpp"

namespace rotabus::dynamixel_protocol::v1 {

/// Dynamixel Protocol 1.0.
struct PacketV1 : bus::ChecksumFrame<PacketV1, CommunicationErrorKind> {
    static constexpr bus::FlagCodes flag_codes{6, 5, 4, 3, 2, 1, 0, bus::ignored_bit};
};

using InstructionPacketV1 = bus::InstructionPacket<PacketV1>;
using StatusPacketV1 = bus::StatusPacket<PacketV1>;

}  // namespace rotabus::dynamixel_protocol::v1
