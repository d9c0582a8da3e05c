// A renderer's own material copy and the texture slots a shader offers.
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace ws {
namespace {

TEST(Renderer, MaterialIsAPerRendererCopyMadeOnce) {
  Engine engine;
  auto shared = test::unlit({1, 0, 0, 1});
  shared->name = "Tread";
  shared->setTexture("_DetailTex", std::make_shared<Texture>());
  MeshRenderer* left = test::addBox(engine, "Left", {0, 0, 0}, shared);
  MeshRenderer* right = test::addBox(engine, "Right", {0, 0, 0}, shared);
  // The first material() call gives the left renderer a copy of the shared material, and
  // sharedMaterial() returns that copy from then on. Later calls return the same copy, so the edit
  // below stays on the left renderer.
  auto own = left->material();
  own->mainTextureOffset = {0.5f, 0};
  EXPECT_NE(own, shared);
  EXPECT_EQ(left->material(), own);
  EXPECT_EQ(left->sharedMaterial(), own);
  EXPECT_EQ(right->sharedMaterial(), shared);
  EXPECT_EQ(shared->mainTextureOffset, Vec2(0, 0));
  EXPECT_EQ(own->name, "Tread (Instance)");
  EXPECT_EQ(own->shader, MaterialShader::Unlit);
  // Textures are not duplicated with the material: both point to the same Texture.
  EXPECT_EQ(own->texture("_DetailTex"), shared->texture("_DetailTex"));
}

TEST(Material, HasPropertyForTheSlotsItsShaderOffers) {
  Material m;
  EXPECT_TRUE(m.hasProperty("_MainTex"));
  EXPECT_FALSE(m.hasProperty("_ReflectionTex"));
  // The slots follow the current shader, and one that is offered but unset reads as null.
  m.shader = MaterialShader::Mirror;
  EXPECT_TRUE(m.hasProperty("_ReflectionTex"));
  EXPECT_EQ(m.texture("_ReflectionTex"), nullptr);
}

}  // namespace
}  // namespace ws
