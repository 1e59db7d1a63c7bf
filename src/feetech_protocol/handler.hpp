#pragma once

#include "bus/protocol.hpp"
#include "feetech_protocol/feetech.hpp"

namespace rotabus::feetech_protocol {

using Protocol = bus::Protocol<feetech::PacketFeetech>;

/// The operations of `Protocol`, with the optional pause.
class FeetechProtocolHandler : Protocol {
public:
    explicit FeetechProtocolHandler(bus::PostDelay post_delay = {}) : post_delay_(post_delay) {}

    using Protocol::ping;
    using Protocol::reboot;
    using Protocol::sync_read;
    using Protocol::sync_write;

    /// A Feetech reset can conserve nothing, and refuses if asked to.
    static Result<> factory_reset(serial::SerialDevice& port, std::uint8_t id,
                                  bool conserve_id_only, bool conserve_id_and_baudrate) {
        if (conserve_id_only || conserve_id_and_baudrate) {
            return OperationError(CommunicationErrorKind(CommunicationErrorKind::Unsupported));
        }
        return Protocol::factory_reset(port, id);
    }

    /// The reply's parameters, which last until the port is next read.
    Result<ByteView> read(serial::SerialDevice& port, std::uint8_t id, std::uint8_t addr,
                          std::uint8_t length) const {
        auto reply = Protocol::read(port, id, addr, length);
        bus::pause(post_delay_);
        return reply;
    }

    Result<> write(serial::SerialDevice& port, std::uint8_t id, std::uint8_t addr,
                   ByteView data) const {
        auto written = Protocol::write(port, id, addr, data);
        if (written) bus::pause(post_delay_);
        return written;
    }

private:
    bus::PostDelay post_delay_;
};

}  // namespace rotabus::feetech_protocol
