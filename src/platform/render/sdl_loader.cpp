// SDL is opened the first time a window, a sound device or a controller needs
// it, not when the game starts. With SDL come some fifty shared libraries (X11,
// Wayland, PulseAudio, ALSA, codecs): linking them at exec cost a headless run
// about 7 ms of its start-up, for nothing. The game links these definitions of
// the SDL functions it calls; each looks its real function up once and calls
// it. Without the library the entry points fail the SDL way (SDL_GetError says
// why), so a headless game needs no SDL at all.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

std::atomic<bool> opened{false};
std::string openError;  // written once, before `opened` could be read as false for good

// The library, opened on the first call that needs it; null when it cannot be.
void* library() {
  static void* const handle = [] {
    void* h = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (h) opened = true;
    else openError = dlerror();
    return h;
  }();
  return handle;
}

// The real function named `name`, of the same type as our stand-in. Past the
// entry points SDL is open; a function missing from it is a broken install.
template <class F>
F* real(F*, const char* name) {
  void* f = library() ? dlsym(library(), name) : nullptr;
  if (!f) {
    std::fprintf(stderr, "chainfling: %s has no %s (%s)\n", kLibrary, name,
                 library() ? "an older SDL" : openError.c_str());
    std::abort();
  }
  return reinterpret_cast<F*>(f);
}

}  // namespace

extern "C" {

// Entry points: these may come first, so they fail softly without the library.
SDL_bool SDL_SetHint(const char* name, const char* value) {
  if (!library()) return SDL_FALSE;
  static const auto f = real(SDL_SetHint, "SDL_SetHint");
  return f(name, value);
}

int SDL_InitSubSystem(Uint32 flags) {
  if (!library()) return -1;
  static const auto f = real(SDL_InitSubSystem, "SDL_InitSubSystem");
  return f(flags);
}

const char* SDL_GetError(void) {
  if (!library()) return openError.c_str();
  static const auto f = real(SDL_GetError, "SDL_GetError");
  return f();
}

// Asking does not open SDL: if it was never opened, nothing was initialised.
Uint32 SDL_WasInit(Uint32 flags) {
  if (!opened) return 0;
  static const auto f = real(SDL_WasInit, "SDL_WasInit");
  return f(flags);
}

// The rest run only after a subsystem came up.
void SDL_QuitSubSystem(Uint32 flags) {
  static const auto f = real(SDL_QuitSubSystem, "SDL_QuitSubSystem");
  f(flags);
}

const char* SDL_GetCurrentVideoDriver(void) {
  static const auto f = real(SDL_GetCurrentVideoDriver, "SDL_GetCurrentVideoDriver");
  return f();
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static const auto f = real(SDL_CreateWindow, "SDL_CreateWindow");
  return f(title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
  static const auto f = real(SDL_DestroyWindow, "SDL_DestroyWindow");
  f(window);
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
  static const auto f = real(SDL_GetWindowFlags, "SDL_GetWindowFlags");
  return f(window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  static const auto f = real(SDL_GetWindowSize, "SDL_GetWindowSize");
  f(window, w, h);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  static const auto f = real(SDL_SetWindowFullscreen, "SDL_SetWindowFullscreen");
  return f(window, flags);
}

int SDL_PollEvent(SDL_Event* event) {
  static const auto f = real(SDL_PollEvent, "SDL_PollEvent");
  return f(event);
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
  static const auto f = real(SDL_GL_SetAttribute, "SDL_GL_SetAttribute");
  return f(attr, value);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  static const auto f = real(SDL_GL_CreateContext, "SDL_GL_CreateContext");
  return f(window);
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
  static const auto f = real(SDL_GL_DeleteContext, "SDL_GL_DeleteContext");
  f(context);
}

int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
  static const auto f = real(SDL_GL_MakeCurrent, "SDL_GL_MakeCurrent");
  return f(window, context);
}

int SDL_GL_SetSwapInterval(int interval) {
  static const auto f = real(SDL_GL_SetSwapInterval, "SDL_GL_SetSwapInterval");
  return f(interval);
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
  static const auto f = real(SDL_GL_GetDrawableSize, "SDL_GL_GetDrawableSize");
  f(window, w, h);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto f = real(SDL_GL_SwapWindow, "SDL_GL_SwapWindow");
  f(window);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
  static const auto f = real(SDL_OpenAudioDevice, "SDL_OpenAudioDevice");
  return f(device, iscapture, desired, obtained, allowed_changes);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
  static const auto f = real(SDL_CloseAudioDevice, "SDL_CloseAudioDevice");
  f(dev);
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  static const auto f = real(SDL_PauseAudioDevice, "SDL_PauseAudioDevice");
  f(dev, pause_on);
}

void SDL_LockAudioDevice(SDL_AudioDeviceID dev) {
  static const auto f = real(SDL_LockAudioDevice, "SDL_LockAudioDevice");
  f(dev);
}

void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) {
  static const auto f = real(SDL_UnlockAudioDevice, "SDL_UnlockAudioDevice");
  f(dev);
}

const char* SDL_GetCurrentAudioDriver(void) {
  static const auto f = real(SDL_GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
  return f();
}

int SDL_NumJoysticks(void) {
  static const auto f = real(SDL_NumJoysticks, "SDL_NumJoysticks");
  return f();
}

SDL_JoystickID SDL_JoystickGetDeviceInstanceID(int device_index) {
  static const auto f = real(SDL_JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
  return f(device_index);
}

SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid) {
  static const auto f = real(SDL_GameControllerFromInstanceID, "SDL_GameControllerFromInstanceID");
  return f(joyid);
}

int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                             Uint16 high_frequency_rumble, Uint32 duration_ms) {
  static const auto f = real(SDL_GameControllerRumble, "SDL_GameControllerRumble");
  return f(gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms);
}

}  // extern "C"
