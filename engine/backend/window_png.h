#pragma once
#include <string>

namespace ws {

// Saves the bound window framebuffer (width x height pixels) as a PNG.
bool writeWindowPng(const std::string& path, int width, int height, std::string& error);

}  // namespace ws
