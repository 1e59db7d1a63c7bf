#include "python/class_object.hpp"

namespace rotabus::python {
namespace {

/// The module's `__all__`, made if there is none.
Ref exported_names(PyObject* module) {
    Ref names(PyObject_GetAttrString(module, "__all__"));
    if (!names) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return {};
        PyErr_Clear();
        names = Ref(PyList_New(0));
        if (!names || PyObject_SetAttrString(module, "__all__", names.get()) != 0) return {};
    }
    if (!PyList_Check(names.get())) {
        raise_not_an_instance(names.get(), "list");
        return {};
    }
    return names;
}

}  // namespace

void ClassObject::add_method(const char* name, const char* doc, FastCall entry_point) {
    const auto function = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry_point));
    methods_.back() = {name, function, METH_FASTCALL | METH_KEYWORDS, doc};
    methods_.emplace_back();
}

PyObject* ClassObject::get_type_object() {
    if (type_) return type_;

    std::vector<PyType_Slot> slots{
        {Py_tp_doc, doc_.data()},
        {Py_tp_dealloc, reinterpret_cast<void*>(deallocate_)},
        {Py_tp_methods, methods_.data()},
    };
    if (constructor_) slots.push_back({Py_tp_new, reinterpret_cast<void*>(constructor_)});
    slots.emplace_back();

    const std::string full_name = std::string("builtins.") + name_;
    PyType_Spec spec{full_name.c_str(), sizeof(Instance), 0, Py_TPFLAGS_DEFAULT, slots.data()};
    if (!constructor_) spec.flags |= Py_TPFLAGS_DISALLOW_INSTANTIATION;
    type_ = PyType_FromSpec(&spec);
    if (!type_) {
        raise_from_pending(PyExc_RuntimeError,
                           std::string("An error occurred while initializing class ") + name_);
    }
    return type_;
}

bool ClassObject::add_to(PyObject* module) {
    if (!get_type_object()) return false;
    const Ref name(PyUnicode_FromString(name_));
    const Ref names = name ? exported_names(module) : Ref();
    if (!names) return false;
    if (PyList_Append(names.get(), name.get()) != 0) {
        return raise_internal_failure("could not append __name__ to __all__");
    }
    return PyObject_SetAttr(module, name.get(), type_) == 0;
}

PyTypeObject* ClassObject::required_type() {
    if (!get_type_object()) {
        PyErr_WriteUnraisable(nullptr);
        raise_internal_failure(std::string("failed to create type object for `") + name_ + "`");
    }
    return reinterpret_cast<PyTypeObject*>(type_);
}

Ref ClassObject::allocate_instance() {
    PyTypeObject* type = required_type();
    return Ref(type ? PyType_GenericAlloc(type, 0) : nullptr);
}

void ClassObject::free_instance(PyObject* instance) {
    // An instance owns a reference to its class.
    const Ref type(reinterpret_cast<PyObject*>(Py_TYPE(instance)));
    reinterpret_cast<freefunc>(PyType_GetSlot(Py_TYPE(instance), Py_tp_free))(instance);
}

void* ClassObject::checked_contents_of_any(PyObject* object) {
    PyTypeObject* type = required_type();
    if (!type) return nullptr;
    if (PyObject_TypeCheck(object, type) && contents_of(object)) return contents_of(object);
    raise_not_an_instance(object, name_);
    return nullptr;
}

}  // namespace rotabus::python
