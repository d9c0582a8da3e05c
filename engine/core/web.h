#pragma once
#include <string>

namespace ws {

// True for a well-formed http:// or https:// address without spaces or control characters.
bool isWebAddress(const std::string& url);
// Hands the address to the desktop's opener as one argument, without a shell.
bool openInBrowser(const std::string& url, std::string& error);

}  // namespace ws
