/*
 * A distinct type over `bus::ErrorKind`, with its constructors inherited and nothing added.
 */
#pragma once

#include "bus/error_kind.hpp"

namespace rotabus::dynamixel_protocol {

struct CommunicationErrorKind : bus::ErrorKind {
    using ErrorKind::ErrorKind;
};

}  // namespace rotabus::dynamixel_protocol
