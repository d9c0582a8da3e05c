// Writes docs/components.md from the reflection tables: every component and asset type a
// scene can name, its fields with their types and defaults. docgen OUTPUT_FILE
// A test runs it again and fails when the checked-in page differs.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace {

using ws::FieldInfo;
using ws::FieldKind;
using ws::TypeInfo;

// The folder a type is declared in, from the source root: "engine/render", "crane". The
// compiler may name the file from the build folder, the source root or another checkout.
std::string folderOf(const TypeInfo& t) {
  std::string file = std::string("/") + t.file;
  std::size_t from = std::string::npos;
  for (const char* top : {"/engine/", "/cameras/", "/crane/", "/digging/", "/flow/", "/machines/",
                          "/missions/", "/vehicles/", "/app/", "/tools/"})
    if (const auto at = file.rfind(top);
        at != std::string::npos && (from == std::string::npos || at > from))
      from = at;
  if (from != std::string::npos) file = file.substr(from + 1);
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string typeText(const FieldInfo& f) {
  std::string name = f.typeName();
  if (f.kind == FieldKind::Enum && f.enumNamesOf) {
    std::string members;
    for (const std::string& m : f.enumNamesOf()) members += (members.empty() ? "" : ", ") + m;
    name += " (" + members + ")";
  }
  if (f.kind == FieldKind::List) return "list of " + name;
  if (f.kind == FieldKind::Map) return "map of " + name;
  return name.empty() ? "?" : name;
}

std::string cell(std::string s) {
  for (std::size_t i = 0; (i = s.find('|', i)) != std::string::npos; i += 2) s.replace(i, 1, "\\|");
  return s;
}

std::string defaultText(const FieldInfo& f, const ws::Object* sample) {
  if (!sample || !f.get) return "";
  if (f.kind == FieldKind::Event) return "";
  ws::Json v;
  try {
    v = f.get(sample);
  } catch (const std::exception&) {
    return "";
  }
  if (v.is_null()) return "none";
  std::string s = v.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return "`" + cell(s) + "`";
}

// A new one of the type as a scene would start it: a component sits on an object that is not
// active, so nothing of it runs.
std::unique_ptr<ws::Object> assetSample(const TypeInfo& t) {
  return t.isAsset && t.create ? t.create() : nullptr;
}
const ws::Object* componentSample(ws::Engine& engine, const TypeInfo& t) {
  if (!t.isComponent || !t.create) return nullptr;
  ws::GameObject* holder = engine.createObject(t.name);
  holder->setActive(false);
  return holder->addComponent(t.name);
}

void writeType(std::ostream& out, ws::Engine& engine, const TypeInfo& t) {
  out << "### " << t.name << "\n\n";
  if (t.base) out << "Is a " << t.base->name << ".";
  if (!t.create) out << (t.base ? " " : "") << "Abstract: only its kinds are placed.";
  if (t.base || !t.create) out << "\n\n";
  if (t.fields.empty()) {
    out << "No fields of its own.\n\n";
    return;
  }
  const std::unique_ptr<ws::Object> asset = assetSample(t);
  const ws::Object* sample = asset ? asset.get() : componentSample(engine, t);
  out << "| field | type | default |\n|---|---|---|\n";
  for (const FieldInfo& f : t.fields)
    out << "| `" << f.name << "`" << (f.readOnly ? " (read only)" : "") << " | "
        << cell(typeText(f)) << " | " << defaultText(f, sample) << " |\n";
  out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  ws::Engine engine;
  engine.log().setEcho(false);
  std::map<std::string, std::vector<const TypeInfo*>> byFolder;
  for (const TypeInfo* t : ws::TypeRegistry::instance().all())
    if (t->isComponent || t->isAsset) byFolder[folderOf(*t)].push_back(t);
  std::ostringstream out;
  out << "# Components and assets\n\n"
      << "Every type a scene or prefab can name, by the folder that declares it, with its own\n"
      << "fields (a type's base lists the fields it shares), their types and the values a new\n"
      << "one starts with. Written by `cmake --build build/release --target components_doc`\n"
      << "from the reflection tables; a test fails when this page is out of date.\n\n";
  for (auto& [folder, types] : byFolder) {
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    out << "## " << folder << "\n\n";
    for (const TypeInfo* t : types) writeType(out, engine, *t);
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "docgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
