/*
 * Carries out the constructor and the methods of the Python servo classes. `open_controller` turns
 * constructor arguments into an open port and its `Controller`; `run_method` picks the function
 * for an operation. Each of those converts its arguments into C++ values, lets the controller talk
 * on the bus under its lock, and hands the outcome to `finish` once the lock is released. A null
 * `Ref` means that a Python exception is set.
 */
#include "servo/accessors.hpp"

#include "servo/python_values.hpp"

// Each function converts all its arguments, list elements last, before it goes to the controller:
// a conversion can run Python code, and that code can call the same controller.

namespace rotabus::servo {
namespace {

using python::Arguments;
using python::extract_elements;
using python::List;
using python::Ref;
using serial::SerialDevice;

/// What `build` makes of the value, or the error as a `RuntimeError`.
template <class Value, class Build>
Ref finish(const Result<Value>& result, Build build) {
    // `build` runs only on success, so it may rely on whatever the operation has filled in.
    if (result) return build(*result);
    python::raise(PyExc_RuntimeError, result.error().display());
    return {};
}

template <class Value>
Ref finish(const Result<Value>& result) {
    // A `Result<>` holds `std::monostate`, which `to_python` turns into None.
    return finish(result, [](Value value) { return python::to_python(value); });
}

/// The list of the values that `result` tells were read.
Ref finish_as_list(const Result<>& result, const ValueType& type, ByteView values) {
    return finish(result, [&](auto /*done*/) { return to_python_list(type, values); });
}

// Shares `finish_as_list` with `sync_read`, so reading a single servo gives a list as well.
Ref read(const Register& row, Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0;
    if (!arguments.extract(id)) return {};
    Bytes values;
    const auto read = controller.read(row, id, values);
    return finish_as_list(read, row.python_type(), values);
}

Ref write(const Register& row, Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0;
    Bytes value;
    // The value's type is known only from the row at run time, so argument 1 goes through a
    // callback instead of a typed `extract`.
    const auto take = [&](PyObject* object) {
        return append_from_python(row.python_type(), object, value);
    };
    if (!arguments.extract(id) || !arguments.convert(1, take)) return {};
    return finish(controller.write(row, id, value));
}

Ref sync_read(const Register& row, Controller& controller, const Arguments& arguments) {
    List id_list;
    Bytes ids;
    // Extracting a `List` looks only at the object's type. The elements, whose `__index__` may run
    // Python code, are converted after that.
    if (!arguments.extract(id_list) || !extract_elements(id_list.object, ids)) return {};
    Bytes values;
    const auto read = controller.sync_read(row, ids, values);
    return finish_as_list(read, row.python_type(), values);
}

Ref sync_write(const Register& row, Controller& controller, const Arguments& arguments) {
    List id_list, value_list;
    Bytes ids, values;
    // The order of the tests matters: both arguments are known to be lists before any element is
    // converted, so a wrong second argument fails before an id's `__index__` can run.
    if (!arguments.extract(id_list, value_list) || !extract_elements(id_list.object, ids) ||
        !append_each_from_python(row.python_type(), value_list.object, values)) {
        return {};
    }
    return finish(controller.sync_write(row, ids, values));
}

Ref read_raw_data(Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0, addr = 0, length = 0;
    if (!arguments.extract(id, addr, length)) return {};
    Bytes data;
    const auto read = controller.exchange([&](const auto& handler, SerialDevice& port) -> Result<> {
        const auto reply = handler.read(port, id, addr, length);
        if (!reply) return reply.error();
        // Copied while the lock is held: bytes taken from the port last only until it is next
        // read, and another caller may read it as soon as `exchange` returns.
        data.append(*reply);
        return {};
    });
    // Gives one int for each byte, whereas `sync_read_raw_data` gives a bytes object for each
    // reply.
    return finish_as_list(read, u8, data);
}

Ref write_raw_data(Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0, addr = 0;
    List data_list;
    Bytes data;
    // Each element must fit a byte: 255 passes, while 256 raises `OverflowError` before anything
    // is sent.
    if (!arguments.extract(id, addr, data_list) || !extract_elements(data_list.object, data)) {
        return {};
    }
    return finish(controller.exchange([&](const auto& handler, SerialDevice& port) {
        return handler.write(port, id, addr, data);
    }));
}

Ref sync_read_raw_data(Controller& controller, const Arguments& arguments) {
    List id_list;
    std::uint8_t addr = 0, length = 0;
    Bytes ids;
    if (!arguments.extract(id_list, addr, length) || !extract_elements(id_list.object, ids)) {
        return {};
    }
    // The replies end to end, and where each ends; for a few dozen servos, without the heap.
    // Nothing is set aside beforehand: the ids may be more than a frame holds, which the request
    // refuses.
    Bytes replies, ends;
    const auto read = controller.exchange([&](const auto& handler, SerialDevice& port) {
        return handler.sync_read(port, ids, addr, length, [&](ByteView reply) {
            replies.append(reply);
            // Records the running total, not the reply's own length: replies of 2 and 3 bytes
            // store 2 and 5.
            ends.append_le(replies.size());
        });
    });
    // The list is built only after `exchange` has returned. Creating Python objects can start a
    // garbage collection, whose finalisers may call this controller again, and its lock is not
    // recursive.
    return finish(read, [&](auto /*done*/) {
        const Parts end_of{ends, sizeof(std::size_t)};
        return python::make_list(end_of.size(), [&](std::size_t i) {
            // With ends 2 and 5, item 0 spans bytes 0 to 2 and item 1 spans 2 to 5, the end being
            // exclusive. An empty reply repeats the previous end and gives an empty bytes object.
            const std::size_t start = i == 0 ? 0 : load_le<std::size_t>(end_of[i - 1]);
            const std::size_t end = load_le<std::size_t>(end_of[i]);
            return python::to_python(ByteView(replies).subspan(start, end - start));
        });
    });
}

Ref sync_write_raw_data(Controller& controller, const Arguments& arguments) {
    List id_list, data_list;
    std::uint8_t addr = 0;
    Bytes ids;
    std::vector<Bytes> data;
    if (!arguments.extract(id_list, addr, data_list) || !extract_elements(id_list.object, ids) ||
        !extract_elements(data_list.object, data)) {
        return {};
    }
    // These views point into `data`, which must stay alive and unchanged until `exchange` returns.
    const std::vector<ByteView> values(data.begin(), data.end());
    return finish(controller.exchange([&](const auto& handler, SerialDevice& port) {
        return handler.sync_write(port, ids, addr, values);
    }));
}

Ref ping_or_reboot(Operation operation, Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0;
    if (!arguments.extract(id)) return {};
    return finish(controller.exchange([&](const auto& handler, SerialDevice& port) {
        // Both calls must give the same result type, since they share one conditional expression
        // and one `finish`.
        return operation == Operation::ping ? handler.ping(port, id) : handler.reboot(port, id);
    }));
}

Ref factory_reset(Controller& controller, const Arguments& arguments) {
    std::uint8_t id = 0;
    bool conserve_id_only = true, conserve_id_and_baudrate = true;
    // The flags must be real bools or NumPy bools; an int such as 1 is refused.
    if (!arguments.extract(id, conserve_id_only, conserve_id_and_baudrate)) return {};
    return finish(controller.exchange([&](const auto& handler, SerialDevice& port) {
        return handler.factory_reset(port, id, conserve_id_only, conserve_id_and_baudrate);
    }));
}

}  // namespace

// Fails in a fixed order: argument conversion first, then `ValueError` for the timeout, then
// `IOError` for the port. A bad timeout therefore never touches the tty.
std::unique_ptr<Controller> open_controller(const Model& model, const Arguments& arguments) {
    std::string serial_port;
    std::uint32_t baudrate = 0;
    float seconds = 0;
    if (!arguments.extract(serial_port, baudrate, seconds)) return nullptr;

    // NaN, negative and infinite values are refused, but 1e10 seconds passes: its 1e19 nanoseconds
    // exceed what a `Duration` holds, so it becomes the longest one.
    const auto timeout = serial::to_duration(seconds);
    if (!timeout) {
        python::raise(PyExc_ValueError, timeout.error().display());
        return nullptr;
    }
    // Not const, because the device is moved out of it into the controller, which then owns the
    // port.
    auto port = SerialDevice::open(serial_port, baudrate, *timeout);
    if (!port) {
        python::raise(PyExc_IOError, port.error().display());
        return nullptr;
    }
    return std::make_unique<Controller>(model.protocol, std::move(*port));
}

// Only the four register operations ask for `target()`; the others work on addresses from the
// arguments or on a whole servo.
Ref run_method(const Method& method, Controller& controller, const Arguments& arguments) {
    switch (method.operation) {
        case Operation::read: return read(method.target(), controller, arguments);
        case Operation::write: return write(method.target(), controller, arguments);
        case Operation::sync_read: return sync_read(method.target(), controller, arguments);
        case Operation::sync_write: return sync_write(method.target(), controller, arguments);
        case Operation::read_raw_data: return read_raw_data(controller, arguments);
        case Operation::write_raw_data: return write_raw_data(controller, arguments);
        case Operation::sync_read_raw_data: return sync_read_raw_data(controller, arguments);
        case Operation::sync_write_raw_data: return sync_write_raw_data(controller, arguments);
        case Operation::ping:
        case Operation::reboot: return ping_or_reboot(method.operation, controller, arguments);
        case Operation::factory_reset: return factory_reset(controller, arguments);
    }
    // Reaching this is undefined behaviour, so a new `Operation` needs a case above that returns.
    __builtin_unreachable();
}

}  // namespace rotabus::servo
