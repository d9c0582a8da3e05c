/*
 * Copies the saved counters into labels and the experience into a slider, without writing to the
 * store, so LoadState can be called again to refresh the screen. A missing label is reported by
 * its field name and skipped, but a missing slider ends LoadState, since the last label takes its
 * text from it.
 */
#include "flow/statistics.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(Statistics, t) {
  t.field("TotalPassed", &Statistics::TotalPassed)
      .field("TotalFailed", &Statistics::TotalFailed)
      .field("PassedLevels", &Statistics::PassedLevels)
      .field("TotalCollisions", &Statistics::TotalCollisions)
      .field("TotalScores", &Statistics::TotalScores)
      .field("levelXpTXT", &Statistics::levelXpTXT)
      .field("levelXP", &Statistics::levelXP)
      .method("LoadState", &Statistics::LoadState);
}

void Statistics::Start() { LoadState(); }

void Statistics::LoadState() {
  Prefs& prefs = engine().require<Prefs>();
  const auto show = [&](const Ref<Text>& text, const char* field, const std::string& value) {
    if (text)
      text->text = value;
    else
      reportMissing(field);
  };
  show(TotalPassed, "TotalPassed", std::to_string(prefs.getInt(keys::TotalPassed)));
  show(TotalFailed, "TotalFailed", std::to_string(prefs.getInt(keys::TotalFailed)));
  show(PassedLevels, "PassedLevels", std::to_string(prefs.getInt(keys::PassedLevels)));
  show(TotalCollisions, "TotalCollisions", std::to_string(prefs.getInt(keys::TotalCollisions)));
  // This label shows the coin balance: 250 coins read "250 $".
  show(TotalScores, "TotalScores", std::to_string(prefs.getInt(keys::Coins)) + " $");
  if (!levelXP) return reportMissing("levelXP");
  levelXP->setValue(static_cast<float>(prefs.getInt(keys::LevelXP)));
  // Limits what the slider holds to its range, and the label repeats the result: with a maximum of
  // 100, a saved 130 shows as 100 in both.
  levelXP->setValue(clamp(levelXP->value(), 0.0f, levelXP->maxValue()));
  show(levelXpTXT, "levelXpTXT", floatText(levelXP->value()));
}

}  // namespace ws
