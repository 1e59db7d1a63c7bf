#pragma once

#include "python/stub_records.hpp"

namespace rotabus::servo {

/// One record for each method block of each class.
std::vector<python::MethodStubRecord> method_stub_records();

/// One record for each controller class and each `Pid` class.
std::vector<python::ClassStubRecord> class_stub_records();

}  // namespace rotabus::servo
