#pragma once

#include "python/ref.hpp"

#include <exception>
#include <new>
#include <string>

namespace rotabus::python {

// Each `raise` sets a Python exception and gives false.

bool raise(PyObject* type, const std::string& text);

/// The pending exception becomes the cause of the new one.
bool raise_from_pending(PyObject* type, const std::string& text);

/// A `SystemError`, for what is no fault of the caller's. The pending exception, if there is one,
/// ends the text.
bool raise_internal_failure(const std::string& text);

bool raise_not_an_instance(PyObject* object, const char* class_name);

/// Runs `body` for the interpreter, which no C++ exception may reach.
template <class Body>
auto guarded(Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& exception) {
        PyErr_SetString(PyExc_SystemError, exception.what());
    }
    return {};
}

}  // namespace rotabus::python
