#pragma once

#include "python/values.hpp"

#include "python/signature.hpp"

namespace rotabus::python {

/// The arguments of one call, in parameter order. They are borrowed from the caller.
class Arguments {
public:
    Arguments(const char* class_name, const char* method_name, Parameters parameters)
        : class_name_(class_name), method_name_(method_name), parameters_(parameters) {}

    /// Takes the arguments of a fast call: `count` positional ones, then one for each name in the
    /// tuple `keywords`, which may be null.
    bool collect(PyObject* const* args, Py_ssize_t count, PyObject* keywords);
    /// Takes the arguments of a constructor call; `kwargs` may be null.
    bool collect(PyObject* args, PyObject* kwargs);

    /// Converts the leading arguments in order, up to the first failure. One that was left out
    /// keeps the value it has.
    template <class... Values>
    bool extract(Values&... values) const {
        std::size_t index = 0;
        return (
            convert(index++, [&](PyObject* object) { return python::extract(object, values); }) &&
            ...);
    }

    /// Converts one argument with `conversion`, and puts its name before a `TypeError`'s text.
    template <class Conversion>
    bool convert(std::size_t index, Conversion conversion) const {
        return !objects_[index] || conversion(objects_[index]) || name_argument_in_error(index);
    }

private:
    bool place_keyword(PyObject* keyword, PyObject* object);
    bool check_none_missing() const;
    bool raise_too_many(std::size_t given) const;
    bool name_argument_in_error(std::size_t index) const;
    std::string full_name() const;

    static constexpr std::size_t max_parameters = 3;

    const char* class_name_;
    const char* method_name_;
    Parameters parameters_;
    std::array<PyObject*, max_parameters> objects_{};
    /// Keeps a constructor's keyword arguments alive, whatever happens to the caller's dict.
    Ref kwargs_;
};

}  // namespace rotabus::python
