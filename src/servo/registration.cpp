/*
 * Builds the Python controller classes on first use and routes calls from Python to the code that
 * runs them. The registry's constructor walks the models and their method blocks, and pairs each
 * stored method with a generated entry point of the same index. A call comes back with that index,
 * finds its entry, collects the arguments, checks `self` and runs the method. The compile-time
 * count and the filling of the registry must walk the blocks alike, or the indices would no longer
 * match.
 */
#include "servo/registration.hpp"

#include <deque>

#include "python/class_object.hpp"
#include "servo/accessors.hpp"
#include "servo/models.hpp"

namespace rotabus::servo {
namespace {

using python::Ref;
using ControllerClass = python::Class<Controller>;

// The name and doc are computed from `method` when an entry is made, so `method` has to stay
// declared before them.
struct MethodEntry {
    Method method;
    const Model& model;
    ControllerClass& owner;
    std::string name = method.name();
    std::string doc = method.doc();
};

/// Every class, in the order of `models`, and every method of them all.
struct Registry {
    Registry();

    // A deque, because adding at its end leaves earlier elements in place. The `owner` references
    // in `methods` rely on that.
    std::deque<ControllerClass> classes;
    std::vector<MethodEntry> methods;
};

/// Never destroyed, since the interpreter points into it.
Registry& registry() {
    static auto& instance = *new Registry;
    return instance;
}

PyObject* construct(PyObject* args, PyObject* kwargs, std::size_t index) {
    const auto body = [&] {
        const Model& model = *models[index];
        python::Arguments arguments(model.class_name, "__new__", constructor_parameters());
        // Arguments are collected before `open_controller` runs, so a malformed call ends here.
        if (!arguments.collect(args, kwargs)) return Ref();
        auto controller = open_controller(model, arguments);
        return controller ? registry().classes[index].make_instance(std::move(controller)) : Ref();
    };
    // An empty `Ref` releases a null pointer, which tells the interpreter that an exception is
    // set.
    return python::guarded(body).release();
}

// Kept out of line, since inlining would copy this whole body into the entry point of each method.
[[gnu::noinline]] PyObject* call(PyObject* self, PyObject* const* args, Py_ssize_t count,
                                 PyObject* keywords, std::size_t index) {
    const auto body = [&] {
        const MethodEntry& entry = registry().methods[index];
        python::Arguments arguments(entry.model.class_name, entry.name.c_str(),
                                    entry.method.parameters());
        if (!arguments.collect(args, count, keywords)) return Ref();
        // The receiver is checked against the class that owns the entry; a null result skips the
        // method.
        Controller* controller = entry.owner.check_instance_type(self);
        return controller ? run_method(entry.method, *controller, arguments) : Ref();
    };
    return python::guarded(body).release();
}

// The interpreter does not tell a function which method it was called as. So each class and each
// method gets an entry point of its own, which only adds its index.

template <std::size_t index>
PyObject* constructor(PyTypeObject* /*type*/, PyObject* args, PyObject* kwargs) {
    return construct(args, kwargs, index);
}

template <std::size_t index>
PyObject* entry_point(PyObject* self, PyObject* const* args, Py_ssize_t count, PyObject* keywords) {
    return call(self, args, count, keywords, index);
}

// Counted at compile time because it sets how many entry points are instantiated. The
// `gimbex3d_mivane` table, which has no conversions, adds 7 fixed methods, 2 * 20 for its readable
// rows and 2 * 12 for its writable ones, 71 in all.
constexpr std::size_t method_count = [] {
    std::size_t count = 0;
    for (const Model* model : models) {
        for_each_block(*model, [&](MethodBlock block) { count += block.size(); });
    }
    return count;
}();

constexpr auto constructors = []<std::size_t... index>(std::index_sequence<index...>) {
    return std::array<newfunc, sizeof...(index)>{constructor<index>...};
}(std::make_index_sequence<models.size()>());

constexpr auto entry_points = []<std::size_t... index>(std::index_sequence<index...>) {
    return std::array<python::FastCall, sizeof...(index)>{entry_point<index>...};
}(std::make_index_sequence<method_count>());

Registry::Registry() {
    methods.reserve(method_count);  // so that no entry moves
    for (const Model* model : models) {
        const auto doc = python::text_signature(model->class_name, constructor_parameters(),
                                                /*with_self=*/false);
        ControllerClass& owner = classes.emplace_back(model->class_name, doc);
        // The class just added sits at the same index as its model in `models`, which `construct`
        // relies on.
        owner.set_constructor(constructors[classes.size() - 1]);
        for_each_block(*model, [&](MethodBlock block) {
            for (const Method& method : block) {
                methods.push_back({method, *model, owner});
                // Refers to the stored entry, so that the text pointers passed on lead into
                // strings that last as long as the registry.
                const MethodEntry& entry = methods.back();
                owner.add_method(entry.name.c_str(), entry.doc.c_str(),
                                 entry_points[methods.size() - 1]);
            }
        });
    }
}

}  // namespace

bool register_class(PyObject* module) {
    for (ControllerClass& each : registry().classes) {
        if (!each.add_to(module)) return false;
    }
    return true;
}

}  // namespace rotabus::servo
