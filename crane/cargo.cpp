/*
 * Hooks a load onto the crane and lets it go again with one key, and keeps it in step with
 * whatever carries it. A press goes to bagla or cikar according to blockKey; both pass through
 * ConnectedS, which picks hang or drop from connectedS_Bool, and those two flip that flag. While
 * the load hangs, Update redraws the ropes and FixedUpdate moves the hinge's anchor; while it is
 * free, settleOnTrailer looks for a deck to join, using the contact flag the collision callbacks
 * keep.
 */
#include "crane/cargo.h"

#include "crane/menu_scene_sym.h"
#include "crane/orvik_compact_hook.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"

namespace ws {

WS_REFLECT(Cargo, t) {
  using C = Cargo;
  t.field("scriptM2", &C::scriptM2)
      .field("scriptM3", &C::scriptM3)
      .field("connectedKey", &C::connectedKey)
      .field("matLine", &C::matLine)
      .field("m_StartWidth", &C::m_StartWidth)
      .field("m_EndWidth", &C::m_EndWidth)
      .field("pointLine1", &C::pointLine1)
      .field("pointLine2", &C::pointLine2)
      .field("pointLine3", &C::pointLine3)
      .field("pointLine4", &C::pointLine4)
      .field("connectedS_Bool", &C::connectedS_Bool)
      .field("blockKey", &C::blockKey)
      .field("m_PointLineHook", &C::m_PointLineHook)
      .field("m_rigidbody", &C::m_rigidbody)
      .field("m_distanceHook", &C::m_distanceHook)
      .field("OnTrailer", &C::OnTrailer)
      .field("onColTrailer_Bool", &C::onColTrailer_Bool)
      .method("bagla", &C::bagla)
      .method("cikar", &C::cikar)
      .method("ConnectedS", &C::ConnectedS)
      .method("LineRen", &C::LineRen);
}

namespace {
constexpr float kLoadMass = 50;
constexpr float kLoadDrag = 1.5f;
const Vec3 kExtraWeight(0, -0.02f, 0);
// A hanging load and its direct children share layer 8; once dropped, the load goes to layer 12
// and the children to layer 0.
constexpr int kHangingLayer = 8;
constexpr int kFreeLayer = 12;
constexpr int kTrailerSurfaces = 1 << 11;
constexpr float kTrailerProbe = 4;
const Vec3 kDown(0, -1, 0);

bool takesLoads(const GameObject* o) {
  return o && (o->compareTag("OnCargoTrailer") || o->compareTag("Platform"));
}
}  // namespace

// The hook's probe picks the load by name, so loads must have distinct names to be told apart; an
// empty name matches nothing.
bool Cargo::named() const {
  return scriptM2 && !scriptM2->nameSupportPaltform.empty() &&
         scriptM2->nameSupportPaltform == gameObject().name;
}

bool Cargo::craneMode() const { return scriptM3 && scriptM3->craneMode(); }

void Cargo::bagla() {
  if (!blockKey || !named() || !craneMode()) return;
  // A stowed hook keeps the last name its probe saw but has no body to hang a load from.
  if (!scriptM2->getComponent<RigidBody>()) return;
  // hang() reads these three, so they are copied before ConnectedS() runs.
  m_PointLineHook = scriptM2->pointLineHook;
  m_rigidbody = scriptM2->getComponent<RigidBody>();
  m_distanceHook = scriptM2->hitSupportPlatform.distance;
  ConnectedS();
  scriptM2->nameSupportPaltform_Bool = false;  // the hook keeps this load's name
  blockKey = false;
}

void Cargo::cikar() {
  if (blockKey || !named() || connectedS_Bool || !craneMode()) return;
  ConnectedS();
  scriptM2->nameSupportPaltform_Bool = true;
  blockKey = true;
}

void Cargo::ConnectedS() {
  if (connectedS_Bool)
    hang();
  else if (!OnTrailer)
    drop();
}

void Cargo::setLayers(int self, int children) {
  GameObject& load = gameObject();
  for (int i = 0; i < load.childCount(); ++i) load.child(i)->layer = children;
  load.layer = self;
}

void Cargo::hang() {
  GameObject& load = gameObject();
  // A settled load is a child of the trailer and has to leave it before it can hang.
  load.setParent(nullptr, true);
  if (m_PointLineHook && !m_PointLineHook->getComponent<LineRenderer>())
    m_PointLineHook->addComponent<LineRenderer>();
  // Settling removes the body, so a load picked up from a trailer gets a new one; a body that is
  // still there keeps its own mass and drag.
  if (!load.getComponent<RigidBody>()) {
    auto* body = load.addComponent<RigidBody>();
    body->mass = kLoadMass;
    body->drag = kLoadDrag;
  }
  auto* hinge = load.addComponent<HingeJoint>();
  hinge->connectedBody = m_rigidbody;
  hinge->axis = Vec3(0, 1, 0);
  // The load hangs where it was hooked, below the rope point: the probe's distance is to the
  // load's top, which lies above its origin by however tall the load is.
  const float top = m_PointLineHook
                        ? load.transform()
                              .inverseTransformPoint(m_PointLineHook->transform().position() -
                                                     Vec3(0, m_distanceHook, 0))
                              .y
                        : 0.0f;
  // In the load's own frame. With the rope point at height 10, a probe distance of 4 and an
  // upright, unscaled load whose origin is at 5, top is 10 - 4 - 5 = 1 and the anchor's y is 1 + 4
  // = 5, level with the rope point.
  hinge->anchor = Vec3(0, top + m_distanceHook, 0);
  hinge->autoConfigureConnectedAnchor = false;
  if (m_PointLineHook) hinge->connectedAnchor = m_PointLineHook->transform().localPosition();
  setLayers(kHangingLayer, kHangingLayer);
  if (scriptM2 && scriptM2->connectedIm && scriptM2->connectedIm->enabled())
    scriptM2->connectedIm->setEnabled(false);
  // Left by an earlier drop(), which adds a new one every time.
  if (auto* force = load.getComponent<ConstantForce>()) engine().destroyImmediate(force);
  connectedS_Bool = false;
}

void Cargo::drop() {
  GameObject& load = gameObject();
  if (auto* hinge = load.getComponent<HingeJoint>()) engine().destroyImmediate(hinge);
  // The renderer goes when the load does, or the last ropes drawn would stay on show.
  if (m_PointLineHook)
    if (auto* lines = m_PointLineHook->getComponent<LineRenderer>())
      engine().destroyImmediate(lines);
  auto* force = load.addComponent<ConstantForce>();
  force->force = kExtraWeight;
  setLayers(kFreeLayer, 0);
  connectedS_Bool = true;
}

void Cargo::Update() {
  if (engine().require<Input>().getKeyDown(connectedKey)) {
    if (blockKey)
      bagla();
    else
      cikar();
  }
  // Runs after the key, so a load hooked in this frame has its ropes at once.
  if (!connectedS_Bool) LineRen();
  settleOnTrailer();
}

// A free load over a trailer deck that touches it becomes part of the trailer.
void Cargo::settleOnTrailer() {
  RaycastHit hit;
  const Vec3 origin = transform().position();
  if (Physics::raycast(engine(), origin, kDown, kTrailerProbe, kTrailerSurfaces, hit) &&
      connectedS_Bool) {
    // Being over a deck sets OnTrailer; joining it also takes contact.
    OnTrailer = true;
    if (onColTrailer_Bool && hit.gameObject) {
      GameObject& load = gameObject();
      // Parented once; later frames find the load already there.
      if (load.parent() != hit.gameObject.get()) load.setParent(hit.gameObject.get(), true);
      if (auto* force = load.getComponent<ConstantForce>()) engine().destroyImmediate(force);
      if (auto* body = load.getComponent<RigidBody>()) engine().destroyImmediate(body);
    }
  } else {
    OnTrailer = false;
  }
}

void Cargo::LineRen() {
  if (!m_PointLineHook) return;
  auto* lines = m_PointLineHook->getComponent<LineRenderer>();
  if (!lines) return;
  lines->startWidth = m_StartWidth;
  lines->endWidth = m_EndWidth;
  lines->useWorldSpace = true;
  lines->setPositionCount(8);
  const Ref<GameObject>* points[] = {&pointLine1, &pointLine2, &pointLine3, &pointLine4};
  for (int i = 0; i < 4; ++i) {
    // One line zigzags through all four ropes: even positions return to the rope point, odd ones
    // are lifting points, so i = 2 fills 4 and 5.
    lines->SetPosition(2 * i, m_PointLineHook->transform().position());
    if (*points[i]) lines->SetPosition(2 * i + 1, (*points[i])->transform().position());
  }
  if (matLine) lines->materials = {matLine};
}

void Cargo::FixedUpdate() {
  // The rope point can move within its parent, so the anchor is refreshed every physics step while
  // the load hangs.
  if (connectedS_Bool || !m_PointLineHook) return;
  if (auto* hinge = getComponent<HingeJoint>())
    hinge->connectedAnchor = m_PointLineHook->transform().localPosition();
}

void Cargo::OnCollisionEnter(const Collision& collision) {
  if (takesLoads(collision.gameObject)) onColTrailer_Bool = true;
}

void Cargo::OnCollisionExit(const Collision& collision) {
  if (takesLoads(collision.gameObject)) onColTrailer_Bool = false;
}

}  // namespace ws
