#pragma once

#include "servo/dynamixel/ax.hpp"
#include "servo/dynamixel/mx.hpp"
#include "servo/dynamixel/xl320.hpp"
#include "servo/dynamixel/xl330.hpp"
#include "servo/dynamixel/xl430.hpp"
#include "servo/feetech/scs0009.hpp"
#include "servo/feetech/sm40bl.hpp"
#include "servo/feetech/sts3025bl.hpp"
#include "servo/feetech/sts3215.hpp"
#include "servo/gimbex/gimbex2d_foc.hpp"
#include "servo/gimbex/gimbex2d_mivane.hpp"
#include "servo/gimbex/gimbex3d_foc.hpp"
#include "servo/gimbex/gimbex3d_mivane.hpp"

namespace rotabus::servo {

/// The controller classes, in the order of `__all__`.
inline constexpr std::array models{
    &dynamixel::ax::model,           &dynamixel::mx::model,        &dynamixel::xl320::model,
    &dynamixel::xl330::model,        &dynamixel::xl430::model,     &feetech::sm40bl::model,
    &feetech::sts3025bl::model,      &feetech::sts3215::model,     &feetech::scs0009::model,
    &gimbex::gimbex2d_mivane::model, &gimbex::gimbex2d_foc::model, &gimbex::gimbex3d_mivane::model,
    &gimbex::gimbex3d_foc::model,
};

}  // namespace rotabus::servo
