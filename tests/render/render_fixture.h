/*
 * Builds the smallest scene a render test can check by colour: a camera clearing to a flat
 * background, and meshes in a plain unlit material. Objects are made in the caller's engine, and
 * the returned pointers let a test adjust them before it renders.
 */
#pragma once
// Small scenes for the render tests: a camera and coloured boxes.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace ws::test {

inline Camera* addCamera(Engine& engine, const std::string& name, Vec3 position,
                         Color background = {0, 0, 1, 1}) {
  GameObject* o = engine.createObject(name);
  o->transform().setPosition(position);
  auto* camera = o->addComponent<Camera>();
  // Without a solid clear the background colour below would not be what empty pixels show.
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = background;
  return camera;
}

inline std::shared_ptr<Material> unlit(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->shader = MaterialShader::Unlit;
  return m;
}

inline MeshRenderer* addBox(Engine& engine, const std::string& name, Vec3 position,
                            std::shared_ptr<Material> material, int layer = 0) {
  GameObject* o = engine.createObject(name);
  o->layer = layer;
  o->transform().setPosition(position);
  auto* r = o->addComponent<MeshRenderer>();
  // Replaces the whole list, so sub-mesh tests push further materials after this one; a null
  // material is accepted.
  r->materials = {std::move(material)};
  return r;
}

}  // namespace ws::test
