/*
 * Builds the paths of the product's data and cache folders from the environment, as text only:
 * nothing here creates a folder. An absolute XDG variable wins over the home folder in both
 * lookups.
 */
#include "app/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/log.h"

namespace qv::app {
namespace {

// An environment folder only when absolute: relative values are to be ignored.
const char* AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? v : nullptr;
}

std::string Join(const std::string& dir, const std::string& name) {
    return !dir.empty() && dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::string DataDir() {
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return Join(xdg, kProductName);
    const char* home = std::getenv("HOME");
    // The user database is asked only when HOME is unset or empty; a relative HOME is used as it
    // stands, whereas CacheDir ignores one.
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    // With no home at all the path is relative, so it depends on the working directory.
    if (!home || !*home) return kProductName;
    return Join(Join(home, ".local/share"), kProductName);
}

std::string CacheDir(const std::string& what) {
    if (const char* xdg = AbsoluteEnv("XDG_CACHE_HOME")) return Join(Join(xdg, kProductName), what);
    if (const char* home = AbsoluteEnv("HOME")) return Join(Join(Join(home, ".cache"), kProductName), what);
    static bool said = false;
    if (!said) QV_LOG_WARN("no cache folder (HOME unset): music and walkable grounds are made afresh on every start");
    said = true;
    return {};
}

}  // namespace qv::app
