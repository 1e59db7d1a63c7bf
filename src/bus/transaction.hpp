#pragma once

#include <optional>

#include "bus/packet.hpp"
#include "serial/serial_device.hpp"

namespace rotabus::bus {

/// Discards stale input, so that a late reply is not taken for the next one.
/// Gives false if the line is still busy after three passes.
Result<bool> drain(serial::SerialDevice& port);

/// The pause after a single read, and after a single write that succeeded.
using PostDelay = std::optional<serial::Duration>;

void pause(PostDelay post_delay);

/// Drains the input, then frames the packet and writes it.
template <class Packet>
Result<> send_instruction_packet(serial::SerialDevice& port, InstructionPacket<Packet>& packet) {
    using Kind = typename Packet::CommunicationErrorKind;
    const auto quiet = drain(port);
    if (!quiet) return quiet.error();
    if (!*quiet) return OperationError(Kind(Kind::TimeoutError));

    const auto frame = packet.to_bytes();
    if (!frame) return frame.error();
    if (!port.write_fully(*frame)) return OperationError(Kind(Kind::TimeoutError));
    return {};
}

}  // namespace rotabus::bus
