// Renders the reference scene in a real window (Xvfb under CTest) and checks
// sampled pixels against what the scene must look like.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/render/window_fixture.h"

namespace cf::render {
namespace {

using testing::Rgb;
using testing::WindowScreenshot;

TEST_F(WindowScreenshot, SkyFogPlaneAndLitBoxShowWhereTheCameraPutsThem) {
  const std::vector<uint8_t> pixels = renderFrames(3);
  ASSERT_FALSE(pixels.empty());
  const glm::ivec2 size = window_->pixelSize();
  const CameraView view = camera().view();

  // Keep the picture for people to look at.
  std::string error;
  const auto png = std::filesystem::current_path() / "render_lit_box.png";
  EXPECT_TRUE(writePng(png.string(), size.x, size.y, pixels, error)) << error;

  // 1. Sky: the gradient colour of the ray through each sampled pixel, bluer
  // towards the top.
  const Vec2 top(size.x * 0.5f, size.y - 4.0f);
  const Vec2 lowSky(size.x * 0.5f, size.y * 0.80f);
  for (Vec2 p : {top, lowSky}) {
    const Ray ray = screenPointToRay(view, p);
    ASSERT_GT(ray.direction.y, 0) << "sample must look above the horizon";
    expectNear(at(pixels, p), skyColor(look_.sky, ray.direction), 4, "sky");
  }
  EXPECT_GT(at(pixels, top).b - at(pixels, top).r, at(pixels, lowSky).b - at(pixels, lowSky).r);

  // 2. The plane: near it is its lit colour, far it melts into the fog.
  const Vec3 nearGround(2.5f, 0, -3), farGround(-4, 0, 32);
  for (Vec3 g : {nearGround, farGround}) {
    const Vec3 s = worldToScreen(view, g);
    expectNear(at(pixels, Vec2(s)), testing::expectedSurface(look_, look_.ground, kUp, g, s.z), 5,
               "ground");
  }
  const Rgb farPx = at(pixels, Vec2(worldToScreen(view, farGround)));
  const Rgb nearPx = at(pixels, Vec2(worldToScreen(view, nearGround)));
  EXPECT_GT(farPx.b, nearPx.b + 60) << "fog tints the far plane";

  // 3. The box's face toward the camera, lit by the sun: its screen point
  // comes from worldToScreen, so this also checks that the picture and the
  // projection agree.
  Transform& box = world_.scene().find("Box")->transform();
  const Vec3 faceCentre = box.transformPoint(Vec3(0, 0.1f, -0.5f));
  const Vec3 s = worldToScreen(view, faceCentre);
  const Color lit = testing::expectedSurface(look_, look_.box, box.transformDirection(-kForward), faceCentre, s.z);
  expectNear(at(pixels, Vec2(s)), lit, 5, "lit face");

  // The top faces the sun more squarely than the front, so it is brighter.
  const Vec3 topCentre = box.transformPoint(Vec3(0.1f, 0.5f, 0));
  const Rgb topPx = at(pixels, Vec2(worldToScreen(view, topCentre)));
  const Rgb frontPx = at(pixels, Vec2(s));
  EXPECT_GT(topPx.r + topPx.g + topPx.b, frontPx.r + frontPx.g + frontPx.b + 60);
}

// Whether the segment from `a` to `b` passes through the unit box of `box`.
bool segmentHitsBox(const Transform& box, const Vec3& a, const Vec3& b) {
  const Vec3 p = box.inverseTransformPoint(a), q = box.inverseTransformPoint(b);
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 3; ++k) {
    const float d = q[k] - p[k];
    if (std::abs(d) < 1e-6f) {
      if (std::abs(p[k]) > 0.5f) return false;
      continue;
    }
    float ta = (-0.5f - p[k]) / d, tb = (0.5f - p[k]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

TEST_F(WindowScreenshot, TheBoxCastsASoftShadowOnThePlane) {
  const std::vector<uint8_t> pixels = renderFrames(3);
  ASSERT_FALSE(pixels.empty());
  const CameraView view = camera().view();
  Transform& box = world_.scene().find("Box")->transform();
  const Vec3 travel = quatFromEuler(look_.lightEuler) * kForward;
  // Ground points deep in the shadow (under the middle of the box as the sun
  // sees it) that the camera sees past the box, and points well clear of it.
  int shadowed = 0;
  for (float x = -0.3f; x <= 0.3f; x += 0.15f)
    for (float y = -0.3f; y <= 0.5f; y += 0.2f)
      for (float z = -0.3f; z <= 0.3f; z += 0.15f) {
        const Vec3 inside = box.transformPoint(Vec3(x, y, z));
        const Vec3 g = inside + travel * (-inside.y / travel.y);
        if (segmentHitsBox(box, view.position, g)) continue;
        const Vec3 s = worldToScreen(view, g);
        expectNear(at(pixels, Vec2(s)),
                   testing::expectedShadowed(look_, look_.ground, kUp, g, s.z, RenderSettings{}.shadowStrength), 6,
                   "in the shadow");
        ++shadowed;
      }
  EXPECT_GE(shadowed, 3) << "some of the shadow shows beside the box";
  const Vec3 clear(-2.5f, 0, -1.5f);
  const Vec3 s = worldToScreen(view, clear);
  expectNear(at(pixels, Vec2(s)), testing::expectedSurface(look_, look_.ground, kUp, clear, s.z), 5, "in the sun");
}

// A figure is ringed by a dark edge of its own colour; a plain lit shape is
// not. Scanned from the middle of a ball out across its sunlit side onto the
// sunlit ground, the darkest pixel tells them apart.
TEST_F(WindowScreenshot, AFigureIsRingedByADarkEdgeAPlainShapeIsNot) {
  GameObject& ball = *world_.scene().find("Box");
  auto& look = *ball.getComponent<MeshRenderer>();
  look.setMesh(stockMesh(Primitive::Sphere));
  for (const Shading shading : {Shading::Lit, Shading::Figure}) {
    look.material().shading = shading;
    const std::vector<uint8_t> pixels = renderFrames(2);
    ASSERT_FALSE(pixels.empty());
    const Vec3 middle = worldToScreen(camera().view(), ball.transform().position());
    const float radius = worldToScreen(camera().view(), ball.transform().position() + Vec3(look_.boxSize * 0.5f, 0, 0)).x - middle.x;
    float darkest = 1;
    for (float x = middle.x; x < middle.x + radius * 1.6f; x += 1) {
      const Rgb c = at(pixels, Vec2(x, middle.y));
      darkest = std::min(darkest, (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255);
    }
    if (shading == Shading::Figure) {
      EXPECT_LT(darkest, 0.25f) << "the edge";
    } else {
      EXPECT_GT(darkest, 0.35f) << "no edge on a plain shape";
    }
  }
}

TEST_F(WindowScreenshot, TheTwoDLayerDrawsShapesFillsAndTexturesOverTheScene) {
  // Extra things in the world, for the eye (the PNG): primitives, glyphs,
  // a rope, a trail and a burst of particles.
  Scene& s = world_.scene();
  const std::pair<Primitive, Color> shapes[] = {{Primitive::Sphere, {0.9f, 0.2f, 0.3f, 1}},
                                                {Primitive::Capsule, {0.2f, 0.5f, 0.9f, 1}},
                                                {Primitive::Cylinder, {0.9f, 0.8f, 0.2f, 1}},
                                                {Primitive::Torus, {0.6f, 0.3f, 0.8f, 1}}};
  for (int i = 0; i < 4; ++i) {
    GameObject& o = s.createObject("Shape");
    o.transform().setPosition({-1.8f + 1.2f * i, 0.45f, -3});
    o.transform().setEulerAngles({i == 3 ? 60.0f : 0.0f, 0, 0});
    o.transform().setLocalScale(Vec3(i == 3 ? 1.2f : 0.6f));
    o.addComponent<MeshRenderer>(shapes[i].first, shapes[i].second);
  }
  GameObject& label = s.createObject("Marker");
  label.transform().setPosition({0, 2.2f, 1.5f});
  label.addComponent<MeshRenderer>(textMesh("30ft"), Color(1, 1, 1, 1));
  GameObject& rope = s.createObject("Rope");
  std::vector<Vec3> ropePoints;
  for (int i = 0; i <= 12; ++i) ropePoints.push_back({-2.5f + std::sin(i * 0.5f) * 0.3f, 6 - i * 0.4f, 2});
  rope.addComponent<TubeRenderer>(Color(0.95f, 0.95f, 0.95f, 1)).setPoints(ropePoints);
  GameObject& sparks = s.createObject("Sparks");
  sparks.transform().setPosition({2.5f, 2.5f, 1});
  ParticleSettings burst;
  burst.emissionRate = 0;
  burst.bursts = {{0, 40}};
  burst.speed = {1, 2};
  burst.size = {0.15f, 0.3f};
  burst.lifetime = {3, 3};
  burst.shape = EmitShape::Sphere;
  burst.radius = 0.2f;
  burst.startColor = Color(1, 0.9f, 0.2f, 1);
  burst.startColorAlt = Color(1, 0.4f, 0.1f, 1);
  sparks.addComponent<ParticleSystem>(burst);
  GameObject& flyer = s.createObject("Flyer");
  TrailSettings trail;
  trail.time = 2;
  trail.startWidth = 0.25f;
  trail.startColor = Color(0.3f, 1, 1, 1);
  trail.endColor = Color(0.3f, 1, 1, 0);
  TrailRenderer& tr = flyer.addComponent<TrailRenderer>(trail);
  (void)tr;

  // A 4 x 4 coverage checker, drawn with nearest filtering.
  std::vector<uint8_t> checker(16);
  for (int i = 0; i < 16; ++i) checker[i] = ((i % 4) + (i / 4)) % 2 ? 255 : 0;
  const TextureId tex =
      system_->textures().create(4, 4, TextureFormat::Alpha8, checker, false);
  ASSERT_NE(tex, 0u);

  const Color panel(0.1f, 0.2f, 0.6f, 1), dot(0.95f, 0.3f, 0.2f, 1), ring(0.2f, 0.9f, 0.3f, 1);
  overlay_ = [&](Layer2D& layer) {
    layer.addRect({{40, 40}, {240, 140}}, panel, SpriteShape::RoundedRect, 30);
    layer.addRect({{300, 40}, {400, 140}}, dot, SpriteShape::Circle);
    Quad2D fill = Quad2D::fromRect({{420, 40}, {520, 140}}, ring);
    fill.shape = SpriteShape::Circle;
    fill.fill = FillMethod::Radial360;
    fill.fillAmount = 0.25f;
    layer.add(fill);
    layer.addImage({{40, 160}, {120, 240}}, tex, {0, 0}, {1, 1}, Color(1, 1, 1, 1));
  };
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 30; ++i) {
    flyer.transform().setPosition({-3 + i * 0.2f, 4 + std::sin(i * 0.3f), 3});
    pixels = renderFrames(1);
  }
  const glm::ivec2 size = window_->pixelSize();
  std::string error;
  EXPECT_TRUE(writePng((std::filesystem::current_path() / "render_effects.png").string(), size.x,
                       size.y, pixels, error))
      << error;

  auto isColor = [&](Vec2 p, const Color& c) {
    const Rgb px = at(pixels, p);
    return std::abs(px.r - c.r * 255) < 3 && std::abs(px.g - c.g * 255) < 3 &&
           std::abs(px.b - c.b * 255) < 3;
  };
  // Rounded rectangle: filled inside, its corner cut away.
  EXPECT_TRUE(isColor({140, 90}, panel));
  EXPECT_TRUE(isColor({45, 90}, panel));
  EXPECT_FALSE(isColor({43, 43}, panel));
  // Circle: centre in, bounding-box corner out.
  EXPECT_TRUE(isColor({350, 90}, dot));
  EXPECT_FALSE(isColor({304, 44}, dot));
  // A quarter fill clockwise from the bottom covers the lower-left quarter.
  EXPECT_TRUE(isColor({455, 75}, ring));
  EXPECT_FALSE(isColor({485, 105}, ring));
  EXPECT_FALSE(isColor({485, 75}, ring));
  // Checker texels alternate: the coverage texture masks the quad.
  const Rgb a = at(pixels, {50, 170}), b = at(pixels, {70, 170});
  EXPECT_TRUE((a.r > 250) != (b.r > 250)) << "one white texel and one see-through";
  EXPECT_GT(window_->renderer().stats().quads2D, 0);
}

}  // namespace
}  // namespace cf::render
