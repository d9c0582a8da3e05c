#pragma once

namespace ws {

// Keeps the system's GL driver modules loaded to the end of the process once a context has
// brought them in. Mesa unloads its driver when the last display or window goes; whatever the
// driver keeps for the life of the process then shows to the leak checker as an allocation
// from a module it can no longer name, so no suppression can match it.
void pinGlDriverModules();

}  // namespace ws
