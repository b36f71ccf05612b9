/*
 * Turns the JSON text of a level into LevelData, or into one error message that names the file and
 * the field. LoadLevelFile reads a bounded amount of bytes and hands them to ParseLevel, which
 * reads the sections through a Reader. The Reader writes into the caller's error string, and an
 * empty string means that nothing has failed yet, so checks are guarded by ok() and the first
 * problem wins. The order of sections matters: positions are tested against the ground, and
 * buildings against the obstacles already read.
 */
#include "content/level_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <filesystem>

#include "platform/core/quote.h"
#include "platform/json/json_text.h"

namespace qv::content {
namespace {

using nlohmann::json;

// Reads fields of one JSON object; the first problem is kept, later ones are ignored.
class Reader {
public:
    // The error string is held by reference: it must be empty at this point and outlive the
    // Reader. The file name is prepared once, for use in front of each message.
    Reader(const std::string& file, std::string& error) : file_(LogText(file, kLogPathBytes)), error_(error) {}

    bool ok() const { return error_.empty(); }
    void Fail(const std::string& field, const std::string& problem) {
        if (ok()) error_ = file_ + ": " + field + ": " + problem;
    }

    // The pointer leads into obj, so it is valid only while that JSON stays alive and unchanged.
    // Null means the key is absent, which is an error just when the field is required.
    const json* Field(const json& obj, const std::string& path, const char* key, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(Path(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }
    // An optional field that is absent leaves `out` untouched, so the defaults in the level
    // structs survive. Number, String and Vector work the same way.
    void Int(const json& obj, const std::string& path, const char* key, int& out, bool required) {
        const json* v = Field(obj, path, key, required);
        if (!v) return;
        // This goes by the JSON number's type, so 3.0 is refused although its value is whole.
        if (!v->is_number_integer()) return Fail(Path(path, key), "must be a whole number");
        // Unsigned values are capped before the cast, as one beyond the signed range could turn
        // negative: 18446744073709551615 would become -1 and pass the check below. Capped at 2^30,
        // it fails as out of range.
        const long long n = v->is_number_unsigned()
                                ? static_cast<long long>(std::min<unsigned long long>(v->get<unsigned long long>(), 1u << 30))
                                : v->get<long long>();
        // This coarse limit makes the cast to int lossless; callers check the narrower range of
        // their own field.
        if (n < -1000000 || n > 1000000) return Fail(Path(path, key), "out of range");
        out = static_cast<int>(n);
    }
    template <class F>
    void Number(const json& obj, const std::string& path, const char* key, F& out, bool required) {
        const json* v = Field(obj, path, key, required);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return Fail(Path(path, key), "must be a number");
        // The check comes before the cast because converting a double outside the range of F is
        // undefined. For a float, 1e300 is finite and still has to be refused here.
        if (!Fits<F>(v->get<double>())) return Fail(Path(path, key), "out of range");
        out = static_cast<F>(v->get<double>());
    }
    void String(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
        const json* v = Field(obj, path, key, required);
        if (!v) return;
        if (!v->is_string()) return Fail(Path(path, key), "must be a string");
        out = v->get<std::string>();
    }
    template <int N>
    void Vector(const json& obj, const std::string& path, const char* key, glm::vec<N, float>& out, bool required) {
        const json* v = Field(obj, path, key, required);
        if (!v) return;
        if (!v->is_array() || v->size() != N)
            return Fail(Path(path, key), "must be an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            const json& e = (*v)[static_cast<size_t>(i)];
            if (!e.is_number() || !std::isfinite(e.get<double>()))
                return Fail(Path(path, key), "must be an array of " + std::to_string(N) + " numbers");
            if (!Fits<float>(e.get<double>())) return Fail(Path(path, key), "out of range");
            // Components are stored as they pass, so a bad third number leaves the first two
            // written. That does no harm as long as the caller drops the result on failure, as
            // ParseLevel does.
            out[i] = static_cast<float>(e.get<double>());
        }
    }
    // Arrays are looked up at the top level only, hence the empty path. Null covers both an absent
    // array and one of the wrong type; ok() tells them apart.
    const json* Array(const json& obj, const char* key, bool required) {
        const json* v = Field(obj, "", key, required);
        if (v && !v->is_array()) {
            Fail(key, "must be an array");
            return nullptr;
        }
        return v;
    }
    template <class F>
    static bool Fits(double v) {
        return std::abs(v) <= static_cast<double>(std::numeric_limits<F>::max());
    }
    // Top-level keys get no leading dot: "" with "level" gives "level", while "buildings[2]" with
    // "id" gives "buildings[2].id".
    static std::string Path(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const char* key, size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

private:
    const std::string file_;
    std::string& error_;
};

// N is deduced from the array, so a name added to a list is accepted here and shown by List
// without further changes.
template <size_t N>
bool OneOf(const std::string& s, const char* const (&names)[N]) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

template <size_t N>
std::string List(const char* const (&names)[N]) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::string Num(double v) {
    std::ostringstream s;
    // Stream formatting drops trailing zeros, so a limit reads 0.5 where std::to_string would
    // write 0.500000.
    s << v;
    return s.str();
}

// Reads the fields first and checks their ranges afterwards. On failure `out` may be partly
// filled, so the caller must look at ok() before using it. Uniqueness and position are left to
// ParseLevel, which knows the other buildings.
void ReadBuilding(Reader& r, const json& b, const std::string& at, LevelBuilding& out) {
    if (!b.is_object()) return r.Fail(at, "must be an object");
    r.Int(b, at, "id", out.id, true);
    r.String(b, at, "kind", out.kind, true);
    r.String(b, at, "team", out.team, true);
    r.Int(b, at, "level", out.level, false);
    r.Number(b, at, "garrison", out.garrison, true);
    r.Vector<2>(b, at, "position", out.position, true);
    r.String(b, at, "initialClip", out.initialClip, false);
    // This default must be set after the kind is read and before mobileClip, so that a clip named
    // in the file replaces it.
    if (out.kind == "stable") out.mobileClip = "gallop";
    r.String(b, at, "mobileClip", out.mobileClip, false);
    if (const json* range = r.Field(b, at, "range", false)) {
        const std::string rp = Reader::Path(at, "range");
        if (!range->is_object()) return r.Fail(rp, "must be an object");
        r.Number(*range, rp, "interval", out.range.interval, false);
        r.Number(*range, rp, "radius", out.range.radius, false);
        // The limits apply to the values after defaults, so a range that gives only a radius still
        // has its interval checked.
        if (r.ok() && (out.range.interval < kMinTowerInterval || out.range.interval > kMaxTowerInterval))
            r.Fail(rp + ".interval", "must be in " + Num(kMinTowerInterval) + ".." + Num(kMaxTowerInterval));
        if (r.ok() && (out.range.radius <= 0 || out.range.radius > 50)) r.Fail(rp + ".radius", "must be in (0, 50]");
    }
    // Past this point the required fields have been read; without the return, the checks below
    // would judge values that were never filled in.
    if (!r.ok()) return;
    // Ids must also be unique, so 26 ids match the limit of 26 buildings in ParseLevel.
    if (out.id < 1 || out.id > 26) return r.Fail(at + ".id", std::to_string(out.id) + " is outside 1..26");
    if (!OneOf(out.kind, kKinds)) return r.Fail(at + ".kind", "unknown kind " + Quote(out.kind) + " (" + List(kKinds) + ")");
    if (!OneOf(out.team, kTeams)) return r.Fail(at + ".team", "unknown team " + Quote(out.team) + " (" + List(kTeams) + ")");
    if (out.level < 1 || out.level > 5) return r.Fail(at + ".level", std::to_string(out.level) + " is outside 1..5");
    if (out.garrison < 0 || out.garrison > 1000) return r.Fail(at + ".garrison", Num(out.garrison) + " is outside 0..1000");
}

bool OnGround(Vec2 p, Vec2 ground, float margin) {
    // Positions are measured from the centre of the ground: with a width of 40 and a margin of 1,
    // x may run from -19 to 19, ends included.
    return std::abs(p.x) <= ground.x * 0.5f - margin && std::abs(p.y) <= ground.y * 0.5f - margin;
}

}  // namespace

// The layer follows from the team's place in kTeams, 8 for the first to 12 for the fifth, so
// reordering that list changes the layers. An unknown name gives -1, which callers must handle
// before using it as a layer.
int TeamLayer(const std::string& team) {
    for (int i = 0; i < 5; ++i)
        if (team == kTeams[i]) return 8 + i;
    return -1;
}

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file, std::string& error,
                                    const ReachFn& reach) {
    // Text left from an earlier call would make the Reader count the level as failed from the
    // start.
    error.clear();
    const std::string name = LogText(file, kLogPathBytes);
    // The size is checked before parsing, so oversized text costs no parsing work. LoadLevelFile
    // has its own check, but text can also be passed here directly.
    if (text.size() > kMaxLevelFileBytes) {
        error = name + ": " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxLevelFileBytes);
        return std::nullopt;
    }
    json root;
    if (std::string why; !ParseJsonText(text, root, why)) {
        error = name + ": " + why;
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = name + ": the top level must be an object";
        return std::nullopt;
    }
    Reader r(file, error);
    LevelData level;
    r.Int(root, "", "level", level.number, true);
    r.String(root, "", "theme", level.theme, false);
    if (r.ok() && (level.number < 1 || level.number > 99)) r.Fail("level", std::to_string(level.number) + " is outside 1..99");
    // The theme is optional, yet the default is checked as well, so it has to be one of kThemes.
    if (r.ok() && !OneOf(level.theme, kThemes)) r.Fail("theme", "unknown theme " + Quote(level.theme) + " (" + List(kThemes) + ")");
    // The ground is read before anything that stands on it, as its size decides which positions
    // are accepted.
    if (const json* g = r.Field(root, "", "ground", true); g && r.ok()) {
        if (!g->is_object()) r.Fail("ground", "must be an object");
        else {
            r.Number(*g, "ground", "width", level.ground.x, true);
            r.Number(*g, "ground", "depth", level.ground.y, true);
            if (r.ok() && (level.ground.x < 4 || level.ground.y < 4 || level.ground.x > 400 || level.ground.y > 400))
                r.Fail("ground", "width and depth must be in 4..400");
        }
    }
    if (const json* c = r.Field(root, "", "camera", false); c && r.ok()) {
        if (!c->is_object()) r.Fail("camera", "must be an object");
        else {
            r.Vector<3>(*c, "camera", "position", level.camera.position, false);
            r.Vector<3>(*c, "camera", "lookAt", level.camera.lookAt, false);
            r.Number(*c, "camera", "fov", level.camera.fov, false);
            if (r.ok() && (level.camera.fov < 5 || level.camera.fov > 120)) r.Fail("camera.fov", "must be in 5..120");
            // Two points this close give no usable viewing direction. Since both fields are
            // optional, the distance may be between one value from the file and one default.
            if (r.ok() && glm::distance(level.camera.position, level.camera.lookAt) < 0.01f)
                r.Fail("camera.lookAt", "is where the camera stands");
        }
    }
    if (const json* obs = r.Array(root, "obstacles", false); obs && r.ok()) {
        // A failure here also keeps the loop from starting, as its condition tests ok().
        if (obs->size() > kMaxObstacles) r.Fail("obstacles", "more than " + std::to_string(kMaxObstacles));
        for (size_t i = 0; i < obs->size() && r.ok(); ++i) {
            const std::string at = Reader::Index("obstacles", i);
            const json& o = (*obs)[i];
            LevelObstacle ob;
            if (!o.is_object()) {
                r.Fail(at, "must be an object");
                break;
            }
            r.String(o, at, "kind", ob.kind, false);
            r.Vector<2>(o, at, "position", ob.position, true);
            r.Vector<2>(o, at, "size", ob.size, true);
            r.Number(o, at, "height", ob.height, false);
            if (r.ok() && !OneOf(ob.kind, kObstacleKinds))
                r.Fail(at + ".kind", "unknown kind " + Quote(ob.kind) + " (" + List(kObstacleKinds) + ")");
            if (r.ok() && (ob.size.x <= 0 || ob.size.y <= 0)) r.Fail(at + ".size", "must be above 0");
            if (r.ok() && (ob.height < 0 || ob.height > kMaxObstacleHeight))
                r.Fail(at + ".height", "must be in 0.." + Num(kMaxObstacleHeight));
            // With a margin of 0 only the centre is tested, so an obstacle may reach over the edge
            // of the ground.
            if (r.ok() && !OnGround(ob.position, level.ground, 0)) r.Fail(at + ".position", "is off the ground");
            // An obstacle that failed a check is added too, but the whole level is dropped at the
            // end in that case.
            level.obstacles.push_back(ob);
        }
    }
    const json* list = r.ok() ? r.Array(root, "buildings", true) : nullptr;
    if (list && r.ok()) {
        if (list->empty()) r.Fail("buildings", "a level needs at least one building");
        if (list->size() > 26) r.Fail("buildings", "more than 26 buildings");
        std::set<int> ids;
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            const std::string at = Reader::Index("buildings", i);
            LevelBuilding b;
            ReadBuilding(r, (*list)[i], at, b);
            if (!r.ok()) break;
            // The insertion reports false in `second` when the id is already in the set, which
            // detects the duplicate in one lookup.
            if (!ids.insert(b.id).second) r.Fail(at + ".id", "id " + std::to_string(b.id) + " is used twice");
            else if (!OnGround(b.position, level.ground, 1)) r.Fail(at + ".position", "is off the ground");
            // The new building is compared with those accepted before it and is added only
            // afterwards, so no pair is tested twice and none is tested against itself. Exactly 2
            // units apart is allowed.
            for (size_t j = 0; j < level.buildings.size() && r.ok(); ++j)
                if (glm::distance(level.buildings[j].position, b.position) < 2.0f)
                    r.Fail(at + ".position", "overlaps building " + std::to_string(level.buildings[j].id));
            for (size_t j = 0; j < level.obstacles.size() && r.ok(); ++j) {
                const LevelObstacle& o = level.obstacles[j];
                // The obstacle's half size is grown by 1 for the building's own room. One 4 wide
                // at x = 10 bars centres between 7 and 13, if they are also within its reach along
                // the other axis.
                if (std::abs(b.position.x - o.position.x) < o.size.x * 0.5f + 1 &&
                    std::abs(b.position.y - o.position.y) < o.size.y * 0.5f + 1)
                    r.Fail(at + ".position", "stands on obstacles[" + std::to_string(j) + "]");
            }
            level.buildings.push_back(b);
        }
    }
    if (const json* dec = r.ok() ? r.Array(root, "decorations", false) : nullptr; dec && r.ok()) {
        if (dec->size() > kMaxDecorations) r.Fail("decorations", "more than " + std::to_string(kMaxDecorations));
        for (size_t i = 0; i < dec->size() && r.ok(); ++i) {
            const std::string at = Reader::Index("decorations", i);
            const json& d = (*dec)[i];
            LevelDecoration de;
            if (!d.is_object()) {
                r.Fail(at, "must be an object");
                break;
            }
            r.String(d, at, "kind", de.kind, false);
            r.Vector<2>(d, at, "position", de.position, true);
            r.Number(d, at, "scale", de.scale, false);
            if (r.ok() && !OneOf(de.kind, kDecorationKinds))
                r.Fail(at + ".kind", "unknown kind " + Quote(de.kind) + " (" + List(kDecorationKinds) + ")");
            if (r.ok() && (de.scale <= 0 || de.scale > kMaxDecorationScale))
                r.Fail(at + ".scale", "must be in (0, " + Num(kMaxDecorationScale) + "]");
            // Decorations are held to the ground alone; they may overlap buildings, obstacles and
            // one another.
            if (r.ok() && !OnGround(de.position, level.ground, 0)) r.Fail(at + ".position", "is off the ground");
            level.decorations.push_back(de);
        }
    }
    // Path checks run last, on a level that has passed everything else, and are skipped when no
    // function was given. With 26 buildings that is up to 325 calls. Each pair is asked in one
    // direction, so the answer is taken to hold both ways.
    if (r.ok() && reach) {
        const auto& bs = level.buildings;
        for (size_t i = 0; i < bs.size() && r.ok(); ++i)
            for (size_t j = i + 1; j < bs.size() && r.ok(); ++j)
                if (!reach(bs[i].position, bs[j].position))
                    r.Fail(Reader::Index("buildings", j) + ".position",
                           "no walkable path from building " + std::to_string(bs[i].id) + " to building " +
                               std::to_string(bs[j].id));
    }
    // Problems recorded through the Reader end here, whichever section they came from, so a partly
    // filled level does not reach the caller.
    if (!r.ok()) return std::nullopt;
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error, const ReachFn& reach) {
    const std::string name = LogText(path, kLogPathBytes);
    std::error_code ec;
    // Opening a folder as a stream succeeds on some platforms, so it is ruled out first. With an
    // error_code the test does not throw; if the path cannot be examined it gives false, and the
    // open below reports the problem.
    if (std::filesystem::is_directory(path, ec)) {
        error = name + ": is a folder, not a level file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    // Never more than one byte past the limit, so a huge file is refused without reading it whole.
    std::string text(kMaxLevelFileBytes + 1, '\0');
    // A file shorter than the buffer sets the end and fail flags, which is the normal case. That
    // is why gcount() trims the text and only bad() counts as a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    // The extra byte tells a file of exactly the limit, which passes, from a longer one. The
    // message gives no actual size because the rest was not read.
    if (text.size() > kMaxLevelFileBytes) {
        error = name + ": more than " + std::to_string(kMaxLevelFileBytes) + " bytes";
        return std::nullopt;
    }
    // The path is passed along only to name the file in messages.
    return ParseLevel(text, path, error, reach);
}

}  // namespace qv::content
