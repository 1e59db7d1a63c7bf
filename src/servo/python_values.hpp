#pragma once

#include "python/ref.hpp"

#include "bytes.hpp"
#include "servo/value_type.hpp"

namespace rotabus::servo {

/// Converts `object` to a value of `type` and appends its bytes. It can run any Python code.
bool append_from_python(const ValueType& type, PyObject* object, Bytes& values);

/// The same for each element of `iterable`, up to the first that fails.
bool append_each_from_python(const ValueType& type, PyObject* iterable, Bytes& values);

/// The list of the values of `type` that lie end to end in `values`.
python::Ref to_python_list(const ValueType& type, ByteView values);

}  // namespace rotabus::servo
