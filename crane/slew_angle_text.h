#pragma once
#include <string>

namespace ws {

// The crane's slew as the player reads it: whole degrees off centre and the side its key
// turns it to ("0°", "25° L", "170° R"), from the status dial's turn (negative to the left).
std::string slewAngleText(float dialDegrees);

}  // namespace ws
