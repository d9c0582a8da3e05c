#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class Material;
class MenuSceneSym;
class OrvikCompactHook;
class RigidBody;

// A load the crane can lift. Hooked, it hangs from the hook's rope point on a vertical hinge
// with four rope lines to its lifting points; released over a trailer or platform it comes to
// rest there and is fixed to it, travelling with it; released elsewhere it falls and rests.
class Cargo : public Component {
  WS_TYPE(Cargo, Component)
  Ref<OrvikCompactHook> scriptM2;
  Ref<MenuSceneSym> scriptM3;
  KeyCode connectedKey = KeyCode::None;
  std::shared_ptr<Material> matLine;
  float m_StartWidth = 0.05f, m_EndWidth = 0.05f;
  Ref<GameObject> pointLine1, pointLine2, pointLine3, pointLine4;  // lifting points

  bool connectedS_Bool = true;  // free
  bool blockKey = true;         // true: the next press attaches
  Ref<GameObject> m_PointLineHook;
  Ref<RigidBody> m_rigidbody;
  float m_distanceHook = 0;
  bool OnTrailer = false;
  bool onColTrailer_Bool = false;

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  void bagla();
  void cikar();
  void ConnectedS();
  void LineRen();

 private:
  bool named() const;
  bool craneMode() const;
  void hang();
  void drop();
  void settleOnTrailer();
  void setLayers(int self, int children);
};

}  // namespace ws
