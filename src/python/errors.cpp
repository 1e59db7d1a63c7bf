#include "python/errors.hpp"

namespace rotabus::python {

bool raise(PyObject* type, const std::string& text) {
    // Unlike PyErr_SetString, this bears with a system text that is not UTF-8.
    PyErr_Format(type, "%s", text.c_str());
    return false;
}

bool raise_from_pending(PyObject* type, const std::string& text) {
    Ref cause(PyErr_GetRaisedException());
    raise(type, text);
    Ref error(PyErr_GetRaisedException());
    PyException_SetCause(error.get(), cause.release());
    PyErr_SetRaisedException(error.release());
    return false;
}

bool raise_internal_failure(const std::string& text) {
    const Ref pending(PyErr_GetRaisedException());
    if (!pending) return raise(PyExc_SystemError, text);
    PyErr_Format(PyExc_SystemError, "%s: %R", text.c_str(), pending.get());
    return false;
}

bool raise_not_an_instance(PyObject* object, const char* class_name) {
    if (object == Py_None) {
        PyErr_Format(PyExc_TypeError, "'None' is not an instance of '%s'", class_name);
        return false;
    }
    const Ref name(PyType_GetQualName(Py_TYPE(object)));
    PyErr_Format(PyExc_TypeError, "'%V' object is not an instance of '%s'", name.get(),
                 "<failed to extract type name>", class_name);
    return false;
}

}  // namespace rotabus::python
