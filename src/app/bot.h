// A player that plays by itself through the game's own pointer input: it
// aims, taps to jump (presses, holds and releases in the hold scheme), taps to
// let go near the gauge's best, holds to flip in bursts, collects, buys the
// cheapest upgrade it can afford and continues.
// One line per attempt on stdout, then a summary.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace cf::game {
class GameManager;
class ManSc;
class scoreSc;
class FollowTarget;
class MinionSc;
}  // namespace cf::game
namespace cf::render {
class MeshRenderer;
}  // namespace cf::render

namespace cf::app {

// What the bot watches in the game scene: found once when the scene loads (the
// hero once per rig), then read through handles, so a frame searches nothing.
struct BotView {
  Ref<game::GameManager> manager;
  Ref<GameObject> jumper, tryAgain, result, collect;
  Ref<game::scoreSc> score;
  Ref<game::FollowTarget> rig;
  Ref<GameObject> heroRig;  // the rig the hero below was found in
  Ref<game::ManSc> hero;
  Ref<render::MeshRenderer> torus;  // the gauge ring, part of the rig
};

struct BotAttempt {
  int level = 1, world = 1;
  std::string outcome;  // "landed", "castle", "crashed", "gave up"
  int feet = 0;
  std::string grade;
  int coins = 0;
  int flips = 0;
  std::vector<std::string> purchases;  // bought before this attempt
  int spent = 0;                       // what those purchases cost
  int skips = 0;                       // times it rose off the water again
};

class Bot : public System {
 public:
  Bot(World& world, input::Input& input, store::Store& store, int attempts, std::FILE* out);
  void beginFrame() override;

  bool done() const { return finished_ >= wanted_; }
  const std::vector<BotAttempt>& attempts() const { return log_; }
  void printSummary();

  // The bot's phases through one attempt, in order.
  enum class Phase { Shop, Aim, Swing, Fly, Result };

 private:
  // What one step looks at.
  struct Frame {
    game::ManSc* hero = nullptr;  // null while the rig is inactive or going
    GameObject* tryAgain = nullptr;
    GameObject* jumper = nullptr;
    Vec2 play{0};           // where taps go: the launch area
    double inPhase = 0;     // seconds in the current phase
    bool freshHero = false; // a new hero waits: the attempt is over
    bool reloaded = false;  // the scene was loaded again
  };
  void press(Vec2 at);
  void release(Vec2 at);
  void tap(Vec2 at);
  void clickObject(GameObject& o);
  void step();
  void enter(Phase p);
  void shop(const Frame& f);
  void aim(const Frame& f);
  void swing(const Frame& f);
  void fly(const Frame& f);
  void result(const Frame& f);
  void finishAttempt();
  void readResult();
  void traceFlight();
  void traceRelease(const game::ManSc& hero, double inPhase, float red);
  void countSkips(const game::MinionSc& m, float y);
  bool buyCheapest();
  bool closeAdvert();
  // Finds what the bot watches when the scene is new; the hero when the rig is.
  void refreshView();
  double now() const { return world_.time().unscaledTime; }

  World& world_;
  input::Input& input_;
  store::Store& store_;
  int wanted_;
  std::FILE* out_;
  bool trace_;  // CF_BOT_TRACE set: phases, purchases and flights on stderr
  int finished_ = 0;
  Phase phase_ = Phase::Shop;
  double phaseSince_ = 0;
  double nextAction_ = 0;
  double nextTrace_ = 0;
  double aimRelease_ = 0;  // hold scheme: when the aiming press is let go
  bool holding_ = false;
  bool dipped_ = false;  // the main minion is down at the water
  double caughtAt_ = -1; // seconds into the swing phase of the catch, -1 before it
  float bestRed_ = 1;    // the gauge's lowest red since the catch
  int moneyAtStart_ = 0;
  int roundsAtStart_ = 0, castlesAtStart_ = 0;
  Ref<Object> heroOfAttempt_;
  Ref<Object> sceneMarker_;  // a game object of the scene the attempt began in
  BotView view_;
  BotAttempt current_;
  std::vector<BotAttempt> log_;
  std::map<int, int> attemptsPerLevel_;  // level -> attempts (levels come from the store)
};

}  // namespace cf::app
