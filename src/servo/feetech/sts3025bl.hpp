#pragma once

#include "servo/feetech/sts3215.hpp"

/// Feetech STS3025BL: the STS3215 with a firmware version.
namespace rotabus::servo::feetech::sts3025bl {

// clang-format off
inline constexpr Register firmware[] = {
    {"firmware_main_version", 0, u8, read_only},
    {"firmware_sub_version",  1, u8, read_only},
};
// clang-format on

inline constexpr auto registers = join(firmware, sts3215::registers);

inline constexpr Model model{"Sts3025BlPyController", BusProtocol::feetech, registers};

}  // namespace rotabus::servo::feetech::sts3025bl
