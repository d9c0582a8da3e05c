/*
 * Holds a scene file as text and as JSON, and saves edits by patching the text last read or
 * written. Edits go to the working value, where removed entries remain as discarded placeholders;
 * saving strips them from a copy, patches the text and replaces the file by rename, after backing
 * up the one on disk.
 */
#include "engine/editor/scene_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/file_read.h"
#include "engine/core/file_write.h"
#include "engine/editor/json_text_patch.h"
#include "engine/scene/json_file.h"

namespace ws {

namespace {

// Recurses through arrays and objects, leaving out discarded values. In arrays the later elements
// move up, which is why this happens on a copy and not on the working value that edits address by
// index.
Json withoutRemoved(const Json& value) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& v : value)
      if (!v.is_discarded()) out.push_back(withoutRemoved(v));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, v] : value.items())
      if (!v.is_discarded()) out[key] = withoutRemoved(v);
    return out;
  }
  return value;
}

// Written beside the target and renamed over it: a rename within a folder is all or nothing.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temporary = path + ".saving";
  if (!writeWholeFile(temporary, bytes, error)) {
    error = "cannot write " + temporary + ": " + error;
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool SceneDocument::open(const std::string& file, std::string& error) {
  std::string text;
  if (!readRegularFile(file, kMaxJsonFileBytes, text, error)) return false;
  auto doc = parseJsonText(text, file, error);
  if (!doc) return false;
  // Nothing is assigned until reading and parsing have succeeded, so a failed open leaves the
  // former document intact.
  file_ = file;
  text_ = std::move(text);
  saved_ = *doc;
  working_ = std::move(*doc);
  return true;
}

Json SceneDocument::written() const { return withoutRemoved(working_); }

bool SceneDocument::save(std::string& error) {
  const Json doc = written();
  auto text = patchJsonText(text_, doc);
  if (!text) {
    error = file_ + ": the text read before could not be patched";
    return false;
  }
  // The new file is written first, so a folder that refuses it changes nothing at all.
  const std::string temporary = file_ + ".saving";
  if (!writeWholeFile(temporary, *text, error)) {
    error = "cannot save " + file_ + ": " + error;
    std::remove(temporary.c_str());
    return false;
  }
  std::string previous;
  if (std::filesystem::exists(file_)) {
    // Read from disk rather than taken from text_, so the backup also keeps changes made to the
    // file by something else.
    if (!readRegularFile(file_, kMaxJsonFileBytes, previous, error) ||
        !replaceFile(backupOf(file_), previous, error)) {
      error = "cannot keep a backup of " + file_ + ": " + error;
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
    error = "cannot save " + file_ + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  // The next save patches this text, so it must match what is now on disk. working_ is left alone,
  // and its placeholders keep the history's pointers valid after saving.
  text_ = std::move(*text);
  saved_ = doc;
  return true;
}

}  // namespace ws
