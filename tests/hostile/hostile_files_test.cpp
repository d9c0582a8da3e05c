// Crafted scene, prefab and scenario files run through the game itself, one row a class of
// attack: each must end in its exit status with one clear line, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text is written byte for byte, so line and column numbers in expected messages count from
// the start of this string. A path may name a file in the case's folder or in prefabs, the one
// subfolder made beforehand; opening a stream does not create folders.
struct File {
  std::string path;  // relative to the case's folder
  std::string text;
};

// Rows fill these fields by position, so their order matters, and a row that needs a late field
// must spell out the ones before it. PrefabIncludingItselfTwice, for instance, gives "", nullptr
// and "result.json" just to reach lines = 2.
struct Case {
  const char* name;
  std::vector<File> files;  // "run.scenario.json" among them is run
  // In the rows below, 2 means a refused input or a result that cannot be written, 1 a step that
  // failed while running (the screenshot), and 0 a run that at most warns.
  int exitCode;
  std::string message;      // found in the output
  std::string absent = "";  // never in the output (a file's contents)
  // Runs after the files are written and before the game starts. It makes what plain text cannot:
  // symbolic links, and folders standing where a file is expected.
  std::function<void(const fs::path& dir)> prepare = nullptr;
  std::string out = "result.json";  // --out, relative to the folder
  // Compared just for rows that expect status 2. The prefab that includes itself twice needs 2, as
  // each of its two references is a fault of its own.
  int lines = 1;                    // error lines: one a fault
};

// A count of zero or less gives an empty string.
std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A scene of nested objects `depth` levels deep, all in one file.
std::string nestedScene(int depth) {
  // Each object opens two JSON levels, its own brace and its children's bracket. The prefix takes
  // 13 characters and 2 levels, and each object 27 characters, so 63 objects reach level 128 at
  // column 1714. The next brace, at column 1715, is the one the message names; a change in spacing
  // here moves that column.
  return "{\"objects\": [" + repeat("{\"name\": \"n\", \"children\": [", depth) +
         repeat("]}", depth) + "]}";
}

// A chain of `links` objects under one another, the innermost holding `inner`.
std::string chain(int links, const std::string& inner) {
  // 60 links cost 120 JSON levels and the innermost object one more, which stays under the JSON
  // limit of 128 in each prefab file. Two such files joined by a prefab reference still pass the
  // limit of 100 nested objects, so that row tests the object tree and not the parser.
  return repeat("{\"name\": \"c\", \"children\": [", links) + inner + repeat("]}", links);
}

// Both arguments are pasted in unescaped. The steps go inside the brackets, so several steps are
// passed as one string with commas between them, and the scene must hold no quote or backslash.
std::string scenario(const std::string& scene, const std::string& steps = "{\"frames\": 1}") {
  return "{\"scene\": \"" + scene + "\", \"steps\": [" + steps + "]}";
}

// Takes the objects as a comma-separated list without brackets. The spacing counts: in
// NumberTooLargeInScene the opening takes 13 characters and the object another 27 before its
// number, which therefore starts at column 41. A comma follows the extra keys just when there are
// some, as JSON allows no leading comma.
std::string sceneWith(const std::string& objects, const std::string& extra = "") {
  return "{" + extra + (extra.empty() ? "" : ", ") + "\"objects\": [" + objects + "]}";
}

// The fields are raw "key": value pairs and must not be empty, since a comma is written before
// them. As the sole object in a scene the component sits at /objects/0/components/0, the path the
// expected messages spell out.
std::string component(const std::string& type, const std::string& fields) {
  return "{\"name\": \"O\", \"components\": [{\"type\": \"" + type + "\", " + fields + "}]}";
}

// Siblings named a0, a0, a1, a1, ...: `n` different paths, each held twice.
std::string namePairs(int n) {
  // With n = 2 the list is a0, a0, a1, a1. The row that asks for 2000 pairs expects "1980 more",
  // which leaves 20 clashes to be reported one by one before the rest are counted.
  std::string out;
  for (int i = 0; i < n; ++i) {
    const std::string object = "{\"name\": \"a" + std::to_string(i) + "\"}";
    out += (i ? ", " : "") + object + ", " + object;
  }
  return out;
}

// Loads s.json from beside the scenario and runs one frame. Rows that test the scenario itself, or
// need other steps, bring their own run.scenario.json in its place.
const File kRun = {"run.scenario.json", scenario("s.json")};

// A scene holding the model m.gltf, and that model: one triangle's three positions and, after
// them, three signed-byte indices 0, 1, -64 in one 40-byte buffer. `views` and `accessors`
// are the JSON lists; `extra` adds keys (images).
std::vector<File> withModel(const std::string& views, const std::string& accessors,
                            const std::string& extra = "") {
  // The mesh takes accessor 0 as its positions and accessor 1 as its indices, so the accessor list
  // must come in that order. The model is otherwise well formed, which leaves the views and
  // accessors a row passes as the one source of the fault it expects.
  const std::string model =
      "{\"asset\": {\"version\": \"2.0\"}, \"buffers\": [{\"byteLength\": 40, \"uri\": "
      "\"data:application/octet-stream;base64,"
      "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAHAAA==\"}], \"bufferViews\": " +
      views + ", \"accessors\": " + accessors +
      ", \"meshes\": [{\"primitives\": [{\"attributes\": {\"POSITION\": 0}, \"indices\": "
      "1}]}], \"nodes\": [{\"mesh\": 0}]" +
      extra + "}";
  // The scene names the model, so loading the scene is what makes the game read it.
  return {
      kRun, {"s.json", sceneWith("{\"model\": \"m.gltf\", \"name\": \"M\"}")}, {"m.gltf", model}};
}

// These views fit the 40-byte buffer: three positions of three 4-byte floats fill bytes 0 to 35,
// and the three index bytes follow at 36 to 38. Rows that need a bad view replace the first one
// and keep the second.
const std::string kViews =
    "[{\"buffer\": 0, \"byteLength\": 36}, {\"buffer\": 0, \"byteOffset\": 36, "
    "\"byteLength\": 3}]";
// Component type 5126 is a glTF float, so each position takes 12 bytes. A count of 3 fills the
// 36-byte view exactly; a count of 4 needs 48 bytes and runs past the view and the whole buffer.
std::string positions(int count) {
  return "{\"bufferView\": 0, \"componentType\": 5126, \"count\": " + std::to_string(count) +
         ", \"type\": \"VEC3\"}";
}
// Component type 5120 is a signed byte. Read that way the third index is -64, which must be
// refused as negative and not turned into a large unsigned index.
const std::string kSignedBytes =
    "{\"bufferView\": 1, \"componentType\": 5120, \"count\": 3, \"type\": \"SCALAR\"}";

// Messages are matched as substrings, so rows leave out the temporary folder, whose name changes
// from run to run. Where a message starts with a file name and a JSON path, that text is part of
// the check: the fault must be reported at the place where it is written.
std::vector<Case> cases() {
  // Several numbers are picked to look harmless once they overflow. 4294967297 cut to 32 bits is
  // 1, and 4294967296 is 0, a valid layer. An accessor of 4611686018427387905 four-byte indices
  // wraps to 4 bytes in 64 bits, and a view at 18446744073709551600 with 36 bytes wraps to end at
  // 20. Others pass a limit by product: 201 prefabs of 1001 objects make 201201, and 7000 seconds
  // at 0.0001 are 70 million frames though 7000 is an allowed duration.
  return {
      {"NumberTooLargeInScene",
       {kRun, {"s.json", sceneWith("{\"name\": \"A\", \"position\": [1e999, 0, 0]}")}},
       2,
       "s.json at line 1, column 41: the number 1e999 is too large"},
      {"NumberTooLargeInScenario",
       {{"run.scenario.json", "{\"steps\": [{\"frames\": 1}], \"dt\": -1E+400}"}},
       2,
       "run.scenario.json at line 1, column 34: the number -1E+400 is too large"},
      {"NestedChildren",
       {kRun, {"s.json", nestedScene(10000)}},
       2,
       "s.json at line 1, column 1715: nested deeper than 128 levels"},
      {"NestedExpectValue",
       {{"run.scenario.json", "{\"steps\": [{\"expect\": {\"time\": " + repeat("[", 10000) +
                                  repeat("]", 10000) + "}}]}"}},
       2,
       "nested deeper than 128 levels"},
      {"ObjectTreeDepthAcrossPrefabs",
       {kRun,
        {"s.json", sceneWith("{\"prefab\": \"deep1\"}")},
        {"prefabs/deep1.json", chain(60, "{\"prefab\": \"deep2\"}")},
        {"prefabs/deep2.json", chain(60, "{\"name\": \"leaf\"}")}},
       2,
       "objects nested deeper than 100 levels"},
      {"PrefabIncludingItselfTwice",
       {kRun,
        {"s.json", sceneWith("{\"prefab\": \"loop\"}")},
        {"prefabs/loop.json",
         "{\"name\": \"L\", \"children\": [{\"prefab\": \"loop\"}, {\"prefab\": \"loop\"}]}"}},
       2,
       "loop.json at /children/1/prefab: prefab 'loop' includes itself (loop > loop)",
       "",
       nullptr,
       "result.json",
       2},
      {"ObjectBudget",
       {kRun,
        {"s.json", sceneWith(repeat("{\"prefab\": \"wide\"}, ", 200) + "{\"prefab\": \"wide\"}")},
        {"prefabs/wide.json", "{\"name\": \"W\", \"children\": [" +
                                  repeat("{\"name\": \"x\"}, ", 999) + "{\"name\": \"x\"}]}"}},
       2,
       "more than 200000 objects in one scene"},
      {"TerrainResolution",
       {kRun, {"s.json", sceneWith(component("Terrain", "\"heightmapResolution\": 100000"))}},
       2,
       "s.json at /objects/0/components/0/heightmapResolution: expected 2..4097, got 100000"},
      {"TextureSize",
       {kRun,
        {"s.json", "{\"assets\": {\"textures\": {\"T\": {\"width\": 100000, \"height\": 2}}}}"}},
       2,
       "s.json at /assets/textures/T/width: expected 0..8192, got 100000"},
      {"ParticleMaximum",
       {kRun, {"s.json", sceneWith(component("ParticleSystem", "\"maxParticles\": 2000000000"))}},
       2,
       "maxParticles: expected 0..100000, got 2000000000"},
      {"ParticleRate",
       {kRun, {"s.json", sceneWith(component("ParticleSystem", "\"emissionRate\": 1e12"))}},
       2,
       "emissionRate: expected 0..100000, got 1000000000000.0"},
      {"ScreenshotSize",
       {{"run.scenario.json", "{\"steps\": [{\"screenshot\": \"a.png\", \"width\": 4294967297}]}"}},
       2,
       "run.scenario.json at /steps/0/width: the integer 4294967297 is beyond the 32-bit range"},
      {"FramesBeyond32Bits",
       {{"run.scenario.json", "{\"steps\": [{\"frames\": 4294967297}]}"}},
       2,
       "at /steps/0/frames: the integer 4294967297 is beyond the 32-bit range"},
      {"LayerBeyond32Bits",
       {kRun, {"s.json", sceneWith("{\"name\": \"A\", \"layer\": 4294967296}")}},
       2,
       "s.json at /objects/0/layer: expected a layer 0..31, got 4294967296"},
      {"StoredIntegerBeyond32Bits",
       {{"run.scenario.json", "{\"prefs\": {\"Coins\": 4294967296}, \"steps\": []}"}},
       2,
       "at /prefs/Coins: the integer 4294967296 is beyond the 32-bit range"},
      {"FloatBeyondFloatRange",
       {kRun, {"s.json", sceneWith(component("ParticleSystem", "\"startSize\": 1e300"))}},
       2,
       "startSize: the number 1e+300 is beyond a float's range"},
      {"FixedStepTiny",
       {kRun, {"s.json", "{\"settings\": {\"fixedStep\": 1e-300}}"}},
       2,
       "s.json at /settings/fixedStep: expected a fixed step of 0.001..1 seconds, got 1e-300"},
      {"SettingNothingReads",
       {kRun, {"s.json", "{\"settings\": {\"fixedStep\": 0.02, \"gravityScale\": 2}}"}},
       0,
       "s.json at /settings/gravityScale: nothing reads the setting 'gravityScale'; it "
       "is ignored (read: ambientLight, fixedStep, fog, fogColor, fogDensity, killDepth, quality, "
       "skybox, sleepAngularThreshold, sleepThreshold, solverIterations)"},
      {"FrameTimeTiny",
       {{"run.scenario.json", "{\"dt\": 1e-9, \"steps\": []}"}},
       2,
       "at /dt: expected a frame time of 0.0001..1 seconds, got 1e-09"},
      {"SecondsUnbounded",
       {{"run.scenario.json", "{\"steps\": [{\"seconds\": 1e9}]}"}},
       2,
       "at /steps/0/seconds: expected 0..7200 seconds, got 1000000000.0"},
      {"SecondsTooManyFrames",
       {{"run.scenario.json", "{\"steps\": [{\"seconds\": 7000, \"dt\": 0.0001}]}"}},
       2,
       "/steps/0/seconds: 7000 seconds at a frame time of 0.0001 are more than 360000 frames"},
      {"AbsoluteAssetPath",
       {kRun, {"s.json", "{\"assets\": {\"clips\": {\"c\": {\"file\": \"/etc/passwd\"}}}}"}},
       2,
       "'/etc/passwd' is an absolute path",
       "root:"},
      {"ClimbingAssetPath",
       {kRun,
        {"s.json", "{\"assets\": {\"clips\": {\"c\": {\"file\": \"../../../../etc/passwd\"}}}}"}},
       2,
       "climbs out with '..'",
       "root:"},
      {"DeviceAsAsset",
       {kRun, {"s.json", "{\"assets\": {\"clips\": {\"c\": {\"file\": \"zero.wav\"}}}}"}},
       2,
       "zero.wav' is not a regular file",
       "",
       [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "zero.wav"); }},
      {"LinkOutOfTheFolder",
       {kRun, {"s.json", "{\"assets\": {\"clips\": {\"c\": {\"file\": \"hosts.wav\"}}}}"}},
       2,
       "hosts.wav' leads out of",
       "",
       [](const fs::path& dir) { fs::create_symlink("/etc/hosts", dir / "hosts.wav"); }},
      {"WrongFileNotQuoted",
       {kRun,
        {"s.json", "{\"assets\": {\"clips\": {\"c\": {\"file\": \"secret.wav\"}}}}"},
        {"secret.wav", "SECRET-TOKEN-1234 and more"}},
       2,
       "secret.wav': not a RIFF/WAVE file",
       "SECRET"},
      {"DevicePrefab",
       {kRun, {"s.json", sceneWith("{\"prefab\": \"stdin\"}")}},
       2,
       "prefabs/stdin.json' is not a regular file",
       "",
       [](const fs::path& dir) { fs::create_symlink("/dev/stdin", dir / "prefabs/stdin.json"); }},
      {"ScenarioIsAFolder",
       {},
       2,
       "run.scenario.json: is a folder, not a file",
       "",
       [](const fs::path& dir) { fs::create_directory(dir / "run.scenario.json"); }},
      {"ScenarioMissing", {}, 2, "run.scenario.json: cannot be read: No such file or directory"},
      {"SceneMissing",
       {{"run.scenario.json", scenario("gone.json")}},
       2,
       "gone.json': cannot be read: No such file or directory"},
      {"SceneIsAFolder",
       {kRun},
       2,
       "s.json': is a folder, not a file",
       "",
       [](const fs::path& dir) { fs::create_directory(dir / "s.json"); }},
      {"ResultIntoAFolder",
       {{"run.scenario.json", "{\"steps\": [{\"frames\": 1}]}"}},
       2,
       "cannot write the result to",
       "",
       [](const fs::path& dir) { fs::create_directory(dir / "result.json"); }},
      {"ScreenshotIntoAFolder",
       {{"run.scenario.json", "{\"steps\": [{\"screenshot\": \"shot.png\"}]}"}},
       1,
       "shot.png': Is a directory",
       "",
       [](const fs::path& dir) { fs::create_directory(dir / "shot.png"); }},
      // A malformed value path is refused before any step runs, whatever step holds it.
      {"ValuePathWithoutAType",
       {{"run.scenario.json", scenario("s.json", "{\"expect\": {\"A#.x\": 1}}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "at /steps/0/expect/A#.x: a malformed value path: 'A#.x': no component type after '#'"},
      {"NegativeIndexInAValuePath",
       {{"run.scenario.json",
         scenario("s.json", "{\"expect\": {\"A#Transform.position[-1]\": 1}}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "a negative index [-1]"},
      {"IndexNotANumberInAValuePath",
       {{"run.scenario.json", scenario("s.json", "{\"expect\": {\"A#Slider[abc].value\": 1}}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "the index [abc] is not a number"},
      {"MalformedPathInARecord",
       {{"run.scenario.json",
         scenario("s.json",
                  "{\"frames\": 1}, {\"record\": \"r\", \"values\": [\"time\", "
                  "\"A#LineRenderer.positions[-5]\"]}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "at /steps/1/values/1: a malformed value path: 'A#LineRenderer.positions[-5]': a negative "
       "index [-5]"},
      {"MalformedPathInASet",
       {{"run.scenario.json",
         scenario("s.json", "{\"frames\": 1}, {\"set\": \"A.position]\", \"value\": 1}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "at /steps/1/set: a malformed value path: 'A.position]': a ']' without its '['"},
      {"MalformedPathInACall",
       {{"run.scenario.json",
         scenario("s.json", "{\"frames\": 1}, {\"call\": \"A#Transform.x[1\"}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "at /steps/1/call: a call is PATH#TYPE.METHOD: 'A#Transform.x[1': an unclosed '['"},
      {"MalformedPathInAPrefsRead",
       {{"run.scenario.json", scenario("s.json", "{\"expect\": {\"prefs.\": 0}}")},
        {"s.json", sceneWith("{\"name\": \"A\"}")}},
       2,
       "at /steps/0/expect/prefs.: a malformed value path: 'prefs.': nothing after 'prefs.'"},
      {"SiblingsSharingANameWarn",
       {kRun, {"s.json", sceneWith("{\"name\": \"A\"}, {\"name\": \"A\"}, {\"name\": \"B/C\"}")}},
       0,
       "s.json: objects share the path 'A' (root objects 0 and 1); references and paths find the "
       "first"},
      {"ThousandsOfClashingNamesSayAFewAndACount",
       {kRun, {"s.json", sceneWith("{\"name\": \"P\", \"children\": [" + namePairs(2000) + "]}")}},
       0,
       "s.json: 1980 more objects whose names clash or hold a '/'"},
      {"SlashInANameWarns",
       {kRun, {"s.json", sceneWith("{\"name\": \"B/C\"}")}},
       0,
       "s.json: object 'B/C' has a '/' in its name; a path cannot reach it"},
      {"GltfImageViewPastItsBuffer",
       {kRun,
        {"s.json", sceneWith("{\"model\": \"m.gltf\", \"name\": \"M\"}")},
        {"m.gltf",
         "{\"asset\":{\"version\":\"2.0\"},\"images\":[{\"bufferView\":0,\"mimeType\":"
         "\"image/png\"}],\"bufferViews\":[{\"buffer\":0,\"byteOffset\":4000,\"byteLength\":"
         "64}],\"buffers\":[{\"byteLength\":4,\"uri\":\"data:application/octet-stream;base64,"
         "AAAAAA==\"}]}"}},
       2,
       "m.gltf' could not be read: image 0: buffer view 0 reaches past its buffer"},
      {"GltfNegativeIndex", withModel(kViews, "[" + positions(3) + ", " + kSignedBytes + "]"), 2,
       "m.gltf' could not be read: mesh '' primitive 0 has a negative index -64"},
      {"GltfAccessorPastItsView", withModel(kViews, "[" + positions(4) + ", " + kSignedBytes + "]"),
       2, "m.gltf' could not be read: POSITION accessor 0 reaches past the end of its buffer"},
      {"GltfAccessorCountThatWouldWrap",
       withModel(kViews, "[" + positions(3) +
                             ", {\"bufferView\": 1, \"componentType\": 5125, "
                             "\"count\": 4611686018427387905, \"type\": \"SCALAR\"}]"),
       2, "m.gltf' could not be read: index accessor 1 reaches past the end of its buffer"},
      {"GltfViewPastItsBuffer",
       withModel("[{\"buffer\": 0, \"byteOffset\": 4000, \"byteLength\": 36}, "
                 "{\"buffer\": 0, \"byteOffset\": 36, \"byteLength\": 3}]",
                 "[" + positions(3) + ", " + kSignedBytes + "]"),
       2,
       "m.gltf' could not be read: POSITION accessor 0: buffer view 0 reaches past the end of "
       "its buffer"},
      {"GltfViewWrappingAround",
       withModel("[{\"buffer\": 0, \"byteOffset\": 18446744073709551600, \"byteLength\": 36}, "
                 "{\"buffer\": 0, \"byteOffset\": 36, \"byteLength\": 3}]",
                 "[" + positions(3) + ", " + kSignedBytes + "]"),
       2,
       "m.gltf' could not be read: POSITION accessor 0: buffer view 0 reaches past the end of "
       "its buffer"},
  };
}

// Gives each test a folder of its own and runs the game as a separate process, so a crash or a
// hang there becomes a status to compare and does not take the test program down. The plain TEST_F
// tests below share the fixture but have no row, so they must not call GetParam.
class HostileFile : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string that ends in
    // them.
    std::string pattern = (fs::temp_directory_path() / "ws-hostile-XXXXXX").string();
    // A failure here skips the test body, but TearDown still runs, with dir left empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // Made for each case, since neither writing a prefab file nor linking prefabs/stdin.json would
    // create the folder.
    fs::create_directories(dir / "prefabs");
  }
  void TearDown() override {
    // The error code keeps a failed cleanup from throwing. remove_all deletes symbolic links
    // themselves and does not follow them, so the targets in /dev and /etc are left alone.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs the game on the case's scenario; the status, or -1 for a signal or a hang.
  int run(const std::string& scenario, const std::string& out, std::string& output) {
    // Kept in the case's folder, so that it is removed along with the rest.
    const fs::path log = dir / "output.txt";
    // The null driver keeps OpenAL off any sound device, and timeout ends a hung run after 120
    // seconds. Standard input is /dev/null, so the prefab linked to /dev/stdin cannot leave the
    // game waiting on a terminal. Both output streams go to the log. The paths stand in single
    // quotes and so must not contain one.
    const std::string command = "cd '" + dir.string() +
                                "' && ALSOFT_DRIVERS=null timeout 120 '" WORKSITE_BINARY_DIR
                                "/app/worksite' --headless --scenario '" +
                                scenario + "' --out '" + out + "' > '" + log.string() +
                                "' 2>&1 < /dev/null";
    // The value is a wait status, not an exit code; the macros below take it apart.
    const int status = std::system(command.c_str());
    // Read as raw bytes, since a log line may hold bytes that are not text.
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    // Here the shell itself did not exit normally, so there is no exit code to read.
    if (!WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    // timeout exits with 124 when the time is up, and the shell reports a child ended by signal n
    // as 128 + n, so a segmentation fault (11) arrives as 139. Both become -1, which no row
    // expects.
    return code == 124 || code > 128 ? -1 : code;
  }

  // Set in SetUp. The parameterized test also searches the output for this path to tell error
  // lines from other output.
  fs::path dir;
};

TEST_P(HostileFile, EndsWithItsStatusAndOneClearLine) {
  const Case& c = GetParam();
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the game starts.
  for (const File& f : c.files) std::ofstream(dir / f.path, std::ios::binary) << f.text;
  // Comes after the files because a link or folder may have to sit beside them; most rows have
  // none.
  if (c.prepare) c.prepare(dir);
  std::string output;
  // Both paths are absolute, so messages about these files carry the folder's name, which the
  // count of error lines below relies on.
  const int status = run((dir / "run.scenario.json").string(), (dir / c.out).string(), output);
  EXPECT_EQ(status, c.exitCode) << output;
  EXPECT_NE(output.find(c.message), std::string::npos) << output.substr(0, 4000);
  // An empty string is found in any output, so rows without forbidden text must skip this check.
  if (!c.absent.empty()) {
    EXPECT_EQ(output.find(c.absent), std::string::npos) << output;
  }
  // Rows that end in 0 or 1 are checked by status and message alone.
  if (c.exitCode == 2) {
    // One line says it; a loop in the files must not say it a thousand times.
    std::istringstream lines(output);
    // A line counts as an error when it names the case's folder and does not start with "warning:
    // ". Lines without the folder are not counted, so an error message must name its file to be
    // seen here.
    int errors = 0;
    for (std::string line; std::getline(lines, line);)
      errors += !line.starts_with("warning: ") && line.find(dir.string()) != std::string::npos;
    EXPECT_EQ(errors, c.lines) << output.substr(0, 4000);
  }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Classes, HostileFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A log line may hold any bytes (here a file name that is not UTF-8); the result is still
// written, as valid UTF-8 with the bad bytes replaced.
TEST_F(HostileFile, LogLinesThatAreNotUtf8AreReplacedInTheResult) {
  // The bytes ff and fe do not occur in valid UTF-8, so the folder's name cannot be copied into
  // JSON as it is.
  const fs::path folder = dir / "bad\xff\xfe";
  fs::create_directory(folder);
  // The two siblings named A are there to draw a warning, which puts the scene's path, bad bytes
  // included, into the log without failing the run.
  std::ofstream(folder / "s.json") << sceneWith("{\"name\": \"A\"}, {\"name\": \"A\"}");
  std::ofstream(folder / "run.scenario.json") << scenario("s.json");
  std::string output;
  // The result goes into the outer folder, whose name is plain; the bad bytes reach it through the
  // log text alone.
  ASSERT_EQ(run((folder / "run.scenario.json").string(), (dir / "result.json").string(), output), 0)
      << output;
  std::ifstream in(dir / "result.json");
  const auto result = nlohmann::json::parse(in);  // throws on bad UTF-8
  bool replaced = false;
  // ef bf bd is U+FFFD, the replacement character, in UTF-8. One line with it right after "bad" is
  // enough, whatever follows.
  for (const auto& line : result["log"])
    replaced =
        replaced || line["text"].get<std::string>().find("bad\xef\xbf\xbd") != std::string::npos;
  EXPECT_TRUE(replaced) << result["log"].dump();
}

// Parts that write a line every frame for minutes on end leave a result file of bounded size:
// a repeated line is one entry with its count, and past the kept lines the rest are counted.
TEST_F(HostileFile, LinesWrittenEveryFrameKeepTheResultFileBounded) {
  // An absolute path into the source tree, so the scene is read where it stands and not copied
  // into the case's folder.
  const std::string scene = WORKSITE_SOURCE_DIR "/tests/scenarios/digging/joystick_parts.json";
  // The joystick is set after the first frame, before the long wait. At the 30000 frames the last
  // check counts on, 600 seconds come to 0.02 seconds a frame.
  std::ofstream(dir / "run.scenario.json")
      << scenario(scene,
                  "{\"frames\": 1}, {\"joystick\": {\"sag\": [1, 1], \"asd\": [1, 1]}}, "
                  "{\"seconds\": 600}");
  std::string output;
  ASSERT_EQ(run((dir / "run.scenario.json").string(), (dir / "result.json").string(), output), 0)
      << output;
  // The limit is 1048576 bytes, about 35 bytes for each of 30000 frames, too little for a full
  // entry per frame.
  EXPECT_LT(fs::file_size(dir / "result.json"), 1u << 20);
  std::ifstream in(dir / "result.json");
  const auto result = nlohmann::json::parse(in);
  const auto& log = result["log"];
  // Room for 5000 kept entries and one more that holds the count of dropped lines.
  EXPECT_LE(log.size(), 5001u);
  // Adds up the lines each entry stands for: its "dropped" count if it has one, else its
  // "repeats", else 1. Entries of 1, 40 repeats and 500 dropped would make 541.
  std::size_t written = 0;
  for (const auto& line : log)
    written += line.contains("dropped") ? line["dropped"].get<std::size_t>()
                                        : line.value("repeats", std::size_t(1));
  // The lower bound shows that the file stays small by counting lines and not by losing them.
  EXPECT_GE(written, 30000u) << "a line a frame, 30000 frames";
}

}  // namespace
