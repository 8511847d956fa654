/*
 * Reads the command line in one left-to-right pass and stops at the first bad argument, handing
 * back its message in the result's error string. Options that need nothing more set a flag, while
 * the others also consume the argument after them. Numbers go through one strict parser, and range
 * checks follow where an option has limits. Rules that involve two options wait until the pass is
 * over. The frame limit for headless runs is worked out separately, from the finished options.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace cf::app {

namespace {

// The whole text must be the number: for "12x" the parser stops at the x, short of the end, so the
// text is refused. Empty text, leading spaces, a plus sign and values too large for T fail as
// well, and `out` then keeps its old value.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string helpText() {
  return R"(Usage: chainfling [options]

Swing on the rope, let the minions grab you, and fling them as far as you can.

Options:
  --help               show this help and exit
  --headless           run without a window, sound or GPU (tests, benchmarks, the bot)
  --frames N           stop after N frames (headless default: 600; with --screenshot: 120)
  --seed N             seed of the game's random source (default 1)
  --save PATH          progress file (default: $XDG_DATA_HOME/chainfling/progress.db,
                       else ~/.local/share/chainfling/progress.db)
  --events PATH        events log, one JSON object per line (default: events.jsonl
                       beside the progress file)
  --cohort NAME        player cohort (default: $CHAINFLING_COHORT, else none)
  --input FILE         play a script of timed pointer events (see README)
  --dump FILE          write the scene tree as JSON at exit (see README)
  --screenshot FILE    render the frames, write the last one as PNG and exit
  --cm                 build the game scene with the CM panel opener (adverts off)
  --size WxH           window size in pixels (default 540x960)
  --bot N              let the bot play N attempts (one line per attempt, then a summary)
  --startup-report     print on stderr the time from exec to the first game-scene frame
)";
}

int headlessFrameLimit(const Options& o) {
  constexpr std::int64_t kFramesPerAttempt = 120 * 60;
  if (o.frames) return *o.frames;
  if (o.bot <= 0) return 600;
  // The product is taken in 64 bits and only then capped, so the cast cannot overflow: 3 attempts
  // give 21600 frames, while 298262 attempts would give 2147486400 and are cut to the int maximum.
  return static_cast<int>(std::min<std::int64_t>(o.bot * kFramesPerAttempt, std::numeric_limits<int>::max()));
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it again as an option. A missing or
    // empty value returns false and leaves `out` and `i` alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still ends in an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--startup-report") {
      o.startupReport = true;
    } else if (a == "--cm") {
      o.cm = true;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v)) return fail("--frames needs a number of frames");
      if (!parseNumber(v, n) || n < 1) return fail("--frames: \"" + v + "\" is not a positive whole number");
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      // The seed is unsigned, so the parser itself refuses a minus sign and no range check is
      // needed.
      if (!parseNumber(v, o.seed)) return fail("--seed: \"" + v + "\" is not a whole number from 0 up");
    } else if (a == "--bot") {
      if (!value(v)) return fail("--bot needs a number of attempts");
      if (!parseNumber(v, o.bot) || o.bot < 1) return fail("--bot: \"" + v + "\" is not a positive whole number");
    } else if (a == "--save") {
      if (!value(o.savePath)) return fail("--save needs a file path");
    } else if (a == "--events") {
      if (!value(o.eventsPath)) return fail("--events needs a file path");
    } else if (a == "--cohort") {
      // Does not use `value`, which refuses empty text: an empty name is a real choice here, and
      // it keeps the environment variable from being consulted.
      if (i + 1 >= args.size()) return fail("--cohort needs a name (use \"\" for none)");
      o.cohort = args[++i];
    } else if (a == "--input") {
      if (!value(o.inputPath)) return fail("--input needs a file path");
    } else if (a == "--dump") {
      if (!value(o.dumpPath)) return fail("--dump needs a file path");
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file path");
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH, e.g. 540x960");
      const auto x = v.find('x');
      // The missing-x test must come first, as the later ones cut the text at `x`. "540x960"
      // splits at index 3 into 540 and 960; a second x stays in the height part and makes it fail.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) || !parseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        return fail("--size: \"" + v + "\" is not WxH with sides from 64 to 8192");
    } else {
      return fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (o.headless && !o.screenshotPath.empty()) return fail("--screenshot needs a window; drop --headless");
  return r;
}

}  // namespace cf::app
