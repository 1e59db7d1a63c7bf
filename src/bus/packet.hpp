#pragma once

#include <cassert>

#include "bytes.hpp"
#include "result.hpp"

// A frame family, `Packet` below, supplies:
//   CommunicationErrorKind        its protocol's error type
//   Field                         the integer that carries an address or a length
//   flag_codes                    what the bits of a reply's error byte stand for
//   sync_write_needs_every_value  whether a sync write may leave ids without a value
//   header_size                   how many bytes of a request come before its parameters
//   finish, read_status_packet    its frame, going out and coming in

namespace rotabus::bus {

/// The requests, by their wire codes, which all families share.
enum class Instruction : std::uint8_t {
    Ping = 0x01,
    Read = 0x02,
    Write = 0x03,
    FactoryReset = 0x06,
    Reboot = 0x08,
    SyncRead = 0x82,
    SyncWrite = 0x83,
};

inline constexpr std::uint8_t broadcast_id = 0xFE;

/// The flag code of each bit of the error byte, from bit 0 up.
using FlagCodes = std::array<int, 8>;
inline constexpr int ignored_bit = -1;

/// A request, framed where it is built: its parameters go straight after room for the header.
template <class Packet>
class InstructionPacket {
public:
    InstructionPacket(std::uint8_t id, Instruction instruction, ByteView params = {})
        : id_(id), instruction_(instruction) {
        frame_.extend(Packet::header_size);
        frame_.append(params);
    }

    std::uint8_t id() const { return id_; }

    /// Appends `count` bytes of parameters, for the caller to fill.
    std::span<std::uint8_t> extend(std::size_t count) { return frame_.extend(count); }
    void append(ByteView params) { frame_.append(params); }
    template <class Number>
    void append_le(Number number) {
        frame_.append_le(number);
    }

    /// The whole frame, once the parameters are all in; fails if they do not fit one. Called once:
    /// each call appends the check.
    Result<ByteView> to_bytes() {
#ifndef NDEBUG
        assert(!framed_ && "a request is framed once");
        framed_ = true;
#endif
        return Packet::finish(frame_, id_, instruction_);
    }

private:
    std::uint8_t id_;
    Instruction instruction_;
#ifndef NDEBUG
    /// Kept only where assertions are checked, so that the wheel pays nothing for it.
    bool framed_ = false;
#endif
    Bytes frame_;
};

/// A reply that has passed every check. Its parameters lie in the port's buffer, and last until the
/// port is next read.
template <class Packet>
class StatusPacket {
public:
    StatusPacket(std::uint8_t id, std::uint8_t error_byte, ByteView params)
        : id_(id), error_byte_(error_byte), params_(params) {}

    std::uint8_t id() const { return id_; }

    /// The codes of the faults that the servo reports. They fail no operation.
    std::vector<std::uint8_t> errors() const {
        std::vector<std::uint8_t> codes;
        for (std::size_t bit = 0; bit < Packet::flag_codes.size(); ++bit) {
            if ((error_byte_ >> bit & 1) != 0 && Packet::flag_codes[bit] != ignored_bit) {
                codes.push_back(static_cast<std::uint8_t>(Packet::flag_codes[bit]));
            }
        }
        return codes;
    }

    ByteView params() const { return params_; }

private:
    std::uint8_t id_;
    std::uint8_t error_byte_;
    ByteView params_;
};

inline OperationError too_many_params(std::size_t count, std::size_t limit) {
    return OperationError("Request too long: " + std::to_string(count) +
                          " parameter bytes, and a frame holds " + std::to_string(limit));
}

}  // namespace rotabus::bus
