/*
 * Converts between Python objects and C++ values. An `extract` overload fills its output and
 * returns true, or returns false with a Python exception set. Sequences go element by element
 * through `for_each`, whose fast pass over a list may be rewound and started again.
 */
#include "python/values.hpp"

#include <map>

namespace rotabus::python {
namespace {

// A null `object` counts as no match, so a failed lookup can be passed straight in.
bool equals(const Ref& object, const char* text) {
    return object && PyUnicode_Check(object.get()) &&
           PyUnicode_CompareWithASCIIString(object.get(), text) == 0;
}

/// Goes by the type's name, so that NumPy need not be imported.
bool is_numpy_bool(PyObject* object) {
    const Ref type(PyObject_Type(object));
    const Ref name(PyType_GetName(Py_TYPE(object)));
    const bool matches = (equals(name, "bool") || equals(name, "bool_")) &&
                         equals(Ref(PyObject_GetAttrString(type.get(), "__module__")), "numpy");
    // A failed name or module lookup means "no match", and its exception must not outlive the
    // answer.
    PyErr_Clear();
    return matches;
}

}  // namespace

bool extract(PyObject* object, bool& out) {
    if (!PyBool_Check(object)) {
        if (!is_numpy_bool(object)) return raise_not_an_instance(object, "bool");
        // The interpreter would take a type without a truth slot as true.
        if (PyType_GetSlot(Py_TYPE(object), Py_nb_bool) == nullptr) {
            const Ref name(PyType_GetName(Py_TYPE(object)));
            PyErr_Format(PyExc_TypeError,
                         "object of type '%V' does not define a '__bool__' conversion", name.get(),
                         "<failed to extract type name>");
            return false;
        }
    }
    // An error gives -1, which leaves `out` false and returns false; 0 and 1 both return true.
    const int truth = PyObject_IsTrue(object);
    out = truth > 0;
    return truth >= 0;
}

bool extract(PyObject* object, float& out) {
    double wide = 0;
    if (!extract(object, wide)) return false;
    out = static_cast<float>(wide);
    return true;
}

bool extract(PyObject* object, std::string& out) {
    if (!PyUnicode_Check(object)) return raise_not_an_instance(object, "str");
    Py_ssize_t size = 0;
    // The UTF-8 text belongs to the str object, hence the copy. Going by `size` keeps embedded
    // zeros: "a\0b" gives three characters.
    const char* text = PyUnicode_AsUTF8AndSize(object, &size);
    if (!text) return false;
    out.assign(text, text + size);
    return true;
}

bool extract(PyObject* object, Bytes& out) {
    const auto copy = [&](const char* data, Py_ssize_t size) {
        out.append({reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)});
        return true;
    };
    if (PyBytes_Check(object)) return copy(PyBytes_AsString(object), PyBytes_Size(object));
    if (PyByteArray_Check(object)) {
        return copy(PyByteArray_AsString(object), PyByteArray_Size(object));
    }
    // A str is a sequence too, so without this test an empty one would pass as no bytes.
    if (PyUnicode_Check(object)) return raise(PyExc_TypeError, "a str is not a sequence of bytes");
    if (!PySequence_Check(object)) return raise_not_an_instance(object, "Sequence");
    return extract_elements(object, out);
}

bool extract(PyObject* object, List& out) {
    // Borrowed: the caller must keep the list alive while it uses `out`.
    out.object = object;
    return PyList_Check(object) || raise_not_an_instance(object, "list");
}

bool extract_elements(PyObject* iterable, Bytes& out) {
    // The size is captured before the first element. If `out` holds 2 bytes and the list is two
    // ints and an object with `__index__`, both ints are appended, the rewind returns to 2, and
    // the iterator takes all three.
    return for_each(
        iterable, [&](PyObject* element) { return extract(element, out.extend(1)[0]); },
        [&, size = out.size()] { out.keep_first(size); });
}

bool extract_elements(PyObject* iterable, std::vector<Bytes>& out) {
    return for_each(
        iterable, [&](PyObject* element) { return extract(element, out.emplace_back()); },
        [&, size = out.size()] {
            while (out.size() > size) out.pop_back();
        });
}

Ref to_python(ByteView bytes) {
    // Copies, so the view need only last for this call.
    return Ref(PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<Py_ssize_t>(bytes.size())));
}

PyObject* interned(const char* literal) {
    // Keyed by address, not by text, so `literal` must stay valid and unchanged for good. The map
    // keeps the reference; callers borrow it. A failed creation leaves null, and the next call
    // tries again.
    static std::map<const char*, PyObject*> strings;
    PyObject*& string = strings[literal];
    if (!string) string = PyUnicode_InternFromString(literal);
    return string;
}

}  // namespace rotabus::python
