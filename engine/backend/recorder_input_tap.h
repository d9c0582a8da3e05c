#pragma once
#include <memory>

#include "engine/input/input_backend.h"

namespace ws {

class Recorder;

// Passes an input source through unchanged and shows the recorder each sample.
class RecorderInputTap final : public InputBackend {
 public:
  RecorderInputTap(std::shared_ptr<InputBackend> inner, Recorder& recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}
  void poll(InputFrame& next) override;
  void applyCursor(const CursorState& cursor) override { inner_->applyCursor(cursor); }

 private:
  std::shared_ptr<InputBackend> inner_;
  Recorder& recorder_;
};

}  // namespace ws
