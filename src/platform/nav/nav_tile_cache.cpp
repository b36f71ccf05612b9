/*
 * Turns a navigation input into a byte key and uses it to recall a ground built earlier. Find
 * tries the entries in memory, then the baked folders, then the cache folder, and copies a disk
 * hit into memory; Keep stores a fresh build after a miss. Both start from Key, whose empty result
 * means "do not cache", and NameOfKey, which hashes the key into a file name. A file carries its
 * whole key, so two inputs sharing a hash end in a miss, not in the wrong ground. Everything
 * shared sits in one State without a lock, so calls must not overlap between threads.
 */
#include "platform/nav/nav_tile_cache.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/quote.h"

namespace qv::nav_tile_cache {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the build's settings or the file layout change, so older files read as misses.
constexpr char kMagic[8] = {'Q', 'V', 'N', 'A', 'V', 0, 0, 2};
// Each entry holds a full key and a full tile, so this count bounds how many grounds stay in
// memory; the oldest is dropped first.
constexpr size_t kMemoryEntries = 4;

struct Entry {
    std::string key;
    NavTile tile;
};
struct State {
    std::string dir;
    std::vector<std::string> baked;
    std::deque<Entry> memory;  // newest first
    std::vector<std::string> used;  // file names in dir found or written
    bool dirFailed = false;    // said once
};
State& S() {
    static State s;
    return s;
}

// Appends raw bytes in the machine's own order and layout, so keys and files match between builds
// that share both. The one-argument form below is for plain values without padding, since padding
// bytes could differ between equal inputs.
void Put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
template <class T>
void Put(std::string& out, const T& v) {
    Put(out, &v, sizeof v);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Everything the build reads, byte for byte, with the format and Detour's data version. Empty for an
// input with a value that is not finite: its build says what it skips, every time.
std::string Key(const NavMeshInput& in) {
    // The finite checks come before any packing, so a refused input yields an empty key and not a
    // partial one. Find then reports a miss and Keep stores nothing.
    for (const NavBox& b : in.boxes)
        if (!Finite(b.center) || !Finite(b.size) || !std::isfinite(b.yawDegrees)) return {};
    for (const NavCylinder& c : in.cylinders)
        if (!Finite(c.center) || !std::isfinite(c.radius) || !std::isfinite(c.height)) return {};
    for (const NavArea& a : in.areas)
        if (!Finite(a.center) || !std::isfinite(a.radius)) return {};
    if (!Finite(in.groundMin) || !Finite(in.groundMax)) return {};
    std::string k;
    // The magic and Detour's version have no check of their own in ReadFile: being part of the
    // key, they change both the file name and the key comparison when they change.
    Put(k, kMagic, sizeof kMagic);
    Put(k, static_cast<int32_t>(DT_NAVMESH_VERSION));
    Put(k, in.groundMin);
    Put(k, in.groundMax);
    // Each list is preceded by its count, so bytes of one list cannot be read as part of the next
    // and two different inputs cannot pack to the same key. The order of the elements counts too:
    // the same boxes in another order make another key.
    Put(k, static_cast<uint64_t>(in.boxes.size()));
    for (const NavBox& b : in.boxes) {
        Put(k, b.center);
        Put(k, b.size);
        Put(k, b.yawDegrees);
    }
    Put(k, static_cast<uint64_t>(in.cylinders.size()));
    for (const NavCylinder& c : in.cylinders) {
        Put(k, c.center);
        Put(k, c.radius);
        Put(k, c.height);
    }
    Put(k, static_cast<uint64_t>(in.areas.size()));
    for (const NavArea& a : in.areas) {
        Put(k, a.center);
        Put(k, a.radius);
        Put(k, static_cast<int32_t>(a.area));
    }
    Put(k, in.agentRadius);
    Put(k, in.agentHeight);
    Put(k, in.maxClimb);
    Put(k, in.cellSize);
    Put(k, in.cellHeight);
    return k;
}

uint64_t Fnv(const char* p, size_t n, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    return h;
}

std::string NameOfKey(const std::string& key) {
    char name[32];
    // Sixteen hex digits, ".nav" and the closing zero take 21 of the 32 bytes, so the name is not
    // cut short.
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(Fnv(key.data(), key.size())));
    return name;
}

void Remember(const std::string& key, const NavTile& tile) {
    auto& m = S().memory;
    m.push_front({key, tile});
    // One entry goes in per call, so dropping one is enough to get back to the limit.
    if (m.size() > kMemoryEntries) m.pop_back();
}

// File: the key (its length first), the polygon count, the tile's length and bytes, and a checksum
// of all that. Anything else is not ours.
bool ReadFile(const fs::path& path, const std::string& key, NavTile& tile, bool removeDamaged) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t at = 0;
    const auto take = [&](void* out, size_t n) {
        // at never passes all.size(), so the subtraction cannot wrap, and a short file fails here
        // before any byte is copied.
        if (all.size() - at < n) return false;
        std::memcpy(out, all.data() + at, n);
        at += n;
        return true;
    };
    uint64_t keyLength = 0, tileLength = 0, sum = 0;
    int32_t polygons = 0;
    // The stored length must equal the expected key's length before it is used, so a wild length
    // from a damaged file stops the chain at once. The bytes are compared in place and at moves
    // past them below.
    bool ok = take(&keyLength, sizeof keyLength) && keyLength == key.size() && all.size() - at >= keyLength &&
              all.compare(at, keyLength, key) == 0;
    if (ok) at += keyLength;
    ok = ok && take(&polygons, sizeof polygons) && polygons > 0 && take(&tileLength, sizeof tileLength) &&
         tileLength > 0 && all.size() - at >= tileLength;
    if (ok) {
        tile.bytes.assign(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + tileLength));
        tile.polygons = polygons;
        at += tileLength;
        // The sum covers all bytes before it. With a 200-byte key and a 1000-byte tile that is 8 +
        // 200 + 4 + 8 + 1000 = 1220 bytes, and the file must end 8 bytes later, at 1228; trailing
        // bytes count as damage.
        const uint64_t want = Fnv(all.data(), at);
        ok = take(&sum, sizeof sum) && sum == want && at == all.size();
    }
    if (!ok) {
        QV_LOG_WARN("navigation cache: %s is damaged or from another version; building the ground again",
                    Quote(path.string(), kLogPathBytes).c_str());
        std::error_code ec;
        if (removeDamaged) fs::remove(path, ec);
        // The tile may already hold bytes whose checksum failed, so it is emptied before the
        // caller goes on to another folder or to a build.
        tile = {};
    }
    return ok;
}

void WriteFile(const fs::path& path, const std::string& key, const NavTile& tile) {
    std::string out;
    Put(out, static_cast<uint64_t>(key.size()));
    out += key;
    Put(out, static_cast<int32_t>(tile.polygons));
    Put(out, static_cast<uint64_t>(tile.bytes.size()));
    Put(out, tile.bytes.data(), tile.bytes.size());
    // The hash is computed before Put appends it, so it covers exactly what ReadFile sums:
    // everything up to itself.
    Put(out, Fnv(out.data(), out.size()));
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Written aside and renamed into place, so a reader never meets half a file.
    const fs::path part = path.string() + ".part" + std::to_string(::getpid());
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Closed before the test, because buffered bytes may fail to reach the disk only at this
        // point. The rename stays within one folder, and the process id in the name keeps two
        // running processes from writing the same part file.
        f.close();
        if (f) fs::rename(part, path, ec);
        else ec = std::make_error_code(std::errc::io_error);
    }
    if (ec) {
        fs::remove(part, ec);
        if (!S().dirFailed)
            QV_LOG_WARN("navigation cache: cannot write in %s; grounds are built on every start",
                        Quote(path.parent_path().string(), kLogPathBytes).c_str());
        S().dirFailed = true;
    }
}

}  // namespace

void SetDir(const std::string& dir) {
    // The list of used names and the failure flag describe the old folder, so they start afresh;
    // grounds in memory stay valid, as their keys do not depend on a folder.
    S().dir = dir;
    S().dirFailed = false;
    S().used.clear();
}

void SetBakedDirs(std::vector<std::string> dirs) { S().baked = std::move(dirs); }

const std::vector<std::string>& FilesUsed() { return S().used; }

const std::string& Dir() { return S().dir; }

std::string FileName(const NavMeshInput& input) { return NameOfKey(Key(input)); }

bool Find(const NavMeshInput& input, NavTile& tile) {
    const std::string key = Key(input);
    if (key.empty()) return false;
    auto& m = S().memory;
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i].key == key) {
            tile = m[i].tile;
            if (i > 0) {
                // Moved out before the erase, which destroys the slot, then put in front so that
                // the entry used longest ago is the one Remember drops.
                Entry e = std::move(m[i]);
                m.erase(m.begin() + static_cast<long>(i));
                m.push_front(std::move(e));
            }
            return true;
        }
    const std::string name = NameOfKey(key);
    std::error_code ec;
    for (const std::string& dir : S().baked) {
        const fs::path path = fs::path(dir) / name;
        // A damaged baked file is left in place and the search goes on with the next folder. A hit
        // here is not added to the used names, which cover the cache folder alone.
        if (fs::exists(path, ec) && ReadFile(path, key, tile, false)) {
            Remember(key, tile);
            return true;
        }
    }
    if (S().dir.empty()) return false;
    const fs::path path = fs::path(S().dir) / name;
    // The exists test makes a plain miss silent; the warning in ReadFile is for a file that is
    // there but does not fit.
    if (!fs::exists(path, ec) || !ReadFile(path, key, tile, true)) return false;
    Remember(key, tile);
    S().used.push_back(name);
    return true;
}

void Keep(const NavMeshInput& input, const NavTile& tile) {
    const std::string key = Key(input);
    if (key.empty()) return;
    Remember(key, tile);
    if (S().dir.empty()) return;
    WriteFile(fs::path(S().dir) / NameOfKey(key), key, tile);
    S().used.push_back(NameOfKey(key));
}

void ForgetMemory() { S().memory.clear(); }

}  // namespace qv::nav_tile_cache
