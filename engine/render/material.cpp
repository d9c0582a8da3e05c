/*
 * Holds the behaviour of a material: its reflected fields, its keyword list and its named
 * textures. Textures are reached by property name, with "_MainTex" routed to the public
 * mainTexture field and other names kept in a private map. Cloning goes through the reflection
 * table, so a public field added to the class has to be registered here to be saved in copies.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Material, t) {
  t.field("color", &Material::color)
      .field("mainTexture", &Material::mainTexture)
      .field("mainTextureOffset", &Material::mainTextureOffset)
      .field("mainTextureScale", &Material::mainTextureScale)
      .field("detailTexture", &Material::detailTexture)
      .field("emissionColor", &Material::emissionColor)
      .field("metallic", &Material::metallic)
      .field("roughness", &Material::roughness)
      .field("keywords", &Material::keywords)
      .field("shader", &Material::shader)
      .field("skyColor", &Material::skyColor)
      .field("horizonColor", &Material::horizonColor)
      .field("groundColor", &Material::groundColor);
}

// Looks the keyword up first, so enabling it twice leaves one entry.
void Material::enableKeyword(const std::string& keyword) {
  if (!isKeywordEnabled(keyword)) keywords.push_back(keyword);
}

void Material::disableKeyword(const std::string& keyword) {
  keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Material::isKeywordEnabled(const std::string& keyword) const {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// Keeps "_MainTex" out of the map, so the field and the named lookup cannot disagree. A null
// texture under another name still makes an entry, and hasProperty then reports that name.
void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  if (property == "_MainTex")
    mainTexture = std::move(texture);
  else
    textures_[property] = std::move(texture);
}

// Null means either an unknown name or a slot set to null; hasProperty tells the two apart.
std::shared_ptr<Texture> Material::texture(const std::string& property) const {
  if (property == "_MainTex") return mainTexture;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::hasProperty(const std::string& property) const {
  return property == "_MainTex" ||
         (property == "_ReflectionTex" && shader == MaterialShader::Mirror) ||
         textures_.count(property) > 0;
}

// The copy shares its Texture objects with the original, but its keywords and texture map are its
// own.
std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>();
  const CloneMap none;
  for (const FieldInfo* f : staticType().allFields())
    f->copy(static_cast<const Object*>(this), static_cast<Object*>(copy.get()), none);
  // Set after the field loop, so that no copied field can overwrite the new name.
  copy->name = name + " (Instance)";
  // The map is not a reflected field, so the loop above does not carry it over.
  copy->textures_ = textures_;
  return copy;
}

}  // namespace ws
