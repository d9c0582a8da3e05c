#pragma once
#include <string>

#include "engine/core/json.h"

namespace ws {

// A scene file as the editor holds it: the text last read or saved, and the document being
// edited. Saving patches that text, so whatever the editor did not touch keeps its spelling.
class SceneDocument {
 public:
  bool open(const std::string& file, std::string& error);

  const std::string& file() const { return file_; }
  const std::string& text() const { return text_; }
  // Removed objects stay in their arrays as discarded values until a save, so the JSON
  // pointer of every other object stays the same for the whole session.
  Json& working() { return working_; }
  const Json& working() const { return working_; }
  static Json removed() { return Json(Json::value_t::discarded); }
  // The working document without its removed items: what a save writes.
  Json written() const;
  bool dirty() const { return written() != saved_; }

  // Writes a temporary file beside the scene, keeps the previous file as FILE.bak and renames
  // the new one over it, so a failure at any step leaves the old file whole and the edits
  // here. False with the system's reason.
  bool save(std::string& error);

  static std::string backupOf(const std::string& file) { return file + ".bak"; }

 private:
  std::string file_;
  std::string text_;
  Json saved_;
  Json working_;
};

}  // namespace ws
