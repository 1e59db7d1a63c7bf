// A module for the tests, which reaches the parts of the binding layer that rotabus gives Python no
// way to.

#include "python/class_object.hpp"
#include "python/logging_bridge.hpp"

namespace {

using namespace rotabus::python;

PyObject* install_bridge(PyObject* /*module*/, PyObject* /*args*/) {
    return install_logging_bridge() ? Py_NewRef(Py_None) : nullptr;
}

PyObject* emit(PyObject* /*module*/, PyObject* args) {
    int level = 0;
    const char* target = nullptr;
    const char* message = nullptr;
    if (!PyArg_ParseTuple(args, "iss", &level, &target, &message)) return nullptr;
    log(static_cast<LogLevel>(level), target, message);
    return Py_NewRef(Py_None);
}

/// Calls the function behind a bound method on any receiver, past the interpreter's own check.
PyObject* call_on(PyObject* /*module*/, PyObject* args) {
    PyObject* method = nullptr;
    PyObject* receiver = nullptr;
    PyObject* argument = nullptr;
    if (!PyArg_ParseTuple(args, "OOO", &method, &receiver, &argument)) return nullptr;
    const auto function = reinterpret_cast<void (*)()>(PyCFunction_GetFunction(method));
    return reinterpret_cast<FastCall>(function)(receiver, &argument, 1, nullptr);
}

/// The interpreter refuses a doc that is not UTF-8.
Class<int> broken("Broken", "\xff");

PyObject* add_broken_class(PyObject* module, PyObject* /*args*/) {
    return broken.add_to(module) ? Py_NewRef(Py_None) : nullptr;
}

PyObject* make_broken_instance(PyObject* /*module*/, PyObject* /*args*/) {
    return broken.make_instance(std::make_unique<int>()).release();
}

PyMethodDef functions[] = {
    {"install_bridge", install_bridge, METH_NOARGS, nullptr},
    {"emit", emit, METH_VARARGS, nullptr},
    {"call_on", call_on, METH_VARARGS, nullptr},
    {"add_broken_class", add_broken_class, METH_NOARGS, nullptr},
    {"make_broken_instance", make_broken_instance, METH_NOARGS, nullptr},
    {},
};

PyModuleDef definition{PyModuleDef_HEAD_INIT,
                       "binding_probe",
                       nullptr,
                       0,
                       functions,
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr};

}  // namespace

PyMODINIT_FUNC PyInit_binding_probe() { return PyModuleDef_Init(&definition); }
