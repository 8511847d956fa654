/*
 * Checks which quads the UI hands to the renderer, and how the glyph atlas behind its text chooses
 * sizes and runs out of room. The DrawList tests build widgets, call frame so that layout places
 * them, then call draw and look at the number, order and fields of the quads. At the fixture's 540
 * by 960 screen one canvas unit is half a pixel, and pixel positions are worked out from that. One
 * test reads the render system's overlay instead, and the atlas tests need no UI.
 */
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/input_field.h"
#include "ui_fixture.h"

namespace cf::ui::testing {
namespace {

using render::Quad2D;

class DrawList : public UiTest {
 protected:
  // Clears the layer first, so the result holds this call's quads only. The reference points into
  // the shared layer and changes with the next draw; a test that needs the old list must copy it.
  const std::vector<Quad2D>& draw() {
    layer.clear();
    ui->draw(layer, textures);
    return layer.quads();
  }
  // Texture 0 stands for a plain shape. Glyphs and pictures both carry a texture, so this alone
  // does not tell them apart.
  static bool textured(const Quad2D& q) { return q.texture != 0; }
  static int count(const std::vector<Quad2D>& qs, bool (*pred)(const Quad2D&)) {
    return static_cast<int>(std::count_if(qs.begin(), qs.end(), pred));
  }

  render::Layer2D layer;
  render::TextureStore textures;
};

TEST_F(DrawList, ALabelAndAButtonBecomeShapesAndGlyphsInDrawingOrder) {
  build([&](Scene&, GameObject& c) {
    widget(c, "LevelTextReal", {0, 600}, {600, 120}).addComponent<Text>("Level 3", 60);
    GameObject& b = imageWidget(c, "TryAgain1", {0, 0}, {400, 140});
    b.getComponent<Image>()->setSprite(SpriteKind::Rounded);
    b.addComponent<Button>();
    widget(b, "Text", {0, 0}, {400, 140}).addComponent<Text>("Go");
  });
  frame();
  const auto& quads = draw();
  ASSERT_EQ(quads.size(), 6u + 1 + 2) << "six glyphs (no space), the button, two glyphs";
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8}) EXPECT_TRUE(textured(quads[i])) << i;
  // Index 6 follows the six glyphs of the label made first; the button's own caption comes after
  // its image.
  const Quad2D& button = quads[6];
  EXPECT_EQ(button.shape, render::SpriteShape::RoundedRect);
  EXPECT_FLOAT_EQ(button.cornerRadius, 12) << "24 canvas units at half a pixel each";
  // The 400 by 140 unit button is 200 by 70 pixels around the centre (270, 480), so it spans 170
  // to 370 and 445 to 515. Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(button.corners[0], Vec2(170, 445));
  EXPECT_EQ(button.corners[2], Vec2(370, 515));

  // Glyphs come from an Alpha8 page of the store and sit inside their label.
  const render::TextureImage* page = textures.get(quads[0].texture);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->format, render::TextureFormat::Alpha8);
  // The label's centre lies 600 units, or 300 pixels, above the middle. Its 600 by 120 units
  // therefore cover x 120 to 420 and y 750 to 810.
  for (int i = 0; i < 6; ++i) {
    EXPECT_GT(quads[i].corners[0].x, 120);
    EXPECT_LT(quads[i].corners[2].x, 420);
    EXPECT_GT(quads[i].corners[0].y, 750);
    EXPECT_LT(quads[i].corners[2].y, 810);
    EXPECT_LT(quads[i].corners[0].x, i + 1 < 6 ? quads[i + 1].corners[0].x : 1e9f) << "left to right";
  }
}

TEST_F(DrawList, HiddenOrOffScreenThingsDrawNothing) {
  GameObject *gone = nullptr, *away = nullptr, *off = nullptr, *zero = nullptr;
  build([&](Scene&, GameObject& c) {
    gone = &imageWidget(c, "inactive", {0, 0}, {100, 100});
    away = &imageWidget(c, "moved", {0, 0}, {100, 100});
    off = &imageWidget(c, "disabled", {0, 0}, {100, 100});
    zero = &imageWidget(c, "zero", {0, 0}, {100, 100});
    widget(c, "empty", {0, 0}, {100, 100}).addComponent<Text>("");
  });
  gone->setActive(false);
  // Moves by pixels through the transform, which puts the image far above the 960-pixel screen
  // while it stays active and enabled.
  away->transform().setPosition(away->transform().position() + Vec3(0, 9999, 0));
  off->getComponent<Image>()->setEnabled(false);
  zero->transform().setLocalScale(Vec3(0));
  frame();
  EXPECT_TRUE(draw().empty());
  zero->transform().setLocalScale(Vec3(1));
  // No frame runs between restoring the scale and this draw, so drawing must use the current scale
  // and not one kept from the last layout.
  EXPECT_EQ(draw().size(), 1u);
}

TEST_F(DrawList, ImagesPassTheirFillTintAndPictures) {
  Image *timer = nullptr, *world3 = nullptr;
  build([&](Scene&, GameObject& c) {
    timer = imageWidget(c, "Timer", {0, 0}, {100, 100}).getComponent<Image>();
    timer->setSprite(SpriteKind::Circle);
    timer->setFillMethod(FillMethod::Radial360);
    timer->setFillAmount(1.5f);
    world3 = imageWidget(c, "ImageL", {0, 300}, {300, 200}).getComponent<Image>();
    world3->setPicture("World 3");
  });
  EXPECT_EQ(timer->fillAmount(), 1) << "clamped";
  timer->setFillAmount(0.25f);
  frame();
  // Copied with auto because a later draw refills the layer that the reference points to.
  auto quads = draw();
  // Only a lower bound, since the number of glyphs written on the placeholder is not fixed here.
  ASSERT_GE(quads.size(), 2u);
  EXPECT_EQ(quads[0].shape, render::SpriteShape::Circle);
  EXPECT_EQ(quads[0].fill, render::FillMethod::Radial360);
  EXPECT_EQ(quads[0].fillAmount, 0.25f);
  EXPECT_EQ(quads[1].shape, render::SpriteShape::RoundedRect) << "a placeholder card";
  EXPECT_GT(count(quads, textured), 0) << "with its name written on it";

  // Two by two pixels of four bytes each make the 16 bytes of data.
  const render::TextureId art = textures.create(2, 2, render::TextureFormat::Rgba8, std::vector<uint8_t>(16, 255));
  ui->setPicture("World 3", art);
  quads = draw();
  // Exactly the timer and the picture: once the art is known, the placeholder's name is no longer
  // drawn.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].texture, art);
}

TEST_F(DrawList, TheFocusedFieldShowsABlinkingCaret) {
  InputField* field = nullptr;
  build([&](Scene&, GameObject& c) {
    GameObject& o = imageWidget(c, "world", {0, 0}, {400, 100});
    field = &o.addComponent<InputField>();
    field->textComponent = Ref<Text>(widget(o, "Text", {0, 0}, {380, 90}).addComponent<Text>());
  });
  field->setText("7");
  frame();
  // Counted before the tap gives the field focus, so the caret is the only difference expected
  // later.
  const std::size_t idle = draw().size();
  tap({270, 480});
  while (std::fmod(world.time().unscaledTime, 1.0f) >= 0.5f) frame();
  EXPECT_EQ(draw().size(), idle + 1);
}

TEST_F(DrawList, TheRenderSystemGetsTheUiEveryFrame) {
  render::RenderSystem& rs = render::install(world);
  build([&](Scene&, GameObject& c) { imageWidget(c, "panel", {0, 0}, {100, 100}); });
  frame();
  // Nothing calls draw here; running a frame has to fill the overlay by itself.
  ASSERT_EQ(rs.overlay().quads().size(), 1u);
  frame();
  EXPECT_EQ(rs.overlay().quads().size(), 1u) << "the layer is filled afresh, not appended to";
}

TEST(GlyphAtlasTest, BucketsAreAQuarterOctaveApartAndNeverSmallerThanAsked) {
  for (float px : {1.0f, 8.0f, 9.0f, 16.0f, 20.0f, 37.5f, 100.0f, 255.0f}) {
    const float b = GlyphAtlas::bucketFor(px);
    EXPECT_GE(b, std::max(px, GlyphAtlas::kMinBucket)) << px;
    // A quarter octave is a factor of 2^(1/4), about 1.189, and the extra 1 leaves room for
    // rounding up. For 20 pixels the bucket must lie between 20 and 24.8.
    EXPECT_LE(b, std::max(px, GlyphAtlas::kMinBucket) * 1.19f + 1) << px;
  }
  EXPECT_EQ(GlyphAtlas::bucketFor(16), 16);
  // Above the largest bucket the size is capped, so a caller can get less than it asked for.
  EXPECT_EQ(GlyphAtlas::bucketFor(1000), GlyphAtlas::kMaxBucket);
}

TEST(GlyphAtlasTest, AFullAtlasStartsOverAtTheNextFrame) {
  Fonts fonts;
  const FontFace& face = fonts.face(FontStyle::Regular);
  render::TextureStore store;
  // One 64-pixel page is the whole allowance, so the atlas cannot answer a full page by adding
  // another.
  GlyphAtlas atlas(64, 1);
  atlas.useStore(store);
  const AtlasGlyph* a = atlas.glyph(face, 0, U'A', 32);
  ASSERT_NE(a, nullptr);
  // The same pointer comes back, so asking again takes no further room on the page.
  EXPECT_EQ(atlas.glyph(face, 0, U'A', 32), a) << "made once";
  EXPECT_GT(a->uvMax.x, a->uvMin.x);
  EXPECT_LE(a->uvMax.y, 1.0f);
  int placed = 1;
  // Stops at the first letter that does not fit; placed starts at 1 to count the A from above.
  for (char32_t c = U'B'; c <= U'Z' && atlas.glyph(face, 0, c, 32); ++c) ++placed;
  EXPECT_LT(placed, 26) << "a 64-pixel page holds only a few 32-pixel letters";
  EXPECT_EQ(atlas.glyph(face, 0, U'z', 32), nullptr) << "skipped for the rest of the frame";
  // Only here is the page emptied. Doing it in the middle of a frame would pull the texture from
  // under glyphs already put in that frame's quads.
  atlas.beginFrame();
  EXPECT_NE(atlas.glyph(face, 0, U'z', 32), nullptr);
  EXPECT_EQ(atlas.pageCount(), 1);
}

}  // namespace
}  // namespace cf::ui::testing
