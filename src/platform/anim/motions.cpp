#include "platform/anim/motions.h"

#include <algorithm>
#include <cmath>

namespace cf::anim {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kReferenceLeg = 0.9f;  // an adult's hip-to-ankle length, the speeds' scale

// Locomotion speeds of a character with the reference leg (units per second).
constexpr float kWalkSpeed = 1.6f;
constexpr float kRunSpeed = 5.5f;
constexpr float kWalkCadence = 0.95f;  // strides (two steps) per second
constexpr float kRunCadence = 1.45f;
constexpr float kTurnRate = 90.0f;     // degrees per second at Turn = 1

float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
float wave(float phase) { return std::sin(kTau * phase); }
float cowave(float phase) { return std::cos(kTau * phase); }
float lerpf(float a, float b, float t) { return a + (b - a) * t; }

enum class Side { Left, Right };

// Limb rotations are written for the left side; the right side mirrors them.
Quat sided(Side s, const Quat& leftRotation) {
  return s == Side::Left ? leftRotation : mirrored(leftRotation);
}

void arm(Pose& p, Side s, const Quat& upper, const Quat& lower, const Quat& hand = Quat(1, 0, 0, 0)) {
  const bool left = s == Side::Left;
  p[left ? Bone::LeftUpperArm : Bone::RightUpperArm] = sided(s, upper);
  p[left ? Bone::LeftLowerArm : Bone::RightLowerArm] = sided(s, lower);
  p[left ? Bone::LeftHand : Bone::RightHand] = sided(s, hand);
}

void shoulder(Pose& p, Side s, const Quat& q) {
  p[s == Side::Left ? Bone::LeftShoulder : Bone::RightShoulder] = sided(s, q);
}

void leg(Pose& p, Side s, const Quat& upper, const Quat& lower, const Quat& foot) {
  const bool left = s == Side::Left;
  p[left ? Bone::LeftUpperLeg : Bone::RightUpperLeg] = sided(s, upper);
  p[left ? Bone::LeftLowerLeg : Bone::RightLowerLeg] = sided(s, lower);
  p[left ? Bone::LeftFoot : Bone::RightFoot] = sided(s, foot);
}

// Left arm conventions: rotZ(+a) lowers the arm from the T pose by a degrees,
// rotZ(-a) raises it; rotX(-a) swings a lowered arm forward; rotY(+a) bends
// the elbow forward. Legs: rotX(-a) lifts the thigh forward, rotX(+a) bends
// the knee, rotX(+a) on the foot points the toes.
Quat armDown(float down, float swingBack = 0) { return rotX(swingBack) * rotZ(down); }

// Thigh, knee and foot angles that lower the hips by `drop` (a fraction of
// the leg) with the foot kept under the hip and flat.
struct LegBend {
  float thigh, knee, foot;
};
LegBend bendForDrop(float drop) {
  const float c = std::clamp(1 - drop, 0.2f, 1.0f);
  const float a = glm::degrees(std::acos(c));
  return {-a, 2 * a, -a};
}

void bentLegs(Pose& p, float drop) {
  const LegBend b = bendForDrop(drop);
  for (Side s : {Side::Left, Side::Right}) leg(p, s, rotX(b.thigh), rotX(b.knee), rotX(b.foot));
}

Pose idle(const MotionInput& in) {
  Pose p;
  const float t = in.time;
  const float breath = wave(t / 3.2f);
  p[Bone::Chest] = rotX(1.5f * breath);
  p[Bone::Head] = rotY(6 * wave(t / 7.0f)) * rotX(3);
  for (Side s : {Side::Left, Side::Right}) {
    shoulder(p, s, rotZ(1.5f * breath));
    arm(p, s, armDown(76 - 1.5f * breath), rotY(12));
    leg(p, s, rotZ(-3), rotX(3), rotX(0));
  }
  p.hipsOffset = {0.012f * in.body.legLength * wave(t / 4.5f), 0, 0};
  return p;
}

// One stride of walking or running; `run` blends the style from 0 to 1.
Pose stride(const MotionInput& in, float run) {
  Pose p;
  const float legLen = in.body.legLength;
  const float hip = lerpf(24, 42, run), kneeSwing = lerpf(45, 85, run), kneeBase = lerpf(5, 20, run);
  const float armSwing = lerpf(22, 38, run), elbow = lerpf(15, 85, run), lean = lerpf(4, 14, run);
  for (Side s : {Side::Left, Side::Right}) {
    const float ph = in.phase + (s == Side::Left ? 0.0f : 0.5f);
    const float sw = wave(ph), cw = cowave(ph);
    const float knee = kneeBase + kneeSwing * std::max(0.0f, cw);
    const float thigh = -hip * sw;
    leg(p, s, rotX(thigh), rotX(knee), rotX(-(thigh + knee) * 0.6f));
    arm(p, s, armDown(lerpf(78, 70, run), armSwing * sw), rotY(elbow));
  }
  const float sw = wave(in.phase);
  p[Bone::Hips] = rotY(6 * sw);
  p[Bone::Spine] = rotX(lean);
  p[Bone::Chest] = rotY(-9 * sw);
  p[Bone::Head] = rotX(-lean * 0.5f);
  p.hipsOffset = {0, -lerpf(0.025f, 0.05f, run) * legLen * sw * sw, 0};
  return p;
}

float forwardSpeed(float forward, float legLength) {
  const float f = std::clamp(forward, 0.0f, 1.0f);
  const float speed = f <= 0.5f ? kWalkSpeed * f / 0.5f : lerpf(kWalkSpeed, kRunSpeed, (f - 0.5f) / 0.5f);
  return speed * legLength / kReferenceLeg;
}

// Leans into a turn and looks where it goes.
void addTurn(Pose& p, float turn, float moving) {
  turn = std::clamp(turn, -1.0f, 1.0f);
  p[Bone::Spine] = rotZ(-6 * turn * moving) * p[Bone::Spine];
  p[Bone::Head] = rotY(15 * turn) * p[Bone::Head];
}

Pose locomotion(const MotionInput& in) {
  const float f = std::clamp(in.drive.forward, 0.0f, 1.0f);
  Pose p = f <= 0.5f ? blend(idle(in), stride(in, 0), f / 0.5f) : stride(in, (f - 0.5f) / 0.5f);
  addTurn(p, in.drive.turn, smooth01(f / 0.5f));
  p.root.forwardSpeed = forwardSpeed(f, in.body.legLength);
  p.root.turnRate = kTurnRate * std::clamp(in.drive.turn, -1.0f, 1.0f);
  return p;
}

Pose crouch(const MotionInput& in) {
  Pose p;
  const float f = std::clamp(in.drive.forward, 0.0f, 1.0f);
  const float drop = 0.3f;
  const LegBend b = bendForDrop(drop);
  for (Side s : {Side::Left, Side::Right}) {
    const float sw = wave(in.phase + (s == Side::Left ? 0.0f : 0.5f));
    const float swing = 18 * f * sw;
    leg(p, s, rotX(b.thigh - swing), rotX(b.knee + 10 * f * std::max(0.0f, -sw)), rotX(b.foot + swing));
    arm(p, s, armDown(62, -20 + 10 * f * sw), rotY(35));
  }
  p[Bone::Spine] = rotX(22);
  p[Bone::Head] = rotX(-15);
  p.hipsOffset = {0, -drop * in.body.legLength, 0};
  addTurn(p, in.drive.turn, f);
  p.root.forwardSpeed = 0.4f * forwardSpeed(f, in.body.legLength);
  p.root.turnRate = kTurnRate * std::clamp(in.drive.turn, -1.0f, 1.0f);
  return p;
}

Pose airborne(const MotionInput& in) {
  Pose p;
  // Rising: tucked; falling fast: legs reaching down for the ground.
  const float tuck = smooth01((in.drive.vertical + 4) / 8);
  const float lead = std::clamp(in.drive.jumpLeg, -1.0f, 1.0f);
  for (Side s : {Side::Left, Side::Right}) {
    const float leads = s == Side::Left ? std::max(0.0f, -lead) : std::max(0.0f, lead);
    const float thigh = -lerpf(15, 55, tuck) - 25 * leads;
    const float knee = lerpf(25, 80, tuck) - 15 * leads;
    leg(p, s, rotX(thigh), rotX(knee), rotX(15));
    arm(p, s, rotY(15) * armDown(lerpf(35, 20, tuck)), rotY(25));
  }
  p[Bone::Spine] = rotX(lerpf(-4, 10, tuck));
  return p;
}

// Both hands above the head, the body hanging below them.
Pose hang(const MotionInput& in) {
  Pose p;
  const float sway = wave(in.time / 2.6f);
  for (Side s : {Side::Left, Side::Right}) {
    shoulder(p, s, rotZ(-14));
    arm(p, s, rotZ(-84), rotY(8));
    leg(p, s, rotX(-6 - 4 * sway) * rotZ(-2), rotX(12 + 4 * sway), rotX(25));
  }
  p[Bone::Spine] = rotX(-3 + 1.5f * sway);
  p[Bone::Head] = rotX(6);
  return p;
}

Pose aim(const MotionInput& in) {
  Pose p = hang(in);
  const float bob = wave(in.time / 1.2f);
  for (Side s : {Side::Left, Side::Right}) {
    shoulder(p, s, rotZ(-10));
    arm(p, s, rotZ(-80), rotY(25 + 5 * bob));
    leg(p, s, rotX(-68 - 5 * bob) * rotZ(-4), rotX(95 + 5 * bob), rotX(20));
  }
  p[Bone::Spine] = rotX(-8);
  p[Bone::Head] = rotX(12);
  return p;
}

// The jump off the ring as key poses: drawn up, pulling, kicking forward,
// stretched out and letting go.
Pose jumpKey(int k) {
  Pose p;
  struct Key {
    float shoulderUp, armUp, armForward, elbow, thigh, knee, foot, spine, head;
  };
  static constexpr Key kKeys[] = {
      {-10, -80, 0, 25, -68, 95, 20, -8, 12},   // ready (as aiming)
      {-18, -55, 10, 110, -85, 120, 25, 5, 5},  // pull up, tucked
      {-12, -85, 0, 10, -95, 6, 35, -15, -8},   // legs kicked forward
      {-6, -70, 30, 12, 15, 22, 30, 6, 8},      // stretched, letting go
  };
  const Key& key = kKeys[std::clamp(k, 0, 3)];
  for (Side s : {Side::Left, Side::Right}) {
    shoulder(p, s, rotZ(key.shoulderUp));
    arm(p, s, rotY(key.armForward) * rotZ(key.armUp), rotY(key.elbow));
    leg(p, s, rotX(key.thigh), rotX(key.knee), rotX(key.foot));
  }
  p[Bone::Spine] = rotX(key.spine);
  p[Bone::Head] = rotX(key.head);
  return p;
}

Pose jump(const MotionInput& in) {
  static constexpr float kTimes[] = {0.0f, 0.3f, 0.6f, 1.0f};
  const float n = std::clamp(in.normalized, 0.0f, 1.0f);
  int k = 0;
  while (k < 2 && n > kTimes[k + 1]) ++k;
  const float t = (n - kTimes[k]) / (kTimes[k + 1] - kTimes[k]);
  return blend(jumpKey(k), jumpKey(k + 1), smooth01(t));
}

Pose fall(const MotionInput& in) {
  Pose p;
  for (Side s : {Side::Left, Side::Right}) {
    const float ph = in.phase + (s == Side::Left ? 0.0f : 0.5f);
    const float sw = wave(ph), cw = cowave(ph);
    arm(p, s, rotX(20 * cw) * rotZ(-50 + 25 * sw), rotY(30 + 20 * sw));
    leg(p, s, rotX(-(35 + 30 * sw)), rotX(50 + 40 * std::max(0.0f, cw)), rotX(20));
  }
  p[Bone::Spine] = rotX(-10);
  p[Bone::Head] = rotX(-10);
  return p;
}

// Breaststroke: pull, draw the hands in, shoot them forward and glide while
// the legs kick.
Pose swim(const MotionInput& in) {
  Pose p;
  const float c = in.phase - std::floor(in.phase);
  const float pull = smooth01(c / 0.4f) * (1 - smooth01((c - 0.4f) / 0.25f));  // out and back
  const float draw = smooth01((c - 0.35f) / 0.15f) * (1 - smooth01((c - 0.6f) / 0.2f));
  const float kick = smooth01((c - 0.45f) / 0.15f) * (1 - smooth01((c - 0.65f) / 0.15f));
  for (Side s : {Side::Left, Side::Right}) {
    // Forward is rotY(90) from the T pose; the pull opens the arms to the sides.
    arm(p, s, rotY(90 - 65 * pull - 30 * draw) * rotZ(12 + 20 * draw), rotY(10 + 100 * draw));
    leg(p, s, rotX(-45 * kick) * rotZ(-28 * kick), rotX(10 + 100 * kick), rotX(25 - 35 * kick));
  }
  p[Bone::Hips] = rotX(55);
  p[Bone::Spine] = rotX(-8 - 4 * pull);
  p[Bone::Chest] = rotX(-6);
  p[Bone::Neck] = rotX(-25);
  p[Bone::Head] = rotX(-22 + 6 * draw);
  return p;
}

Pose dance(const MotionInput& in) {
  Pose p;
  const float sw = wave(in.phase);
  const float bounce = 0.5f - 0.5f * cowave(2 * in.phase);
  bentLegs(p, 0.06f * bounce);
  for (Side s : {Side::Left, Side::Right}) {
    const float ph = s == Side::Left ? sw : -sw;
    shoulder(p, s, rotZ(-8 - 6 * ph));
    arm(p, s, rotY(10) * rotZ(-62 - 25 * ph), rotY(35 + 30 * ph), rotZ(15 * ph));
  }
  p[Bone::Hips] = rotZ(8 * sw);
  p[Bone::Spine] = rotZ(-6 * sw);
  p[Bone::Head] = rotZ(6 * sw) * rotX(8 * bounce);
  p.hipsOffset = {0.03f * in.body.legLength * sw, 0, 0};
  return p;
}

Pose slide(const MotionInput& in) {
  Pose p;
  const float wobble = wave(in.time / 0.7f);
  for (Side s : {Side::Left, Side::Right}) {
    leg(p, s, rotX(-72) * rotZ(-5), rotX(8), rotX(-10));
    arm(p, s, rotY(25) * rotZ(-60 + 6 * wobble), rotY(15));
  }
  p[Bone::Hips] = rotX(-20);
  p[Bone::Spine] = rotX(6);
  p[Bone::Head] = rotX(12);
  p.hipsOffset = {0, -0.45f * in.body.legLength, 0};
  return p;
}

}  // namespace

Pose evaluate(Motion motion, const MotionInput& in) {
  switch (motion) {
    case Motion::Idle: return idle(in);
    case Motion::Locomotion: return locomotion(in);
    case Motion::Crouch: return crouch(in);
    case Motion::Airborne: return airborne(in);
    case Motion::Hang: return hang(in);
    case Motion::Aim: return aim(in);
    case Motion::Jump: return jump(in);
    case Motion::Fall: return fall(in);
    case Motion::Swim: return swim(in);
    case Motion::Dance: return dance(in);
    case Motion::Slide: return slide(in);
  }
  return Pose();
}

float cycleRate(Motion motion, float length, const Drive& drive, const Proportions& body) {
  // Short legs step faster, as a pendulum does.
  const float legScale = std::sqrt(kReferenceLeg / std::max(body.legLength, 0.05f));
  const float f = std::clamp(drive.forward, 0.0f, 1.0f);
  switch (motion) {
    case Motion::Locomotion:
      return lerpf(kWalkCadence, kRunCadence, smooth01((f - 0.5f) / 0.5f)) * legScale;
    case Motion::Crouch: return 0.8f * legScale;
    default: return 1.0f / std::max(length, 1e-3f);
  }
}

}  // namespace cf::anim
