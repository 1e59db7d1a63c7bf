#pragma once

#include "python/ref.hpp"

namespace rotabus::servo {

/// Adds the controller classes to the module in order, up to the first failure.
bool register_class(PyObject* module);

}  // namespace rotabus::servo
