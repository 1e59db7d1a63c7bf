/*
 * Lets the protocol version be chosen at run time, though each version is a separate instance of
 * the `Protocol` template. Most operations go through `in_version`, which runs the same generic
 * lambda on one instance or the other; a factory reset branches by itself, because its parameters
 * differ. The handler holds just the version and the delay, and takes the port anew with each
 * call, so it keeps no state of the line.
 */
#pragma once

#include "bus/protocol.hpp"
#include "dynamixel_protocol/v1.hpp"
#include "dynamixel_protocol/v2.hpp"

namespace rotabus::dynamixel_protocol {

using bus::Protocol;

enum class ProtocolVersion : std::uint8_t { V1, V2 };

/// The operations of `Protocol` in the chosen version, with the optional pause.
class DynamixelProtocolHandler {
    using SerialDevice = serial::SerialDevice;

    // The `Protocol` object passed in is empty and serves only to carry its type to the lambda.
    // Both branches must give the same result type, or the conditional does not compile.
    template <class Operation>
    auto in_version(Operation operation) const {
        return version_ == ProtocolVersion::V1 ? operation(Protocol<v1::PacketV1>())
                                               : operation(Protocol<v2::PacketV2>());
    }

public:
    explicit DynamixelProtocolHandler(ProtocolVersion version, bus::PostDelay post_delay = {})
        : post_delay_(post_delay), version_(version) {}

    Result<bool> ping(SerialDevice& port, std::uint8_t id) const {
        return in_version([&](auto protocol) { return protocol.ping(port, id); });
    }

    Result<bool> reboot(SerialDevice& port, std::uint8_t id) const {
        return in_version([&](auto protocol) { return protocol.reboot(port, id); });
    }

    /// Protocol 1.0 can conserve nothing, and refuses if asked to.
    Result<> factory_reset(SerialDevice& port, std::uint8_t id, bool conserve_id_only,
                           bool conserve_id_and_baudrate) const {
        if (version_ == ProtocolVersion::V2) {
            // One byte tells what to reset: 0xFF when neither flag is set.
            std::uint8_t scope = 0xFF;
            if (conserve_id_only) scope = 0x01;
            // Tested last, so it wins when both flags are set, and 0x02 is sent.
            if (conserve_id_and_baudrate) scope = 0x02;
            return Protocol<v2::PacketV2>::factory_reset(port, id, {&scope, 1});
        }
        // Refused before anything is sent, so the servo is left as it was.
        if (conserve_id_only || conserve_id_and_baudrate) {
            return OperationError(CommunicationErrorKind(CommunicationErrorKind::Unsupported));
        }
        return Protocol<v1::PacketV1>::factory_reset(port, id);
    }

    /// The reply's parameters, which last until the port is next read.
    Result<ByteView> read(SerialDevice& port, std::uint8_t id, std::uint8_t addr,
                          std::uint8_t length) const {
        auto reply =
            in_version([&](auto protocol) { return protocol.read(port, id, addr, length); });
        // Pauses after a failed read too. The reply's view outlives the pause, as nothing reads
        // the port meanwhile.
        bus::pause(post_delay_);
        return reply;
    }

    Result<> write(SerialDevice& port, std::uint8_t id, std::uint8_t addr, ByteView data) const {
        auto written =
            in_version([&](auto protocol) { return protocol.write(port, id, addr, data); });
        // A failed write returns at once, without the pause.
        if (written) bus::pause(post_delay_);
        return written;
    }

    template <class Take>
    Result<> sync_read(SerialDevice& port, ByteView ids, std::uint8_t addr, std::uint8_t length,
                       Take take) const {
        // The delay is not applied here, nor in `sync_write`.
        return in_version(
            [&](auto protocol) { return protocol.sync_read(port, ids, addr, length, take); });
    }

    template <class Values>
    Result<> sync_write(SerialDevice& port, ByteView ids, std::uint8_t addr,
                        const Values& values) const {
        return in_version(
            [&](auto protocol) { return protocol.sync_write(port, ids, addr, values); });
    }

private:
    bus::PostDelay post_delay_;
    ProtocolVersion version_;
};

}  // namespace rotabus::dynamixel_protocol
