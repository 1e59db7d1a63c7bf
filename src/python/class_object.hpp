#pragma once

#include "python/errors.hpp"

#include <memory>
#include <vector>

namespace rotabus::python {

using FastCall = PyObject* (*)(PyObject* self, PyObject* const* args, Py_ssize_t count,
                               PyObject* keywords);

/// A Python class, built when it is first needed. The interpreter then points into this object,
/// which must stay where it is for the rest of the process.
class ClassObject {
public:
    ClassObject(const ClassObject&) = delete;
    ClassObject& operator=(const ClassObject&) = delete;

    /// Without a constructor, Python cannot make instances.
    void set_constructor(newfunc constructor) { constructor_ = constructor; }
    /// `name` and `doc` must live as long as the class.
    void add_method(const char* name, const char* doc, FastCall entry_point);

    /// Borrowed. After a failure the next call tries again.
    PyObject* get_type_object();
    /// Appends the class's name to `__all__`, then makes the class an attribute.
    bool add_to(PyObject* module);

protected:
    struct Instance {
        PyObject header;
        /// Null in an instance that Python code made by going round the constructor.
        void* contents;
    };

    ClassObject(const char* name, std::string doc, destructor deallocate)
        : name_(name), doc_(std::move(doc)), deallocate_(deallocate) {}
    ~ClassObject() = default;

    static void*& contents_of(PyObject* instance) {
        return reinterpret_cast<Instance*>(instance)->contents;
    }
    static void free_instance(PyObject* instance);
    Ref allocate_instance();
    void* checked_contents(PyObject* object) {
        // Nearly always an instance of exactly this class, which needs no call to tell.
        if (type_ && Py_IS_TYPE(object, reinterpret_cast<PyTypeObject*>(type_)) &&
            contents_of(object)) {
            return contents_of(object);
        }
        return checked_contents_of_any(object);
    }

private:
    PyTypeObject* required_type();
    void* checked_contents_of_any(PyObject* object);

    const char* name_;
    std::string doc_;
    destructor deallocate_;
    newfunc constructor_ = nullptr;
    /// Ends with an empty entry.
    std::vector<PyMethodDef> methods_{1};
    PyObject* type_ = nullptr;
};

/// A class whose instances each own one `Contents`.
template <class Contents>
class Class : public ClassObject {
public:
    Class(const char* name, std::string doc) : ClassObject(name, std::move(doc), deallocate) {}

    Ref make_instance(std::unique_ptr<Contents> contents) {
        Ref instance = allocate_instance();
        if (instance) contents_of(instance.get()) = contents.release();
        return instance;
    }

    /// What `object` holds, if it is an instance of this class.
    Contents* check_instance_type(PyObject* object) {
        return static_cast<Contents*>(checked_contents(object));
    }

private:
    static void deallocate(PyObject* instance) {
        delete static_cast<Contents*>(contents_of(instance));
        free_instance(instance);
    }
};

}  // namespace rotabus::python
