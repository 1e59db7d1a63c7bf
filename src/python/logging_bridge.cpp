#include "python/errors.hpp"

#include "python/logging_bridge.hpp"

#include <map>

namespace rotabus::python {
namespace {

/// Like the loggers, it is kept for the rest of the process.
PyObject* logging_module = nullptr;

PyObject* logger_for(const std::string& target) {
    static std::map<std::string, PyObject*> loggers;
    PyObject*& logger = loggers[target];
    if (!logger) {
        const Ref path(PyUnicode_FromString(target.c_str()));
        const Ref name(path ? PyObject_CallMethod(path.get(), "replace", "ss", "::", ".")
                            : nullptr);
        if (name) logger = PyObject_CallMethod(logging_module, "getLogger", "O", name.get());
    }
    return logger;
}

}  // namespace

bool install_logging_bridge() {
    Ref module(PyImport_ImportModule("logging"));
    if (!module) return raise_internal_failure("Failed to initialize python logging");
    if (logging_module) {
        return raise_internal_failure(
            "the logging bridge is already installed: rotabus can be imported once in a process");
    }
    logging_module = module.release();
    return true;
}

void log(LogLevel level, const std::string& target, const std::string& message) {
    if (!logging_module || level < LogLevel::debug) return;
    Ref pending(PyErr_GetRaisedException());
    PyObject* logger = logger_for(target);
    if (!logger ||
        !Ref(PyObject_CallMethod(logger, "log", "is", static_cast<int>(level), message.c_str()))) {
        PyErr_WriteUnraisable(logger);
    }
    PyErr_SetRaisedException(pending.release());
}

}  // namespace rotabus::python
