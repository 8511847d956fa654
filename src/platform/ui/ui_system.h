// The UI as a world service: keeps the live canvases, lays them out every
// frame, routes the input module's primary pointer (finger 0, else the first
// touch while the mouse is idle) to their widgets in the input phase (so add
// it after the Input service), feeds keyboard input to the
// focused input field, answers isPointerOverUI(), and in the render phase
// paints the canvases and the SDK overlay into the render system's 2D layer.
// Without a render system (or with frame building off) nothing is painted;
// layout and pointer routing work all the same, so the game runs headless.
#pragma once

#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/layer2d.h"
#include "platform/render/texture_store.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/fonts.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/painter.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/sdk_overlay.h"

namespace cf::ui {

class Canvas;
class Graphic;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;

  Fonts& fonts() { return fonts_; }
  SdkOverlay& sdkOverlay() { return overlay_; }
  // Shows the SDK's screens in the window. The SDK must outlive this system
  // or be detached first (a world service added before this one does).
  void attachSdk(sdk::Sdk& sdk);
  void detachSdk();

  // The primary pointer was on the UI (a graphic that takes the pointer, or
  // the SDK overlay) at this frame's input phase.
  bool isPointerOverUI() const { return overUI_; }

  // Pixels: the input module's screen, or the size set here when there is none.
  Vec2 screenSize() const;
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }

  // A texture for a named picture (Image::setPicture); 0 removes it.
  void setPicture(const std::string& name, render::TextureId texture);
  const PictureTable& pictures() const { return pictures_; }

  // Keyboard input for the focused input field, applied at the next input phase.
  void pushKey(EditKey key);
  void pushText(std::string utf8);
  InputField* focusedField() const { return focused_.get(); }
  // Gives the keyboard to `field` (null: to nobody), ending any other edit.
  void focus(InputField* field);

  // Lays out every canvas for the present screen.
  void layout();
  // Live graphics of every canvas, bottom to top, as of the last layout; empty
  // after the end of the frame (destroyed graphics never linger here).
  const std::vector<Graphic*>& drawOrder() const { return drawOrder_; }
  // Lays out and paints every canvas, then the SDK overlay, into `layer`;
  // glyph pages go to `textures`. This is the UI's draw list for a frame.
  void draw(render::Layer2D& layer, render::TextureStore& textures);

  void beginFrame() override;
  void render() override;
  void endFrame() override { drawOrder_.clear(); }
  void sceneUnloading(Scene& scene) override;

  // Called by canvases as they come and go.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);

 private:
  struct KeyInput {
    bool isText;
    EditKey key;
    std::string text;
  };
  enum class PressOwner { None, Canvas, Overlay };

  PointerState pointerFrom(const input::Input& input);
  void routePointer(const PointerState& pointer);
  void applyKeys();
  void paintCaret(Painter& painter);

  World& world_;
  Fonts fonts_;
  SdkOverlay overlay_;
  sdk::Sdk* sdk_ = nullptr;
  std::vector<Canvas*> canvases_;  // in the order they were enabled
  std::vector<Graphic*> drawOrder_;
  HookClasses hookClasses_;
  PointerRouter router_;
  PressOwner pressOwner_ = PressOwner::None;
  bool overUI_ = false;
  Vec2 screen_{540, 960};
  int touchFinger_ = -1;  // the touch followed as the pointer when the mouse is idle
  Vec2 touchPosition_{0};
  PictureTable pictures_;
  Ref<InputField> focused_;
  std::vector<KeyInput> keys_;
};

// Adds a UiSystem to the world and returns it.
UiSystem& install(World& world);

}  // namespace cf::ui
