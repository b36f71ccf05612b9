// The audio player's table of level music.
#include "sound/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Looks up level scenes by name in the music table. Sample rows pin the exact music and ambient
// tracks, then a sweep makes sure that each level from 1 to 35 has an entry and that other names
// give null.
TEST(MusicForLevel, EveryLevelHasItsTracksAndOtherScenesNone) {
    const struct {
        const char* scene;
        const char* music;
        const char* ambient;
    } cases[] = {
        {"1", "gameplay_theme1", "forest_ambient"}, {"28", "gameplay_theme1", "forest_ambient"},
        {"12", "gameplay_theme2", "forest_ambient"}, {"32", "gameplay_theme3", "forest_ambient"},
        {"34", "gameplay_theme4", "forest_ambient"}, {"27", "gameplay_theme5", "forest_ambient"},
        {"8", "forest_theme", "forest_ambient"},     {"13", "prairia_theme", "prairia_ambient"},
        {"26", "fjord_theme", "fjord_ambient"},      {"35", "island_theme", "island_ambient"},
    };
    for (const auto& c : cases) {
        const LevelMusic* m = MusicForLevel(c.scene);
        ASSERT_NE(m, nullptr) << c.scene;
        EXPECT_STREQ(m->music, c.music) << c.scene;
        EXPECT_STREQ(m->ambient, c.ambient) << c.scene;
    }
    for (int n = 1; n <= 35; ++n) EXPECT_NE(MusicForLevel(std::to_string(n)), nullptr) << n;
    // Names are compared as text, so "01" finds nothing although "1" does; 0 and 36 test both ends
    // of the range.
    for (const char* other : {"Main", "38", "0", "36", "", "01"}) EXPECT_EQ(MusicForLevel(other), nullptr) << other;
}

}  // namespace
}  // namespace qv
