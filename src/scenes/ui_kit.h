// Small helpers for building canvas scene data: placement boxes, nodes with a
// rectangle, images, labels and buttons bound to a method by name.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/binding.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace cf::scenes {

// A RectTransform's settings, canvas units.
struct Box {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  Vec2 pos{0};
  Vec2 size{100};
};

// Point anchor at the parent's centre.
Box centred(Vec2 pos, Vec2 size);
// Point anchor and pivot at the same fractions (0, 1 = top left), offset by pos.
Box pinned(Vec2 anchor, Vec2 pos, Vec2 size);
// Point anchor and a pivot of its own.
Box anchored(Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
// Covers the parent.
Box filling();

// An object with a rectangle under `parent`, optionally at a uniform scale.
GameObject& node(Scene& s, Transform& parent, std::string name, const Box& b, float scale = 1);

// Decorations let the pointer through to what lies below them.
ui::Image& paint(GameObject& o, const Color& c, ui::SpriteKind kind = ui::SpriteKind::Rounded,
                 bool takesPointer = false);

ui::Text& write(GameObject& o, std::string text, float size, const Color& c = Color::white(), bool bold = false,
                ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter);

GameObject& label(Scene& s, Transform& parent, std::string name, const Box& b, std::string text, float size,
                  const Color& c = Color::white(), bool bold = false,
                  ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter);

// Binds `event` to `method` of `target`; an absent target leaves a binding that does nothing.
// (Not named bind: with std::string arguments, lookup would also find std::bind.)
template <class... A>
void bindCall(ui::UiEvent<A...>& event, Behaviour* target, std::string method, MethodArg arg = {}) {
  event.bindings.push_back({Ref<Behaviour>(target), std::move(method), std::move(arg)});
}

// A rounded button that calls `method` of `target` when clicked.
GameObject& button(Scene& s, Transform& parent, std::string name, const Box& b, const Color& c, Behaviour* target,
                   std::string method, MethodArg arg = {});

}  // namespace cf::scenes
