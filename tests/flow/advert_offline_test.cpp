// An advert network with nothing to give: a scenario cannot switch the placeholder network
// off, so the no-retry rule is checked here.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/packages/ads/ad_network.h"
#include "engine/packages/ads/interstitial_ad.h"
#include "flow/reklam_interstitial.h"

namespace ws {
namespace {

TEST(AdvertOffline, AFailedLoadIsNotRetriedAndAShowRequestKeepsWaiting) {
  Engine engine;
  engine.log().setEcho(false);
  engine.require<AdNetwork>().fill = false;
  auto* ads = engine.createObject("Ads")->addComponent<ReklamInterstitial>();
  for (int i = 0; i < 2; ++i) engine.runFrame(0.02f);
  ads->ReklamAc(true);
  for (int i = 0; i < 200; ++i) engine.runFrame(0.02f);
  ASSERT_TRUE(ads->reklamObjesi);
  EXPECT_FALSE(ads->reklamObjesi->loaded);
  EXPECT_FALSE(ads->reklamObjesi->showing);
  EXPECT_EQ(engine.require<AdNetwork>().requests, 1);
  EXPECT_TRUE(ads->isRoutineRunning("ReklamiGoster"));
}

}  // namespace
}  // namespace ws
