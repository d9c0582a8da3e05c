/*
 * Turns the command line into an AppOptions and builds the help text. parseOptions makes one pass
 * over the arguments; the first bad one ends it with a reason, which main() prints above the
 * usage.
 */
#include "app/options.h"

#include <string_view>

#include "engine/prefs/save_dir.h"

namespace ws {

// Built at each call because its last line names the folder that defaultSaveDir() finds.
std::string usage() {
  return "usage: worksite [options]\n"
         "  --headless           run without a window\n"
         "  --scenario FILE      run a scenario headless; exit 0 when every expect holds,\n"
         "                       1 when one fails, 2 when the scenario or a scene cannot load\n"
         "  --out RESULT.json    write the scenario's result there\n"
         "  --save-dir DIR       keep the saved store in DIR; the game also takes\n"
         "                       WORKSITE_SAVE_DIR, scenarios a fresh temporary store\n"
         "  --demo               play the demo scenario headless and say what happened\n"
         "  --record FILE        window mode: write the session's inputs as a scenario\n"
         "  --gles               render with OpenGL ES 3.0 instead of desktop OpenGL 3.3,\n"
         "                       in a window and headless\n"
         "  --verbose            also print the game's own diagnostic lines (warnings and\n"
         "                       errors are always printed)\n"
         "  --help               this text\n"
         "The game keeps its saved store in " +
         defaultSaveDir() + "\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
  AppOptions o;
  // Starts at 1, past the program name. --help does not end the pass, so a bad option after it is
  // still refused. A repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the option's value and steps i past it, so the loop does not read
    // it as an option. It is taken as it stands: "--out --demo" makes --demo the file name and
    // leaves the demo flag unset.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--gles") {
      o.gles = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--verbose" || arg == "-v") {
      o.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--scenario") {
      if (!value(o.scenario)) return std::nullopt;
    } else if (arg == "--out") {
      if (!value(o.outFile)) return std::nullopt;
    } else if (arg == "--save-dir") {
      if (!value(o.saveDir)) return std::nullopt;
    } else if (arg == "--record") {
      if (!value(o.recordFile)) return std::nullopt;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace ws
