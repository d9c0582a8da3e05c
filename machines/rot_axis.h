#pragma once
#include "engine/core/reflected.h"

namespace ws {

// The axis a turning part's stored angle changes about; the other two angles stay.
WS_ENUM(RotAxis, XAxis, YAxis, ZAxis)

}  // namespace ws
