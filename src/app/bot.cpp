#include "kit/scene_lookups.h"
#include "app/bot.h"

#include <algorithm>
#include <cstdlib>

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "flow/rules.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "hero/rope_hoist.h"
#include "minions/minion_sc.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui/score_sc.h"
#include "kit/progress_keys.h"

namespace cf::app {

namespace {

constexpr double kHoldSeconds = 0.8, kLiftSeconds = 0.35;
// The swing's wait for a green gauge counts from the catch: catches come 2.5
// to 6 s after the jump, and a wait counted from the jump let go at the catch.
constexpr double kMaxSwingSeconds = 4.0, kStuckSeconds = 45.0, kLookSeconds = 1.5;
// In the hold scheme the target slides 10 units in 1.5 s: a 0.45 s hold aims
// the rig about 9 degrees up.
constexpr double kAimHoldSeconds = 0.45;

bool shown(GameObject* o) { return o && o->activeInHierarchy() && o->transform().lossyScale().x > 0.01f; }

Vec2 centreOf(GameObject& o) {
  const auto corners = ui::rectOf(o).screenCorners();
  Vec2 c(0);
  for (Vec2 p : corners) c += p;
  return c * 0.25f;
}

// Cohort "Enhanced" moves the store items it does not offer out of sight.
bool onScreen(GameObject& o, const input::Input& in) {
  const Vec2 c = centreOf(o);
  return c.x >= 0 && c.y >= 0 && c.x <= in.screenWidth() && c.y <= in.screenHeight();
}

}  // namespace

Bot::Bot(World& world, input::Input& input, store::Store& store, int attempts, std::FILE* out)
    : world_(world), input_(input), store_(store), wanted_(attempts), out_(out),
      trace_(std::getenv("CF_BOT_TRACE") != nullptr) {}

void Bot::press(Vec2 at) {
  input_.push({input::PointerAction::Press, at});
  holding_ = true;
}

void Bot::release(Vec2 at) {
  input_.push({input::PointerAction::Release, at});
  holding_ = false;
}

// Press and release queue together; the input shows them in two frames.
void Bot::tap(Vec2 at) {
  press(at);
  release(at);
}

void Bot::clickObject(GameObject& o) { tap(centreOf(o)); }

void Bot::beginFrame() {
  if (done() || !world_.hasScene() || world_.scene().index() != 1) return;
  if (now() < nextAction_) return;
  if (closeAdvert()) return;
  refreshView();
  step();
}

void Bot::refreshView() {
  Scene& s = world_.scene();
  // Everything below lives as long as the scene; an empty handle means a new one.
  if (!view_.manager || !view_.jumper) {
    view_ = BotView{};
    view_.manager = s.findSingleton<game::GameManager>();
    view_.jumper = game::canvasChild(s, "Jumper");
    view_.tryAgain = game::canvasChild(s, "TryAgain1");
    view_.result = game::canvasChild(s, "distpanel2");
    view_.score = s.findSingleton<game::scoreSc>(true);
    view_.rig = s.findSingleton<game::FollowTarget>(true);
    GameObject* total = s.find("TotalWon");
    view_.collect = total && total->transform().parent() ? &total->transform().parent()->gameObject() : nullptr;
  }
  game::GameManager* gm = view_.manager.get();
  GameObject* rig = gm ? gm->newpar.get() : nullptr;
  if (view_.heroRig.get() != rig || (rig && !view_.hero)) {
    view_.heroRig = rig;
    view_.hero = rig ? rig->getComponentInChildren<game::ManSc>() : nullptr;
    // The gauge ring hangs on the hero's hand, so it comes with each rig.
    GameObject* torus = rig ? s.find("PolyTorus") : nullptr;
    view_.torus = torus ? torus->getComponent<render::MeshRenderer>() : nullptr;
  }
}

// In a window adverts and the consent notice are real overlays; the bot closes
// them as a player does (the notice lies over the store list).
bool Bot::closeAdvert() {
  const ui::SdkOverlay& overlay = world_.service<ui::UiSystem>().sdkOverlay();
  auto close = overlay.buttonCenter(ui::OverlayAction::CloseAdvert);
  if (!close) close = overlay.buttonCenter(ui::OverlayAction::DismissConsentBanner);
  if (!close) return false;
  tap(*close);
  nextAction_ = now() + 0.3;
  return true;
}

bool Bot::buyCheapest() {
  game::GameManager* gm = view_.manager.get();
  if (!gm || !gm->storePanel || !gm->storePanel->gameObject().activeInHierarchy()) return false;
  GameObject* best = nullptr;
  int bestPrice = 0, bestIndex = -1;
  for (int i = 0; i < gm->storePanel->childCount(); ++i) {
    GameObject& item = gm->storePanel->child(i)->gameObject();
    if (!item.activeInHierarchy()) continue;
    Transform* button = item.transform().find("Button");
    auto* b = button ? button->gameObject().getComponent<ui::Button>() : nullptr;
    if (!b || !b->interactable() || !onScreen(button->gameObject(), input_)) continue;
    const int price = gm->itemPrice(i);
    if (price > game::key::money.read(store_)) continue;
    if (!best || price < bestPrice) {
      best = &button->gameObject();
      bestPrice = price;
      bestIndex = i;
    }
  }
  if (!best) return false;
  clickObject(*best);
  if (trace_) std::fprintf(stderr, "bot %.2f: buys %s\n", now(), gm->StorePrefs[bestIndex].c_str());
  current_.purchases.push_back(gm->StorePrefs[bestIndex]);
  current_.spent += bestPrice;
  return true;
}

// Reads the attempt's result while the scene still shows it.
void Bot::readResult() {
  // The HUD tracks a distance only while it follows a thrown minion.
  if (game::scoreSc* score = view_.score.get(); score && score->gameObject().activeInHierarchy() && score->target) {
    // The HUD's distance of this flight, frozen once the attempt is over.
    // Whole feet, cut as the game-finished event cuts them.
    current_.feet = static_cast<int>(std::max(0.0f, score->furthest));
    if (score->landingscore != "?") current_.grade = score->landingscore;
  }
  if (game::FollowTarget* rig = view_.rig.get(); rig && rig->target)
    if (auto* m = rig->target->root().gameObject().getComponent<game::MinionSc>()) {
      current_.flips = std::max(current_.flips, m->realflips);
      countSkips(*m, rig->target->position().y);
    }
}

// A skip: the flying main minion dips to the water and rises from it again.
void Bot::countSkips(const game::MinionSc& m, float y) {
  constexpr float kDipY = -37.9f, kRiseY = -37.0f;  // the water lies at -38.37
  if (!m.flying) return;
  if (y < kDipY) dipped_ = true;
  if (dipped_ && y > kRiseY) {
    dipped_ = false;
    ++current_.skips;
  }
}

// With CF_BOT_TRACE set, the main minion's state twice a second in flight.
void Bot::traceFlight() {
  if (!trace_ || now() < nextTrace_) return;
  nextTrace_ = now() + 0.5;
  game::FollowTarget* rig = view_.rig.get();
  auto* m = rig && rig->target ? rig->target->root().gameObject().getComponent<game::MinionSc>() : nullptr;
  if (!m) return;
  const Vec3 p = rig->target->position();
  std::fprintf(stderr, "bot %.2f: main at (%.1f, %.1f, %.1f) flying %d dead %d grade %s\n", now(), p.x, p.y, p.z,
               m->flying, m->dead, current_.grade.c_str());
}

void Bot::finishAttempt() {
  // The store's counters tell the ending: a castle landing, a paid water landing,
  // or neither (a grade from the jetty alone is not a landing).
  if (game::key::castles.read(store_) > castlesAtStart_) current_.outcome = "castle";
  else if (game::key::rounds.read(store_) > roundsAtStart_) current_.outcome = "landed";
  else if (current_.outcome.empty()) current_.outcome = "crashed";
  current_.coins = std::max(0, game::key::money.read(store_) - moneyAtStart_);
  if (current_.grade.empty()) current_.grade = "-";
  std::string bought;
  for (auto& p : current_.purchases) bought += (bought.empty() ? "" : ",") + p;
  std::fprintf(out_, "attempt %d: level %d world %d %s %d ft grade %s coins %d flips %d bought %s spent %d",
               finished_ + 1, current_.level, current_.world, current_.outcome.c_str(), current_.feet,
               current_.grade.c_str(), current_.coins, current_.flips, bought.empty() ? "-" : bought.c_str(),
               current_.spent);
  if (current_.skips > 0) std::fprintf(out_, " skips %d", current_.skips);
  std::fputc('\n', out_);
  std::fflush(out_);
  ++attemptsPerLevel_[current_.level];
  log_.push_back(current_);
  ++finished_;
  current_ = BotAttempt{};
  dipped_ = false;
  caughtAt_ = -1;
  if (done()) world_.quit();
}

// The bot's phase names, for the trace.
static const char* phaseName(Bot::Phase p) {
  switch (p) {
    case Bot::Phase::Shop: return "shop";
    case Bot::Phase::Aim: return "aim";
    case Bot::Phase::Swing: return "swing";
    case Bot::Phase::Fly: return "fly";
    case Bot::Phase::Result: return "result";
  }
  return "?";
}

void Bot::enter(Phase p) {
  if (trace_) std::fprintf(stderr, "bot %.2f: phase %s -> %s\n", now(), phaseName(phase_), phaseName(p));
  phase_ = p;
  phaseSince_ = now();
}

// One look at the scene and one action of the phase the bot is in.
void Bot::step() {
  Frame f;
  f.hero = view_.hero.get();
  if (f.hero && (!f.hero->gameObject().activeInHierarchy() || view_.heroRig->destroyPending())) f.hero = nullptr;
  f.tryAgain = view_.tryAgain.get();
  f.jumper = view_.jumper.get();
  f.play = Vec2(input_.screenWidth() * 0.5f, input_.screenHeight() * 0.35f);
  f.inPhase = now() - phaseSince_;
  // An attempt is over once a fresh hero waits or the scene was reloaded.
  f.freshHero = f.hero && !f.hero->didstart && heroOfAttempt_.object() != f.hero;
  f.reloaded = sceneMarker_.object() == nullptr && phase_ != Phase::Shop && phase_ != Phase::Aim;
  switch (phase_) {
    case Phase::Shop: return shop(f);
    case Phase::Aim: return aim(f);
    case Phase::Swing: return swing(f);
    case Phase::Fly: return fly(f);
    case Phase::Result: return result(f);
  }
}

// Buys what it can afford once the launch area shows, then aims.
void Bot::shop(const Frame& f) {
  if (!f.hero || f.hero->didstart || !shown(f.jumper) || world_.time().timeSinceLevelLoad < 1.5f) return;
  if (buyCheapest()) {
    // A height purchase rebuilds the hero: wait for the reset to finish.
    nextAction_ = now() + (current_.purchases.back() == "height" ? 2.0 : 0.4);
    return;
  }
  enter(Phase::Aim);
}

// Lets the aim sway a moment, notes the attempt's start and taps to jump (in
// the hold scheme: presses, and lets go in the swing phase).
void Bot::aim(const Frame& f) {
  if (!f.hero || f.hero->didstart || !shown(f.jumper)) return;
  if (f.inPhase < 0.6) return;  // let the aim sway a little
  current_.level = game::key::level.read(store_);
  current_.world = game::key::nextterr.read(store_);
  moneyAtStart_ = game::key::money.read(store_);
  roundsAtStart_ = game::key::rounds.read(store_);
  castlesAtStart_ = game::key::castles.read(store_);
  heroOfAttempt_ = Ref<Object>(f.hero);
  sceneMarker_ = Ref<Object>(f.jumper);
  if (world_.service<sdk::Sdk>().cohort() == game::cohort::kTapnHold) {
    // Press, hold while the target slides, release to jump.
    press(f.play);
    aimRelease_ = now() + kAimHoldSeconds;
  } else {
    tap(f.play);
  }
  enter(Phase::Swing);
}

// Waits for the catch, then lets go when the gauge is near its best.
void Bot::swing(const Frame& f) {
  if (holding_) {
    if (now() >= aimRelease_) release(f.play);
    return;
  }
  if (!f.hero) return;
  if (f.freshHero || f.reloaded) {
    enter(Phase::Result);
    return;
  }
  if (shown(f.tryAgain) && !f.hero->connected) {
    current_.outcome = "gave up";
    clickObject(*f.tryAgain);
    enter(Phase::Result);
    return;
  }
  if (!f.hero->connected) return;
  if (caughtAt_ < 0) {
    caughtAt_ = f.inPhase;
    bestRed_ = 1;
  }
  render::MeshRenderer* r = view_.torus.get();
  const float red = r ? r->material().color.r : 1;
  bestRed_ = std::min(bestRed_, red);
  if (red <= 0.25f || f.inPhase - caughtAt_ > kMaxSwingSeconds) {
    traceRelease(*f.hero, f.inPhase, red);
    tap(f.play);
    enter(Phase::Fly);
  }
}

// With CF_BOT_TRACE set, how the swing stood when the bot let go.
void Bot::traceRelease(const game::ManSc& hero, double inPhase, float red) {
  if (!trace_) return;
  auto* m = hero.connected ? hero.connected->gameObject().getComponent<game::MinionSc>() : nullptr;
  Vec3 v(0), p(0);
  int n = 0;
  if (m)
    for (auto& body : m->rigs)
      if (body) {
        v += body->velocity();
        p += body->transform().position();
        ++n;
      }
  if (n > 0) {
    v /= static_cast<float>(n);
    p /= static_cast<float>(n);
  }
  std::fprintf(stderr,
               "bot %.2f: lets go %.2f s after the jump, caught at %.2f, gauge red %.2f (best %.2f), links %d, "
               "minion at (%.2f, %.2f, %.2f) moving (%.2f, %.2f, %.2f)\n",
               now(), inPhase, caughtAt_, red, bestRed_, game::hangingLinks(hero), p.x, p.y, p.z, v.x, v.y, v.z);
}

// Flips in bursts until the flight ends.
void Bot::fly(const Frame& f) {
  readResult();
  traceFlight();
  GameObject* result = view_.result.get();
  if (shown(result) || shown(f.tryAgain) || f.freshHero || f.reloaded || f.inPhase > kStuckSeconds) {
    if (holding_) release(f.play);
    enter(Phase::Result);
    return;
  }
  // Flip in bursts: hold, lift, hold again.
  const double cycle = std::fmod(f.inPhase, kHoldSeconds + kLiftSeconds);
  if (holding_ && cycle > kHoldSeconds) release(f.play);
  else if (!holding_ && cycle <= kHoldSeconds && f.inPhase > 0.3) press(f.play);
}

// Reads the result, collects and continues; the attempt ends with the next hero.
void Bot::result(const Frame& f) {
  if (!f.reloaded) readResult();
  if (f.freshHero || f.reloaded || f.inPhase > kStuckSeconds) {
    if (f.inPhase > kStuckSeconds && !f.freshHero && !f.reloaded) current_.outcome = "stuck";
    finishAttempt();
    enter(Phase::Shop);
    nextAction_ = now() + 0.3;
    return;
  }
  GameObject* collect = view_.collect.get();
  auto* button = collect ? collect->getComponent<ui::Button>() : nullptr;
  // A player looks at the result a moment before collecting.
  if (button && shown(collect) && button->interactable() && f.inPhase > kLookSeconds) {
    clickObject(*collect);
    nextAction_ = now() + 0.5;
  } else if (shown(f.tryAgain)) {
    clickObject(*f.tryAgain);
    nextAction_ = now() + 0.5;
  }
}

void Bot::printSummary() {
  int feet = 0, best = 0, coins = 0, landed = 0;
  for (const auto& a : log_) {
    feet += a.feet;
    best = std::max(best, a.feet);
    coins += a.coins;
    landed += a.outcome == "landed" || a.outcome == "castle";
  }
  std::fprintf(out_, "summary: %d attempts, %d landed, best %d ft, mean %d ft, %d coins, level %d\n",
               static_cast<int>(log_.size()), landed, best, log_.empty() ? 0 : feet / static_cast<int>(log_.size()),
               coins, game::key::level.read(store_));
  for (const auto& [level, attempts] : attemptsPerLevel_)
    std::fprintf(out_, "summary: level %d took %d attempts\n", level, attempts);
  std::fflush(out_);
}

}  // namespace cf::app
