/*
 * Turns script text into a time-ordered list of lines and replays it against the frame loop.
 * ParseScript checks every line against the built-in table or the registry of game actions, so
 * game code has to register its actions before a script is parsed. ScriptPlayer then walks the
 * list with one index: each Update moves drags, runs delayed steps, settles a scene wait, and only
 * then runs the lines that are due. Input goes out through InputFeed or the host's callbacks. The
 * first failure fills error_, after which no further line runs.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/device/clock.h"
#include "platform/device/lifecycle.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace qv::app {

namespace {

// ParseScript enforces these limits once; Run then reads the arguments without checking them
// again, so a row has to guarantee what its branch in Run uses.
struct BuiltIn {
    const char* name;
    int minArgs, maxArgs;  // -1: the rest of the line is one argument
    int numbers;           // leading arguments that must be numbers
};
// A name added here also needs a branch in ScriptPlayer::Run, because the parser accepts it from
// this table alone. A zero in the last column can still mean a special check in ParseScript, as
// for key, clock and the limit of wait-scene.
constexpr BuiltIn kBuiltIns[] = {
    {"tap", 2, 2, 2},          {"tap-object", 1, -1, 0}, {"tap-building", 1, 1, 0}, {"double-tap-building", 1, 1, 0},
    {"drag", 5, 5, 5},         {"wheel", 1, 1, 1},       {"key", 1, 1, 0},          {"screenshot", 1, 1, 0},
    {"quit", 0, 0, 0},         {"clock", 1, 1, 0},       {"background", 0, 0, 0},   {"foreground", 0, 0, 0},
    {"wait-scene", 1, 2, 0},
};

const BuiltIn* FindBuiltIn(std::string_view name) {
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return &b;
    return nullptr;
}

// Built on first use, so a registration made while other static objects are being set up still
// finds a live map. std::less<> allows lookup by string_view without making a string.
std::map<std::string, ScriptActions::Action, std::less<>>& Registered() {
    static std::map<std::string, ScriptActions::Action, std::less<>> actions;
    return actions;
}

// Times, coordinates, notches and durations: finite and within a bound that every run can reach
// (and that a float holds).
constexpr double kMaxNumber = 1'000'000;

// The whole word must be consumed, so "12px" fails; "inf" and "nan" do parse and are turned away
// by isfinite. `out` may be overwritten even when the result is false.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out) && std::abs(out) <= kMaxNumber;
}

// Relies on ParseScript having passed the argument through Number; strtod would quietly give 0 for
// a word that is no number.
float Arg(const ScriptLine& l, size_t i) { return static_cast<float>(std::strtod(l.args[i].c_str(), nullptr)); }

}  // namespace

bool ParseClockJump(std::string_view text, double& seconds) {
    // A sign, a whole number and one unit: "+36h", "-2d", "90m", "15s".
    if (text.size() < 2) return false;
    size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const double sign = text[0] == '-' ? -1 : 1;
    const char unit = text.back();
    const double scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
    // Catches an unknown unit, and has to come before the range test below, which divides by
    // scale.
    if (scale == 0) return false;
    int64_t n = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size() - 1;
    // from_chars takes a minus sign of its own, so the digit test below is what refuses "+-5h";
    // first == last catches a bare "+h". The bound is 100,000 days in any unit, which is 2,400,000
    // for hours. "-2d" gives n = 2 and a result of -172800.
    auto r = std::from_chars(first, last, n);
    // Within about 300 years either way: beyond that a date has no calendar left.
    if (first == last || !std::isdigit(static_cast<unsigned char>(*first)) || r.ec != std::errc() || r.ptr != last || n > 100'000 * 86400.0 / scale) return false;
    seconds = sign * static_cast<double>(n) * scale;
    return true;
}

bool ScriptKeyCode(std::string_view name, KeyCode& out) {
    static const std::map<std::string, KeyCode, std::less<>> names = {
        {"Escape", KeyCode::Escape},   {"Back", KeyCode::Escape},        {"Space", KeyCode::Space},
        {"Return", KeyCode::Return},   {"Tab", KeyCode::Tab},            {"Backspace", KeyCode::Backspace},
        {"Up", KeyCode::UpArrow},      {"Down", KeyCode::DownArrow},     {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow}, {"LeftShift", KeyCode::LeftShift}, {"LeftControl", KeyCode::LeftControl},
    };
    if (auto it = names.find(name); it != names.end()) {
        out = it->second;
        return true;
    }
    // One character is tried before the F keys, so "F" alone is the letter and "F5" the function
    // key. "A" and "a" give the same key. The cast needs KeyCode to number letters and digits by
    // their lower-case ASCII codes.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        out = static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
        return true;
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The number must fill the rest of the name, so "F5x" fails, as does "F13". The addition
        // needs F1 to F12 to be consecutive: "F12" becomes F1 + 11.
        if (r.ec == std::errc() && r.ptr == name.data() + name.size() && n >= 1 && n <= 12) {
            out = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
            return true;
        }
    }
    return false;
}

// ---- Registry ------------------------------------------------------------------------------

bool ScriptActions::Register(std::string name, Action action) {
    // A built-in name is refused because parsing and Run both look at the built-ins first, so such
    // a handler would never be called.
    if (IsBuiltIn(name) || name.empty() || !action) {
        QV_LOG_ERROR("script action \"%s\" cannot be registered", name.c_str());
        return false;
    }
    Registered()[std::move(name)] = std::move(action);
    return true;
}

// The pointer leads into the map: registering other names leaves it valid, ClearRegistered does
// not.
const ScriptActions::Action* ScriptActions::Find(std::string_view name) {
    auto it = Registered().find(name);
    return it == Registered().end() ? nullptr : &it->second;
}

bool ScriptActions::IsBuiltIn(std::string_view name) { return FindBuiltIn(name) != nullptr; }
void ScriptActions::ClearRegistered() { Registered().clear(); }

// ---- Parsing -------------------------------------------------------------------------------

bool ParseScript(std::string_view text, const std::string& name, Script& out, std::string& error) {
    // Starts from an empty script. After a failure `out` holds the lines accepted so far, still in
    // file order, so callers should use it only on success.
    out = Script{name, {}};
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    const std::string shown = LogText(name, kLogPathBytes);
    auto fail = [&](const std::string& why) {
        error = Format("%s:%d: %s", shown.c_str(), lineNo, why.c_str());
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # ends the line wherever it stands, even inside a word, so no argument can contain
        // one. Blank and comment lines are still counted, which keeps reported numbers equal to
        // those in the file.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        ScriptLine l;
        l.line = lineNo;
        if (w[0] != "at" || w.size() < 3) return fail("expected \"at SECONDS ACTION ...\"");
        if (!Number(w[1], l.at) || l.at < 0)
            return fail("bad time " + Quote(w[1]) + " (0 to " + Format("%.0f", kMaxNumber) + " seconds)");
        l.action = w[2];
        l.args.assign(w.begin() + 3, w.end());
        if (const BuiltIn* b = FindBuiltIn(l.action)) {
            // The words were split at white space, so a run of several spaces comes back as one.
            // With no words at all the list stays empty and the count check below reports it.
            if (b->maxArgs < 0 && l.args.size() > 1) {
                // A path may hold spaces ("Main Camera"): keep the rest of the line as one argument.
                std::string joined;
                for (const auto& a : l.args) joined += (joined.empty() ? "" : " ") + a;
                l.args = {joined};
            }
            int n = static_cast<int>(l.args.size());
            if (n < b->minArgs || (b->maxArgs >= 0 && n > b->maxArgs))
                return fail(Format("%s takes %d argument%s", b->name, b->minArgs, b->minArgs == 1 ? "" : "s"));
            for (int i = 0; i < b->numbers; ++i) {
                double v;
                if (!Number(l.args[i], v)) return fail("bad number " + Quote(l.args[i]) + " for " + l.action);
            }
            KeyCode k;
            if (l.action == "key" && !ScriptKeyCode(l.args[0], k)) return fail("unknown key " + Quote(l.args[0]));
            // Number lets negative values through, since coordinates and wheel notches may have
            // them. A time of 0 is allowed and ends the drag at the first later update.
            if (l.action == "drag" && std::strtod(l.args[4].c_str(), nullptr) < 0) return fail("negative drag time");
            double jump = 0;
            if (l.action == "clock" && !ParseClockJump(l.args[0], jump))
                return fail("bad clock jump " + Quote(l.args[0]) + " (a whole number with s, m, h or d, as in +36h)");
            double limit = 0;
            if (l.action == "wait-scene" && l.args.size() > 1 && (!Number(l.args[1], limit) || limit <= 0))
                return fail("bad wait " + Quote(l.args[1]));
        } else if (!ScriptActions::Find(l.action)) {
            // Only the name of a game action is checked here; its arguments are left to the
            // handler when the line runs.
            return fail("unknown action " + Quote(l.action));
        }
        out.lines.push_back(std::move(l));
    }
    // Update stops at the first line that is not yet due and endTime reads the last one, so both
    // depend on this order. The file itself may list its lines in any order.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.at < b.at; });
    return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    // Some platforms open a folder as a stream without complaint, so it is tested apart. With `ec`
    // a missing path does not throw and falls through to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script " + Quote(path, kLogPathBytes) + " is a folder";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read script " + Quote(path, kLogPathBytes);
        return false;
    }
    // One byte past the limit is enough to know a file is too long.
    std::string text(kMaxScriptBytes + 1, '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file makes read() set the stream's fail state, so the byte count, not the state,
    // tells how much arrived.
    text.resize(static_cast<size_t>(f.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = "script " + Quote(path, kLogPathBytes) + " is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    return ParseScript(text, path, out, error);
}

// ---- Playing -------------------------------------------------------------------------------

ScriptPlayer::ScriptPlayer(Script script, ScriptHost host) : script_(std::move(script)), host_(std::move(host)) {}

// Running the last line is not enough: it may have left a drag, a second tap or a scene wait
// behind.
bool ScriptPlayer::done() const {
    return next_ >= script_.lines.size() && steps_.empty() && drags_.empty() && waitScene_.empty();
}

// Moves later each time a scene wait completes; a wait still going on is not counted yet.
double ScriptPlayer::endTime() const { return script_.lines.empty() ? 0 : script_.lines.back().at + offset_; }

// The step needs both its time and its frame, so a long frame cannot bring it forward.
void ScriptPlayer::Later(double at, uint64_t frameDelay, std::function<void()> fn) {
    steps_.push_back({at, frame_ + frameDelay, std::move(fn)});
}

bool ScriptPlayer::Run(const ScriptLine& l) {
    std::string why;
    const std::string& a = l.action;
    if (a == "tap") {
        Vec2 p(Arg(l, 0), Arg(l, 1));
        InputFeed::MouseMove(p);
        InputFeed::MouseDown(0, p, 1);
        InputFeed::MouseUp(0, p);  // Input holds the release over to the next frame
    } else if (a == "tap-object" || a == "tap-building" || a == "double-tap-building") {
        Vec2 p;
        // The target is looked up when the line runs, so the tap follows wherever the object is at
        // that moment.
        bool found = a == "tap-object" ? ObjectScreenPoint(l.args[0], p, why) : BuildingScreenPoint(l.args[0], p, why);
        if (!found) {
            error_ = Format("%s:%d: %s", LogText(script_.name, kLogPathBytes).c_str(), l.line, why.c_str());
            return false;
        }
        InputFeed::MouseMove(p);
        InputFeed::MouseDown(0, p, 1);
        InputFeed::MouseUp(0, p);
        if (a == "double-tap-building") {
            // The first release lands on the next frame; the second press one frame after it.
            Later(now_, 2, [p] {
                // Queued on frame 10, this runs on frame 12 at the earliest. The point is captured
                // by value because the call that found it has returned by then.
                InputFeed::MouseDown(0, p, 2);
                InputFeed::MouseUp(0, p);
            });
        }
    } else if (a == "drag") {
        // The drag starts at the current update's time, not the line's own, so a line that runs
        // late still gets its full duration. Update does the moving and the release.
        Drag d{{Arg(l, 0), Arg(l, 1)}, {Arg(l, 2), Arg(l, 3)}, now_, std::strtod(l.args[4].c_str(), nullptr)};
        InputFeed::MouseMove(d.from);
        InputFeed::MouseDown(0, d.from, 1);
        drags_.push_back(d);
    } else if (a == "wheel") {
        InputFeed::Wheel({0, Arg(l, 0)});
    } else if (a == "key") {
        // The host gets the key first; the feed is used when there is no host callback or it
        // declines the name.
        if (!host_.key || !host_.key(l.args[0])) {
            KeyCode k = KeyCode::None;
            ScriptKeyCode(l.args[0], k);
            InputFeed::KeyDown(k);
            InputFeed::KeyUp(k);
        }
    } else if (a == "screenshot") {
        if (host_.screenshot) host_.screenshot(l.args[0]);
        else QV_LOG_WARN("%s:%d: no window, screenshot skipped", LogText(script_.name, kLogPathBytes).c_str(), l.line);
    } else if (a == "clock") {
        double jump = 0;
        ParseClockJump(l.args[0], jump);
        Clock::Jump(jump);
        QV_LOG_INFO("%s:%d: the clock reads %s", LogText(script_.name, kLogPathBytes).c_str(), l.line,
                    Clock::Now().ToText().c_str());
    } else if (a == "background") {
        Lifecycle::EnterBackground();
    } else if (a == "foreground") {
        Lifecycle::EnterForeground();
    } else if (a == "quit") {
        Application::Quit();
    } else if (a == "wait-scene") {
        // A non-empty waitScene_ is what marks a wait, and it stops Update's loop at once. Even if
        // the scene is already active, the wait ends only at the next update.
        waitScene_ = l.args[0];
        waitStart_ = now_;
        waitLimit_ = l.args.size() > 1 ? std::strtod(l.args[1].c_str(), nullptr) : kWaitSceneLimit;
        // Kept because a timeout is reported from Update, long after this line was handled.
        waitLine_ = l.line;
    } else if (const ScriptActions::Action* act = ScriptActions::Find(a)) {
        if (!(*act)(l.args, why)) {
            error_ = Format("%s:%d: %s: %s", LogText(script_.name, kLogPathBytes).c_str(), l.line, a.c_str(), why.c_str());
            return false;
        }
    } else {
        // Reached when a game action was cleared from the registry after parsing.
        error_ = Format("%s:%d: unknown action \"%s\"", LogText(script_.name, kLogPathBytes).c_str(), l.line, a.c_str());
        return false;
    }
    return true;
}

void ScriptPlayer::Update(double now) {
    // Both are set before anything else, since Run and Later read them.
    ++frame_;
    now_ = now;
    // Gestures first: a drag begun last frame moves before new lines press anything.
    for (Drag& d : drags_) {
        // A drag from x 100 to 500 that starts at 4 and lasts 0.5 gives t = 0.5 at 4.25, so x =
        // 300. Zero duration avoids the division, and the test on d.start keeps the release out of
        // the update time that made the press.
        double t = d.duration > 0 ? (now - d.start) / d.duration : 1;
        if (t >= 1 - 1e-9 && now > d.start) {  // times are sums of frame steps: allow their rounding
            InputFeed::MouseMove(d.to);
            InputFeed::MouseUp(0, d.to);
            d.ended = true;
        } else if (now > d.start) {
            InputFeed::MouseMove(glm::mix(d.from, d.to, static_cast<float>(std::clamp(t, 0.0, 1.0))));
        }
    }
    std::erase_if(drags_, [](const Drag& d) { return d.ended; });
    // Due steps are moved out before any is called, so one that queues another step cannot upset
    // this walk.
    std::vector<Step> due;
    for (auto it = steps_.begin(); it != steps_.end();) {
        if (it->at <= now + 1e-9 && it->notBeforeFrame <= frame_) {
            due.push_back(std::move(*it));
            it = steps_.erase(it);
        } else {
            ++it;
        }
    }
    for (Step& s : due) s.fn();
    // While a wait holds, drags and delayed steps above still proceed; only new lines are held
    // back.
    if (!waitScene_.empty()) {
        if (SceneManager::GetActiveScene().name != waitScene_) {
            if (now - waitStart_ > waitLimit_)
                error_ = Format("%s:%d: scene \"%s\" not on view after %g s", script_.name.c_str(), waitLine_,
                                waitScene_.c_str(), waitLimit_);
            return;
        }
        // Waits add up. One that starts at 9 and ends at 12.5 adds 3.5, so a line written for 30
        // runs at 33.5.
        offset_ += now - waitStart_;
        waitScene_.clear();
    }
    // All lines that are due run in the same update. The index moves on before the call, so a
    // failed line is not tried again.
    while (!failed() && waitScene_.empty() && next_ < script_.lines.size() &&
           script_.lines[next_].at + offset_ <= now + 1e-9) {
        if (!Run(script_.lines[next_++])) return;
    }
}

}  // namespace qv::app
