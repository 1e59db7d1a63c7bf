#pragma once

#include <algorithm>
#include <limits>

#include "bus/transaction.hpp"

namespace rotabus::bus {

/// The seven bus operations, for any frame family. They move bytes and interpret none.
template <class Packet>
class Protocol {
    using SerialDevice = serial::SerialDevice;
    using Request = InstructionPacket<Packet>;
    using Field = typename Packet::Field;

public:
    /// Whether a valid reply came. Fails only if the request could not be sent.
    static Result<bool> ping(SerialDevice& port, std::uint8_t id) {
        return is_answered(port, {id, Instruction::Ping, {}});
    }

    /// Whether a valid reply came. Fails only if the request could not be sent.
    static Result<bool> reboot(SerialDevice& port, std::uint8_t id) {
        return is_answered(port, {id, Instruction::Reboot, {}});
    }

    static Result<> factory_reset(SerialDevice& port, std::uint8_t id, ByteView params = {}) {
        return command(port, {id, Instruction::FactoryReset, Bytes(params)});
    }

    /// The reply's parameters, whether or not there are `length` of them.
    static Result<Bytes> read(SerialDevice& port, std::uint8_t id, std::uint8_t addr,
                              std::uint8_t length) {
        return exchange(port, {id, Instruction::Read, params({addr, length})});
    }

    static Result<> write(SerialDevice& port, std::uint8_t id, std::uint8_t addr, ByteView data) {
        return command(port, {id, Instruction::Write, params({addr}, data)});
    }

    /// The parameters of one reply for each id, in order. The first bad reply fails it all.
    static Result<std::vector<Bytes>> sync_read(SerialDevice& port, ByteView ids, std::uint8_t addr,
                                                std::uint8_t length) {
        const Request request{broadcast_id, Instruction::SyncRead, params({addr, length}, ids)};
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();

        std::vector<Bytes> replies;
        replies.reserve(ids.size());
        for (const std::uint8_t id : ids) {
            const auto status = Packet::read_status_packet(port, id);
            if (!status) return status.error();
            replies.emplace_back(status->params());
        }
        return replies;
    }

    /// No servo answers a sync write, so success means only that it was sent.
    static Result<> sync_write(SerialDevice& port, ByteView ids, std::uint8_t addr,
                               std::span<const ByteView> values) {
        const auto request = sync_write_packet(addr, ids, values);
        if (!request) return request.error();
        return send_instruction_packet(port, *request);
    }

private:
    /// The address and, if given, the length, as the family writes them; then `data`.
    static Bytes params(std::initializer_list<Field> fields, ByteView data = {}) {
        Bytes bytes;
        for (const Field field : fields) bytes.append_le(field);
        bytes.append(data);
        return bytes;
    }

    /// Pairs ids and values up to the shorter list.
    static Result<Request> sync_write_packet(std::uint8_t addr, ByteView ids,
                                             std::span<const ByteView> values) {
        if (Packet::sync_write_needs_every_value) {
            if (ids.empty()) return OperationError("Sync write without ids");
            if (values.size() < ids.size()) {
                return OperationError("Sync write with fewer values than ids");
            }
        }
        if (values.empty()) return OperationError("Sync write without values");
        const std::size_t length = values.front().size();
        if (length > std::numeric_limits<Field>::max()) {
            return OperationError("Sync write value too long");
        }

        const std::size_t pairs = std::min(ids.size(), values.size());
        Bytes bytes = params({addr, static_cast<Field>(length)});
        for (std::size_t i = 0; i < pairs; ++i) {
            if (values[i].size() != length) {
                return OperationError("Sync write values differ in length");
            }
            bytes.append_le(ids[i]);
            bytes.append(values[i]);
        }
        return Request{broadcast_id, Instruction::SyncWrite, std::move(bytes)};
    }

    static Result<Bytes> exchange(SerialDevice& port, const Request& request) {
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();
        const auto status = Packet::read_status_packet(port, request.id);
        if (!status) return status.error();
        return Bytes(status->params());
    }

    static Result<> command(SerialDevice& port, const Request& request) {
        if (const auto reply = exchange(port, request); !reply) return reply.error();
        return {};
    }

    static Result<bool> is_answered(SerialDevice& port, const Request& request) {
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();
        return static_cast<bool>(Packet::read_status_packet(port, request.id));
    }
};

}  // namespace rotabus::bus
