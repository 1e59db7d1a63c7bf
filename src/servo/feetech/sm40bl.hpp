#pragma once

#include "servo/feetech/sts3025bl.hpp"

/// Feetech SM40BL, which has the registers of the STS3025BL.
namespace rotabus::servo::feetech::sm40bl {

inline constexpr Model model{"Sm40BlPyController", BusProtocol::feetech, sts3025bl::registers};

}  // namespace rotabus::servo::feetech::sm40bl
