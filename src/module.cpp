#include "python/errors.hpp"

#include "python/logging_bridge.hpp"
#include "servo/registration.hpp"

namespace rotabus {
namespace {

bool initialize(PyObject* module) {
    if (!module) {
        return !PyErr_Occurred() &&
               python::raise_internal_failure("an exception was expected but none was set");
    }
    if (!PyModule_Check(module)) return python::raise_not_an_instance(module, "module");
    return python::install_logging_bridge() && servo::register_class(module);
}

int module_exec(PyObject* module) {
    return python::guarded([&] { return initialize(module); }) ? 0 : -1;
}

PyModuleDef_Slot slots[] = {{Py_mod_exec, reinterpret_cast<void*>(module_exec)}, {}};

PyModuleDef definition{
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "rotabus",
    .m_doc = "",
    .m_size = 0,
    .m_methods = nullptr,
    .m_slots = slots,
    .m_traverse = nullptr,
    .m_clear = nullptr,
    .m_free = nullptr,
};

}  // namespace
}  // namespace rotabus

PyMODINIT_FUNC PyInit_rotabus() { return PyModuleDef_Init(&rotabus::definition); }
