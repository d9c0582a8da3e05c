/*
 * Turns the text of a value path into a ValuePath, or into nullopt with a reason. parseValuePath
 * cuts the text at '#' and at one dot, and each piece goes through readStep, which hands every
 * bracket to readIndex. The helpers put a bare reason in `error`; the two public functions then
 * set the quoted text in front of it, so a message is prefixed once. `error` is written on failure
 * alone.
 */
#include "engine/core/value_path.h"

#include <climits>

namespace ws {

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// "[12]" at the front of `rest`: the index, and how many characters it took.
std::optional<int> readIndex(std::string_view rest, std::size_t& used, std::string& error) {
  // Expects `rest` to start with '[', which readStep has checked.
  const auto close = rest.find(']');
  if (close == std::string_view::npos) {
    error = "an unclosed '['";
    return std::nullopt;
  }
  // For "[12]" the bracket closes at 3, so the digits are the 2 characters from 1 and `used`
  // becomes 4.
  const std::string_view digits = rest.substr(1, close - 1);
  used = close + 1;
  if (digits.empty()) {
    error = "an empty index '[]'";
    return std::nullopt;
  }
  if (digits[0] == '-') {
    error = "a negative index [" + std::string(digits) + "] (indexes count from 0)";
    return std::nullopt;
  }
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      error = "the index [" + std::string(digits) + "] is not a number";
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    // Tested after each digit, so `value` never grows beyond ten times INT_MAX plus 9 and the long
    // long cannot overflow, however many digits follow.
    if (value > INT_MAX) {
      error = "the index [" + std::string(digits) + "] is too large";
      return std::nullopt;
    }
  }
  return static_cast<int>(value);
}

// NAME, NAME[i] or NAME[i][j]...; `what` says what the name is for the messages.
std::optional<PathStep> readStep(std::string_view text, const char* what, std::string& error) {
  PathStep step;
  // Searching for both brackets catches a ']' that comes before any '['. With neither, `open` is
  // npos and the name is the whole text.
  const auto open = text.find_first_of("[]");
  step.name = std::string(text.substr(0, open));
  if (step.name.empty()) {
    error = std::string("no ") + what;
    return std::nullopt;
  }
  if (open == std::string_view::npos) return step;
  if (text[open] == ']') {
    error = "a ']' without its '['";
    return std::nullopt;
  }
  // In "a[1][2]" `at` goes 1, 4, 7 and the indices become 1, 2. Text between or after brackets, as
  // in "a[1]b", is refused.
  for (std::size_t at = open; at < text.size();) {
    if (text[at] != '[') {
      error = "'" + std::string(text.substr(at)) + "' after the index of " + step.name;
      return std::nullopt;
    }
    std::size_t used = 0;
    const auto index = readIndex(text.substr(at), used, error);
    if (!index) return std::nullopt;
    step.indices.push_back(*index);
    at += used;
  }
  return step;
}

// Appends one step per dotted part. An empty part, as in "a..b" or after a final dot, fails in
// readStep for lack of a name.
bool readFields(std::string_view text, std::vector<PathStep>& out, std::string& error) {
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    auto step = readStep(part, out.empty() ? "field name" : "name after a '.'", error);
    if (!step) return false;
    out.push_back(std::move(*step));
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

std::optional<PathStep> parsePathStep(std::string_view text, std::string& error) {
  auto step = readStep(text, "name", error);
  if (!step) error = quoted(text) + ": " + error;
  return step;
}

std::optional<ValuePath> parseValuePath(std::string_view text, std::string& error,
                                        PathShape shape) {
  // `reason` may be `error` itself; the new message is built in full before it is assigned, so the
  // old text is still there to read.
  auto fail = [&](const std::string& reason) {
    error = quoted(text) + ": " + reason;
    return std::nullopt;
  };
  ValuePath path;
  const auto hash = text.find('#');
  if (hash == std::string_view::npos) {
    if (shape == PathShape::Component) {
      // Without a '#' a component reference is an object path alone: dots stay part of it and
      // `type` stays empty.
      path.object = std::string(text);
      if (path.object.empty()) return fail("no object path");
      return path;
    }
    // The last dot splits here, so "A.B.x" is property x of object "A.B".
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
      return fail("not a value path (PATH.PROPERTY or PATH#TYPE.FIELD)");
    path.object = std::string(text.substr(0, dot));
    if (path.object.empty()) return fail("no object path before '.'");
    auto step = readStep(text.substr(dot + 1), "property name after the last '.'", error);
    if (!step) return fail(error);
    path.steps.push_back(std::move(*step));
    return path;
  }
  path.object = std::string(text.substr(0, hash));
  if (path.object.empty()) return fail("no object path before '#'");
  const std::string_view rest = text.substr(hash + 1);
  if (rest.find('#') != std::string_view::npos) return fail("a second '#'");
  // After the '#' the first dot splits: "Car#Wheel[1].size.x" gives type Wheel, index 1 and the
  // steps size and x.
  const auto dot = rest.find('.');
  auto type = readStep(rest.substr(0, dot), "component type after '#'", error);
  if (!type) return fail(error);
  path.type = std::move(type->name);
  if (type->indices.size() > 1)
    return fail("a component type takes one index, " + path.type + "[n]");
  // No index means the first component of the type.
  path.typeIndex = type->indexed() ? type->indices[0] : 0;
  if (shape == PathShape::Component) {
    if (dot != std::string_view::npos) return fail("a component reference ends at its type");
    return path;
  }
  if (dot == std::string_view::npos)
    return fail("no field after the type (PATH#" + path.type + ".FIELD)");
  if (!readFields(rest.substr(dot + 1), path.steps, error)) return fail(error);
  return path;
}

}  // namespace ws
