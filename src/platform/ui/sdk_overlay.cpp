/*
 * Turns the state held in cards_ into rectangles, clicks and pictures. setScreen derives the scale
 * and the area in overlay units, and the rect helpers place the pieces from these, so painting and
 * hit testing share one geometry. Pointer positions arrive in pixels and are divided by scale_;
 * press remembers the button under the pointer, and release passes a matching one to perform,
 * which calls back into cards_. topModal decides which screen owns input, and its order must stay
 * the reverse of the drawing order in paint.
 */
#include "platform/ui/sdk_overlay.h"

#include <cmath>
#include <string>

#include "platform/sdk/cohorts.h"
#include "platform/ui/canvas_scale.h"
#include "platform/ui/painter.h"

namespace cf::ui {

namespace {

// Overlay units.
constexpr float kConsentBannerHeight = 260;
constexpr float kCrossPromoSize = 220;
constexpr Vec2 kAdvertCard{940, 1500};
constexpr Vec2 kConsentCard{920, 1100};
// A row and its gap take 130 units, so three names give a card of 220 + 390 + 200 = 810. The
// footer must be at least 200, because centredButton reaches that far above the card's lower edge.
constexpr float kMenuRow = 110, kMenuGap = 20, kMenuHeader = 220, kMenuFooter = 200;
constexpr float kCardRadius = 40;

const Color kBackdrop{0, 0, 0, 0.7f};
const Color kCard{0.97f, 0.97f, 0.97f, 1};
const Color kInk{0.1f, 0.1f, 0.12f, 1};
const Color kButton{0.16f, 0.47f, 0.95f, 1};
const Color kChosen{0.2f, 0.7f, 0.3f, 1};
const Color kWhite{1, 1, 1, 1};

ShapeStyle rounded(float radius) {
  ShapeStyle s;
  s.shape = render::SpriteShape::RoundedRect;
  s.cornerRadius = radius;
  return s;
}

// A full-width strip measured down from the card's top. Since y grows upward, a card top of 1000
// with fromTop 40 and height 160 gives y from 800 to 960.
Rect band(const Rect& card, float fromTop, float height) {
  return {{card.min.x, card.max.y - fromTop - height}, {card.max.x, card.max.y - fromTop}};
}

Rect closeButtonRect(const Rect& card) {
  return {{card.max.x - 150, card.max.y - 150}, {card.max.x - 30, card.max.y - 30}};
}

Rect centredButton(const Rect& card, float width) {
  const float cx = card.center().x;
  return {{cx - width * 0.5f, card.min.y + 60}, {cx + width * 0.5f, card.min.y + 200}};
}

}  // namespace

// The cards get the banner height in points (50), while drawing and hit tests here use 150 overlay
// units.
SdkOverlay::SdkOverlay() : cards_(kBannerPoints) {}

void SdkOverlay::presentAdvert(sdk::AdvertKind kind, std::function<void(bool)> done) {
  cards_.presentAdvert(kind, std::move(done));
}

void SdkOverlay::presentConsentSettings(std::function<void()> closed) {
  cards_.presentConsentSettings(std::move(closed));
}

void SdkOverlay::presentCohortMenu(std::span<const std::string_view> names, std::string_view current,
                                   std::function<void(std::string_view)> chosen) {
  cards_.presentCohortMenu(names, current, std::move(chosen));
}

// Must run when the window size changes, as all layout and pointer conversion rests on scale_ and
// area_. The floor of one pixel keeps a minimised or empty window from giving a zero scale, by
// which press and covers would divide.
void SdkOverlay::setScreen(Vec2 screenPixels) {
  screen_ = glm::max(screenPixels, Vec2(1));
  scale_ = canvasScaleFactor({}, screen_);
  area_ = screen_ / scale_;
}

// Several modal screens can be open at once; the first match here is the one painted last, so
// input goes to the screen the user sees in front.
SdkOverlay::Modal SdkOverlay::topModal() const {
  if (cards_.advert()) return Modal::Advert;
  if (cards_.cohortMenuOpen()) return Modal::CohortMenu;
  if (cards_.consentSettingsOpen()) return Modal::ConsentSettings;
  return Modal::None;
}

bool SdkOverlay::modal() const { return topModal() != Modal::None; }

Rect SdkOverlay::bannerRect() const { return {{0, 0}, {area_.x, kBannerUnits}}; }

// Sits on top of the advert banner when that is shown: y runs from 150 to 410 then, and from 0 to
// 260 otherwise.
Rect SdkOverlay::consentBannerRect() const {
  const float bottom = cards_.bannerVisible() ? kBannerUnits : 0;
  return {{0, bottom}, {area_.x, bottom + kConsentBannerHeight}};
}

Rect SdkOverlay::consentOkRect() const {
  const Rect b = consentBannerRect();
  return {{b.max.x - 260, b.min.y + 60}, {b.max.x - 40, b.max.y - 60}};
}

Rect SdkOverlay::crossPromoRect() const {
  const Vec2 at(40, area_.y * 0.6f);
  return Rect::fromSize(at, Vec2(kCrossPromoSize));
}

Rect SdkOverlay::cardRect(Vec2 size) const {
  const Vec2 c = area_ * 0.5f;
  return {c - size * 0.5f, c + size * 0.5f};
}

// What can be clicked right now, rebuilt from cards_ on each call. An open modal screen returns
// just its own buttons, so the pieces beneath it cannot be hit. An advert that is not yet closable
// gives an empty list.
std::vector<SdkOverlay::Button> SdkOverlay::buttons() const {
  std::vector<Button> out;
  switch (topModal()) {
    case Modal::Advert:
      if (cards_.advert()->closable()) out.push_back({OverlayAction::CloseAdvert, 0, closeButtonRect(cardRect(kAdvertCard))});
      return out;
    case Modal::CohortMenu: {
      const auto& names = cards_.cohortMenuNames();
      // The height grows with the number of names and the card stays centred, so the rows move
      // when the list changes. paintCohortMenu repeats this formula; change both together or the
      // rows leave the painted card.
      const Rect card = cardRect({kConsentCard.x, kMenuHeader + names.size() * (kMenuRow + kMenuGap) + kMenuFooter});
      for (std::size_t i = 0; i < names.size(); ++i) {
        const Rect row = band(card, kMenuHeader + i * (kMenuRow + kMenuGap), kMenuRow);
        out.push_back({OverlayAction::ChooseCohort, static_cast<int>(i),
                       {{row.min.x + 60, row.min.y}, {row.max.x - 60, row.max.y}}});
      }
      out.push_back({OverlayAction::DismissCohortMenu, 0, centredButton(card, 440)});
      return out;
    }
    case Modal::ConsentSettings:
      out.push_back({OverlayAction::CloseConsentSettings, 0, centredButton(cardRect(kConsentCard), 560)});
      return out;
    case Modal::None:
      break;
  }
  // buttonAt takes the first hit, so the consent notice comes before the tile that paint draws
  // beneath it.
  if (cards_.consentBannerVisible()) {
    out.push_back({OverlayAction::DismissConsentBanner, 0, consentOkRect()});
  }
  if (cards_.crossPromoVisible()) out.push_back({OverlayAction::CrossPromo, 0, crossPromoRect()});
  return out;
}

std::optional<SdkOverlay::Button> SdkOverlay::buttonAt(Vec2 units) const {
  for (const Button& b : buttons())
    if (b.rect.contains(units)) return b;
  return std::nullopt;
}

// Tests whole pieces, not just their buttons: a press on the plain part of a banner must not reach
// the canvas behind it.
bool SdkOverlay::covers(Vec2 screen) const {
  if (modal()) return true;
  const Vec2 u = screen / scale_;
  if (cards_.bannerVisible() && bannerRect().contains(u)) return true;
  if (cards_.consentBannerVisible() && consentBannerRect().contains(u)) return true;
  return cards_.crossPromoVisible() && crossPromoRect().contains(u);
}

// Forgets any earlier press first, so a press that misses the overlay cannot leave an old button
// waiting for release. The result can be true with pressed_ empty, as on the advert banner: the
// press is taken but nothing will happen.
bool SdkOverlay::press(Vec2 screen) {
  pressed_.reset();
  if (!covers(screen)) return false;
  pressed_ = buttonAt(screen / scale_);
  return true;
}

// Looks the button up again, because the screens may have changed since the press. Comparing
// action and index rather than the rectangle lets a click survive a window resize, while sliding
// off the button or onto another menu row cancels it. pressed_ is cleared before acting, so one
// press acts at most once.
void SdkOverlay::release(Vec2 screen) {
  if (!pressed_) return;
  const Button pressed = *pressed_;
  pressed_.reset();
  const std::optional<Button> b = buttonAt(screen / scale_);
  if (b && b->action == pressed.action && b->index == pressed.index) perform(pressed.action, pressed.index);
}

void SdkOverlay::perform(OverlayAction action, int index) {
  switch (action) {
    case OverlayAction::CloseAdvert: cards_.pressAdvertClose(); break;
    case OverlayAction::CloseConsentSettings: cards_.closeConsentSettings(); break;
    case OverlayAction::DismissConsentBanner: cards_.dismissConsentBanner(); break;
    case OverlayAction::ChooseCohort: {
      const auto& names = cards_.cohortMenuNames();
      // The range check guards the unchecked names[index]. The name is copied first, so the
      // argument stays valid even if the call changes the list it came from.
      if (index >= 0 && index < static_cast<int>(names.size())) cards_.chooseCohort(std::string(names[index]));
      break;
    }
    case OverlayAction::DismissCohortMenu: cards_.dismissCohortMenu(); break;
    case OverlayAction::CrossPromo: break;
  }
}

// Multiplying by scale_ undoes the division in press, so the result can be passed straight to
// press and release. Buttons hidden behind a modal screen give nullopt.
std::optional<Vec2> SdkOverlay::buttonCenter(OverlayAction action, int index) const {
  for (const Button& b : buttons())
    if (b.action == action && b.index == index) return b.rect.center() * scale_;
  return std::nullopt;
}

// Painting ------------------------------------------------------------------

void SdkOverlay::paintButton(Painter& p, const Mat4& m, const Rect& r, std::string_view label,
                             bool highlighted) const {
  // Corners and text follow the button's height: a 110-unit menu row gets text of 46.2, while a
  // 140-unit button would get 58.8 and is held at 48.
  p.shape(m, r, highlighted ? kChosen : kButton, rounded(r.height() * 0.3f));
  p.label(m, r, label, FontStyle::Bold, std::min(48.0f, r.height() * 0.42f), kWhite);
}

void SdkOverlay::paintBanner(Painter& p, const Mat4& m) const {
  const Rect r = bannerRect();
  p.shape(m, r, {0.12f, 0.12f, 0.14f, 1});
  p.label(m, r, "Advert banner", FontStyle::Regular, 44, {0.75f, 0.75f, 0.78f, 1});
}

void SdkOverlay::paintConsentBanner(Painter& p, const Mat4& m) const {
  const Rect r = consentBannerRect();
  p.shape(m, r, {0.2f, 0.2f, 0.24f, 0.95f});
  // The right inset of 300 leaves 40 units between the message and the OK button, whose left edge
  // is 260 from the side.
  const Rect text{{r.min.x + 40, r.min.y}, {r.max.x - 300, r.max.y}};
  TextStyle style;
  style.fontSize = 38;
  style.alignment = TextAnchor::MiddleLeft;
  const std::string_view message = "We and our partners use data from this device to show you adverts.";
  p.text(m, text, layoutText(p.fonts().face(FontStyle::Regular), message, style, text.size()), FontStyle::Regular,
         38, kWhite);
  paintButton(p, m, consentOkRect(), "OK", false);
}

void SdkOverlay::paintCrossPromo(Painter& p, const Mat4& m) const {
  const Rect r = crossPromoRect();
  // A white rim keeps the purple card apart from a purple or dark ground.
  constexpr float kRim = 6;
  // The outer radius grows by the rim's width, which keeps the rim equally thick round the
  // corners.
  p.shape(m, {r.min - Vec2(kRim), r.max + Vec2(kRim)}, kWhite, rounded(36 + kRim));
  p.shape(m, r, {0.55f, 0.3f, 0.85f, 1}, rounded(36));
  p.label(m, r, "More\ngames", FontStyle::Bold, 44, kWhite);
}

void SdkOverlay::paintConsentSettings(Painter& p, const Mat4& m) const {
  p.shape(m, {{0, 0}, area_}, kBackdrop);
  const Rect card = cardRect(kConsentCard);
  p.shape(m, card, kCard, rounded(kCardRadius));
  p.label(m, band(card, 40, 160), "Privacy settings", FontStyle::Bold, 64, kInk);
  // Lies between the title band, which ends 200 below the card's top, and the button, which ends
  // 200 above its bottom.
  const Rect body{{card.min.x + 60, card.min.y + 260}, {card.max.x - 60, card.max.y - 220}};
  TextStyle style;
  style.fontSize = 40;
  style.alignment = TextAnchor::UpperLeft;
  const std::string_view message =
      "This game shows adverts. Our advertising partners may use data from this device to choose "
      "them.\n\nYou can come back here at any time from the settings.";
  p.text(m, body, layoutText(p.fonts().face(FontStyle::Regular), message, style, body.size()), FontStyle::Regular, 40,
         kInk);
  paintButton(p, m, centredButton(card, 560), "Save and close", false);
}

void SdkOverlay::paintCohortMenu(Painter& p, const Mat4& m) const {
  p.shape(m, {{0, 0}, area_}, kBackdrop);
  const auto& names = cards_.cohortMenuNames();
  const Rect card = cardRect({kConsentCard.x, kMenuHeader + names.size() * (kMenuRow + kMenuGap) + kMenuFooter});
  p.shape(m, card, kCard, rounded(kCardRadius));
  p.label(m, band(card, 40, 140), "Cohort", FontStyle::Bold, 64, kInk);
  for (const Button& b : buttons()) {
    if (b.action == OverlayAction::ChooseCohort) {
      const std::string& name = names[b.index];
      paintButton(p, m, b.rect, sdk::cohortLabel(name), name == cards_.cohortMenuCurrent());
    } else {
      paintButton(p, m, b.rect, "Cancel", false);
    }
  }
}

// Needs an open advert, since cards_.advert() is dereferenced without a test; paint checks it
// before calling.
void SdkOverlay::paintAdvert(Painter& p, const Mat4& m) const {
  const sdk::AdvertCard& ad = *cards_.advert();
  const bool rewarded = ad.kind() == sdk::AdvertKind::RewardedVideo;
  p.shape(m, {{0, 0}, area_}, {0, 0, 0, 0.85f});
  const Rect card = cardRect(kAdvertCard);
  p.shape(m, card, kCard, rounded(kCardRadius));
  p.label(m, band(card, 40, 160), "Advertisement", FontStyle::Bold, 72, kInk);

  const Rect video{{card.min.x + 50, card.min.y + 330}, {card.max.x - 50, card.max.y - 230}};
  p.shape(m, video, {0.15f, 0.25f, 0.45f, 1}, rounded(24));
  const float length = rewarded ? sdk::AdvertCard::kRewardedLength : sdk::AdvertCard::kInterstitialCloseDelay;
  const Vec2 c = video.center();
  const Rect dial{c - Vec2(180), c + Vec2(180)};
  p.shape(m, dial, {1, 1, 1, 0.15f}, {render::SpriteShape::Circle});
  ShapeStyle progress{render::SpriteShape::Circle};
  progress.fill = render::FillMethod::Radial360;
  // Runs from empty to full as the time passes: with a length of 10 and 4 seconds left, the dial
  // is 0.6 full.
  progress.fillAmount = 1 - ad.secondsLeft() / length;
  p.shape(m, dial, {1, 0.8f, 0.2f, 1}, progress);
  p.label(m, band(video, 40, 120), rewarded ? "Rewarded video" : "Your advert here", FontStyle::Regular, 52, kWhite);

  // Rounded up so that a countdown with 0.2 seconds left still reads 1, and reaches 0 only when
  // the time is up.
  const int seconds = static_cast<int>(std::ceil(ad.secondsLeft()));
  std::string line;
  if (rewarded) line = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
  else line = ad.closable() ? "You can close the advert now" : "Close in " + std::to_string(seconds);
  p.label(m, {{card.min.x, card.min.y + 120}, {card.max.x, card.min.y + 300}}, line, FontStyle::Regular, 52, kInk);

  if (ad.closable()) {
    const Rect close = closeButtonRect(card);
    p.shape(m, close, {0.25f, 0.25f, 0.28f, 1}, {render::SpriteShape::Circle});
    p.label(m, close, "\u00D7", FontStyle::Bold, 80, kWhite);
  }
}

// Back to front: later calls cover earlier ones. The matrix turns overlay units into pixels, so
// the paint methods work in units throughout.
void SdkOverlay::paint(Painter& p) const {
  const Mat4 m = glm::scale(Mat4(1), Vec3(scale_, scale_, 1));
  if (cards_.bannerVisible()) paintBanner(p, m);
  if (cards_.crossPromoVisible()) paintCrossPromo(p, m);
  if (cards_.consentBannerVisible()) paintConsentBanner(p, m);
  if (cards_.consentSettingsOpen()) paintConsentSettings(p, m);
  if (cards_.cohortMenuOpen()) paintCohortMenu(p, m);
  if (cards_.advert()) paintAdvert(p, m);
}

}  // namespace cf::ui
