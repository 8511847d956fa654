// A headless world with the input module and the UI system, a canvas named
// "CanvasMain", helpers to place widgets and to press the primary pointer.
// Default screen: 540 x 960 pixels, so one canvas unit is half a pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace cf::ui::testing {

// Records the calls that reach it by name.
class Receiver : public BehaviourOf<Receiver> {
 public:
  static const MethodTable<Receiver>& methods() {
    static const MethodTable<Receiver> table = MethodTable<Receiver>()
                                                   .add("Jump", &Receiver::jump)
                                                   .add("MouseDown", &Receiver::mouseDown)
                                                   .add("MouseUp", &Receiver::mouseUp)
                                                   .add("ClickStore", &Receiver::clickStore)
                                                   .add("ChangeSetting", &Receiver::changeSetting)
                                                   .add("SetLevel", &Receiver::setLevel);
    return table;
  }
  void jump() { calls.push_back("Jump"); }
  void mouseDown() { calls.push_back("MouseDown"); }
  void mouseUp() { calls.push_back("MouseUp"); }
  void clickStore(int index) { calls.push_back("ClickStore " + std::to_string(index)); }
  void changeSetting(const std::string& key) { calls.push_back("ChangeSetting " + key); }
  void setLevel(float value) { calls.push_back("SetLevel " + std::to_string(value)); }

  std::vector<std::string> calls;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    input = &world.emplaceService<input::Input>(540, 960);
    ui = &install(world);
  }

  // Builds a scene holding the canvas; `fill` adds to it.
  Scene& build(const std::function<void(Scene&, GameObject& canvas)>& fill) {
    return world.loadSceneNow([&](Scene& s) {
      canvas = &s.createObject("CanvasMain");
      canvas->addComponent<Canvas>();
      fill(s, *canvas);
    });
  }

  // A child UI object: `anchor` is both anchors, the pivot is centred.
  static GameObject& widget(GameObject& parent, const char* name, Vec2 position, Vec2 size,
                            Vec2 anchor = Vec2(0.5f)) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    RectTransform& r = rectOf(o);
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
  }
  static GameObject& imageWidget(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
    GameObject& o = widget(parent, name, position, size);
    o.addComponent<Image>(Color(0.2f, 0.4f, 0.8f, 1));
    return o;
  }

  void frame() { world.frame(1.0f / 60); }
  void press(Vec2 p) { input->push({input::PointerAction::Press, p, 0}); }
  void move(Vec2 p) { input->push({input::PointerAction::Move, p, 0}); }
  void release(Vec2 p) { input->push({input::PointerAction::Release, p, 0}); }
  // Press and release at one point, one frame each.
  void tap(Vec2 p) {
    press(p);
    frame();
    release(p);
    frame();
  }
  void setScreen(int w, int h) { input->setScreenSize(w, h); }

  World world;
  input::Input* input = nullptr;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace cf::ui::testing
