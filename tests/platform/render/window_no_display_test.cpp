// Without a display the window must refuse to open with a one-line reason
// (the app prints it and exits with code 2), never fall back to an
// invisible driver on its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/window.h"

namespace cf::render {
namespace {

TEST(WindowWithoutDisplay, OpenFailsWithAOneLineReason) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  std::string error;
  const auto window = Window::open(WindowSettings{}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace cf::render
