#include "engine/scene/json_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/file_read.h"

namespace ws {

namespace {

// nlohmann's message carries its own prefix; keep only the reason after the position.
std::string parseReason(const std::string& what) {
  const auto column = what.find("column ");
  if (column != std::string::npos) {
    const auto colon = what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  const auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Without the library's quote of the bytes it last read: the position says where, and a
// message never repeats a file's contents (which may not even be text).
std::string withoutQuote(std::string reason) {
  const auto quote = reason.find("; last read: ");
  if (quote != std::string::npos) reason.erase(quote);
  return reason;
}

// Lines and columns counted ourselves, so the position is the same on every library version.
std::string position(const std::string& text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One pass over the text outside strings and comments: the first bracket that nests deeper
// than allowed, or the first number literal beyond a double. The parser would recurse or
// abort on either; a syntax error is left for the parser to report.
struct Fault {
  std::size_t offset = 0;
  std::string reason;
};

std::optional<Fault> scanLimits(const std::string& text) {
  int depth = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      const auto close = text.find("*/", i + 2);
      if (close == std::string::npos) return std::nullopt;
      i = close + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        return Fault{i, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i + 1;
      while (end < n &&
             (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
              text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
        ++end;
      const std::string literal = text.substr(i, end - i);
      errno = 0;
      const double value = std::strtod(literal.c_str(), nullptr);
      if (errno == ERANGE && std::isinf(value)) {
        const std::string shown = literal.size() > 24 ? literal.substr(0, 24) + "..." : literal;
        return Fault{i, "the number " + shown + " is too large"};
      }
      i = end - 1;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> parseJsonText(const std::string& text, const std::string& file,
                                  std::string& error) {
  if (auto fault = scanLimits(text)) {
    error = file + " at " + position(text, fault->offset) + ": " + fault->reason;
    return std::nullopt;
  }
  try {
    return Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    error = file + " at " + position(text, e.byte == 0 ? 0 : e.byte - 1) +
            ": bad JSON: " + withoutQuote(parseReason(e.what()));
  } catch (const Json::exception& e) {
    error = file + ": bad JSON: " + withoutQuote(parseReason(e.what()));
  }
  return std::nullopt;
}

std::optional<Json> readJsonFile(const std::string& path, std::string& error) {
  std::string text;
  if (!readRegularFile(path, kMaxJsonFileBytes, text, error)) return std::nullopt;
  return parseJsonText(text, path, error);
}

std::string locatedError(const std::string& file, const std::string& pointer,
                         const std::string& reason) {
  return file + " at " + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
}

std::string childPointer(const std::string& pointer, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return pointer + "/" + escaped;
}

std::string childPointer(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace ws
