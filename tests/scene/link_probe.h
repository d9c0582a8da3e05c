#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace ws::testing_support {

// A component with one of each kind of reference, counting its lifecycle calls.
class LinkProbe : public Component {
  WS_TYPE(LinkProbe, Component)
  Ref<GameObject> target;
  Ref<GameObject> outside;
  Ref<Text> label;
  float speed = 1;

  static std::vector<std::string>& calls();
  void Awake() override { calls().push_back("Awake " + gameObject().path()); }
  void OnDestroy() override { calls().push_back("OnDestroy " + gameObject().path()); }
};

}  // namespace ws::testing_support
