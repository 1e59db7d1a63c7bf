// Feeds the status readers of the three families, and compares each verdict with that of a plain
// reader written here. The port's input is replaced at link time by one that serves the fuzzer's
// bytes.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dynamixel_protocol/v1.hpp"
#include "dynamixel_protocol/v2.hpp"
#include "feetech_protocol/feetech.hpp"

namespace rotabus {
namespace {

using Data = std::vector<std::uint8_t>;

ByteView line;

/// preamble, id, length of the rest, status prefix, error byte, parameters, check
struct Framing {
    Data preamble;
    Data status_prefix;
    std::size_t field_size;
    unsigned (*check)(ByteView covered);

    std::size_t header_size() const { return preamble.size() + 1 + field_size; }

    /// The frame that a servo would send for the id, error byte and parameters.
    Data status(std::uint8_t id, ByteView error_and_params) const {
        Data frame = preamble;
        const auto add_field = [&](std::size_t value) {
            for (std::size_t i = 0; i < field_size; ++i) frame.push_back(value >> 8 * i & 0xFF);
        };
        frame.push_back(id);
        add_field(status_prefix.size() + error_and_params.size() + field_size);
        frame.insert(frame.end(), status_prefix.begin(), status_prefix.end());
        frame.insert(frame.end(), error_and_params.begin(), error_and_params.end());
        add_field(check(frame));
        return frame;
    }

    /// The parameters, if `bytes` begin with exactly the frame that servo `id` would send.
    std::optional<Data> valid_params(ByteView bytes, std::uint8_t id) const {
        if (bytes.size() < header_size()) return {};
        std::size_t length = 0;
        for (std::size_t i = 1; i <= field_size; ++i) {
            length = length << 8 | bytes[header_size() - i];
        }
        const std::size_t overhead = status_prefix.size() + field_size;
        if (length <= overhead || bytes.size() < header_size() + length) return {};
        const ByteView content =
            bytes.subspan(header_size() + status_prefix.size(), length - overhead);
        const Data frame = status(id, content);
        if (!std::equal(frame.begin(), frame.end(), bytes.begin())) return {};
        return Data(content.begin() + 1, content.end());
    }
};

const Framing checksum_framing{{0xFF, 0xFF}, {}, 1, [](ByteView covered) {
                                   unsigned sum = 0;
                                   for (const std::uint8_t byte : covered.subspan(2)) sum += byte;
                                   return ~sum;
                               }};

const Framing crc_framing{{0xFF, 0xFF, 0xFD, 0x00}, {0x55}, 2, [](ByteView covered) {
                              unsigned crc = 0;
                              for (const std::uint8_t byte : covered) {
                                  for (int bit = 7; bit >= 0; --bit) {
                                      crc = crc << 1 ^ ((crc >> 15 ^ byte >> bit) & 1) * 0x8005;
                                  }
                              }
                              return crc;
                          }};

/// Reads replies, as a sync read would, until the line is empty.
template <class Packet>
void read_all(const Framing& framing, ByteView bytes, std::uint8_t id) {
    static const auto port = serial::SerialDevice::open("", 0, {});
    line = bytes;
    // What the reader has not taken yet: the rest of the line, and what the port holds of it.
    for (std::size_t left = 0; (left = *(*port)->bytes_waiting()) > 0;) {
        const auto expected = framing.valid_params(bytes.last(left), id);
        const auto status = Packet::read_status_packet(**port, id);
        if (static_cast<bool>(status) != expected.has_value()) std::abort();
        if (!status) continue;
        const ByteView params = status->params();
        if (Data(params.begin(), params.end()) != *expected) std::abort();
    }
}

/// The input as it is, and then wrapped in a frame with a right check, which a fuzzer seldom finds.
template <class Packet>
void fuzz(const Framing& framing, ByteView bytes, std::uint8_t id) {
    read_all<Packet>(framing, bytes, id);
    if (bytes.empty()) return;
    const Framing unprefixed{framing.preamble, {}, framing.field_size, framing.check};
    read_all<Packet>(framing, unprefixed.status(bytes[0], bytes.subspan(1)), id);
}

}  // namespace

namespace serial {

Result<std::unique_ptr<SerialDevice>> SerialDevice::open(const std::string& /*path*/,
                                                         std::uint32_t /*baudrate*/,
                                                         Duration timeout) {
    return std::unique_ptr<SerialDevice>(new SerialDevice(timeout));
}

SerialDevice::~SerialDevice() = default;

Result<std::size_t> SerialDevice::bytes_waiting() const { return unread_.size() + line.size(); }

/// Serves the line in pieces of 1 to 13 bytes, so that a reply is whole in the buffer or not.
Result<> SerialDevice::fill_buffer() {
    const std::size_t count = std::min(1 + line.size() % 13, line.size());
    if (count == 0) return OperationError("Operation timed out");
    std::copy_n(line.begin(), count, buffer_.begin());
    unread_ = ByteView(buffer_).first(count);
    line = line.subspan(count);
    return {};
}

}  // namespace serial
}  // namespace rotabus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rotabus;
    if (size == 0) return 0;
    const ByteView bytes(data + 1, size - 1);
    fuzz<dynamixel_protocol::v1::PacketV1>(checksum_framing, bytes, data[0]);
    fuzz<feetech_protocol::feetech::PacketFeetech>(checksum_framing, bytes, data[0]);
    fuzz<dynamixel_protocol::v2::PacketV2>(crc_framing, bytes, data[0]);
    return 0;
}
