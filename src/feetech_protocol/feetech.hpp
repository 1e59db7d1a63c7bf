#pragma once

#include "bus/checksum_frame.hpp"
#include "bus/error_kind.hpp"

namespace rotabus::feetech_protocol {

struct CommunicationErrorKind : bus::ErrorKind {
    using ErrorKind::ErrorKind;
};

namespace feetech {

/// The frame of Dynamixel Protocol 1.0, with other error bits.
struct PacketFeetech : bus::ChecksumFrame<PacketFeetech, CommunicationErrorKind> {
    static constexpr bus::FlagCodes flag_codes{
        0, 1, 2, 3, bus::ignored_bit, 4, bus::ignored_bit, bus::ignored_bit};
};

using InstructionPacketFeetech = bus::InstructionPacket<PacketFeetech>;
using StatusPacketFeetech = bus::StatusPacket<PacketFeetech>;

}  // namespace feetech
}  // namespace rotabus::feetech_protocol
