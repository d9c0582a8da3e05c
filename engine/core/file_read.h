#pragma once
#include <cstddef>
#include <string>

namespace ws {

// Reads a whole regular file of at most `maxBytes`; false with "PATH: REASON" (the system's
// reason where it has one). Folders, devices and pipes are refused without being opened, so
// a hostile name can neither block the game nor fill its memory.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string& error);

// Why `path` is not a regular file that can be opened ("cannot be read: REASON", "is a folder,
// not a file", ...), or "" when it is one. Nothing is opened.
std::string regularFileProblem(const std::string& path);

}  // namespace ws
