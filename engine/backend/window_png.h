#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ws {

// Saves the bound window framebuffer (width x height pixels) as a PNG.
bool writeWindowPng(const std::string& path, int width, int height, std::string& error);

// Saves width x height RGBA pixels, top row first, as a PNG; false with the system's reason.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace ws
