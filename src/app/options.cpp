/*
 * Turns the argument list into an Options in one pass from left to right, and holds the help text.
 * Each argument is compared whole with the known names, so "--level=3" is unknown; an option that
 * needs a value takes the next argument. Numbers go through one strict reader and are then checked
 * against the option's own range. The first mistake ends the pass with a one-line error. Whether
 * options fit together is not judged here, nor whether a named file or scene exists.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/bot.h"
#include "platform/core/quote.h"

namespace qv::app {
namespace {
// Succeeds only when the whole text is one number, so "12x" and "" fail. A nan has to be stopped
// here, because callers test ranges as "s < 0 || s > max", and both comparisons are false for nan.
// Integers that overflow T fail, as does a minus sign for an unsigned T such as the seed. The
// output may already be changed when this returns false: "12x" leaves 12 in it.
template <class T>
bool ParseNum(const std::string& s, T& out) {
    if (s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = static_cast<T>(std::strtod(s.c_str(), &end));
        return end && *end == '\0' && std::isfinite(out);  // no nan or inf step or duration
    } else {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}
}  // namespace

const char* UsageText() {
    return "usage: quorvane [options]\n"
           "  --help                 this text\n"
           "  --headless             run the frame loop without a window or sound\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of real (or simulated) time\n"
           "  --dt S                 fixed frame step in seconds (0.0001 to 1), or 1/N (headless default 1/60)\n"
           "  --seed N               seed of the game's random source\n"
           "  --data-dir DIR         folder of the player's store (default $XDG_DATA_HOME/quorvane)\n"
           "  --scene NAME|INDEX     start in this scene instead of the loading screen\n"
           "  --level N              start level N directly\n"
           "  --level-file PATH      play a level file from anywhere\n"
           "  --script FILE          run the scripted actions of FILE (see README)\n"
           "  --screenshot PATH      save one picture of the window ...\n"
           "  --after S              ... after S seconds (default 1)\n"
           "  --size WxH             screen size (headless default 1920x1080)\n"
           "  --autoplay             let the player bot play the level (with --level)\n"
           "  --style player|novice  how the bot plays: as a practised player (default) or as a new one\n"
           "  --heroes 0,3,7         deploy these heroes (up to three, each once) for the run\n"
           "  --check-levels         validate every level and play each with the bot\n"
           "  --seeds K              seeds per level for --check-levels (default 5)\n"
           "  --bake-ground DIR      build every level's walkable ground into DIR (the game's data)\n"
           "  --clock DATE           start the local clock at DATE (2027-01-05T08:00:00); it runs on\n";
}

// Fields are written as the arguments are read, so after a false return the options are partly
// filled and must not be used. When an option is repeated, the later value replaces the earlier
// one.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, and the loop's own increment then moves past it. The next
        // argument is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // Quotes v, the text last read. The two folder options read straight into their fields and
        // leave v empty, which still gives the right message because an empty value is all they
        // refuse.
        auto bad = [&] {
            error = "bad value for " + a + ": " + Quote(v);
            return false;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--check-levels") o.checkLevels = true;
        else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseNum(v, n) || n < 0 || n > kMaxFrames) return bad();
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseNum(v, s) || s < 0 || s > kMaxSeconds) return bad();
            o.seconds = s;
        } else if (a == "--dt") {
            double s = 0;
            if (!value(v)) return false;
            // "1/60" names the headless default exactly; 0.016667 is a different game.
            long per = 0;
            // "1/60" gives per = 60 and a step of 0.01666... at full double precision. "1/0" is
            // not accepted as a fraction, and the plain number reader then stops at the slash and
            // refuses it. "1/20000" does parse, but its 0.00005 falls below kMinDt.
            const bool fraction = v.size() > 2 && v.compare(0, 2, "1/") == 0 && ParseNum(v.substr(2), per) && per > 0;
            if (fraction) s = 1.0 / static_cast<double>(per);
            else if (!ParseNum(v, s)) return bad();
            // Below a tenth of a millisecond a run would never end.
            if (s < kMinDt || s > 1) return bad();
            o.dt = s;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNum(v, o.seed)) return bad();
            // Tells "--seed 0" from no seed at all, since 0 is also the default.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return bad();
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
            if (o.scene.empty()) return bad();
            if (o.scene[0] == '#') {
                int index = -1;
                const std::string digits = o.scene.substr(1);
                // The digit test keeps out signs, as in "#-1", and the number reader then refuses
                // an index too large for int. Whether such a scene exists is checked at launch,
                // once the scenes are registered.
                if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
                    !ParseNum(digits, index))
                    return bad();
            }
        } else if (a == "--level") {
            if (!value(v)) return false;
            if (!ParseNum(v, o.level) || o.level < 1 || o.level > 35) return bad();
        } else if (a == "--bake-ground") {
            if (!value(o.bakeGround)) return false;
            if (o.bakeGround.empty()) return bad();
        } else if (a == "--level-file" || a == "--script" || a == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) return bad();
            (a == "--level-file" ? o.levelFile : a == "--script" ? o.script : o.screenshot) = v;
        } else if (a == "--after") {
            if (!value(v)) return false;
            if (!ParseNum(v, o.screenshotAfter) || o.screenshotAfter < 0 || o.screenshotAfter > kMaxSeconds) return bad();
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because
            // "2x3" is not a number. The npos test must come first, or x + 1 would wrap round to
            // 0.
            if (x == std::string::npos || !ParseNum(v.substr(0, x), o.width) || !ParseNum(v.substr(x + 1), o.height) ||
                o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384)
                return bad();
            o.sizeGiven = true;
        } else if (a == "--heroes") {
            if (!value(v)) return false;
            // A second --heroes starts a new list instead of adding to the first.
            o.heroes.clear();
            size_t pos = 0;
            // The bound includes v.size() so that a trailing comma is caught: in "0,3," the last
            // pass starts at pos 4, the end of the text, and gets an empty part, which is refused.
            // An empty value fails the same way on its first pass. "0,3" leaves by the break after
            // its second part.
            while (pos <= v.size()) {
                size_t comma = v.find(',', pos);
                std::string part = v.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                int h = 0;
                if (!ParseNum(part, h) || h < 0 || h > 8) return bad();
                if (std::find(o.heroes.begin(), o.heroes.end(), h) != o.heroes.end()) {
                    error = "--heroes names hero " + std::to_string(h) + " twice";
                    return false;
                }
                o.heroes.push_back(h);
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
            // Counted after the loop, so a bad or repeated number is reported before an overlong
            // list.
            if (o.heroes.size() > 3) {
                error = "--heroes takes at most three heroes";
                return false;
            }
        } else if (a == "--clock") {
            if (!value(v)) return false;
            std::string text = v;
            // In "2027-01-05T08:00:00", 19 characters long, the T stands at index 10 and becomes a
            // space before parsing. Text of another shape reaches the parser unchanged, which
            // decides on it.
            if (text.size() == 19 && text[10] == 'T') text[10] = ' ';
            DateTime at;
            if (!DateTime::Parse(text, at)) return bad();
            o.clock = at;
        } else if (a == "--style") {
            if (!value(v)) return false;
            // The parsed style is dropped after this check; the options keep the text.
            if (BotStyle style; !ParseBotStyle(v, style)) return bad();
            o.style = v;
        } else if (a == "--seeds") {
            if (!value(v)) return false;
            if (!ParseNum(v, o.seeds) || o.seeds < 1 || o.seeds > 1000) return bad();
        } else {
            // Stray words without a dash end up here too, as there are no positional arguments.
            error = "unknown option " + Quote(a) + " (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace qv::app
