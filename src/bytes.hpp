#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace rotabus {

static_assert(std::endian::native == std::endian::little, "numbers are copied to the wire as is");

using ByteView = std::span<const std::uint8_t>;

/// Copies `bytes` to `to`. A value or an entry of a frame is a few bytes, for which this loop costs
/// less than a call of memcpy.
inline void copy_bytes(ByteView bytes, std::uint8_t* to) {
    for (const std::uint8_t byte : bytes) *to++ = byte;
}

/// A byte vector that holds a frame, or the values of a sync read, for a few dozen servos without
/// the heap. With `std::vector` in its place, a call runs about half as many instructions again.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(ByteView bytes) { append(bytes); }
    Bytes(Bytes&& other) noexcept
        : size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, short_size)),
          long_(std::move(other.long_)) {
        if (!long_) std::copy_n(other.short_.begin(), size_, short_.begin());
    }

    std::size_t size() const { return size_; }
    const std::uint8_t* begin() const { return long_ ? long_.get() : short_.data(); }
    const std::uint8_t* end() const { return begin() + size_; }

    /// Adds `count` bytes at the end, for the caller to fill.
    std::span<std::uint8_t> extend(std::size_t count) {
        if (count > capacity_ - size_) move_to_heap(2 * (size_ + count));
        std::uint8_t* start = (long_ ? long_.get() : short_.data()) + size_;
        size_ += count;
        return {start, count};
    }

    /// The first `count` bytes, to fill in. There must be as many.
    std::span<std::uint8_t> head(std::size_t count) {
        assert(count <= size_);
        return {long_ ? long_.get() : short_.data(), count};
    }

    void keep_first(std::size_t count) { size_ = std::min(size_, count); }

    void append(ByteView bytes) { copy_bytes(bytes, extend(bytes.size()).data()); }

    /// Appends a number, low byte first; a bool is the byte 0 or 1.
    template <class Number>
    void append_le(Number number) {
        std::memcpy(extend(sizeof number).data(), &number, sizeof number);
    }

private:
    static constexpr std::size_t short_size = 256;

    void move_to_heap(std::size_t capacity) {
        auto larger = std::make_unique<std::uint8_t[]>(capacity);
        std::copy(begin(), end(), larger.get());
        long_ = std::move(larger);
        capacity_ = capacity;
    }

    std::size_t size_ = 0;
    std::size_t capacity_ = short_size;
    std::unique_ptr<std::uint8_t[]> long_;
    /// Left uninitialised: only the first `size_` bytes are ever read.
    std::array<std::uint8_t, short_size> short_;
};

/// `bytes` cut into parts of `width` bytes each.
struct Parts {
    ByteView bytes;
    std::size_t width;

    std::size_t size() const { return bytes.size() / width; }
    ByteView operator[](std::size_t i) const { return bytes.subspan(i * width, width); }
};

/// The number that `bytes` begin with, low byte first; any byte but 0 is a true bool.
template <class Number>
Number load_le(ByteView bytes) {
    if constexpr (std::is_same_v<Number, bool>) {
        return bytes[0] != 0;
    } else {
        Number number;
        std::memcpy(&number, bytes.first<sizeof number>().data(), sizeof number);
        return number;
    }
}

}  // namespace rotabus
