/*
 * Keeps one slot per style and fills it on first request; a failed load stores the placeholder
 * there, so later calls neither retry the file nor print again.
 */
#include "platform/ui/fonts.h"

#include <cstdio>

namespace cf::ui {

Fonts::Fonts(std::filesystem::path regular, std::filesystem::path bold)
    : paths_{std::move(regular), std::move(bold)} {}

const FontFace& Fonts::face(FontStyle style) {
  const int i = style == FontStyle::Bold ? 1 : 0;
  if (!faces_[i]) {
    std::string error;
    faces_[i] = FontFace::load(paths_[i], error);
    if (!faces_[i]) {
      std::fprintf(stderr, "ui: %s; text will be measured but not drawn\n", error.c_str());
      faces_[i] = FontFace::placeholder();
    }
  }
  return *faces_[i];
}

}  // namespace cf::ui
