#pragma once

namespace ws {

// True when this thread has a GL context current (the window's or the offscreen one), so
// objects owned by a context are only deleted while it is there.
bool glContextCurrent();

}  // namespace ws
