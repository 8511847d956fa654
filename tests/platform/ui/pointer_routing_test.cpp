/*
 * Follows presses, moves and releases from the input queue to the object that receives them. A
 * test builds overlapping widgets, pushes pointer events, and runs a frame after each step so that
 * the UI handles it; then it reads click counters, recorded calls or the game's view of the
 * pointer. Positions are screen pixels while widget sizes are canvas units of half a pixel, so a
 * 200-unit button reaches 50 pixels from its centre. The cases cover stacking, swallowed presses,
 * following a press beyond its object, and canvases that claim the pointer.
 */
#include "platform/ui/button.h"
#include "platform/ui/pointer_trigger.h"
#include "ui_fixture.h"

namespace cf::ui::testing {
namespace {

// A big button "back" with a smaller button "front" over it (drawn later),
// both centred on the screen at (270, 480).
struct Stack {
  GameObject* back = nullptr;
  GameObject* front = nullptr;
  int backClicks = 0;
  int frontClicks = 0;
};

class PointerRouting : public UiTest {
 protected:
  // Makes the two buttons, applies the change and runs one frame so that the layout is ready for a
  // tap. The result is a copy taken before any click, so clicks have to be read from stack_.
  Stack buildStack(const std::function<void(GameObject& front)>& change = {}) {
    Stack st;
    build([&](Scene&, GameObject& c) {
      st.back = &imageWidget(c, "back", {0, 0}, {600, 600});
      st.front = &imageWidget(c, "front", {0, 0}, {200, 200});
      st.back->addComponent<Button>();
      st.front->addComponent<Button>();
    });
    // Done before the listeners are added because they count in stack_; st dies on return. It also
    // sets both counters back to zero when a test builds the stack again.
    stack_ = st;
    stack_.back->getComponent<Button>()->onClick.addListener([this] { ++stack_.backClicks; });
    stack_.front->getComponent<Button>()->onClick.addListener([this] { ++stack_.frontClicks; });
    // An empty function means no change. It runs before the frame, so moves and scaling are laid
    // out with everything else.
    if (change) change(*stack_.front);
    frame();
    return stack_;
  }
  Stack stack_;
};

const Vec2 kCentre{270, 480};

TEST_F(PointerRouting, TheTopmostGraphicThatTakesThePointerGetsTheClick) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
    int front, back;
  };
  // The last two numbers are the clicks expected on front and back. A row with 0, 1 lets the press
  // through to the button below; a row with 0, 0 means front stopped it without clicking.
  const Case cases[] = {
      {"both live: the later one is on top", {}, 1, 0},
      {"front inactive", [](GameObject& f) { f.setActive(false); }, 0, 1},
      {"front image disabled", [](GameObject& f) { f.getComponent<Image>()->setEnabled(false); }, 0, 1},
      {"front scaled to zero", [](GameObject& f) { f.transform().setLocalScale(Vec3(0)); }, 0, 1},
      {"front squashed flat", [](GameObject& f) { f.transform().setLocalScale({1, 0, 1}); }, 0, 1},
      {"front raycast target off", [](GameObject& f) { f.getComponent<Image>()->setRaycastTarget(false); }, 0, 1},
      {"front moved out of sight",
       [](GameObject& f) { f.transform().setPosition(f.transform().position() + Vec3(0, 9999, 0)); }, 0, 1},
      {"front not interactable: swallowed, no click",
       [](GameObject& f) { f.getComponent<Button>()->setInteractable(false); }, 0, 0},
      {"front button disabled: its image still swallows",
       [](GameObject& f) { f.getComponent<Button>()->setEnabled(false); }, 0, 0},
  };
  for (const Case& c : cases) {
    // Rebuilt for each row, since the change of one row must not leak into the next.
    buildStack(c.change);
    tap(kCentre);
    EXPECT_EQ(stack_.frontClicks, c.front) << c.what;
    EXPECT_EQ(stack_.backClicks, c.back) << c.what;
  }
}

TEST_F(PointerRouting, ATouchWorksLikeTheMouseWhileTheMouseIsIdle) {
  buildStack();
  // The last number is the pointer's id. Finger 2 presses first and is the one followed until its
  // release.
  input->push({input::PointerAction::Press, kCentre, 2});
  frame();
  input->push({input::PointerAction::Press, {10, 10}, 3});  // a second finger is not followed
  frame();
  input->push({input::PointerAction::Release, kCentre, 2});
  frame();
  EXPECT_EQ(stack_.frontClicks, 1);
  // The second finger's release comes after the click is done and must not add one of its own.
  input->push({input::PointerAction::Release, {10, 10}, 3});
  frame();
  EXPECT_EQ(stack_.backClicks, 0);
}

TEST_F(PointerRouting, AClickNeedsThePressAndTheReleaseOnTheSameTarget) {
  buildStack();
  press(kCentre);
  frame();
  EXPECT_TRUE(stack_.front->getComponent<Button>()->pressed());
  // 120 pixels to the right is x = 390: past the edge of front at 320 but still inside back, which
  // ends at 420.
  release(kCentre + Vec2(120, 0));  // on "back" now
  frame();
  EXPECT_FALSE(stack_.front->getComponent<Button>()->pressed()) << "the up still reaches the pressed button";
  EXPECT_EQ(stack_.frontClicks, 0);
  EXPECT_EQ(stack_.backClicks, 0);

  // The points 40 pixels above and below the centre both lie within front's half height of 50.
  press(kCentre + Vec2(0, 40));
  frame();
  move(kCentre + Vec2(0, -40));
  frame();
  release(kCentre + Vec2(0, -40));
  frame();
  EXPECT_EQ(stack_.frontClicks, 1) << "moving within the button still clicks";
}

TEST_F(PointerRouting, APressOnACaptionGoesToTheButtonAbove) {
  buildStack([](GameObject& front) {
    GameObject& caption = widget(front, "Text", {0, 0}, {200, 80});
    // Taking raycasts makes the caption the topmost hit. It has no click handler, so the press
    // must climb to the parent that has one.
    caption.addComponent<Text>("Try Again").setRaycastTarget(true);
  });
  tap(kCentre);
  EXPECT_EQ(stack_.frontClicks, 1);
}

TEST_F(PointerRouting, ThePointerIsOverTheUiOnlyOnGraphicsThatTakeIt) {
  buildStack([](GameObject& f) { f.getComponent<Button>()->setInteractable(false); });
  press(kCentre);
  frame();
  EXPECT_TRUE(ui->isPointerOverUI()) << "a non-interactable button still counts";
  release(kCentre);
  frame();
  // Back covers x 120 to 420 and y 330 to 630, so this point lies off both buttons.
  press({10, 10});
  frame();
  EXPECT_FALSE(ui->isPointerOverUI());
  release({10, 10});
  frame();
  // The buttons stay live; only their images stop taking the pointer, and that is enough for the
  // UI not to count as hit.
  stack_.back->getComponent<Image>()->setRaycastTarget(false);
  stack_.front->getComponent<Image>()->setRaycastTarget(false);
  press(kCentre);
  frame();
  EXPECT_FALSE(ui->isPointerOverUI());
}

TEST_F(PointerRouting, PressAndReleaseBindingsReachTheGameByName) {
  Receiver* game = nullptr;
  GameObject* jumper = nullptr;
  build([&](Scene& s, GameObject& c) {
    game = &s.createObject("GameManager").addComponent<Receiver>();
    jumper = &widget(c, "Jumper", {0, 0}, {0, 0}, {0, 0});
    RectTransform& r = *jumper->getComponent<RectTransform>();
    // With a size of zero and anchors on opposite corners, the rectangle is exactly its parent's.
    r.setAnchors({0, 0}, {1, 1});  // the whole screen
    jumper->addComponent<Image>(Color::clear());  // invisible, yet it takes the pointer
    auto& trigger = jumper->addComponent<PointerTrigger>();
    trigger.onDown.bind(*game, "MouseDown");
    trigger.onUp.bind(*game, "MouseUp");
    trigger.onClick.bind(*game, "Jump");
  });
  press({100, 200});
  frame();
  EXPECT_EQ(game->calls, (std::vector<std::string>{"MouseDown"}));
  release({400, 700});
  frame();
  // The release is far from the press but on the same full-screen object, so it is still a click.
  // The up call comes before the click.
  EXPECT_EQ(game->calls, (std::vector<std::string>{"MouseDown", "MouseUp", "Jump"}));

  jumper->setActive(false);
  tap({100, 200});
  EXPECT_EQ(game->calls.size(), 3u) << "a hidden launch area takes no taps";
}

// A game behaviour on a UI object that wants raw pointer events.
class PressWatcher : public BehaviourOf<PressWatcher>, public PointerHandler {
 public:
  void onPointerDown(const PointerEventData& e) override { events.push_back("down"); }
  // Overwritten by each drag and not summed, so the test makes a single move to have a single
  // delta to compare.
  void onDrag(const PointerEventData& e) override { lastDelta = e.delta; }
  void onPointerUp(const PointerEventData& e) override { events.push_back("up"); }
  std::vector<std::string> events;
  Vec2 lastDelta{0};
};

TEST_F(PointerRouting, BehavioursImplementingThePointerInterfaceGetDownDragAndUp) {
  PressWatcher* watcher = nullptr;
  build([&](Scene&, GameObject& c) { watcher = &imageWidget(c, "slider", {0, 0}, {400, 100}).addComponent<PressWatcher>(); });
  press(kCentre);
  frame();
  // The 400-unit slider ends 100 pixels from its centre, so 300 pixels is well outside it.
  move(kCentre + Vec2(300, 0));  // dragging far outside still reports to the pressed object
  frame();
  release(kCentre + Vec2(300, 0));
  frame();
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(watcher->lastDelta, Vec2(300, 0));
}

TEST_F(PointerRouting, ALaterCanvasSortsOnTopOnlyWhenItsOrderIsHigher) {
  int mainClicks = 0, panelClicks = 0;
  build([&](Scene& s, GameObject& c) {
    imageWidget(c, "main", {0, 0}, {400, 400}).addComponent<Button>().onClick.addListener([&] { ++mainClicks; });
    GameObject& cm = s.createObject("CMCanvas");
    // Made after the main canvas, so it would be on top if creation order alone decided; the lower
    // sort order has to win over that.
    cm.addComponent<Canvas>().sortOrder = -1;
    imageWidget(cm, "panel", {0, 0}, {400, 400}).addComponent<Button>().onClick.addListener([&] { ++panelClicks; });
  });
  tap(kCentre);
  EXPECT_EQ(mainClicks, 1);
  // Changed on the live canvas without a rebuild; the next tap must already use the new order.
  world.scene().find("CMCanvas")->getComponent<Canvas>()->sortOrder = 5;
  tap(kCentre);
  EXPECT_EQ(panelClicks, 1);
}

// A panel's canvas that claims its presses keeps them from the game's own
// pointer reads; a press on the ordinary canvas below is seen by both.
TEST_F(PointerRouting, APanelThatClaimsItsPressesHidesThemFromTheGame) {
  int panelClicks = 0;
  build([&](Scene& s, GameObject& c) {
    // Covers the whole reference canvas, so a press off the panel still lands on UI. What differs
    // there is only that its canvas makes no claim.
    imageWidget(c, "ground", {0, 0}, {1080, 1920}).addComponent<Button>();
    GameObject& cm = s.createObject("CMCanvas");
    auto& canvas = cm.addComponent<Canvas>();
    canvas.sortOrder = 5;
    canvas.claimsPointer = true;
    GameObject& swallow = imageWidget(cm, "page", {0, 300}, {400, 400});  // no handler: swallows
    imageWidget(swallow, "button", {0, 0}, {100, 100}).addComponent<Button>().onClick.addListener([&] { ++panelClicks; });
  });
  // The page's centre is 150 pixels above the middle. The button reaches 25 pixels from there and
  // the page 100, so 80 to the right is on the page alone.
  const Vec2 onPanel = kCentre + Vec2(0, 150), onButton = onPanel, onPage = onPanel + Vec2(80, 0);
  for (Vec2 at : {onButton, onPage}) {
    input->push({input::PointerAction::Press, at});
    frame();
    // Read after the frame, since the UI has to route the press before the claim can hide it.
    // Down, held and up must all be hidden, or the game would see half a press.
    EXPECT_FALSE(input->pointerDown());
    EXPECT_FALSE(input->pointerHeld());
    input->push({input::PointerAction::Release, at});
    frame();
    EXPECT_FALSE(input->pointerUp());
  }
  EXPECT_EQ(panelClicks, 1) << "the UI itself still routes the claimed press";
  input->push({input::PointerAction::Press, {20, 20}});
  frame();
  EXPECT_TRUE(input->pointerDown()) << "off the panel the game sees the press";
}

}  // namespace
}  // namespace cf::ui::testing
