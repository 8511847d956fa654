/*
 * Builds the "CMCanvas" object, a debug and tuning overlay of two settings pages and a colour
 * picker, driven by one CMManager. buildCMPanel creates the canvas and the manager, then passes
 * both through a small Panel struct to the builders, which nest from page to group to row to
 * widget. Settings widgets report value changes to the manager's "UpdateUI", while buttons name
 * their own method; the picker sits in between, with its buttons calling the picker and the
 * picker's events calling the manager. Rows and widgets are found by child index, so the order in
 * which nodes are created is part of the contract. Pages and picker start inactive.
 */
#include "scenes/cm_panel.h"

#include <array>
#include <string>

#include "cm/cm_manager.h"
#include "cm/cm_slider.h"
#include "cm/text_slider.h"
#include "flow/new_switch.h"
#include "platform/colorpicker/color_picker.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "scenes/ui_kit.h"
#include "ui/tracksc.h"

namespace cf::scenes {

namespace {

using ui::SpriteKind;
using ui::TextAnchor;

// Palette ------------------------------------------------------------------
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kInkDark{0.1f, 0.1f, 0.14f, 1};
// Nearly opaque: 7% of the scene still shows through a page.
constexpr Color kBack{0.07f, 0.08f, 0.15f, 0.93f};
constexpr Color kGroup{1, 1, 1, 0.06f};
constexpr Color kHeading{1, 0.78f, 0.16f, 1};
constexpr Color kTrack{0.25f, 0.27f, 0.36f, 1};
constexpr Color kFill{0.45f, 0.35f, 0.95f, 1};
constexpr Color kButton{0.30f, 0.32f, 0.45f, 1};
constexpr Color kGo{0.20f, 0.78f, 0.36f, 1};
constexpr Color kClose{0.93f, 0.27f, 0.25f, 1};
constexpr Color kOpener{0.55f, 0.35f, 0.95f, 1};

// Layout, canvas units of the 1080 x 1920 reference.
constexpr float kRow = 84;          // one slider or switch row
constexpr float kColumnWidth = 500;
// Two columns fill the 1080 width: the left runs from 30 to 530 and the right from 550 to 1050,
// which leaves a gap of 20 between them and a margin of 30 at both sides.
constexpr float kLeft = 30, kRight = 550;  // column x from the left edge
constexpr float kTop = -150;               // first group's top, below the title
// The publisher's cross-promotion tile sits over the left edge from 550 to 770
// units down: the left column's lower groups start below it.
constexpr float kBelowPromo = -800;
// The page buttons' bottom edge: clear of the banner and the consent notice.
constexpr float kBottom = 300;

// A slider's range and label style, scene data of its row.
struct Range {
  // Limits of the slider. The row's starting value is given apart from these and should lie
  // between them, as the pitch of 75 does in -90 to 180.
  float min, max;
  // Both flags are handed to the row's TextSlider unchanged. They default to false, so a plain
  // range needs just its two limits.
  bool isFOV = false, isAngle = false;
};
constexpr Range kOffset{-20, 20};
constexpr Range kPitch{-90, 180, false, true};
constexpr Range kYaw{-180, 360, false, true};
constexpr Range kRoll{-180, 180, false, true};

// What the builder functions share: the scene that new nodes go into and the manager that widgets
// are bound to. It holds references and lives only while buildCMPanel runs, so bindings must take
// the address of the manager and not of this struct.
struct Panel {
  Scene& s;
  game::CMManager& cm;
};

// Every value change of a panel widget saves and applies the panel.
template <class... A>
void saves(ui::UiEvent<A...>& event, Panel& p) {
  // The method is given by name as a string, so the compiler does not notice when it is renamed in
  // CMManager; the same goes for the button bindings below.
  bindCall(event, &p.cm, "UpdateUI");
}

// A group box at the top-left point `at` of the page, `rows` rows high.
GameObject& group(Panel& p, Transform& page, std::string name, Vec2 at, int rows) {
  // The height is 70 for the heading plus 84 a row, so 4 rows make 406. `rows` only sizes the box:
  // adding a row means raising it too, and checking the group placed below in the same column.
  GameObject& g = node(p.s, page, std::move(name), pinned({0, 1}, at, {kColumnWidth, 70 + rows * kRow}));
  paint(g, kGroup).setCornerRadius(20);
  return g;
}

// The heading of a group, added last so that the group's children keep the
// indices the panel reads them by.
void heading(Panel& p, GameObject& g, std::string text) {
  // Callers that add the heading last keep row i at child i. hideGroup makes its own heading first
  // instead, because its indices are shifted by one.
  label(p.s, g.transform(), "Heading", pinned({0.5f, 1}, {0, -8}, {kColumnWidth - 20, 56}), std::move(text), 40,
        kHeading, true);
}

// Row i of a group: a node across the group, kRow high.
GameObject& row(Panel& p, GameObject& g, std::string name, int i) {
  // The 8 units taken off the height are the gap between rows: row 0 spans 70 to 146 below the
  // group's top and row 1 begins at 154. The width of 480 leaves 10 at both sides of the group.
  return node(p.s, g.transform(), std::move(name), pinned({0.5f, 1}, {0, -70 - i * kRow}, {kColumnWidth - 20, kRow - 8}));
}

void caption(Panel& p, GameObject& r, std::string text, float width = 150) {
  label(p.s, r.transform(), "Label", pinned({0, 0.5f}, {10, 0}, {width, 70}), std::move(text), 34, kInk, false,
        TextAnchor::MiddleLeft);
}

// A slider: background, fill, handle and its value label with TextSlider. A
// setting's slider saves the panel and fades the pages while it is dragged.
GameObject& slider(Panel& p, Transform& parent, const Box& b, const Range& range, float value, bool setting = true) {
  // The component is added to the outer node and its parts are built beneath it; the bar is then
  // told which rects are its fill and its handle.
  GameObject& o = node(p.s, parent, "Slider", b);
  auto& bar = o.addComponent<ui::Slider>();
  // Left out for the picker's alpha slider, which is not a setting of the panel.
  if (setting) o.addComponent<game::CM_Slider>();
  // The bar takes the middle 40% of the box's height. In a box 60 high that is 24, so the corner
  // radius of 12 rounds its ends fully.
  paint(node(p.s, o.transform(), "Background", {Vec2(0, 0.3f), Vec2(1, 0.7f), Vec2(0.5f), Vec2(0), Vec2(0)}), kTrack,
        SpriteKind::Rounded, true)
      .setCornerRadius(12);
  GameObject& area = node(p.s, o.transform(), "Fill Area", {Vec2(0, 0.3f), Vec2(1, 0.7f), Vec2(0.5f), Vec2(0), Vec2(0)});
  GameObject& fill = node(p.s, area.transform(), "Fill", filling());
  paint(fill, kFill).setCornerRadius(12);
  bar.fillRect = ui::rectOf(fill);
  GameObject& slide = node(p.s, o.transform(), "Handle Slide Area", filling());
  GameObject& handle = node(p.s, slide.transform(), "Handle", centred({0, 0}, {44, 44}));
  paint(handle, kInk, SpriteKind::Circle);
  bar.handleRect = ui::rectOf(handle);
  // The limits go in before the value, so that a start such as 180 for yaw is set against the
  // row's own range and not the slider's defaults.
  bar.setMinValue(range.min);
  bar.setMaxValue(range.max);
  // Set without notifying: a value given while building is not a change by the user and must not
  // count as one.
  bar.setValueWithoutNotify(value);
  // The label hangs outside the slider's own box, starting 12 to the right of it. In a slider row
  // that is 140 + 220 + 12 = 372 to 482, or 492 from the group's left edge, just inside its width
  // of 500.
  GameObject& shown = label(p.s, o.transform(), "Value", anchored({1, 0.5f}, {0, 0.5f}, {12, 0}, {110, 60}), "", 32,
                            kInk, true, TextAnchor::MiddleLeft);
  auto& text = shown.addComponent<game::TextSlider>();
  text.isFOV = range.isFOV;
  text.isAngle = range.isAngle;
  // Bound last, once range, value and parts are in place.
  if (setting) saves(bar.onValueChanged, p);
  return o;
}

// A slider row "name": child 0 its label, child 1 its slider.
GameObject& sliderRow(Panel& p, GameObject& g, std::string name, int i, std::string text, const Range& range,
                      float value) {
  GameObject& r = row(p, g, std::move(name), i);
  caption(p, r, std::move(text), 130);
  // Must stay after the caption, which takes child 0 and leaves child 1 to the slider.
  slider(p, r.transform(), pinned({0, 0.5f}, {140, 0}, {220, 60}), range, value);
  return r;
}

// A two-position switch: a scrollbar of two steps with its knob.
ui::Scrollbar& toggle(Panel& p, Transform& parent, const Box& b) {
  GameObject& sw = node(p.s, parent, "Switch", b);
  paint(sw, kTrack, SpriteKind::Rounded, true).setCornerRadius(b.size.y / 2);
  auto& bar = sw.addComponent<ui::Scrollbar>();
  // Two steps leave the scrollbar just the values 0 and 1, and a size of 0.5 makes the knob half
  // the track long, so it fills one side or the other.
  bar.setNumberOfSteps(2);
  bar.setSize(0.5f);
  GameObject& area = node(p.s, sw.transform(), "Sliding Area", filling());
  GameObject& knob = node(p.s, area.transform(), "Handle", filling());
  // Shrinks the knob by 10 in both directions, 5 at each edge. The radius below follows from this:
  // a switch 60 high has a track radius of 30 and a knob 50 high with a radius of 25.
  ui::rectOf(knob).setSizeDelta({-10, -10});
  paint(knob, kInk, SpriteKind::Rounded).setCornerRadius(b.size.y / 2 - 5);
  bar.handleRect = ui::rectOf(knob);
  // Switches start on. A caller that wants one off sets 0 on the returned scrollbar, again without
  // notifying because "UpdateUI" is bound by then.
  bar.setValueWithoutNotify(1);
  sw.addComponent<game::NewSwitch>();  // the knob green when on, red when off
  saves(bar.onValueChanged, p);
  return bar;
}

// A switch row "name": child 0 its switch, child 1 its label.
ui::Scrollbar& switchRow(Panel& p, GameObject& g, std::string name, int i, std::string text) {
  GameObject& r = row(p, g, std::move(name), i);
  // The reverse of a slider row: here the widget comes first and the label second, so code that
  // reads rows by index has to know which kind it has.
  ui::Scrollbar& sw = toggle(p, r.transform(), pinned({0, 0.5f}, {10, 0}, {120, 60}));
  label(p.s, r.transform(), "Label", pinned({0, 0.5f}, {150, 0}, {320, 70}), std::move(text), 34, kInk, false,
        TextAnchor::MiddleLeft);
  return sw;
}

// A text field: its own image behind the text (a colour field's image shows the colour).
ui::InputField& field(Panel& p, Transform& parent, std::string name, const Box& b, ui::ContentType type, int limit) {
  GameObject& o = node(p.s, parent, std::move(name), b);
  paint(o, kInk, SpriteKind::Rounded, true).setCornerRadius(12);
  // Mostly white and smaller than the field, so the text stays readable on a dark colour while the
  // field's own image shows around it: a field 64 high keeps 12 above and below. Created before
  // the text, so that it lies under it.
  GameObject& strip = node(p.s, o.transform(), "Strip", centred({0, 0}, {b.size.x - 16, 40}));
  paint(strip, Color(1, 1, 1, 0.75f)).setCornerRadius(10);
  GameObject& text = label(p.s, o.transform(), "Text", filling(), "", 32, kInkDark, true);
  auto& f = o.addComponent<ui::InputField>();
  f.textComponent = text.getComponent<ui::Text>();
  f.setContentType(type);
  f.setCharacterLimit(limit);
  saves(f.onValueChanged, p);
  return f;
}

// A colour row: child 0 the field, child 1 the button that opens the picker
// on slot `slot` (0 to 4), then the row's own parts.
GameObject& colorRow(Panel& p, GameObject& g, std::string name, int i, int slot) {
  GameObject& r = row(p, g, std::move(name), i);
  // The field's image is what shows the chosen colour, and the text is limited to 8 characters.
  field(p, r.transform(), "Color", pinned({0, 0.5f}, {10, 0}, {190, 64}), ui::ContentType::Standard, 8);
  // The slot travels with the binding as an argument, so one manager method serves all five colour
  // rows.
  GameObject& pick = button(p.s, r.transform(), "Pick", pinned({0, 0.5f}, {210, 0}, {70, 64}), kButton, &p.cm,
                            "ClickUI_Color", slot);
  label(p.s, pick.transform(), "Icon", filling(), "\u25A6", 40, kInk, true);
  return r;
}

GameObject& textButton(Panel& p, Transform& parent, std::string name, const Box& b, const Color& c,
                       std::string method, std::string text) {
  // Binds to the CMManager in every case. The picker's Confirm and Revert buttons need another
  // target and are therefore built with button() directly.
  GameObject& o = button(p.s, parent, std::move(name), b, c, &p.cm, std::move(method));
  label(p.s, o.transform(), "Text", filling(), std::move(text), 34, kInk, true);
  return o;
}

// A page: child 0 its full-screen background (which takes every press that
// misses a widget), a title and the close button.
GameObject& page(Panel& p, Transform& panel, std::string name, std::string title) {
  GameObject& pg = node(p.s, panel, std::move(name), filling());
  // Created first so that it lies behind everything added to the page later. Background, title and
  // close button take children 0 to 2, which puts a page's first group at child 3.
  paint(node(p.s, pg.transform(), "Background", filling()), kBack, SpriteKind::Solid, true);
  label(p.s, pg.transform(), "Title", pinned({0.5f, 1}, {0, -40}, {700, 80}), std::move(title), 56, kInk, true);
  GameObject& close = textButton(p, pg.transform(), "Close", pinned({1, 1}, {-30, -36}, {96, 96}), kClose, "Close",
                                 "\u2715");
  // Half of the 96 unit side, which turns the square button into a circle.
  close.getComponent<ui::Image>()->setCornerRadius(48);
  // Hidden before its groups are added; the callers go on filling the inactive page.
  pg.setActive(false);
  return pg;
}

// Page 1 ---------------------------------------------------------------------

void otherGroup(Panel& p, GameObject& pg) {
  // Sized for 4 rows, although the first is not made with row(): level, world and "Go" share that
  // strip, and the real rows begin at index 1. The children are level, world, Go, CamFOV, Service,
  // Debug and the heading.
  GameObject& g = group(p, pg.transform(), "Other", {kLeft, kTop}, 4);
  // "level" and "world": child 0 the field, then its label; "Go" beside them.
  for (int i = 0; i < 2; ++i) {
    const char* name = i == 0 ? "level" : "world";
    // The two holders are 165 wide and 175 apart, so they span 20 to 185 and 195 to 360. "Go"
    // takes the remaining 360 to 480.
    GameObject& holder = node(p.s, g.transform(), name, pinned({0, 1}, {20 + i * 175.0f, -78}, {165, 70}));
    field(p, holder.transform(), "Field", pinned({1, 0.5f}, {0, 0}, {80, 64}), ui::ContentType::IntegerNumber,
          i == 0 ? 5 : 2);
    label(p.s, holder.transform(), "Label", pinned({0, 0.5f}, {0, 0}, {85, 64}), i == 0 ? "Level" : "World", 30,
          kInk, false, TextAnchor::MiddleLeft);
  }
  textButton(p, g.transform(), "Go", pinned({1, 1}, {-20, -78}, {120, 64}), kGo, "Go", "Go");
  // The field of view: child 0 its label, child 1 the multiplier's slider.
  GameObject& fov = row(p, g, "CamFOV", 1);
  caption(p, fov, "FOV", 130);
  // A multiplier and not an angle: it runs from 0.5 to 2 and starts at 1, which leaves the view
  // unchanged.
  slider(p, fov.transform(), pinned({0, 0.5f}, {140, 0}, {220, 60}), {0.5f, 2, true}, 1);
  GameObject& service = row(p, g, "Service", 2);
  textButton(p, service.transform(), "ResetUpgrades", pinned({0, 0.5f}, {10, 0}, {230, 64}), kButton,
             "ResetUpgrades", "Reset store");
  textButton(p, service.transform(), "AddMoney", pinned({1, 0.5f}, {-10, 0}, {220, 64}), kButton, "AddMoney",
             "Fill wallet");
  GameObject& debug = row(p, g, "Debug", 3);
  textButton(p, debug.transform(), "Cohorter", pinned({0, 0.5f}, {10, 0}, {230, 64}), kButton, "Cohorter", "Cohorts");
  heading(p, g, "Level, world, view");
}

void minionGroup(Panel& p, GameObject& pg) {
  GameObject& g = group(p, pg.transform(), "Minion", {kLeft, kBelowPromo}, 2);
  const char* names[2] = {"Hero", "Minions"};
  for (int i = 0; i < 2; ++i) {
    // Slots 3 and 4, following the three that uiGroup uses. The slot must be unique across both
    // groups, since it is all that tells the manager which colour is being edited.
    GameObject& r = colorRow(p, g, names[i], i, 3 + i);
    // Child 2 of the row, after the field and the pick button, with the label as child 3.
    toggle(p, r.transform(), pinned({0, 0.5f}, {300, 0}, {100, 56}));
    label(p.s, r.transform(), "Label", pinned({1, 0.5f}, {-6, 0}, {80, 64}), names[i], 26, kInk, false,
          TextAnchor::MiddleRight);
  }
  heading(p, g, "Bodies");
}

void uiGroup(Panel& p, GameObject& pg) {
  // The Minion group above is 70 + 2 * 84 = 238 high, so an offset of 250 leaves a gap of 12. A
  // third row there would run into this group.
  GameObject& g = group(p, pg.transform(), "UI", {kLeft, kBelowPromo - 250}, 3);
  const char* names[3] = {"Settings", "Store", "Collect"};
  for (int i = 0; i < 3; ++i) {
    // The row index doubles as the colour slot, 0 to 2, so reordering the names also changes which
    // slot each row edits.
    GameObject& r = colorRow(p, g, names[i], i, i);
    label(p.s, r.transform(), "Label", pinned({1, 0.5f}, {-10, 0}, {180, 64}), names[i], 32, kInk, false,
          TextAnchor::MiddleRight);
  }
  heading(p, g, "Interface colours");
}

void hideGroup(Panel& p, GameObject& pg) {
  GameObject& g = group(p, pg.transform(), "Hide", {kRight, kTop}, 13);
  // Child 0: the heading, so that switch k is child 0 of child k + 1.
  label(p.s, g.transform(), "Heading", pinned({0.5f, 1}, {0, -8}, {kColumnWidth - 20, 56}), "Interface shown", 40,
        kHeading, true);
  // The position in this list is the switch's number, used in the node name "Hide" + k and as its
  // place in the group. Insert nothing in the middle, and keep the array size, the loop bound and
  // the group's row count equal.
  static const std::array<const char*, 13> kNames = {"All",          "Settings button", "Sound button", "Coins",
                                                     "Best",         "Level",           "Level bar",    "Distance",
                                                     "(spare 8)",    "(spare 9)",       "Result panel", "CM button",
                                                     "Store"};
  for (int k = 0; k < 13; ++k) {
    ui::Scrollbar& sw = switchRow(p, g, "Hide" + std::to_string(k), k, kNames[k]);
    // The first switch calls "SetAll" besides the "UpdateUI" that toggle() has already bound to
    // it.
    if (k == 0) bindCall(sw.onValueChanged, &p.cm, "SetAll");
  }
}

void pageOne(Panel& p, Transform& panel) {
  GameObject& pg = page(p, panel, "CMPanel", "CM panel 1 / 2");
  otherGroup(p, pg);
  minionGroup(p, pg);
  uiGroup(p, pg);
  hideGroup(p, pg);
  textButton(p, pg.transform(), "Next", pinned({1, 0}, {-30, kBottom}, {240, 100}), kOpener, "Next", "Next \u25B6");
}

// Page 2 ---------------------------------------------------------------------

// The six sliders of a camera placement, rows 0 to 5.
void placementRows(Panel& p, GameObject& g, const std::array<float, 6>& values) {
  // All three camera groups use the same row names, so "Cam1x" alone is ambiguous: a lookup has to
  // start from the group.
  static const char* kNames[6] = {"Cam1x", "Cam1y", "Cam1z", "Cam1a", "Cam1b", "Cam1g"};
  static const char* kTexts[6] = {"x", "y", "z", "pitch", "yaw", "roll"};
  // Must match the order of the names and of the value arrays: three offsets, then pitch, yaw and
  // roll.
  const Range ranges[6] = {kOffset, kOffset, kOffset, kPitch, kYaw, kRoll};
  for (int i = 0; i < 6; ++i) sliderRow(p, g, kNames[i], i, kTexts[i], ranges[i], values[i]);
}

void pageTwo(Panel& p, Transform& panel) {
  GameObject& pg = page(p, panel, "CMPanel2", "CM panel 2 / 2");
  const std::array<float, 6> aim = {0, 5.786f, 2.5167f, 75, 180, 0};
  const std::array<float, 6> swing = {0, 5, -5, 45, 0, 0};
  GameObject& one = group(p, pg.transform(), "Camera", {kLeft, kBelowPromo}, 6);
  placementRows(p, one, aim);
  heading(p, one, "Aiming");
  // Created second but placed below Camera3, which is 70 + 9 * 84 = 826 high; the offset of 850
  // leaves a gap of 24. Creation order sets the child index, and position on the screen is
  // independent of it.
  GameObject& two = group(p, pg.transform(), "Camera2", {kRight, kTop - 850}, 6);
  placementRows(p, two, swing);
  heading(p, two, "Swinging");
  GameObject& three = group(p, pg.transform(), "Camera3", {kRight, kTop}, 9);
  // Flying starts from the same placement as swinging, but has its own sliders, so the two can be
  // tuned apart.
  placementRows(p, three, swing);
  // Rows 6 to 8 go on after the six that placementRows has made, so they must be added after that
  // call.
  sliderRow(p, three, "Cam1d", 6, "reticle", {0, 3}, 1);
  sliderRow(p, three, "Cam1d2", 7, "side", {2, 40}, 15);
  // "lock": child 0 the side-view switch.
  switchRow(p, three, "lock", 8, "Side view").setValueWithoutNotify(0);
  heading(p, three, "Flying");
  GameObject& other = group(p, pg.transform(), "Other", {kLeft, kTop}, 3);
  // Off at the start, unlike "trails" below, which keeps the default of on that toggle() gives it.
  switchRow(p, other, "tracking", 0, "Tracking marker").setValueWithoutNotify(0);
  switchRow(p, other, "arm", 1, "Arm fix").setValueWithoutNotify(0);
  switchRow(p, other, "trails", 2, "Trails");
  heading(p, other, "Flight");
  textButton(p, pg.transform(), "Prev", pinned({0, 0}, {30, kBottom}, {240, 100}), kOpener, "Prev", "\u25C0 Back");
  textButton(p, pg.transform(), "Default", pinned({0, 0}, {290, kBottom}, {240, 100}), kButton, "Default",
             "Defaults");
}

// The colour picker ------------------------------------------------------------

void colorPicker(Panel& p, Transform& panel) {
  // Hangs on the canvas and not on a page, so both pages' visibility leaves it untouched.
  GameObject& root = node(p.s, panel, "ColorPicker", centred({0, 60}, {900, 1120}));
  paint(root, Color(0.12f, 0.13f, 0.22f, 0.98f), SpriteKind::Rounded, true).setCornerRadius(36);
  // The picker component is added first, and the parts made below are then stored in its fields
  // one by one. Each part that is added or renamed here has to be assigned there as well.
  auto& picker = root.addComponent<colorpicker::ColorPicker>();
  GameObject& body = node(p.s, root.transform(), "Panel", filling());
  label(p.s, body.transform(), "Title", pinned({0.5f, 1}, {0, -20}, {600, 70}), "Pick a colour", 48, kInk, true);

  GameObject& area = node(p.s, body.transform(), "Area", pinned({0, 1}, {40, -110}, {620, 620}));
  picker.area = area.addComponent<colorpicker::ColorArea>();
  GameObject& areaKnob = node(p.s, area.transform(), "Knob", centred({0, 0}, {44, 44}));
  paint(areaKnob, kInk, SpriteKind::Circle);
  // A dark disc of 26 inside the light one of 44 leaves a ring, so the knob stands out on light
  // and dark colours alike.
  paint(node(p.s, areaKnob.transform(), "Hole", centred({0, 0}, {26, 26})), kInkDark, SpriteKind::Circle);
  picker.areaKnob = ui::rectOf(areaKnob);

  GameObject& hue = node(p.s, body.transform(), "Hue", pinned({1, 1}, {-120, -110}, {90, 620}));
  picker.hueBar = hue.addComponent<colorpicker::HueBar>();
  // Wider than the bar, 110 against 90, so the knob sticks out by 10 at both sides.
  GameObject& hueKnob = node(p.s, hue.transform(), "Knob", centred({0, 0}, {110, 18}));
  paint(hueKnob, kInk, SpriteKind::Rounded).setCornerRadius(9);
  picker.hueKnob = ui::rectOf(hueKnob);

  GameObject& alphaRow = node(p.s, body.transform(), "Alpha", pinned({0, 1}, {40, -760}, {820, 70}));
  label(p.s, alphaRow.transform(), "Label", pinned({0, 0.5f}, {0, 0}, {120, 60}), "Alpha", 34, kInk, false,
        TextAnchor::MiddleLeft);
  // Passing false leaves out CM_Slider and the "UpdateUI" binding, so dragging alpha does not save
  // the panel; the value is a fraction from 0 to 1 and starts opaque.
  GameObject& alpha = slider(p, alphaRow.transform(), pinned({0, 0.5f}, {130, 0}, {520, 60}), {0, 1}, 1, false);
  picker.alphaSlider = alpha.getComponent<ui::Slider>();

  ui::InputField& hex = field(p, body.transform(), "Hex", pinned({0, 1}, {40, -850}, {300, 70}),
                              ui::ContentType::Standard, 8);
  // field() binds every text field to "UpdateUI". Here that is dropped, so typing a code does not
  // save the panel before the colour is confirmed. It clears the whole list, so it must run before
  // anything else is bound to this field.
  hex.onValueChanged.bindings.clear();
  picker.hexField = hex;
  GameObject& preview = node(p.s, body.transform(), "Preview", pinned({0, 1}, {360, -850}, {120, 70}));
  picker.preview = paint(preview, kInk);

  // "Comparer": child 0 the compare swatch, then "Current", the colour the edit began with.
  GameObject& comparer = node(p.s, body.transform(), "Comparer", pinned({1, 1}, {-40, -850}, {340, 70}));
  // Two swatches of 170 fill the 340 wide row and touch in the middle; their plain square edges
  // let the two colours be compared directly.
  picker.compare = paint(node(p.s, comparer.transform(), "Compare", pinned({0, 0.5f}, {0, 0}, {170, 70})), kInk,
                         SpriteKind::Solid);
  picker.current = paint(node(p.s, comparer.transform(), "Current", pinned({1, 0.5f}, {0, 0}, {170, 70})), kInk,
                         SpriteKind::Solid);

  // The buttons act on the picker. The manager is bound only to the picker's onConfirm and
  // onRevert events, set below.
  GameObject& confirm = button(p.s, root.transform(), "Confirm", pinned({1, 0}, {-40, 40}, {300, 100}), kGo,
                               &picker, "Confirm");
  label(p.s, confirm.transform(), "Text", filling(), "Confirm", 40, kInk, true);
  GameObject& revert = button(p.s, root.transform(), "Revert", pinned({0, 0}, {40, 40}, {300, 100}), kButton,
                              &picker, "Revert");
  label(p.s, revert.transform(), "Text", filling(), "Revert", 40, kInk, true);
  bindCall(picker.onConfirm, &p.cm, "ConfirmColor");
  bindCall(picker.onRevert, &p.cm, "RevertColor");
  root.setActive(false);
}

}  // namespace

// Returns the canvas object. `opener` decides whether the "CM" button is visible, and `shrinkable`
// is passed on to the manager without being looked at here.
GameObject& buildCMPanel(Scene& s, bool opener, Transform* shrinkable) {
  GameObject& cm = s.createObject("CMCanvas");
  ui::rectOf(cm);
  auto& canvas = cm.addComponent<ui::Canvas>();
  // Drawn above canvases with a lower sort order.
  canvas.sortOrder = 10;
  canvas.claimsPointer = true;
  auto& manager = cm.addComponent<game::CMManager>();
  manager.CPromo = shrinkable;
  // Made after the manager exists, since it keeps a reference to it. Bindings use the manager's
  // own address, so they stay valid when this local is gone.
  Panel p{s, manager};

  // The tracking marker: kept over the followed body by Tracksc.
  GameObject& track = node(s, cm.transform(), "Track", anchored({0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120}));
  paint(track, Color(1, 0.3f, 0.3f, 0.5f), SpriteKind::Circle);
  paint(node(s, track.transform(), "Hole", centred({0, 0}, {90, 90})), Color(0, 0, 0, 0), SpriteKind::Circle);
  track.addComponent<game::Tracksc>();
  track.setActive(false);

  // The opener, below the coin balance.
  GameObject& button = textButton(p, cm.transform(), "CM", pinned({1, 1}, {-30, -180}, {124, 124}), kOpener, "Open",
                                  "CM");
  button.getComponent<ui::Image>()->setCornerRadius(30);
  // Without an opener the button is hidden and not left out, so the child indices of the pages
  // after it stay the same.
  button.setActive(opener);

  pageOne(p, cm.transform());
  pageTwo(p, cm.transform());
  // Built last so that it lies over both pages when it opens.
  colorPicker(p, cm.transform());
  return cm;
}

}  // namespace cf::scenes
