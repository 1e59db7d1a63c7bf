/*
 * Reads and writes servo registers over one bus. Every operation runs inside `exchange`, so the
 * lock covers the request, its replies and the conversion between Python-typed values and the raw
 * bytes on the wire. Reads check a reply's size before decoding it; writes encode everything
 * before they send.
 */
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
    // A row without a conversion has the same bytes on the wire as in `values`.
    if (row.conversion) {
        row.conversion->from_raw(raw, values);
    } else {
        values.append(raw);
    }
}

/// The values as they travel, still end to end: `values` themselves, or their conversions in
/// `raws`. The first that cannot travel fails them all.
Result<ByteView> encode(const Register& row, ByteView values, Bytes& raws) {
    // The result points into either `values` or `raws`, so the caller must keep both alive, and
    // unchanged, while it uses the view.
    if (!row.conversion) return values;
    if (const auto done = row.conversion->to_raw(values, raws); !done) return done.error();
    return ByteView(raws);
}

}  // namespace

Controller::Controller(BusProtocol protocol, std::unique_ptr<SerialDevice> port)
    : handler_(make_handler(protocol)), port_(std::move(port)) {}

Controller::Handler Controller::make_handler(BusProtocol protocol) {
    using enum dynamixel_protocol::ProtocolVersion;
    if (protocol == BusProtocol::feetech) return feetech_protocol::FeetechProtocolHandler();
    // Whatever is neither Feetech nor `dynamixel_v1` gets version 2.
    return dynamixel_protocol::DynamixelProtocolHandler(protocol == BusProtocol::dynamixel_v1 ? V1
                                                                                              : V2);
}

Result<> Controller::read(const Register& row, std::uint8_t id, Bytes& values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        const auto reply = handler.read(port, id, row.address, row.type.width);
        if (!reply) return reply.error();
        // Checked before decoding, so a failed read appends nothing; values are told apart by
        // width alone.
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
                // With a width of 2 and replies of 2, 1 and 3 bytes, the first is decoded and the
                // error names 1, the first wrong size. `values` may thus be partly filled on
                // failure, and callers must go by the result.
                if (reply.size() == row.type.width) {
                    decode(row, reply, values);
                } else if (!wrong) {
                    wrong = reply.size();
                }
            });
        // A failure of the exchange itself takes precedence over a reply of the wrong size.
        if (!read) return read.error();
        if (wrong) return wrong_size(row, *wrong);
        return {};
    });
}

Result<> Controller::write(const Register& row, std::uint8_t id, ByteView value) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        Bytes raws;
        // Encoding comes first, so a value that cannot travel fails before anything is sent.
        const auto raw = encode(row, value, raws);
        if (!raw) return raw.error();
        return handler.write(port, id, row.address, *raw);
    });
}

Result<> Controller::sync_write(const Register& row, ByteView ids, ByteView values) {
    return exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        Bytes raws;
        const auto encoded = encode(row, values, raws);
        if (!encoded) return encoded.error();
        // Cut by the width on the wire, after encoding, since a Python-typed value may have
        // another width. At width 2, 6 encoded bytes make three parts, one for each of three ids.
        return handler.sync_write(port, ids, row.address, Parts{*encoded, row.type.width});
    });
}

}  // namespace rotabus::servo
