#pragma once

#include <mutex>

#include "dynamixel_protocol/handler.hpp"
#include "feetech_protocol/handler.hpp"
#include "servo/table.hpp"

namespace rotabus::servo {

/// One bus: the port, its protocol, and the lock that keeps a request and its replies together.
/// `values` are always values of the row's Python type, laid end to end.
class Controller {
public:
    Controller(BusProtocol protocol, std::unique_ptr<serial::SerialDevice> port);

    /// Calls `operation(handler, port)` under the lock, which is not recursive: no Python code may
    /// run in there.
    template <class Operation>
    auto exchange(Operation operation) {
        const std::scoped_lock lock(mutex_);
        return std::visit([&](const auto& handler) { return operation(handler, *port_); },
                          handler_);
    }

    /// Each read appends to `values`.
    Result<> read(const Register& row, std::uint8_t id, Bytes& values);
    Result<> sync_read(const Register& row, ByteView ids, Bytes& values);
    Result<> write(const Register& row, std::uint8_t id, ByteView value);
    Result<> sync_write(const Register& row, ByteView ids, ByteView values);

private:
    using Handler = std::variant<dynamixel_protocol::DynamixelProtocolHandler,
                                 feetech_protocol::FeetechProtocolHandler>;

    static Handler make_handler(BusProtocol protocol);

    std::mutex mutex_;
    Handler handler_;
    std::unique_ptr<serial::SerialDevice> port_;
};

}  // namespace rotabus::servo
