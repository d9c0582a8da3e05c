/*
 * Makes GL contexts that need neither window nor screen. create first destroys what the object
 * held, then opens a display, counts itself as a user of it, picks the API and a config, and ends
 * by making the new context current. Objects may share one display, so displayUsers keeps a count
 * for each and destroy terminates a display when its count reaches zero. Once another context has
 * taken over the thread, makeCurrent has to be called again before drawing.
 */
#include "engine/backend/egl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/gl_driver_pin.h"

namespace ws {

struct EglContext::State {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GlApi api = GlApi::Desktop;
};

namespace {

// Finds name as a whole word in a space-separated list, as one extension's name may begin
// another's. Looking for EGL_EXT_device in "EGL_EXT_device_base EGL_EXT_device", the first hit is
// followed by an underscore and passed over; the second ends the string and counts. A null list
// holds nothing.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Returns an initialised display, or EGL_NO_DISPLAY with the reasons gathered in tried. A display
// that can be had may still fail to initialise, so each candidate must pass both tests.
EGLDisplay openDisplay(std::string& tried) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
    tried = "EGL has no platform extension";
    return EGL_NO_DISPLAY;
  }
  if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    tried += "surfaceless platform did not initialise; ";
  }
  if (hasExtension(clientExtensions, "EGL_EXT_platform_device") &&
      hasExtension(clientExtensions, "EGL_EXT_device_enumeration")) {
    EGLint count = 0;
    // The first call asks only for the number of devices; the second fills a vector of that size.
    eglQueryDevicesEXT(0, nullptr, &count);
    std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0 && eglQueryDevicesEXT(count, devices.data(), &count))
      for (EGLDeviceEXT device : devices) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
      }
    tried += "no EGL device initialised; ";
  }
  // Still empty here means neither platform was attempted, as each failed attempt adds its own
  // text.
  if (tried.empty()) tried = "neither the surfaceless nor the device platform is offered";
  return EGL_NO_DISPLAY;
}

// Every context on a display shares it: terminating it would end the others too, so the
// last context to go terminates it.
std::map<EGLDisplay, int>& displayUsers() {
  static std::map<EGLDisplay, int> users;
  return users;
}

}  // namespace

EglContext::EglContext() : state_(std::make_unique<State>()) {}

EglContext::~EglContext() { destroy(); }

// Does nothing without a display, so it may be called twice or before create.
void EglContext::destroy() {
  if (state_->display == EGL_NO_DISPLAY) return;
  if (state_->context != EGL_NO_CONTEXT) {
    // EGL puts off destroying a context that is still current, so this one is released first;
    // another object's current context is left alone.
    if (eglGetCurrentContext() == state_->context)
      eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(state_->display, state_->context);
    state_->context = EGL_NO_CONTEXT;
  }
  // With two contexts on one display the count goes from 2 to 1 and the display lives on; the
  // second destroy brings it to 0 and ends it.
  if (--displayUsers()[state_->display] == 0) {
    displayUsers().erase(state_->display);
    eglTerminate(state_->display);
  }
  state_->display = EGL_NO_DISPLAY;
}

bool EglContext::valid() const { return state_->context != EGL_NO_CONTEXT; }

GlApi EglContext::api() const { return state_->api; }

bool EglContext::create(std::string& error, GlApi api) {
  destroy();
  state_->api = api;
  std::string tried;
  state_->display = openDisplay(tried);
  if (state_->display == EGL_NO_DISPLAY) {
    error = "no EGL display: " + tried;
    return false;
  }
  // Counted before the steps below can fail: destroy gives back one use whenever a display is set,
  // also after a failed create.
  ++displayUsers()[state_->display];
  // The pin finds only modules already loaded, so it comes after eglInitialize.
  pinGlDriverModules();
  const char* extensions = eglQueryString(state_->display, EGL_EXTENSIONS);
  if (!hasExtension(extensions, "EGL_KHR_surfaceless_context")) {
    error = "EGL cannot make a context current without a surface";
    return false;
  }
  const bool es = api == GlApi::Es;
  // eglCreateContext makes a context for the API bound on the thread, so the binding comes first.
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    error = es ? "EGL offers no OpenGL ES" : "EGL offers no desktop OpenGL";
    return false;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglChooseConfig(state_->display, configAttributes, &config, 1, &configs) || configs < 1)
    config = nullptr;  // EGL_KHR_no_config_context lets us go on without one
  const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
  state_->context = eglCreateContext(state_->display, config, EGL_NO_CONTEXT,
                                     es ? esAttributes : desktopAttributes);
  if (state_->context == EGL_NO_CONTEXT) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    error =
        std::string("EGL could not create an ") + glApiName(api) + " context (error " + code + ")";
    return false;
  }
  if (!makeCurrent()) {
    error = "EGL could not make the context current";
    return false;
  }
  return true;
}

bool EglContext::makeCurrent() {
  // The bound API says which of the thread's current contexts EGL reports.
  return state_->context != EGL_NO_CONTEXT &&
         eglBindAPI(state_->api == GlApi::Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API) &&
         eglMakeCurrent(state_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, state_->context);
}

// glGetString answers for the thread's current context, so make this one current first. Without a
// context the name is empty.
std::string EglContext::rendererName() const {
  const auto* name = valid() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
  return name ? name : "";
}

}  // namespace ws
