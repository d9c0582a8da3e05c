#include "flow/kontrol.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "flow/saved_keys.h"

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
  const bool removed = engine().require<Prefs>().getInt(keys::ads) == 1;
  if (removed) log().info("reklamlar kaldırıldı");
  if (reklamlar)
    reklamlar->setActive(!removed);
  else
    reportMissing("reklamlar");
  if (!removed) log().info("reklamlar devamediyor");
}

void kontrol::skydegis() { setSky(bir, "bir"); }
void kontrol::skydegis2() { setSky(iki, "iki"); }
void kontrol::skydegis3() { setSky(uc, "uc"); }

void kontrol::setSky(const std::shared_ptr<Material>& material, const char* field) {
  if (!material) return reportMissing(field);
  engine().require<RenderSettings>().skybox = material;
}

void kontrol::yuksek() { engine().require<QualitySettings>().SetQualityLevel(2, true); }
void kontrol::orta() { engine().require<QualitySettings>().SetQualityLevel(1, true); }
void kontrol::lows() { engine().require<QualitySettings>().SetQualityLevel(0, true); }

void kontrol::ilktamam() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(keys::ilkoyun, 1);
  prefs.save();
}

// The advert object stays as it is until the menu starts again.
void kontrol::noads() {
  Prefs& prefs = engine().require<Prefs>();
  prefs.setInt(keys::ads, 1);
  prefs.save();
}

void kontrol::unlocklevels() { engine().require<Prefs>().setInt(keys::TruckLevelNum, 30); }

void kontrol::rate() { engine().openUrl(storeUrl); }

void kontrol::more() {}

void kontrol::cikis() { engine().quit(); }

}  // namespace ws
