/*
 * Runs the UI once a frame. The input phase lays out the canvases, reduces mouse and touches to
 * one pointer state, routes it to the SDK overlay or the canvases and then hands queued keys to
 * the focused field; the render phase lays out again and paints. Layout fills drawOrder_, which
 * routing and painting both read, so it must come before either. That list holds raw pointers and
 * is emptied when a canvas leaves, the frame ends or the scene unloads. pressOwner_ carries over
 * from frame to frame which side took a press, so that the same side gets its release.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

namespace {

// A press on a canvas that keeps its presses from the game below it.
bool claimsPointer(const GameObject* hit) {
  const Canvas* canvas = hit ? hit->getComponentInParent<Canvas>() : nullptr;
  return canvas && canvas->claimsPointer;
}

// The walk starts at the parent. Only an active, enabled canvas above makes this one nested; below
// a disabled one it counts as a root and is laid out by itself.
bool isRootCanvas(const Canvas& canvas) {
  for (Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Canvases already live when the system arrives join it now.
  if (world_.hasScene())
    for (Canvas* c : world_.scene().findObjectsOfType<Canvas>())
      if (c->isActiveAndEnabled()) add(*c);
}

UiSystem::~UiSystem() {
  detachSdk();
  // Canvases can outlive the system, so their back pointers must not be left dangling.
  for (Canvas* c : canvases_) c->system_ = nullptr;
}

void UiSystem::attachSdk(sdk::Sdk& sdk) {
  // Another SDK has to let go of the overlay before this one takes it; attaching the same SDK
  // again skips that.
  if (sdk_ && sdk_ != &sdk) detachSdk();
  sdk_ = &sdk;
  sdk.attachPresenter(&overlay_);
}

void UiSystem::detachSdk() {
  if (sdk_) sdk_->attachPresenter(nullptr);
  sdk_ = nullptr;
}

Vec2 UiSystem::screenSize() const {
  if (auto* input = world_.tryService<input::Input>()) return input->screenSize();
  return screen_;
}

void UiSystem::setPicture(const std::string& name, render::TextureId texture) {
  if (texture == 0) pictures_.erase(name);
  else pictures_[name] = texture;
}

void UiSystem::add(Canvas& canvas) {
  // Makes a repeated add harmless: a second entry would lay the canvas out twice.
  if (canvas.system_ == this) return;
  canvas.system_ = this;
  canvases_.push_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  canvas.system_ = nullptr;
  // The draw order may hold graphics of that canvas until the next layout.
  drawOrder_.clear();
}

void UiSystem::layout() {
  drawOrder_.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (isRootCanvas(*c)) roots.push_back(c);
  // Later roots end up on top. The sort is stable, so equal values keep the order of enabling:
  // sortOrder 1, 0, 1 gives second, first, third.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  const Vec2 screen = screenSize();
  for (Canvas* c : roots) layoutCanvas(*c, screen, drawOrder_, hookClasses_);
}

void UiSystem::beginFrame() {
  const Vec2 screen = screenSize();
  overlay_.setScreen(screen);
  overlay_.update(world_.time().unscaledDeltaTime);
  layout();
  if (auto* input = world_.tryService<input::Input>()) {
    const PointerState p = pointerFrom(*input);
    routePointer(p);
    // Claiming must follow routePointer(), which settles who owns the press and what it hit.
    if (p.down && pressOwner_ == PressOwner::Canvas && claimsPointer(router_.pressHit())) input->claim(p.finger);
  }
  applyKeys();
}

// touchFinger_ is -1 while no touch is followed. Once one is, the mouse and other fingers are
// ignored until it ends, so a press cannot change its source halfway.
PointerState UiSystem::pointerFrom(const input::Input& input) {
  // The mouse (finger 0) first; otherwise one touch, followed from its first
  // frame to its last.
  if (touchFinger_ < 0 && (input.rawPointerDown() || input.rawPointerHeld() || input.rawPointerUp()))
    return {input.rawPointerDown(), input.rawPointerHeld(), input.rawPointerUp(), input.pointerPosition()};
  for (const input::Touch& t : input.rawTouches()) {
    if (t.fingerId == 0) continue;
    // Only a touch that is just beginning is taken up. If fingers 1 and 2 are down and 1 lifts,
    // finger 2 does not become the pointer.
    if (touchFinger_ < 0 && t.phase == input::TouchPhase::Began) touchFinger_ = t.fingerId;
    if (t.fingerId != touchFinger_) continue;
    const bool ended = t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled;
    if (ended) touchFinger_ = -1;
    // Kept so that a touch that vanishes can still be released at its last known position.
    touchPosition_ = t.position;
    return {t.phase == input::TouchPhase::Began, !ended, ended, t.position, t.fingerId};
  }
  if (touchFinger_ >= 0) {  // the followed touch vanished without an end
    touchFinger_ = -1;
    return {false, false, true, touchPosition_};
  }
  return {false, false, false, input.pointerPosition()};
}

void UiSystem::routePointer(const PointerState& p) {
  // 1. A modal SDK screen appearing mid-press ends that press.
  if (overlay_.modal() && pressOwner_ == PressOwner::Canvas) {
    router_.cancel();
    pressOwner_ = PressOwner::None;
  }
  // 2. A new press goes to the overlay when it lies on it, else to the canvases.
  if (p.down) {
    const bool overlay = overlay_.press(p.position);
    pressOwner_ = overlay ? PressOwner::Overlay : PressOwner::Canvas;
    if (overlay) focus(nullptr);
  }
  if (pressOwner_ == PressOwner::Overlay) {
    // Down and up may arrive in the same frame; the overlay then gets press() and release() within
    // this one call.
    if (p.up) {
      overlay_.release(p.position);
      pressOwner_ = PressOwner::None;
    }
    // The router still learns the position, but no press, so the canvases do not react to a press
    // the overlay has taken.
    router_.route({false, false, false, p.position}, drawOrder_);
  } else {
    router_.route(p, drawOrder_);
    if (router_.pressBegan()) {
      GameObject* target = router_.pressed();
      InputField* field = target ? target->getComponent<InputField>() : nullptr;
      // A press that lands on anything but a usable field passes null here, which ends the current
      // edit.
      focus(field && field->isActiveAndEnabled() && field->interactable() ? field : nullptr);
    }
    if (p.up) pressOwner_ = PressOwner::None;
  }
  overUI_ = router_.overUI() || overlay_.covers(p.position);
}

void UiSystem::focus(InputField* field) {
  InputField* current = focused_.get();
  if (current == field) return;
  // Cleared before endEdit(), so code run from there sees no focused field, and a nested
  // focus(nullptr) returns at once.
  focused_.reset();
  if (current) current->endEdit();
  if (field && field->interactable() && field->isActiveAndEnabled()) {
    focused_ = Ref<InputField>(field);
    field->beginEdit();
  }
}

void UiSystem::pushKey(EditKey key) { keys_.push_back({false, key, {}}); }

// Enter is only a filler; applyKeys() reads the key of an entry only when isText is false.
void UiSystem::pushText(std::string utf8) { keys_.push_back({true, EditKey::Enter, std::move(utf8)}); }

void UiSystem::applyKeys() {
  // Emptying the queue first means that input pushed while a key is handled waits for the next
  // input phase instead of changing the list being walked.
  const std::vector<KeyInput> keys = std::exchange(keys_, {});
  for (const KeyInput& k : keys) {
    // Looked up again for each entry, since a key may end the edit or move the focus. Once no
    // field is editing, the rest of the batch is dropped.
    InputField* field = focused_.get();
    if (!field || !field->isActiveAndEnabled() || !field->isFocused()) {
      focused_.reset();
      return;
    }
    if (k.isText) field->typeText(k.text);
    else field->pressKey(k.key);
  }
  if (InputField* field = focused_.get(); field && !field->isFocused()) focused_.reset();
}

void UiSystem::draw(render::Layer2D& layer, render::TextureStore& textures) {
  const Vec2 screen = screenSize();
  Painter painter(layer, textures, fonts_, screen, &pictures_);
  fonts_.atlas().beginFrame();
  // Canvases may have changed since the input phase, and remove() leaves the draw order empty
  // until a new layout.
  layout();
  for (Graphic* g : drawOrder_) g->paint(painter);
  paintCaret(painter);
  overlay_.setScreen(screen);
  overlay_.paint(painter);
  fonts_.atlas().upload();
}

void UiSystem::paintCaret(Painter& painter) {
  InputField* field = focused_.get();
  if (!field || !field->isFocused()) return;
  // Blinks twice a second on real time, so a paused game still shows it.
  if (std::fmod(world_.time().unscaledTime, 1.0f) >= 0.5f) return;
  Text* text = field->textComponent.get();
  const RectTransform* rect = text ? text->rectTransform() : nullptr;
  if (!text || !rect || !text->isActiveAndEnabled()) return;
  const TextLayout& layout = text->layout(fonts_);
  // caret() counts from the bottom-left corner of the text box, so the corner of the rect is
  // added.
  const Vec2 pen = rect->rect().min + layout.caret(field->caretPosition());
  // For example, font size 50 gives a width of 3, while size 20 would give 1.2 and is raised to 2.
  const float width = std::max(2.0f, text->fontSize() * 0.06f);
  const Rect caret{{pen.x, pen.y + layout.descent}, {pen.x + width, pen.y + layout.ascent}};
  painter.shape(text->transform().localToWorld(), caret, text->drawnColor());
}

void UiSystem::render() {
  auto* rs = world_.tryService<render::RenderSystem>();
  if (rs && rs->options().buildFrames) draw(rs->overlay(), rs->textures());
}

void UiSystem::sceneUnloading(Scene&) {
  // The scene's objects are going: forget the press and the focus without
  // calling into them.
  router_ = PointerRouter();
  pressOwner_ = PressOwner::None;
  touchFinger_ = -1;
  if (InputField* field = focused_.get()) field->abandonEdit();
  focused_.reset();
  // Keys typed for the old scene must not reach a field focused in the next one.
  keys_.clear();
  drawOrder_.clear();
}

UiSystem& install(World& world) { return world.emplaceService<UiSystem>(world); }

}  // namespace cf::ui
