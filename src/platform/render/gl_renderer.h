// Draws frames with OpenGL 3.3 core. Needs a current GL context (the
// window makes one); all GL state it creates dies with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame.h"
#include "platform/render/texture_store.h"

namespace cf::render {

struct GlStats {
  int drawCalls = 0;
  int instances = 0;
  int quads2D = 0;
};

class GlRenderer {
 public:
  // Null with `error` set when the context is too old or a shader fails.
  // `samples`: the multisampling wanted. When the window's own framebuffer has
  // none (drivers and X servers without multisampled visuals), frames are drawn
  // into a multisampled target of the renderer's and resolved into it.
  static std::unique_ptr<GlRenderer> create(std::string& error, int samples = 4);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;

  // Draws the 3D scene and then the 2D layer into the current framebuffer
  // of `width` x `height` pixels.
  void draw(const Frame& frame, const TextureStore& textures, int width, int height);

  // RGBA rows bottom to top of the current framebuffer's colour.
  std::vector<uint8_t> readPixels(int width, int height) const;

  const GlStats& stats() const { return stats_; }
  // Renderer and version strings of the driver.
  std::string description() const;

 private:
  struct State;
  explicit GlRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  GlStats stats_;
};

}  // namespace cf::render
