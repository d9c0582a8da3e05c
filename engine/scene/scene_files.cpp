/*
 * Turns a scene name or path into a file, reads it as JSON and has the scene builder fill the
 * replacement scene. Control enters through load(), which asks locate() for the file and missing()
 * for the error text when there is none. Each successful load records where its scene came from,
 * so what locate() finds depends on what was loaded before.
 */
#include "engine/scene/scene_files.h"

#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_read.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_builder.h"

namespace ws {

namespace fs = std::filesystem;

SceneFiles& SceneFiles::install(Engine& engine, const std::string& assetsDir) {
  SceneFiles& files = engine.require<SceneFiles>();
  files.setAssetsDir(assetsDir);
  // Captures nothing: the service is fetched on each call from the engine that is passed in.
  engine.setSceneLoader([](Engine& e, const std::string& name, std::string& error) {
    return e.require<SceneFiles>().load(name, error);
  });
  return files;
}

std::optional<std::string> SceneFiles::locate(const std::string& nameOrPath) const {
  std::error_code ec;
  auto file = [&](const fs::path& p) { return fs::is_regular_file(p, ec); };
  if (nameOrPath.empty()) return std::nullopt;
  if (nameOrPath.ends_with(".json")) {
    const fs::path asked(nameOrPath);
    if (asked.is_absolute()) return file(asked) ? std::optional(asked.string()) : std::nullopt;
    // The working folder last, so a run finds the same file from wherever it starts.
    for (const fs::path& base :
         {fs::path(firstFolder_), fs::path(assetsDir_) / "scenes", fs::current_path(ec)})
      if (!base.empty() && file(base / asked))
        return fs::absolute(base / asked, ec).lexically_normal().string();
    return std::nullopt;
  }
  // A remembered file wins over the folder search, but only while it is still there; otherwise the
  // name falls through to the folders below.
  if (auto it = loadedFiles_.find(nameOrPath); it != loadedFiles_.end() && file(it->second))
    return it->second;
  for (const fs::path& base : {fs::path(firstFolder_), fs::path(assetsDir_) / "scenes"}) {
    if (base.empty()) continue;
    const fs::path candidate = base / (nameOrPath + ".json");
    if (file(candidate)) return fs::absolute(candidate, ec).lexically_normal().string();
  }
  return std::nullopt;
}

std::string SceneFiles::missing(const std::string& nameOrPath) const {
  const std::string start = "no scene '" + nameOrPath + "'";
  // The candidates mirror the folders locate() searches, in the same order, so a change there
  // needs the same change here.
  std::vector<fs::path> candidates;
  std::error_code ec;
  if (!nameOrPath.ends_with(".json")) {
    for (const fs::path& base : {fs::path(firstFolder_), fs::path(assetsDir_) / "scenes"})
      if (!base.empty()) candidates.push_back(base / (nameOrPath + ".json"));
  } else if (fs::path(nameOrPath).is_absolute()) {
    candidates.push_back(nameOrPath);
  } else {
    for (const fs::path& base :
         {fs::path(firstFolder_), fs::path(assetsDir_) / "scenes", fs::current_path(ec)})
      if (!base.empty()) candidates.push_back(base / nameOrPath);
  }
  // A file that is there but cannot be used says why; otherwise say where we looked.
  for (const fs::path& c : candidates)
    if (fs::exists(fs::symlink_status(c, ec)) || candidates.size() == 1)
      return start + ": " + (c == nameOrPath ? "" : c.string() + ": ") +
             regularFileProblem(c.string());
  std::string looked;
  // Three candidates in folders a, b and c read as "a, b and c"; two read as "a and b".
  for (std::size_t i = 0; i < candidates.size(); ++i)
    looked += (i == 0                       ? ""
               : i + 1 == candidates.size() ? " and "
                                            : ", ") +
              candidates[i].parent_path().string();
  return start + " (looked in " + looked + ")";
}

bool SceneFiles::load(const std::string& nameOrPath, std::string& error) {
  const auto path = locate(nameOrPath);
  if (!path) {
    error = missing(nameOrPath);
    return false;
  }
  // Parsing comes before replaceScene(), so a file that does not parse returns with the current
  // scene untouched.
  auto document = readJsonFile(*path, error);
  if (!document) return false;
  const bool ok = engine_.replaceScene(
      [&](std::string& reason) {
        return buildScene(engine_, *document, *path, assetsDir_, reason);
      },
      error);
  if (!ok) return false;
  // Both records are written only after success, so a failed load leaves later lookups as they
  // were. The name is read from the scene now in place; a second file giving the same name takes
  // over the entry.
  if (firstFolder_.empty()) firstFolder_ = fs::path(*path).parent_path().string();
  loadedFiles_[engine_.scene().name] = *path;
  return true;
}

}  // namespace ws
