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
        Request request(id, Instruction::Ping);
        return is_answered(port, request);
    }

    /// Whether a valid reply came. Fails only if the request could not be sent.
    static Result<bool> reboot(SerialDevice& port, std::uint8_t id) {
        Request request(id, Instruction::Reboot);
        return is_answered(port, request);
    }

    static Result<> factory_reset(SerialDevice& port, std::uint8_t id, ByteView params = {}) {
        Request request(id, Instruction::FactoryReset, params);
        return command(port, request);
    }

    /// The reply's parameters, whether or not there are `length` of them. They last until the port
    /// is next read.
    static Result<ByteView> read(SerialDevice& port, std::uint8_t id, std::uint8_t addr,
                                 std::uint8_t length) {
        Request request(id, Instruction::Read);
        add_fields(request, {addr, length});
        return exchange(port, request);
    }

    static Result<> write(SerialDevice& port, std::uint8_t id, std::uint8_t addr, ByteView data) {
        Request request(id, Instruction::Write);
        add_fields(request, {addr});
        request.append(data);
        return command(port, request);
    }

    /// Calls `take` with the parameters of one reply for each id, in order, as they lie in the
    /// port's buffer. The first bad reply fails it all.
    template <class Take>
    static Result<> sync_read(SerialDevice& port, ByteView ids, std::uint8_t addr,
                              std::uint8_t length, Take take) {
        Request request(broadcast_id, Instruction::SyncRead);
        add_fields(request, {addr, length});
        request.append(ids);
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();

        for (const std::uint8_t id : ids) {
            const auto status = Packet::read_status_packet(port, id);
            if (!status) return status.error();
            take(status->params());
        }
        return {};
    }

    /// No servo answers a sync write, so success means only that it was sent. `values[i]` is the
    /// value for `ids[i]`.
    template <class Values>
    static Result<> sync_write(SerialDevice& port, ByteView ids, std::uint8_t addr,
                               const Values& values) {
        Request request(broadcast_id, Instruction::SyncWrite);
        if (const auto paired = add_pairs(request, addr, ids, values); !paired) {
            return paired.error();
        }
        return send_instruction_packet(port, request);
    }

private:
    /// The address and, if given, the length, as the family writes them.
    static void add_fields(Request& request, std::initializer_list<Field> fields) {
        for (const Field field : fields) request.append_le(field);
    }

    /// Pairs ids and values up to the shorter list.
    template <class Values>
    static Result<> add_pairs(Request& request, std::uint8_t addr, ByteView ids,
                              const Values& values) {
        if (Packet::sync_write_needs_every_value) {
            if (ids.empty()) return OperationError("Sync write without ids");
            if (values.size() < ids.size()) {
                return OperationError("Sync write with fewer values than ids");
            }
        }
        if (values.size() == 0) return OperationError("Sync write without values");
        const std::size_t length = values[0].size();
        if (length > std::numeric_limits<Field>::max()) {
            return OperationError("Sync write value too long");
        }

        const std::size_t pairs = std::min(ids.size(), values.size());
        add_fields(request, {addr, static_cast<Field>(length)});
        const std::span<std::uint8_t> entries = request.extend(pairs * (1 + length));
        for (std::size_t i = 0; i < pairs; ++i) {
            const ByteView value = values[i];
            if (value.size() != length) return OperationError("Sync write values differ in length");
            const auto entry = entries.subspan(i * (1 + length));
            entry[0] = ids[i];
            copy_bytes(value, entry.data() + 1);
        }
        return {};
    }

    static Result<ByteView> exchange(SerialDevice& port, Request& request) {
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();
        const auto status = Packet::read_status_packet(port, request.id());
        if (!status) return status.error();
        return status->params();
    }

    static Result<> command(SerialDevice& port, Request& request) {
        if (const auto reply = exchange(port, request); !reply) return reply.error();
        return {};
    }

    static Result<bool> is_answered(SerialDevice& port, Request& request) {
        if (const auto sent = send_instruction_packet(port, request); !sent) return sent.error();
        return static_cast<bool>(Packet::read_status_packet(port, request.id()));
    }
};

}  // namespace rotabus::bus
