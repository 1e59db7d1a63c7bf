#pragma once

#include "python/arguments.hpp"

#include "servo/controller.hpp"
#include "servo/methods.hpp"

namespace rotabus::servo {

/// What a class's constructor does. Null means that a Python exception is set.
std::unique_ptr<Controller> open_controller(const Model& model, const python::Arguments& arguments);

/// What a method does: converts the arguments, runs one bus operation and builds the result.
python::Ref run_method(const Method& method, Controller& controller,
                       const python::Arguments& arguments);

}  // namespace rotabus::servo
