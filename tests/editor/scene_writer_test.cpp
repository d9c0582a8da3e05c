/*
 * Checks that edits made in the level editor reach the scene file and load back as the same scene,
 * while text they do not touch keeps its comments and spacing. Each test loads the fixture's yard
 * into an engine, opens an editor on the same folder, and then edits or saves. The table-driven
 * test compares a snapshot of the edited engine with one of a second engine that loads the saved
 * file. Two separate tests cover a save without edits and one that the system refuses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/editor/level_editor.h"
#include "engine/render/light.h"
#include "yard_fixture.h"

namespace ws {
namespace {

using test::YardFixture;

// What a player would find of a scene: every active object by path, with its pose and the
// value of every reflected field of its components.
std::map<std::string, Json> snapshot(Engine& engine) {
  // Keyed by path, so the comparison does not depend on the order of objects; two objects with the
  // same path would share one entry.
  std::map<std::string, Json> out;
  for (GameObject* o : engine.scene().objectsInOrder()) {
    // With inactive objects left out, a part saved as inactive counts as gone, just like an object
    // whose entry was deleted.
    if (!o->activeInHierarchy()) continue;
    Json j;
    const Transform& t = o->transform();
    // Rounding absorbs the small differences that come from writing numbers as text and converting
    // rotations to angles: three decimals for position and scale, two for degrees.
    for (float v : {t.localPosition().x, t.localPosition().y, t.localPosition().z})
      j["position"].push_back(std::round(v * 1000) / 1000);
    const Vec3 e = t.localEulerAngles();
    for (float v : {e.x, e.y, e.z}) j["rotation"].push_back(std::round(v * 100) / 100);
    for (float v : {t.localScale().x, t.localScale().y, t.localScale().z})
      j["scale"].push_back(std::round(v * 1000) / 1000);
    for (const auto& c : o->components()) {
      Json fields;
      // A component without a reflected type still adds an entry, so the number and order of
      // components are compared too.
      if (const TypeInfo* type = c->reflectedType())
        for (const FieldInfo* f : type->allFields()) try {
            // A getter that throws leaves its field out and the loop goes on with the next one.
            fields[f->name] = f->get(static_cast<Object*>(c.get()));
          } catch (const std::exception&) {
          }
      j["components"].push_back(fields);
    }
    out[o->path()] = j;
  }
  return out;
}

struct EditCase {
  const char* name;
  // Runs on an editor that is already open; the test saves afterwards, so a row must not save by
  // itself.
  std::function<void(Engine&, LevelEditor&)> edits;
  // Text of the original file that must still be there, as written.
  std::vector<std::string> kept;
  std::vector<std::string> written;  // and text the edits must have written
};

// GoogleTest finds this overload by argument lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SceneWriter : public ::testing::TestWithParam<EditCase> {};

TEST(SceneWriterSave, WithNoEditsGivesTheSameBytesAndKeepsABackup) {
  YardFixture yard;
  Engine engine;
  std::string error;
  ASSERT_TRUE(yard.load(engine, error)) << error;
  LevelEditor editor(engine, yard.root);
  ASSERT_TRUE(editor.open(error)) << error;
  EXPECT_FALSE(editor.document().dirty());
  // A save with nothing to change still goes through and makes a backup, as the checks below
  // require.
  ASSERT_TRUE(editor.save(error)) << error;
  EXPECT_EQ(YardFixture::read(yard.scene()), YardFixture::kScene);
  EXPECT_EQ(YardFixture::read(SceneDocument::backupOf(yard.scene())), YardFixture::kScene);
  EXPECT_FALSE(std::filesystem::exists(yard.scene() + ".saving"));
}

// Changes the position alone by handing the current rotation and scale back to setTransform.
const auto move = [](Engine& e, LevelEditor& ed, const char* path, Vec3 to) {
  GameObject* o = e.findPath(path);
  ASSERT_TRUE(o) << path;
  std::string error;
  ASSERT_TRUE(ed.setTransform(*o, to, o->transform().localRotation(), o->transform().localScale(),
                              "", error))
      << error;
};

// Works on the object's Light; field must be one of its reflected names, because the result of the
// lookup is dereferenced.
const auto setField = [](Engine& e, LevelEditor& ed, const char* path, const char* field,
                         const Json& value) {
  GameObject* o = e.findPath(path);
  ASSERT_TRUE(o) << path;
  Light* light = o->getComponent<Light>();
  ASSERT_TRUE(light);
  std::string error;
  ASSERT_TRUE(ed.setField(*o, static_cast<Object*>(light), *Light::staticType().findField(field),
                          value, nullptr, error))
      << error;
};

TEST_P(SceneWriter, SavedEditsLoadAsTheEditedScene) {
  const EditCase& c = GetParam();
  YardFixture yard;
  Engine engine;
  std::string error;
  ASSERT_TRUE(yard.load(engine, error)) << error;
  LevelEditor editor(engine, yard.root);
  ASSERT_TRUE(editor.open(error)) << error;
  c.edits(engine, editor);
  // A failed ASSERT inside an edit returns from that lambda alone, so the test has to stop here
  // before it saves a half-edited scene.
  if (HasFatalFailure()) return;
  const auto edited = snapshot(engine);
  ASSERT_TRUE(editor.save(error)) << error;
  const std::string text = YardFixture::read(yard.scene());
  for (const std::string& k : c.kept)
    EXPECT_NE(text.find(k), std::string::npos) << k << "\n" << text;
  for (const std::string& w : c.written)
    EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
  // The backup holds the text from before this save, not the edited one.
  EXPECT_EQ(YardFixture::read(SceneDocument::backupOf(yard.scene())), YardFixture::kScene);

  // A second engine knows only what is on disk, so an edit that was never written shows up as a
  // difference.
  Engine again;
  ASSERT_TRUE(yard.load(again, error)) << error << "\n" << text;
  const auto loaded = snapshot(again);
  for (const auto& [path, object] : edited) {
    auto found = loaded.find(path);
    ASSERT_NE(found, loaded.end()) << path << " is missing from\n" << text;
    EXPECT_EQ(found->second, object) << path;
  }
  // The loop above finds objects lost or changed by the save; this one finds extra ones, such as a
  // deleted object still in the file.
  for (const auto& [path, object] : loaded) EXPECT_TRUE(edited.count(path)) << path << " is new";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SceneWriter,
    ::testing::Values(
        EditCase{
            "Move",
            [](Engine& e, LevelEditor& ed) {
              // Only the numbers in Post A's entry may change. The uneven spacing in Post B's
              // entry and the comment show that the rest was not formatted anew.
              move(e, ed, "Post A", {4.5f, 0, 1.25f});
            },
            {"// two posts from one prefab",
             R"({ "prefab": "post", "name": "Post B", "position": [-2, 0, 3],   "rotation": [0, 90, 0] },)",
             R"("components": [ {"type": "Light", "intensity": 1.5 } ] },)"},
            {R"({ "prefab": "post", "name": "Post A", "position": [4.5, 0, 1.25] },)"}},
        EditCase{"Turn",
                 [](Engine& e, LevelEditor& ed) {
                   // Post B already has a rotation in the file, so 90 is replaced by 45 in place
                   // and the three spaces before the key stay.
                   GameObject* o = e.findPath("Post B");
                   std::string error;
                   ASSERT_TRUE(ed.setTransform(*o, o->transform().localPosition(),
                                               fromEuler({0, 45, 0}), o->transform().localScale(),
                                               "", error));
                 },
                 {R"({ "prefab": "post", "name": "Post A", "position": [2, 0, 3] },)"},
                 {R"("position": [-2, 0, 3],   "rotation": [0, 45, 0] },)"}},
        EditCase{"MoveAPartOfAnInstance",
                 [](Engine& e, LevelEditor& ed) {
                   // The lamp comes from the prefab and has no entry of its own, so its position
                   // is saved under nodes, keyed by its path.
                   move(e, ed, "Post A/Lamp", {0, 2.5f, 0});
                 },
                 {},
                 {R"("nodes": {"Post A/Lamp": {"position": [0, 2.5, 0]}})"}},
        EditCase{"AddAPrefab",
                 [](Engine&, LevelEditor& ed) {
                   std::string error;
                   GameObject* added = ed.addPrefab("post", {1, 0, -1}, error);
                   ASSERT_TRUE(added) << error;
                   // The first post gets the default name, which the file leaves out. The second
                   // would clash with it, so it becomes 'Post 2' and that name is written.
                   EXPECT_EQ(added->name, "Post");
                   added = ed.addPrefab("post", {3, 0, -1}, error);
                   ASSERT_TRUE(added) << error;
                   EXPECT_EQ(added->name, "Post 2");
                 },
                 {R"("components": [ {"type": "MeshRenderer", "mesh": "box"} ] },)"},
                 {R"({"prefab": "post", "position": [1, 0, -1]})",
                  R"({"prefab": "post", "name": "Post 2", "position": [3, 0, -1]})"}},
        EditCase{
            "Delete",
            [](Engine& e, LevelEditor& ed) {
              std::string error;
              ASSERT_TRUE(ed.remove(*e.findPath("Post A"), error)) << error;
            },
            {R"({ "prefab": "post", "name": "Post B", "position": [-2, 0, 3],   "rotation": [0, 90, 0] },)",
             R"("components": [ {"type": "MeshRenderer", "mesh": "box"} ] })"},
            {}},
        EditCase{"DeleteAPartOfAnInstance",
                 [](Engine& e, LevelEditor& ed) {
                   std::string error;
                   // The entry of a whole object is taken out of the file, but a part of an
                   // instance is saved as inactive under nodes.
                   ASSERT_TRUE(ed.remove(*e.findPath("Post B/Lamp"), error)) << error;
                 },
                 {},
                 {R"("nodes": {"Post B/Lamp": {"active": false}})"}},
        EditCase{"ChangeAField",
                 [](Engine& e, LevelEditor& ed) {
                   // Sun has a component entry in the scene, so the value changes there. The
                   // lamp's Light comes from the prefab, so its value goes into set, keyed by
                   // object, type and field.
                   setField(e, ed, "Sun", "intensity", 0.8);
                   setField(e, ed, "Post B/Lamp", "intensity", 2.5);
                 },
                 {R"({ "prefab": "post", "name": "Post A", "position": [2, 0, 3] },)"},
                 {R"({"type": "Light", "intensity": 0.8 })",
                  R"("set": {"Post B/Lamp#Light.intensity": 2.5})"}},
        EditCase{"DuplicateAndDeleteTheOriginal",
                 [](Engine& e, LevelEditor& ed) {
                   std::string error;
                   // The offset is added to the original's position, so z becomes 3 + 2 = 5, and
                   // the copy must outlast the removal of Post B.
                   GameObject* copy = ed.duplicate(*e.findPath("Post B"), {0, 0, 2}, error);
                   ASSERT_TRUE(copy) << error;
                   EXPECT_EQ(copy->name, "Post B 2");
                   ASSERT_TRUE(ed.remove(*e.findPath("Post B"), error)) << error;
                 },
                 {},
                 {R"("name": "Post B 2", "position": [-2, 0, 5], "rotation": [0, 90, 0])"}},
        EditCase{"Undo",
                 [](Engine& e, LevelEditor& ed) {
                   move(e, ed, "Post A", {9, 0, 9});
                   std::string error;
                   ASSERT_TRUE(ed.remove(*e.findPath("Sun"), error));
                   ASSERT_TRUE(ed.addPrefab("post", {1, 0, 1}, error)) << error;
                   setField(e, ed, "Post B/Lamp", "intensity", 3);
                   // Four edits were made, so four undos lead back to the start and a fifth finds
                   // nothing. The saved file must then hold the whole original text.
                   for (int i = 0; i < 4; ++i) EXPECT_TRUE(ed.undo());
                   EXPECT_FALSE(ed.undo());
                   EXPECT_FALSE(ed.document().dirty());
                 },
                 {YardFixture::kScene},
                 {}},
        EditCase{"Redo",
                 [](Engine& e, LevelEditor& ed) {
                   move(e, ed, "Post A", {9, 0, 9});
                   std::string error;
                   ASSERT_TRUE(ed.remove(*e.findPath("Sun"), error));
                   ASSERT_TRUE(ed.addPrefab("post", {1, 0, 1}, error)) << error;
                   for (int i = 0; i < 3; ++i) EXPECT_TRUE(ed.undo());
                   for (int i = 0; i < 3; ++i) EXPECT_TRUE(ed.redo());
                   EXPECT_FALSE(ed.redo());
                   // Checks the live scene after the redo; the expected text below checks that the
                   // repeated edits also reach the file.
                   EXPECT_EQ(e.findPath("Post A")->transform().localPosition(), Vec3(9, 0, 9));
                 },
                 {"// two posts from one prefab"},
                 {R"("position": [9, 0, 9])", R"({"prefab": "post", "position": [1, 0, 1]})"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder the game may not write (root's, seen by another user) refuses the save: the
// reason is the system's, the file and folder stay as they were and the edits stay to save.
TEST(SceneWriterSave, IntoAReadOnlyFolderReportsTheReasonAndLosesNothing) {
  YardFixture yard;
  // The child gives up root before it loads the scene, so other users need to be able to read and
  // enter the folder.
  chmod(yard.root.c_str(), 0755);
  // Dropping root cannot be undone within a process, so the check runs in a child that reports
  // through its exit code.
  const pid_t pid = fork();
  if (pid == 0) {
    // Root passes the permission checks this test relies on. The group is changed first, because
    // after setuid the process no longer has the right to do so.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    // If the folder is still writable, as for a user who owns it, no refusal can be tested, and 77
    // tells the parent to skip.
    if (access((yard.root + "/scenes").c_str(), W_OK) == 0) _exit(77);
    Engine engine;
    std::string error;
    // _exit runs no destructors or exit handlers, so the parent alone cleans up the fixture and
    // reports the test.
    if (!yard.load(engine, error)) _exit(2);
    LevelEditor editor(engine, yard.root);
    if (!editor.open(error)) _exit(3);
    GameObject* post = engine.findPath("Post A");
    editor.setTransform(*post, {7, 0, 7}, post->transform().localRotation(), Vec3(1), "", error);
    const bool refused = !editor.save(error) &&
                         error.find("Permission denied") != std::string::npos &&
                         error.find("yard.json") != std::string::npos;
    const bool untouched = YardFixture::read(yard.scene()) == YardFixture::kScene &&
                           !std::filesystem::exists(yard.scene() + ".saving") &&
                           !std::filesystem::exists(SceneDocument::backupOf(yard.scene()));
    // Index 1 is the entry of Post A, and its new position must still be waiting in the document
    // after the refused save.
    const bool kept = editor.document().dirty() &&
                      editor.document().written()["objects"][1]["position"] == Json({7, 0, 7});
    // The first check that fails decides the code, in the order 4, 5, 6; 0 means that all three
    // hold.
    _exit(refused ? (untouched ? (kept ? 0 : 6) : 5) : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot write-protect a folder here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "4: not refused, 5: changed on refusal, 6: edits lost";
}

}  // namespace
}  // namespace ws
