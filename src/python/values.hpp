#pragma once

#include "python/errors.hpp"

#include <cassert>
#include <concepts>
#include <utility>
#include <variant>

#include "bytes.hpp"

namespace rotabus::python {

// `extract` converts an object, and can run any Python code to do so.

/// An int, or anything with `__index__`.
template <std::integral Integer>
bool extract(PyObject* object, Integer& out) {
    const auto narrow = [&](auto wide) {
        if (wide == static_cast<decltype(wide)>(-1) && PyErr_Occurred()) return false;
        if (!std::in_range<Integer>(wide)) {
            return raise(PyExc_OverflowError, "out of range integral type conversion attempted");
        }
        out = static_cast<Integer>(wide);
        return true;
    };
    if constexpr (std::same_as<Integer, std::uint32_t>) {  // which a 32-bit long cannot hold
        const Ref index(PyNumber_Index(object));
        return index && narrow(PyLong_AsUnsignedLongLong(index.get()));
    } else {
        return narrow(PyLong_AsLong(object));
    }
}

/// True, False or a NumPy bool; never an int.
bool extract(PyObject* object, bool& out);
inline bool extract(PyObject* object, double& out) {
    out = PyFloat_AsDouble(object);
    return out != -1.0 || !PyErr_Occurred();
}
/// One rounding to nearest; overflow gives infinity.
bool extract(PyObject* object, float& out);
bool extract(PyObject* object, std::string& out);
/// Bytes, a bytearray or any other sequence of ints, but not a str.
bool extract(PyObject* object, Bytes& out);

/// A list whose elements have not been looked at yet.
struct List {
    PyObject* object = nullptr;
};
bool extract(PyObject* object, List& out);

/// Whether converting `object` runs no Python code: an int, a float or a bool, not of a subclass.
inline bool is_plain_number(PyObject* object) {
    return PyLong_CheckExact(object) || PyFloat_CheckExact(object) || PyBool_Check(object);
}

/// Calls `take` with each element until it fails. An iterator is safe even if `take` changes the
/// list. A list of plain numbers needs none, since nothing can change it meanwhile; should the list
/// hold anything else, `rewind` undoes what `take` has done, and the iterator starts afresh.
///
/// That holds only while `take`, given a plain number, succeeds without running Python code: it
/// may read the number, but must call no Python function or method and make no object that the
/// garbage collector tracks, since a collection can run a finaliser. It may fail after running
/// some, as the list is not looked at again.
template <class Take, class Rewind>
bool for_each(PyObject* iterable, Take take, Rewind rewind) {
    if (PyList_CheckExact(iterable)) {
        // Borrowed elements, and the size read once: sound only while `take` keeps to the above.
        const Py_ssize_t size = PyList_Size(iterable);
        Py_ssize_t at = 0;
        for (PyObject* element = nullptr;
             at < size && is_plain_number(element = PyList_GetItem(iterable, at)); ++at) {
            if (!take(element)) return false;
            assert(PyList_Size(iterable) == size && PyList_GetItem(iterable, at) == element);
        }
        if (at == size) return true;
        rewind();
    }
    const Ref iterator(PyObject_GetIter(iterable));
    if (!iterator) return false;
    while (const Ref element{PyIter_Next(iterator.get())}) {
        if (!take(element.get())) return false;
    }
    return !PyErr_Occurred();
}

/// Appends each element as a byte.
bool extract_elements(PyObject* iterable, Bytes& out);
/// Appends each element as a byte string.
bool extract_elements(PyObject* iterable, std::vector<Bytes>& out);

inline Ref to_python(std::monostate /*nothing*/) { return Ref::share(Py_None); }
inline Ref to_python(bool value) { return Ref(PyBool_FromLong(value ? 1 : 0)); }
inline Ref to_python(double value) { return Ref(PyFloat_FromDouble(value)); }
Ref to_python(std::integral auto value) { return Ref(PyLong_FromLongLong(value)); }
Ref to_python(ByteView bytes);

/// The list of `make(0)` to `make(size - 1)`.
template <class Make>
Ref make_list(std::size_t size, Make make) {
    Ref list(PyList_New(static_cast<Py_ssize_t>(size)));
    for (std::size_t i = 0; list && i < size; ++i) {
        Ref element = make(i);
        if (!element) return {};
        PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), element.release());
    }
    return list;
}

/// The interned str of a string literal: made once, and never freed.
PyObject* interned(const char* literal);

}  // namespace rotabus::python
