#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace ws {

// How a surface is lit: fully, not at all, as the sky, or showing a reflection texture.
WS_ENUM(MaterialShader, Standard, Unlit, Skybox, Mirror)

// Surface look of a renderer: colour, main texture and its offset, shader keywords (such as
// "_EMISSION") and named textures (such as a mirror's "_ReflectionTex").
class Material : public Asset {
  WS_TYPE(Material, Asset)
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  // Ground: grain laid over the main texture near the eye and large patches far off (red
  // and green of the picture, each 0.5 on average).
  std::shared_ptr<Texture> detailTexture;
  Color emissionColor{0, 0, 0, 1};
  float metallic = 0;      // 0 dielectric .. 1 metal
  float roughness = 0.6f;  // 0 mirror-smooth .. 1 matte
  std::vector<std::string> keywords;
  MaterialShader shader = MaterialShader::Standard;
  // Skybox materials: the sky's colours.
  Color skyColor{0.45f, 0.62f, 0.9f, 1};
  Color horizonColor{0.85f, 0.88f, 0.92f, 1};
  Color groundColor{0.35f, 0.33f, 0.3f, 1};

  void enableKeyword(const std::string& keyword);
  void disableKeyword(const std::string& keyword);
  bool isKeywordEnabled(const std::string& keyword) const;
  void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> texture(const std::string& property) const;
  // Whether the shader has a texture slot of that name, set or not: "_MainTex" always,
  // "_ReflectionTex" for the Mirror shader, and any name a texture was set under.
  bool hasProperty(const std::string& property) const;
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
  // Drawn blended after the opaque things, farthest first.
  bool isTransparent() const { return color.a < 0.999f; }
  // A copy with every field and named texture, named "<name> (Instance)".
  std::shared_ptr<Material> clone() const;

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace ws
