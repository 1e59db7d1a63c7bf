#include "servo/controller.hpp"

#include <optional>

namespace rotabus::servo {
namespace {

using serial::SerialDevice;

OperationError wrong_size(const Register& row, std::size_t size) {
    return OperationError("Reply of " + std::to_string(size) + " bytes for " + row.name +
                          ", which has " + std::to_string(row.type.width));
}

/// Appends the value that a reply of the right size holds.
void decode(const Register& row, ByteView raw, Bytes& values) {
    if (row.conversion) {
        row.conversion->from_raw(raw, values);
    } else {
        values.append(raw);
    }
}

}  // namespace

Controller::Controller(BusProtocol protocol, std::unique_ptr<SerialDevice> port)
    : handler_(make_handler(protocol)), port_(std::move(port)) {}

Controller::Handler Controller::make_handler(BusProtocol protocol) {
    using enum dynamixel_protocol::ProtocolVersion;
    if (protocol == BusProtocol::feetech) return feetech_protocol::FeetechProtocolHandler();
    return dynamixel_protocol::DynamixelProtocolHandler(protocol == BusProtocol::dynamixel_v1 ? V1
                                                                                              : V2);
}

Result<> Controller::read(const Register& row, std::uint8_t id, Bytes& values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        const auto reply = handler.read(port, id, row.address, row.type.width);
        if (!reply) return reply.error();
        if (reply->size() != row.type.width) return wrong_size(row, reply->size());
        decode(row, *reply, values);
        return {};
    });
}

Result<> Controller::sync_read(const Register& row, ByteView ids, Bytes& values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        // A reply of the wrong size fails the call only once every reply has been read.
        std::optional<std::size_t> wrong;
        const auto read =
            handler.sync_read(port, ids, row.address, row.type.width, [&](ByteView reply) {
                if (reply.size() == row.type.width) {
                    decode(row, reply, values);
                } else if (!wrong) {
                    wrong = reply.size();
                }
            });
        if (!read) return read.error();
        if (wrong) return wrong_size(row, *wrong);
        return {};
    });
}

Result<> Controller::write(const Register& row, std::uint8_t id, ByteView value) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        Bytes raw;
        if (row.conversion) {
            if (const auto done = row.conversion->to_raw(value, raw); !done) return done.error();
            value = raw;
        }
        return handler.write(port, id, row.address, value);
    });
}

Result<> Controller::sync_write(const Register& row, ByteView ids, ByteView values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        Bytes raws;
        if (row.conversion) {
            if (const auto done = row.conversion->to_raw(values, raws); !done) return done.error();
            values = raws;
        }
        return handler.sync_write(port, ids, row.address, Parts{values, row.type.width});
    });
}

}  // namespace rotabus::servo
