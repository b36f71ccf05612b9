#pragma once
// The crowded field of all four teams the battle benchmarks play on: a castle and one more home
// building per team (ids 1 to 8, red and yellow on the outer corners, green and blue nearer the
// middle), and, when asked, six watchtowers of every side across the middle (ids 9 to 14).
#include "content/level_file.h"

namespace qv::bench {

struct FieldLayout {
    Vec2 ground;
    Vec2 outer;  // the red and yellow homes stand at (+-x, +-y)
    Vec2 inner;  // the green and blue homes
    int garrison = 20;
    bool towers = true;
};

inline content::LevelData FourTeamField(const FieldLayout& f) {
    content::LevelData L;
    L.number = 30;
    L.ground = f.ground;
    struct Home {
        const char* kind;
        const char* team;
        Vec2 at;
    };
    const Home homes[] = {
        {"castle", "red", -f.outer},
        {"barracks", "red", {-f.outer.x, f.outer.y}},
        {"castle", "yellow", {f.outer.x, -f.outer.y}},
        {"barracks", "yellow", f.outer},
        {"castle", "green", -f.inner},
        {"stable", "green", {f.inner.x, -f.inner.y}},
        {"castle", "blue", {-f.inner.x, f.inner.y}},
        {"blacksmith", "blue", f.inner},
    };
    int id = 1;
    for (const Home& h : homes) {
        content::LevelBuilding b;
        b.id = id++;
        b.kind = h.kind;
        b.team = h.team;
        b.level = 3;
        b.garrison = f.garrison;
        b.position = h.at;
        L.buildings.push_back(b);
    }
    for (int i = 0; f.towers && i < 6; ++i) {
        content::LevelBuilding b;
        b.id = id++;
        b.kind = "pagoda";
        b.team = content::kTeams[i % 5];
        b.level = 2;
        b.garrison = 10;
        b.position = Vec2(-25.f + 10.f * i, i % 2 ? 8.f : -8.f);
        b.range.radius = 9;
        b.range.interval = 0.5f;
        L.buildings.push_back(b);
    }
    return L;
}

}  // namespace qv::bench
