/*
 * Opens an SDL window with a GL context and turns SDL's events into plain data. Window::open
 * builds an Impl step by step and hands it to a Window only once the renderer exists; a failure on
 * the way lets Impl's destructor undo what was made. A poll drains the queue through Impl::handle,
 * which updates the state held between polls (minimised, focused, mouse, space bar, touches) and
 * fills one WindowEvents. A frame is then drawn with draw and shown with present.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/png_writer.h"

namespace cf::render {
namespace {

Key keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_F11: return Key::F11;
    case SDLK_q: return Key::Q;
    default: return Key::Other;
  }
}

// Drivers that open no window anyone can see: treated as "no display"
// unless asked for by name through SDL_VIDEODRIVER.
bool headlessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// A variable set to an empty string counts as unset.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

// Owns the SDL objects and the input state that outlives one poll. The mouse and the space bar
// both play as finger 0, so mouseDown and spaceDown are never true together: a press of one is
// ignored while the other is held.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  bool minimized = false;
  bool focused = true;
  bool mouseDown = false;
  bool spaceDown = false;
  // SDL finger ids mapped to the input layer's small finger numbers.
  std::vector<std::pair<SDL_FingerID, int>> fingers;

  ~Impl() {
    renderer.reset();  // GL objects go while the context is current
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 pixels() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
  }
  // Window points (origin top-left) to framebuffer pixels (origin bottom-left).
  Vec2 toPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const glm::ivec2 p = pixels();
    // The half point aims at the middle of the window point. With a 540x960 window on a 1080x1920
    // framebuffer the scale is 2, so the top-left point (0, 0) becomes (1, 1919).
    const float sx = static_cast<float>(p.x) / std::max(ww, 1);
    const float sy = static_cast<float>(p.y) / std::max(wh, 1);
    return {(x + 0.5f) * sx, (static_cast<float>(wh) - y - 0.5f) * sy};
  }
  // Gives a touch the lowest free number and keeps it until the finger lifts. With no mouse or
  // space held, two touches get 0 and 1; if the first lifts, the next one gets 0 again. Returns -1
  // for an unknown touch when create is false.
  int fingerFor(SDL_FingerID id, bool create) {
    for (auto& [sdl, ours] : fingers)
      if (sdl == id) return ours;
    if (!create) return -1;
    // The first touch is the primary pointer unless the mouse or space holds it.
    int n = mouseDown || spaceDown ? 1 : 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == n; })) ++n;
    fingers.emplace_back(id, n);
    return n;
  }
  void dropFinger(SDL_FingerID id) {
    std::erase_if(fingers, [&](auto& f) { return f.first == id; });
  }
  void handle(const SDL_Event& e, WindowEvents& out);
  void handleKey(const SDL_KeyboardEvent& k, WindowEvents& out);
};

void Window::Impl::handleKey(const SDL_KeyboardEvent& k, WindowEvents& out) {
  const bool down = k.type == SDL_KEYDOWN;
  KeyEvent ev{keyOf(k.keysym.sym), down, k.repeat != 0, (k.keysym.mod & KMOD_CTRL) != 0,
              (k.keysym.mod & KMOD_SHIFT) != 0};
  out.keys.push_back(ev);
  // Repeats are reported as keys but go no further, so holding F11 does not flip fullscreen back
  // and forth.
  if (ev.repeat) return;
  if (down && ev.key == Key::F11) {
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    out.fullscreenToggled = true;
  }
  if (down && ev.key == Key::Q && ev.ctrl) out.quitRequested = true;
  // Acts on changes only. A space press made while the mouse is down leaves spaceDown false, so
  // its release is dropped as well and finger 0 gets no stray release.
  if (ev.key == Key::Space && down != spaceDown && !mouseDown) {
    // The space bar plays as a tap at the centre of the screen.
    spaceDown = down;
    const glm::ivec2 p = pixels();
    out.pointer.push_back({down ? input::PointerAction::Press : input::PointerAction::Release,
                           Vec2(p) * 0.5f, 0});
  }
}

void Window::Impl::handle(const SDL_Event& e, WindowEvents& out) {
  using input::PointerAction;
  switch (e.type) {
    case SDL_QUIT: out.quitRequested = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.quitRequested = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(e.key, out); break;
    case SDL_TEXTINPUT: out.text += e.text.text; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes from touches are skipped, since the finger events below
      // already report them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A press while space is held is ignored, and its later release finds mouseDown still false
      // and is ignored too.
      if (down == mouseDown || spaceDown) break;
      mouseDown = down;
      out.pointer.push_back({down ? PointerAction::Press : PointerAction::Release,
                             toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
      out.pointer.push_back({PointerAction::Move,
                             toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const glm::ivec2 p = pixels();
      // Finger positions run from 0 to 1 with y downwards: y = 0.25 on a framebuffer 1920 pixels
      // high gives 1440 from the bottom.
      const Vec2 at(e.tfinger.x * static_cast<float>(p.x), (1 - e.tfinger.y) * static_cast<float>(p.y));
      // Only a finger-down creates a number; a move or lift of a touch not seen going down gives
      // -1 and is dropped.
      const int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Press
                                   : e.type == SDL_FINGERUP ? PointerAction::Release
                                                            : PointerAction::Move;
      out.pointer.push_back({action, at, id});
      if (e.type == SDL_FINGERUP) dropFinger(e.tfinger.fingerId);
      break;
    }
    default: break;
  }
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
  // Without any display named, probing the drivers only prints their complaints.
  if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    error = "no display available (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // Touches arrive as touches only; the mouse is the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // From here an early return also closes the video subsystem, through Impl's destructor.
  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // SDL may settle for a headless driver when the named display does not answer. Such a driver is
  // accepted only if SDL_VIDEODRIVER names exactly it, as with SDL_VIDEODRIVER=offscreen.
  if (headlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
    error = "no display available (the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached)";
    return nullptr;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Try with multisampling first; some drivers refuse it.
  for (int samples : {std::max(settings.samples, 0), 0}) {
    // SDL reads these attributes when the window and context are created, so they come first in
    // each pass. With settings.samples = 4 the passes use 4 and then 0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, std::max(settings.width, 1),
                                    std::max(settings.height, 1), flags);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) break;
    error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
    if (impl->window) SDL_DestroyWindow(impl->window);
    // Cleared so that neither the next pass nor Impl's destructor touches the destroyed window.
    impl->window = nullptr;
    if (samples == 0) return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // An interval of -1 asks for adaptive vsync, which some drivers refuse; plain vsync is the
  // fallback.
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  impl->renderer = GlRenderer::create(error, std::max(settings.samples, 0));
  if (!impl->renderer) return nullptr;
  // A failed first pass may have left its message in error although the second succeeded.
  error.clear();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Compares activity before and after the whole drain, so a focus loss and regain within one poll
// leaves suspendChanged false.
WindowEvents Window::poll() {
  WindowEvents out;
  const bool wasActive = !impl_->minimized && impl_->focused;
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->handle(e, out);
  out.active = !impl_->minimized && impl_->focused;
  out.suspendChanged = out.active != wasActive;
  return out;
}

WindowEvents Window::poll(input::Input& input) {
  WindowEvents out = poll();
  // Read after the drain, so a resize among those events is already in the size passed on.
  const glm::ivec2 p = pixelSize();
  input.setScreenSize(p.x, p.y);
  for (const input::PointerEvent& e : out.pointer) input.push(e);
  return out;
}

glm::ivec2 Window::pixelSize() const { return impl_->pixels(); }

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The size is asked for on each draw, so a resize needs no extra call here.
void Window::draw(const Frame& frame, const TextureStore& textures) {
  const glm::ivec2 p = pixelSize();
  impl_->renderer->draw(frame, textures, p.x, p.y);
}

// GL leaves the back buffer undefined after a swap, so a screenshot belongs between draw and
// present.
void Window::present() { SDL_GL_SwapWindow(impl_->window); }

std::vector<uint8_t> Window::readPixels() const {
  const glm::ivec2 p = pixelSize();
  return impl_->renderer->readPixels(p.x, p.y);
}

bool Window::saveScreenshot(const std::string& path, std::string& error) const {
  const glm::ivec2 p = pixelSize();
  return writePng(path, p.x, p.y, readPixels(), error);
}

GlRenderer& Window::renderer() { return *impl_->renderer; }

std::string Window::description() const {
  return std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", " +
         impl_->renderer->description();
}

}  // namespace cf::render
