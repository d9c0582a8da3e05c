#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ws {

// Where each value of a JSON text stands, so an edit can copy untouched text as it was
// written (its spacing, comments and key order) and replace only what changed.
struct JsonSpan {
  std::size_t begin = 0;  // the value's first character
  std::size_t end = 0;    // one past its last
  // A member of an object or an element of an array, in the order of the text.
  struct Item {
    std::string key;            // objects only, decoded
    std::size_t leadBegin = 0;  // just after the '{', '[' or ',' before it
    std::size_t keyBegin = 0;   // objects: the key's quote; arrays: the value
    std::size_t trailEnd = 0;   // the ',' or closing bracket after the value
    JsonSpan* value = nullptr;
  };
  std::vector<Item> items;
  bool object = false;
  bool array = false;
};

// Every span of one text; the spans point into `nodes`, which owns them.
struct JsonSpans {
  std::vector<std::unique_ptr<JsonSpan>> nodes;
  JsonSpan* root = nullptr;
};

// Nullopt when the text is not JSON (comments allowed); the caller has parsed it already,
// so no reason is needed.
std::optional<JsonSpans> scanJsonSpans(const std::string& text);

}  // namespace ws
