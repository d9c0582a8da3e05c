/*
 * Rewrites JSON text so that it says an edited value while reusing the old bytes wherever nothing
 * changed. patchJsonText reads the text twice, into values and into spans of offsets, and Patcher
 * then walks spans, old values and edited values side by side. Equal values are copied, containers
 * of the same kind are entered, and anything else is printed afresh by formatJsonValue. Spans and
 * old values must come from the same text, because array items are matched to them by index and
 * object members by key.
 */
#include "engine/editor/json_text_patch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/editor/json_spans.h"
#include "engine/scene/json_file.h"

namespace ws {

namespace {

// Keys of an object written by the editor come in the order a person writes them.
int keyRank(const std::string& key) {
  static const std::array<const char*, 16> order = {
      "prefab",   "model",    "type",  "enabled", "name", "tag",        "layer",    "active",
      "position", "rotation", "scale", "nodes",   "set",  "components", "children", "assets"};
  for (std::size_t i = 0; i < order.size(); ++i)
    if (key == order[i]) return static_cast<int>(i);
  // Keys outside the table share one rank after all listed ones, and the stable sort then leaves
  // them in the object's own iteration order.
  return static_cast<int>(order.size());
}

std::vector<std::string> orderedKeys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return keyRank(a) < keyRank(b);
  });
  return keys;
}

// Without a precision, to_chars gives the shortest text that reads back to the same number of that
// type. 0.1f held as a double survives the round trip through float and prints as "0.1"; a whole
// float such as 2.0 prints as "2".
std::string numberText(double v) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(v)) return "null";
  char buffer[64];
  const float f = static_cast<float>(v);
  // A value that came from a float field is written as that float, not its double expansion.
  const auto r = static_cast<double>(f) == v ? std::to_chars(buffer, buffer + sizeof buffer, f)
                                             : std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

std::string blankOf(const std::string& text, std::size_t from, std::size_t to) {
  std::size_t end = from;
  while (end < to && std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(from, end - from);
}

class Patcher {
 public:
  explicit Patcher(const std::string& text) : text_(text) {}

  void value(const JsonSpan& span, const Json& original, const Json& edited, std::string& out) {
    // Equality is tested before the kinds, so an unchanged container is copied whole, comments
    // included, without being entered.
    if (original == edited) {
      copy(span.begin, span.end, out);
    } else if (span.object && original.is_object() && edited.is_object()) {
      object(span, original, edited, out);
    } else if (span.array && original.is_array() && edited.is_array()) {
      array(span, original, edited, out);
    } else {
      out += formatJsonValue(edited);
    }
  }

 private:
  void copy(std::size_t from, std::size_t to, std::string& out) const {
    out.append(text_, from, to - from);
  }

  // The text between the last item and the closing bracket (or inside an empty container).
  void closing(const JsonSpan& span, std::string& out) const {
    if (span.items.empty())
      copy(span.begin + 1, span.end - 1, out);
    else
      copy(span.items.back().value->end, span.items.back().trailEnd, out);
    // Taken from the text, so the same code closes both objects and arrays.
    out += text_[span.end - 1];
  }

  // How a new item is indented: as its siblings are, else one space.
  std::string newLead(const JsonSpan& span) const {
    if (span.items.empty()) return " ";
    const auto& last = span.items.back();
    // Only the leading whitespace is reused: a comment standing before the last item is not
    // repeated before a new one.
    return blankOf(text_, last.leadBegin, last.keyBegin);
  }

  void item(const JsonSpan& span, std::size_t i, const Json& original, const Json& edited,
            std::string& out) {
    const auto& it = span.items[i];
    copy(it.leadBegin, it.value->begin, out);
    value(*it.value, original, edited, out);
    // The text after the last item's value is left to closing(), which would otherwise write it a
    // second time.
    if (i + 1 < span.items.size()) copy(it.value->end, it.trailEnd, out);
  }

  void object(const JsonSpan& span, const Json& original, const Json& edited, std::string& out) {
    out += '{';
    // Commas depend on what has been written, not on the span index, so dropping the first members
    // leaves no stray comma.
    bool first = true;
    std::set<std::string> written;
    for (std::size_t i = 0; i < span.items.size(); ++i) {
      const auto& key = span.items[i].key;
      auto found = edited.find(key);
      // A key said twice keeps its last place, as the parser keeps its last value.
      if (found == edited.end() || !written.insert(key).second) continue;
      if (!first) out += ',';
      first = false;
      item(span, i, original.at(key), *found, out);
    }
    // Second pass, for keys the old object lacked; they follow the surviving members in the
    // editor's key order.
    for (const std::string& key : orderedKeys(edited)) {
      if (original.contains(key)) continue;
      if (!first) out += ',';
      first = false;
      out += newLead(span) + Json(key).dump() + ": " + formatJsonValue(edited.at(key));
    }
    closing(span, out);
  }

  // Elements are matched by equality (the longest common run); an element between two
  // matches that changed is paired with its old self, by name where both have one, so a
  // moved object keeps the rest of its text.
  void array(const JsonSpan& span, const Json& original, const Json& edited, std::string& out) {
    const std::size_t n = original.size(), m = edited.size();
    // common[i][j] is the length of the longest common run of original from i and edited from j.
    // The extra row and column stay zero for the exhausted ends, and filling backwards makes the
    // cells each step needs ready.
    std::vector<std::vector<unsigned>> common(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        common[i][j] = original[i] == edited[j] ? common[i + 1][j + 1] + 1
                                                : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<long> source(m, -1);  // the original element each edited one continues
    std::vector<std::size_t> oldGap, newGap;
    // Pairs the unmatched elements gathered since the last match, then empties both lists. It runs
    // at every match and once after the walk, so a pairing never reaches across a match.
    const auto pairGap = [&] {
      std::vector<bool> used(newGap.size(), false);
      const auto nameOf = [](const Json& j) {
        return j.is_object() && j.contains("name") ? j["name"] : Json();
      };
      for (std::size_t a : oldGap) {
        const Json name = nameOf(original[a]);
        for (std::size_t b = 0; b < newGap.size(); ++b)
          if (!used[b] && !name.is_null() && nameOf(edited[newGap[b]]) == name) {
            used[b] = true;
            source[newGap[b]] = static_cast<long>(a);
            break;
          }
      }
      // Old elements without a partner by name take the remaining new ones in order. With old 1
      // and 2 against a single new 1, old 1 is continued and old 2 is dropped.
      std::size_t b = 0;
      for (std::size_t a : oldGap) {
        bool taken = false;
        for (long s : source) taken = taken || s == static_cast<long>(a);
        if (taken) continue;
        while (b < newGap.size() && used[b]) ++b;
        if (b == newGap.size()) break;
        used[b] = true;
        source[newGap[b]] = static_cast<long>(a);
      }
      oldGap.clear();
      newGap.clear();
    };
    std::size_t i = 0, j = 0;
    // For [1,2,3] edited to [1,9,3], the 1s match, then 9 goes to newGap on a tie (1 >= 1) and 2
    // to oldGap; the match of the 3s calls pairGap, which makes 9 continue 2. Testing i == n first
    // keeps common[i + 1] within the table.
    while (i < n || j < m) {
      if (i < n && j < m && original[i] == edited[j]) {
        pairGap();
        source[j++] = static_cast<long>(i++);
      } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
        newGap.push_back(j++);
      } else {
        oldGap.push_back(i++);
      }
    }
    pairGap();
    out += '[';
    for (std::size_t k = 0; k < m; ++k) {
      if (k) out += ',';
      if (source[k] >= 0) {
        const auto s = static_cast<std::size_t>(source[k]);
        const auto& it = span.items[s];
        copy(it.leadBegin, it.value->begin, out);
        value(*it.value, original[s], edited[k], out);
        // Skipped for the last original element, wherever it now stands, and for the last one
        // written, because closing() adds the last original element's trailing text.
        if (s + 1 < span.items.size() && k + 1 < m) copy(it.value->end, it.trailEnd, out);
      } else {
        out += newLead(span) + formatJsonValue(edited[k]);
      }
    }
    closing(span, out);
  }

  // Held by reference, so the text must outlive the Patcher; patchJsonText uses it within a single
  // expression.
  const std::string& text_;
};

}  // namespace

std::string formatJsonValue(const Json& value) {
  if (value.is_object()) {
    std::string out = "{";
    for (const std::string& key : orderedKeys(value))
      out += (out.size() > 1 ? ", " : "") + Json(key).dump() + ": " + formatJsonValue(value[key]);
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i)
      out += (i ? ", " : "") + formatJsonValue(value[i]);
    return out + "]";
  }
  // Only floats need their own spelling; integers, strings, booleans and null are printed by
  // dump().
  if (value.is_number_float()) return numberText(value.get<double>());
  return value.dump();
}

std::optional<std::string> patchJsonText(const std::string& text, const Json& edited) {
  std::string error;
  const auto original = parseJsonText(text, "", error);
  auto spans = scanJsonSpans(text);
  // Both readings have to succeed, since the walk needs the values and their offsets; the parser's
  // message is dropped and the caller only learns that there is no result.
  if (!original || !spans) return std::nullopt;
  std::string out;
  // Whatever stands around the top value (a leading comment, the last newline) stays.
  out.append(text, 0, spans->root->begin);
  Patcher(text).value(*spans->root, *original, edited, out);
  out.append(text, spans->root->end, std::string::npos);
  return out;
}

}  // namespace ws
