// The render walk without any GPU: who is drawn, in what order, and the will-render calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/render/render_backend.h"
#include "tests/render/render_fixture.h"

namespace ws {
namespace {

// Records the walk's calls as text.
class RecordingBackend : public RenderBackend {
 public:
  // Only "begin" carries a name. The draws that follow belong to that camera until its "end", so
  // one comparison checks both order and ownership.
  std::vector<std::string> calls;
  std::vector<std::string> meshMaterials;  // of each mesh draw, in order
  void beginCamera(const CameraView& v) override {
    calls.push_back("begin " + v.camera->gameObject().name);
  }
  void drawMesh(const MeshDraw& d) override {
    calls.push_back("mesh");
    // A draw may arrive with no material, and is then recorded as "default".
    meshMaterials.push_back(d.material ? d.material->name : "default");
  }
  void drawTerrain(const TerrainDraw&) override { calls.push_back("terrain"); }
  void drawLines(const LineDraw&) override { calls.push_back("lines"); }
  void drawParticles(const ParticleDraw&) override { calls.push_back("particles"); }
  void endCamera() override { calls.push_back("end"); }
  void present() override { calls.push_back("present"); }
  void uploadTexture(const Texture&) override {}
  void releaseTexture(const Texture&) override {}
};

// Notes which camera was current each time its object was about to be drawn.
class WillRenderProbe : public Component {
  WS_TYPE(WillRenderProbe, Component)
  std::vector<std::string> seenBy;
  void OnWillRenderObject() override {
    // The current camera is null outside a render, so "none" would show a call made at the wrong
    // time.
    Camera* c = Camera::current(engine());
    seenBy.push_back(c ? c->gameObject().name : "none");
  }
};
WS_REFLECT(WillRenderProbe, t) {}

// Renders its camera again from inside the walk, as a careless mirror would.
class Recurser : public Component {
  WS_TYPE(Recurser, Component)
  Camera* camera = nullptr;
  int calls = 0;
  void OnWillRenderObject() override {
    // Counted before recursing, so the innermost call is included even if its own render is
    // refused.
    ++calls;
    if (camera) camera->Render();
  }
};
WS_REFLECT(Recurser, t) {}

class RenderWalk : public ::testing::Test {
 protected:
  Engine engine;
  RecordingBackend backend;
  void SetUp() override {
    engine.log().setEcho(false);
    // The walk gets a bare pointer to the fixture's own recorder, which a test can read after each
    // frame or swap for null.
    engine.require<RenderSystem>().setBackend(&backend);
  }
};

TEST_F(RenderWalk, WillRenderIsCalledOncePerCameraThatDrawsTheObject) {
  Camera* front = test::addCamera(engine, "Front", {0, 0, -10});
  Camera* high = test::addCamera(engine, "High", {0, 0, -20});
  // A higher depth renders later, so High comes last although it was created second.
  high->depth = 1;
  Camera* blind = test::addCamera(engine, "Blind", {0, 0, -5});
  // Clears bit 3, the layer the box is put on below.
  blind->cullingMask = ~(1 << 3);
  Camera* away = test::addCamera(engine, "Away", {0, 0, -5});
  // Turned round at z = -5, this camera looks towards -Z and has the box at the origin behind it.
  away->transform().setEulerAngles({0, 180, 0});
  MeshRenderer* box = test::addBox(engine, "Box", {0, 0, 0}, test::unlit({1, 0, 0, 1}), 3);
  auto* probe = box->gameObject().addComponent<WillRenderProbe>();
  (void)front;

  engine.runFrame(0.02f);

  // Blind and Away still begin and end in the list below, but with no mesh between, and the probe
  // must not hear of them.
  EXPECT_EQ(probe->seenBy, (std::vector<std::string>{"Front", "High"}));
  EXPECT_EQ(Camera::current(engine), nullptr);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"begin Front", "mesh", "end", "begin Blind",
                                                     "end", "begin Away", "end", "begin High",
                                                     "mesh", "end", "present"}));
}

TEST_F(RenderWalk, SkipsDisabledRenderersInactiveObjectsAndDisabledCameras) {
  test::addCamera(engine, "Main", {0, 0, -10});
  test::addCamera(engine, "Off", {0, 0, -10})->setEnabled(false);
  test::addBox(engine, "Hidden", {0, 0, 0}, test::unlit({1, 0, 0, 1}))->setEnabled(false);
  test::addBox(engine, "Inactive", {0, 0, 0}, test::unlit({1, 0, 0, 1}))
      ->gameObject()
      .setActive(false);
  engine.runFrame(0.02f);
  // A disabled camera does not even begin, while an enabled one with nothing to draw still begins
  // and ends.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"begin Main", "end", "present"}));
}

TEST_F(RenderWalk, WalksWithoutABackend) {
  engine.require<RenderSystem>().setBackend(nullptr);
  test::addCamera(engine, "Main", {0, 0, -10});
  auto* probe =
      test::addBox(engine, "Box", {0, 0, 0}, nullptr)->gameObject().addComponent<WillRenderProbe>();
  // Will-render calls come from the walk and not from the backend, so with none set the probe
  // still hears once a frame, twice in all.
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  EXPECT_EQ(probe->seenBy, (std::vector<std::string>{"Main", "Main"}));
}

TEST_F(RenderWalk, RendersThatRenderThemselvesStopAtTheNestingLimit) {
  Camera* camera = test::addCamera(engine, "Main", {0, 0, -10});
  auto* recurser =
      test::addBox(engine, "Box", {0, 0, 0}, nullptr)->gameObject().addComponent<Recurser>();
  recurser->camera = camera;
  engine.runFrame(0.02f);
  // Each call renders the camera again, which walks to the same box and calls again. Only the
  // nesting limit ends this chain, so the count equals the limit exactly.
  EXPECT_EQ(recurser->calls, RenderSystem::kMaxNestedRenders);
  int warnings = 0;
  for (const auto& line : engine.log().lines())
    if (line.text.find("renders deep") != std::string::npos) ++warnings;
  // The refused render is reported once, not once for each level as the chain unwinds.
  EXPECT_EQ(warnings, 1);
}

// Alpha decides the group in the walk: below 1 the material sorts with the see-through draws, at 1
// with the opaque ones.
std::shared_ptr<Material> named(const std::string& name, float alpha) {
  auto m = test::unlit({1, 1, 1, alpha});
  m->name = name;
  return m;
}

TEST_F(RenderWalk, OpaqueDrawsComeFirstThenSeeThroughOnesFromTheFarthest) {
  test::addCamera(engine, "Main", {0, 0, -10});
  // From z = -10 the glass lies at 5 (near), 12 (mid) and 20 (far). Solid, about 10 away, would
  // fall among them if distance alone decided. The creation order matches neither expected list,
  // so passing takes a real sort.
  test::addBox(engine, "Near glass", {0, 0, -5}, named("near", 0.5f));
  test::addBox(engine, "Far glass", {0, 0, 10}, named("far", 0.5f));
  test::addBox(engine, "Solid", {1, 0, 0}, named("solid", 1));
  test::addBox(engine, "Mid glass", {0, 0, 2}, named("mid", 0.5f));
  engine.runFrame(0.02f);
  EXPECT_EQ(backend.meshMaterials, (std::vector<std::string>{"solid", "far", "mid", "near"}));

  // Moving the camera behind them turns the see-through order round.
  backend.meshMaterials.clear();
  // From z = 20, looking back, the distances become 25 for near, 18 for mid and 10 for far.
  engine.findPath("Main")->transform().setPosition({0, 0, 20});
  engine.findPath("Main")->transform().setEulerAngles({0, 180, 0});
  engine.runFrame(0.02f);
  EXPECT_EQ(backend.meshMaterials, (std::vector<std::string>{"solid", "near", "mid", "far"}));
}

TEST_F(RenderWalk, ASubMeshedMeshDrawsOncePerSubMeshWithItsMaterial) {
  test::addCamera(engine, "Main", {0, 0, -10});
  auto mesh = std::make_shared<Mesh>();
  mesh->data = primitiveMeshData(PrimitiveMesh::box);
  const auto n = static_cast<uint32_t>(mesh->data.indices.size());
  // Each entry is a first index and a count; the last takes whatever remains after 24, so the
  // three cover the whole box.
  mesh->subMeshes = {{0, 12}, {12, 12}, {24, n - 24}};
  mesh->touch();
  MeshRenderer* r = test::addBox(engine, "Crate", {0, 0, 0}, named("wood", 1));
  r->sharedMesh = mesh;
  r->materials.push_back(named("glass", 0.4f));  // the third sub-mesh has no material
  engine.runFrame(0.02f);
  // This is draw order, not sub-mesh order: the third sub-mesh, without a material, counts as
  // opaque and is drawn before the glass of the second.
  EXPECT_EQ(backend.meshMaterials, (std::vector<std::string>{"default", "wood", "glass"}));
}

TEST(CameraMain, IsTheEnabledCameraTaggedMainCamera) {
  Engine engine;
  test::addCamera(engine, "Other", {0, 0, 0});
  Camera* tagged = test::addCamera(engine, "Tagged", {0, 0, 0});
  // With no tag set there is no main camera; an enabled untagged one is not taken instead.
  EXPECT_EQ(Camera::main(engine), nullptr);
  tagged->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(engine), tagged);
  // The tag stays, but disabling the camera is enough to lose the role, and Other does not inherit
  // it.
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
}

}  // namespace
}  // namespace ws
