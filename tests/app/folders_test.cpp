// The folders the game gives the engine follow the desktop's conventions.
#include "app/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qv::app {
namespace {

// Sets an environment variable for one scope (nullptr unsets it).
struct Env {
    const char* name;
    std::string saved;
    // Tells an unset variable from one set to an empty string, as saved is empty in both cases.
    bool had;
    Env(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr) {
        // Copied before Set runs, because a later setenv may change or free the text getenv points
        // to.
        if (had) saved = std::getenv(n);
        Set(value);
    }
    ~Env() { had ? ::setenv(name, saved.c_str(), 1) : ::unsetenv(name); }
    void Set(const char* value) const { value ? ::setenv(name, value, 1) : ::unsetenv(name); }
};

TEST(FoldersTest, DataAndCacheFoldersFollowTheXdgVariablesWhenTheyAreAbsolute) {
    const Env home("HOME", "/home/player");
    Env data("XDG_DATA_HOME", nullptr), cache("XDG_CACHE_HOME", nullptr);
    // Each value goes to both variables. A trailing slash must not give a double slash, and a
    // relative, empty or unset value falls back to folders under HOME, which is fixed above so
    // that the expected paths hold on any machine.
    const struct {
        const char* xdg;
        const char* dataDir;
        const char* cacheDir;
    } cases[] = {
        {"/data/xdg", "/data/xdg/quorvane", "/data/xdg/quorvane/nav"},
        {"/data/xdg/", "/data/xdg/quorvane", "/data/xdg/quorvane/nav"},
        {"relative/dir", "/home/player/.local/share/quorvane", "/home/player/.cache/quorvane/nav"},
        {"", "/home/player/.local/share/quorvane", "/home/player/.cache/quorvane/nav"},
        {nullptr, "/home/player/.local/share/quorvane", "/home/player/.cache/quorvane/nav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        data.Set(c.xdg);
        cache.Set(c.xdg);
        EXPECT_EQ(DataDir(), c.dataDir);
        EXPECT_EQ(CacheDir("nav"), c.cacheDir);
    }
}

}  // namespace
}  // namespace qv::app
