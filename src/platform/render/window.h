// The game window: an SDL2 window with an OpenGL 3.3 core context, its
// events turned into plain data for the app and the input layer, drawing a
// frame, presenting it and screenshots. Pixel coordinates everywhere are
// framebuffer pixels (high-DPI aware) with the origin at the bottom-left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/frame.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/texture_store.h"

namespace cf::render {

struct WindowSettings {
  std::string title = "Chainfling";
  int width = 540;   // window size in screen points [> 0]
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen
  bool vsync = true;
  bool hidden = false;      // no window on screen (tests); still renders
  int samples = 4;          // multisampling; falls back to none if refused
};

// Keys the game, the UI's text fields and the window care about.
enum class Key {
  Other, Space, Enter, Escape, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, F11, Q,
};

struct KeyEvent {
  Key key = Key::Other;
  bool down = true;
  bool repeat = false;
  bool ctrl = false;
  bool shift = false;
};

// What happened since the last poll.
struct WindowEvents {
  bool quitRequested = false;      // window closed, Ctrl+Q, or the system asked to quit
  bool fullscreenToggled = false;  // F11 (already applied)
  bool resized = false;            // the framebuffer size changed
  // Whether the game should be advancing: false while minimised or unfocused.
  // suspendChanged is set on the poll where it flips.
  bool active = true;
  bool suspendChanged = false;
  // Mouse left button = finger 0, touches = fingers 1 and up, the space bar
  // = a press / release of finger 0 at the screen centre.
  std::vector<input::PointerEvent> pointer;
  std::vector<KeyEvent> keys;
  std::string text;  // typed text, UTF-8
};

class Window {
 public:
  // Null with `error` set (one line) when no display can be opened or the
  // GL context cannot be made.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;

  // Drains pending events.
  WindowEvents poll();
  // poll(), then hands the pointer events and the screen size to `input`.
  WindowEvents poll(input::Input& input);

  // Framebuffer size in pixels.
  glm::ivec2 pixelSize() const;
  bool fullscreen() const;
  void setFullscreen(bool on);

  // Draws a frame into the back buffer; present() shows it.
  void draw(const Frame& frame, const TextureStore& textures);
  void present();

  // RGBA pixels of the back buffer as last drawn, bottom row first.
  std::vector<uint8_t> readPixels() const;
  // Writes the back buffer as last drawn to a PNG file.
  bool saveScreenshot(const std::string& path, std::string& error) const;

  GlRenderer& renderer();
  // Video driver, GL renderer and version, for logs.
  std::string description() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace cf::render
