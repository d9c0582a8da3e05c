/*
 * Scans JSON text once, recording where each value begins and ends. value and container call each
 * other for nested values, and each leaves `at_` just past what it read. Any failure travels up as
 * null or false until run returns nullopt. Numbers and literals are only delimited, not checked.
 */
#include "engine/editor/json_spans.h"

#include <cctype>

#include "engine/core/json.h"

namespace ws {

namespace {

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  std::optional<JsonSpans> run() {
    JsonSpans spans;
    // The nodes live on the heap, so the pointers between them survive both the growth of the
    // vector and the return of `spans`.
    nodes_ = &spans.nodes;
    skipBlank();
    spans.root = value();
    if (!spans.root) return std::nullopt;
    skipBlank();
    if (at_ != text_.size()) return std::nullopt;
    return spans;
  }

 private:
  void skipBlank() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
        const auto close = text_.find("*/", at_ + 2);
        at_ = close == std::string::npos ? text_.size() : close + 2;
      } else {
        return;
      }
    }
  }

  bool string() {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\') {
        // Steps over the escaped character, so \" does not end the string.
        ++at_;
      } else if (text_[at_] == '"') {
        ++at_;
        return true;
      }
    }
    return false;
  }

  JsonSpan* value() {
    if (at_ >= text_.size()) return nullptr;
    auto& node = nodes_->emplace_back(std::make_unique<JsonSpan>());
    // `span` is used from here on because nested values grow the vector, which can invalidate
    // `node`.
    JsonSpan* span = node.get();
    span->begin = at_;
    const char c = text_[at_];
    if (c == '{' || c == '[') {
      if (!container(*span, c == '{')) return nullptr;
    } else if (c == '"') {
      if (!string()) return nullptr;
    } else {
      // Stopping at '/' keeps a comment written straight after a number out of its span.
      while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
             text_[at_] != ',' && text_[at_] != ']' && text_[at_] != '}' && text_[at_] != '/')
        ++at_;
      if (at_ == span->begin) return nullptr;
    }
    span->end = at_;
    return span;
  }

  bool container(JsonSpan& span, bool object) {
    span.object = object;
    span.array = !object;
    const char close = object ? '}' : ']';
    ++at_;
    // In "[1, 2]" the first item has leadBegin 1, keyBegin 1 and trailEnd 2, the second 3, 4 and
    // 5.
    std::size_t leadBegin = at_;
    skipBlank();
    if (at_ < text_.size() && text_[at_] == close) {
      ++at_;
      return true;
    }
    while (true) {
      JsonSpan::Item item;
      item.leadBegin = leadBegin;
      item.keyBegin = at_;
      if (object) {
        const std::size_t keyBegin = at_;
        if (!string()) return false;
        try {
          // Parsing the quoted key decodes its escapes.
          item.key = Json::parse(text_.substr(keyBegin, at_ - keyBegin)).get<std::string>();
        } catch (const std::exception&) {
          return false;
        }
        skipBlank();
        if (at_ >= text_.size() || text_[at_] != ':') return false;
        ++at_;
        skipBlank();
      }
      item.value = value();
      if (!item.value) return false;
      skipBlank();
      if (at_ >= text_.size()) return false;
      // Taken after the blanks, so a comment between value and comma belongs to this item, and one
      // after the comma to the next.
      item.trailEnd = at_;
      span.items.push_back(std::move(item));
      if (text_[at_] == close) {
        ++at_;
        return true;
      }
      if (text_[at_] != ',') return false;
      // After a comma another item must follow: in "[1,]" value finds nothing to read and the scan
      // fails.
      leadBegin = ++at_;
      skipBlank();
    }
  }

  const std::string& text_;
  std::size_t at_ = 0;
  std::vector<std::unique_ptr<JsonSpan>>* nodes_ = nullptr;
};

}  // namespace

std::optional<JsonSpans> scanJsonSpans(const std::string& text) { return Scanner(text).run(); }

}  // namespace ws
