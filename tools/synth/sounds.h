#pragma once
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

struct Sound {
  std::string file;  // name under assets/sounds/
  Signal signal;
  bool loops;  // made to repeat without a seam
};

// Every sound the game ships, in a fixed order.
std::vector<Sound> makeSounds();

}  // namespace synth
