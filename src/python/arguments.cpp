#include "python/arguments.hpp"

#include <algorithm>

namespace rotabus::python {

bool Arguments::collect(PyObject* const* args, Py_ssize_t count, PyObject* keywords) {
    if (std::cmp_greater(count, parameters_.size())) return raise_too_many(count);
    for (Py_ssize_t i = 0; i < count; ++i) objects_[i] = args[i];
    // As a control loop calls: every argument by position.
    if (!keywords && std::cmp_equal(count, parameters_.size())) return true;
    const Py_ssize_t keyword_count = keywords ? PyTuple_Size(keywords) : 0;
    for (Py_ssize_t i = 0; i < keyword_count; ++i) {
        if (!place_keyword(PyTuple_GetItem(keywords, i), args[count + i])) return false;
    }
    return check_none_missing();
}

bool Arguments::collect(PyObject* args, PyObject* kwargs) {
    const Py_ssize_t count = PyTuple_Size(args);
    if (std::cmp_greater(count, parameters_.size())) return raise_too_many(count);
    for (Py_ssize_t i = 0; i < count; ++i) objects_[i] = PyTuple_GetItem(args, i);
    if (kwargs) {
        kwargs_ = Ref(PyDict_Copy(kwargs));
        if (!kwargs_) return false;
        Py_ssize_t position = 0;
        PyObject* keyword = nullptr;
        PyObject* object = nullptr;
        while (PyDict_Next(kwargs_.get(), &position, &keyword, &object)) {
            if (!place_keyword(keyword, object)) return false;
        }
    }
    return check_none_missing();
}

bool Arguments::place_keyword(PyObject* keyword, PyObject* object) {
    const auto parameter =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& each) {
            return PyUnicode_Check(keyword) &&
                   PyUnicode_CompareWithASCIIString(keyword, each.name) == 0;
        });
    if (parameter == parameters_.end()) {
        PyErr_Format(PyExc_TypeError, "%s got an unexpected keyword argument '%S'",
                     full_name().c_str(), keyword);
        return false;
    }
    PyObject*& slot = objects_[parameter - parameters_.begin()];
    if (slot) {
        return raise(PyExc_TypeError,
                     full_name() + " got multiple values for argument '" + parameter->name + "'");
    }
    slot = object;
    return true;
}

bool Arguments::check_none_missing() const {
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (!objects_[i] && !parameters_[i].default_text) missing.emplace_back(parameters_[i].name);
    }
    if (missing.empty()) return true;

    const std::size_t count = missing.size();
    std::string text = full_name() + " missing " + std::to_string(count) + " required positional " +
                       (count == 1 ? "argument:" : "arguments:");
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && count > 2) text += ',';
        if (i > 0 && i == count - 1) text += " and";
        text += " '" + missing[i] + "'";
    }
    return raise(PyExc_TypeError, text);
}

bool Arguments::raise_too_many(std::size_t given) const {
    const auto required = std::count_if(parameters_.begin(), parameters_.end(),
                                        [](const Parameter& each) { return !each.default_text; });
    std::string text = full_name() + " takes ";
    if (std::cmp_less(required, parameters_.size())) {
        text += "from " + std::to_string(required) + " to ";
    }
    text +=
        std::to_string(parameters_.size()) + " positional arguments but " + std::to_string(given);
    return raise(PyExc_TypeError, text + (given == 1 ? " was given" : " were given"));
}

bool Arguments::name_argument_in_error(std::size_t index) const {
    if (PyErr_Occurred() != PyExc_TypeError) return false;
    const Ref replaced(PyErr_GetRaisedException());
    PyErr_Format(PyExc_TypeError, "argument '%s': %S", parameters_[index].name, replaced.get());
    Ref error(PyErr_GetRaisedException());
    PyException_SetCause(error.get(), PyException_GetCause(replaced.get()));
    PyErr_SetRaisedException(error.release());
    return false;
}

std::string Arguments::full_name() const {
    return std::string(class_name_) + "." + method_name_ + "()";
}

}  // namespace rotabus::python
