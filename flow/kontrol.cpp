/*
 * Runs a menu whose choices live mostly in Prefs. Start reads them back to set the advert object,
 * the first-play tip and the sky, and the other methods each carry out one button's action. The
 * sky, tip and advert choices are written to Prefs for later starts, while the quality methods
 * pass their level straight to QualitySettings and store nothing here.
 */
#include "flow/kontrol.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "flow/saved_sky.h"
#include "machines/saved_keys.h"

namespace ws {

WS_REFLECT(kontrol, t) {
  t.field("reklamlar", &kontrol::reklamlar)
      .field("bir", &kontrol::bir)
      .field("iki", &kontrol::iki)
      .field("uc", &kontrol::uc)
      .field("konum", &kontrol::konum)
      .field("ogret", &kontrol::ogret)
      .field("storeUrl", &kontrol::storeUrl)
      .method("skydegis", &kontrol::skydegis)
      .method("skydegis2", &kontrol::skydegis2)
      .method("skydegis3", &kontrol::skydegis3)
      .method("yuksek", &kontrol::yuksek)
      .method("orta", &kontrol::orta)
      .method("lows", &kontrol::lows)
      .method("ilktamam", &kontrol::ilktamam)
      .method("noads", &kontrol::noads)
      .method("unlocklevels", &kontrol::unlocklevels)
      .method("rate", &kontrol::rate)
      .method("more", &kontrol::more)
      .method("cikis", &kontrol::cikis);
}

void kontrol::Start() {
  Prefs& prefs = engine().require<Prefs>();
  // Only the exact value 1, the one noads writes, counts as removed; with any other value the
  // advert object is shown.
  const bool removed = prefs.getInt(keys::ads) == 1;
  if (removed) log().info("reklamlar kaldırıldı");
  if (reklamlar)
    reklamlar->setActive(!removed);
  else
    reportMissing("reklamlar");
  if (!removed) log().info("reklamlar devamediyor");
  // The first-play tip stays away once the player has said they got it.
  if (ogret && prefs.getInt(keys::ilkoyun) == 1) ogret->setActive(false);
  // The materials go in the order of the choices 1, 2 and 3 that the skydegis methods save, so the
  // two orders must change together.
  applySavedSky(engine(), {bir, iki, uc});
}

void kontrol::skydegis() { setSky(bir, "bir", 1); }
void kontrol::skydegis2() { setSky(iki, "iki", 2); }
void kontrol::skydegis3() { setSky(uc, "uc", 3); }

// The choice is saved so that the levels and the other menus show the same sky.
void kontrol::setSky(const std::shared_ptr<Material>& material, const char* field, int choice) {
  // Leaving before both writes keeps the skybox and the saved choice in step: a missing material
  // changes neither.
  if (!material) return reportMissing(field);
  engine().require<RenderSettings>().skybox = material;
  engine().require<Prefs>().setInt(keys::Sky, choice);
}

void kontrol::yuksek() { engine().require<QualitySettings>().SetQualityLevel(2, true); }
void kontrol::orta() { engine().require<QualitySettings>().SetQualityLevel(1, true); }
void kontrol::lows() { engine().require<QualitySettings>().SetQualityLevel(0, true); }

void kontrol::ilktamam() {
  Prefs& prefs = engine().require<Prefs>();
  // Start tests for this same value, so the tip stays hidden at later starts; the last line hides
  // it for the current one too.
  prefs.setInt(keys::ilkoyun, 1);
  prefs.save();
  if (ogret) ogret->setActive(false);
}

// The advert object stays as it is until the menu starts again.
void kontrol::noads() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(keys::ads, 1);
  prefs.save();
}

// LevelSelect lets a level be chosen while its id is not above this number, so ids 0 to 30 become
// open. The number is set outright, whatever was stored before.
void kontrol::unlocklevels() { engine().require<Prefs>().setInt(keys::TruckLevelNum, 30); }

void kontrol::rate() { engine().openUrl(storeUrl); }

void kontrol::more() {}

void kontrol::cikis() { engine().quit(); }

}  // namespace ws
