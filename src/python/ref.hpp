#pragma once

// It must precede the standard headers, so whatever leads here comes first in every file.
#include <Python.h>

#include <utility>

namespace rotabus::python {

/// An owned reference; a bare `PyObject*` is a borrowed one. Throughout this layer an empty `Ref`,
/// a null pointer or false means that a Python exception is set.
class Ref {
public:
    Ref() = default;
    /// Takes over a new reference.
    explicit Ref(PyObject* object) : object_(object) {}
    static Ref share(PyObject* borrowed) { return Ref(Py_XNewRef(borrowed)); }

    Ref(Ref&& other) noexcept : object_(other.release()) {}
    Ref& operator=(Ref&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() {
        // At exit the interpreter ends its daemon threads, which then unwind without its lock.
        if (object_ && Py_IsInitialized()) Py_DECREF(object_);
    }

    explicit operator bool() const { return object_ != nullptr; }
    PyObject* get() const { return object_; }
    PyObject* release() { return std::exchange(object_, nullptr); }

private:
    PyObject* object_ = nullptr;
};

}  // namespace rotabus::python
