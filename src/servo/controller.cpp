#include "servo/controller.hpp"

namespace rotabus::servo {
namespace {

using serial::SerialDevice;

Result<Bytes> decode_values(const Register& row, std::span<const Bytes> replies) {
    Bytes values;
    for (const Bytes& reply : replies) {
        if (reply.size() != row.type.width) {
            return OperationError("Reply of " + std::to_string(reply.size()) + " bytes for " +
                                  row.name + ", which has " + std::to_string(row.type.width));
        }
        if (row.conversion) {
            row.conversion->from_raw(reply, values);
        } else {
            values.append(reply);
        }
    }
    return values;
}

/// The values as they travel, still end to end. The first that cannot travel fails them all.
Result<Bytes> encode_values(const Register& row, Bytes values) {
    if (!row.conversion) return values;
    Bytes raws;
    for (const ByteView value : split(values, row.python_type().width)) {
        if (const auto done = row.conversion->to_raw(value, raws); !done) return done.error();
    }
    return raws;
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

Result<Bytes> Controller::read(const Register& row, std::uint8_t id) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<Bytes> {
        const auto reply = handler.read(port, id, row.address, row.type.width);
        if (!reply) return reply.error();
        return decode_values(row, {&*reply, 1});
    });
}

Result<Bytes> Controller::sync_read(const Register& row, ByteView ids) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<Bytes> {
        const auto replies = handler.sync_read(port, ids, row.address, row.type.width);
        if (!replies) return replies.error();
        return decode_values(row, *replies);
    });
}

Result<> Controller::write(const Register& row, std::uint8_t id, Bytes value) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        const auto raw = encode_values(row, std::move(value));
        if (!raw) return raw.error();
        return handler.write(port, id, row.address, *raw);
    });
}

Result<> Controller::sync_write(const Register& row, ByteView ids, Bytes values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        const auto raws = encode_values(row, std::move(values));
        if (!raws) return raws.error();
        return handler.sync_write(port, ids, row.address, split(*raws, row.type.width));
    });
}

}  // namespace rotabus::servo
