/*
 * Builds short sound effects by layering tones, noise bursts and ringing partials into one buffer.
 * A table maps each name to a length, a recipe function and a peak level. RenderSound looks up the
 * name, lets the recipe mix into a new buffer, scales the result to the peak and fades the ends.
 * Gains inside a recipe therefore set only the balance between its layers, and whatever runs past
 * the table's length is cut off.
 */
#include "content/audio/sound_effects.h"

#include <cmath>
#include <functional>
#include <map>

namespace qv::audio {
namespace {

// Equal temperament with note 69 at 440 Hz: 12 steps double the frequency, so 57 gives 220 Hz and
// 81 gives 880 Hz.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Strikes within 2 ms, then falls to about 37% of its level every `decay` seconds. The sustain of
// 0 is not used by the exponential shape.
Envelope Pluck(double decay) { return Envelope{0.002, decay, 0, 0.01, true}; }
// For sounds that hold their level until the release. With the default sustain of 1 the 0.05 s
// decay stage changes nothing.
Envelope Hold(double attack, double release, double sustain = 1) { return Envelope{attack, 0.05, sustain, release}; }

// A soft interface tick: a falling sine blip on a breath of noise.
void ClickMenu(Buffer& b) {
    Add(b, {0, 0.07, 1500, 700, Wave::Sine, Pluck(0.018), {}, 0.7});
    // Noise ignores pitch, but its frequency is still 1 and not 0 because the glide formula
    // divides by it. An end frequency of 0 means no glide.
    Add(b, {0, 0.02, 1, 0, Wave::Noise, Pluck(0.004), {FilterKind::HighPass, 3000, 3000}, 0.15});
}

// A panel opening: an upward breath and a soft two-tone glide.
void ShowMenu(Buffer& b) {
    Add(b, {0, 0.3, 1, 0, Wave::Noise, Hold(0.08, 0.18, 0.6), {FilterKind::BandPass, 500, 3000, 1.2}, 0.35});
    Add(b, {0.02, 0.22, Hz(72), Hz(79), Wave::Triangle, Hold(0.02, 0.15, 0.5), {}, 0.3});
}

void MapSelect(Buffer& b) {
    // Two chimes, the second 7 semitones higher and panned from left to right. The ratio 3.01 is
    // slightly off the harmonic 3, which adds a faint shimmer.
    AddPartials(b, 0, Hz(88), {1, 2.0, 3.01}, 0.12, 0.35, -0.2);
    AddPartials(b, 0.09, Hz(95), {1, 2.0, 3.01}, 0.16, 0.35, 0.2);
}

// A reward: a quick rising major arpeggio with sparkle.
void Get(Buffer& b) {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Each note lasts 0.3 s but the next enters after 0.07 s, so they pile up into a chord.
        // Pan moves through -0.3, -0.1, 0.1 and 0.3.
        Add(b, {i * 0.07, 0.3, Hz(notes[i]), 0, Wave::Square, Pluck(0.09), {FilterKind::LowPass, 4000, 2500}, 0.22,
                (i - 1.5) * 0.2});
        AddPartials(b, i * 0.07, Hz(notes[i] + 12), {1, 2.76}, 0.08, 0.12);
    }
}

void Coin(Buffer& b) {
    // The short first note ends at 0.07 s, just as the second, 5 semitones higher, begins.
    Add(b, {0, 0.07, Hz(83), 0, Wave::Square, Hold(0.002, 0.01), {FilterKind::LowPass, 6000, 6000}, 0.25});
    Add(b, {0.07, 0.35, Hz(88), 0, Wave::Square, Pluck(0.12), {FilterKind::LowPass, 6000, 3000}, 0.25});
    AddPartials(b, 0.07, Hz(100), {1, 2.4}, 0.06, 0.08);
}

// A building taken: a short brass fanfare over a drum thump.
void CaptureCity(Buffer& b) {
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        // The first three notes overlap the next by 0.08 s. The last one is held for 0.6 s and is
        // the only one with vibrato.
        const double st = i * 0.1, dur = i == 3 ? 0.6 : 0.18;
        Add(b, {st, dur, Hz(notes[i]), 0, Wave::Saw, Hold(0.02, 0.12, 0.8), {FilterKind::LowPass, 900, 2600, 1.0},
                0.28, 0, i == 3 ? 5.0 : 0, 0.15});
    }
    Add(b, {0.3, 0.5, Hz(55), Hz(43), Wave::Saw, Hold(0.02, 0.3, 0.7), {FilterKind::LowPass, 400, 300}, 0.3});
    Add(b, {0, 0.25, 90, 45, Wave::Sine, Pluck(0.08), {}, 0.5});
}

// An upgrade finished: a rising shimmer and a bright chord.
void UpgradeCity(Buffer& b) {
    Add(b, {0, 0.4, 300, 1800, Wave::Triangle, Hold(0.05, 0.1, 0.7), {FilterKind::LowPass, 1500, 5000}, 0.2});
    // Pan follows pitch: note 72 sits at -0.5 and note 84 at 0.5.
    for (int n : {72, 76, 79, 84}) AddPartials(b, 0.35, Hz(n), {1, 2, 3}, 0.18, 0.14, (n - 78) / 12.0);
}

// The hammer of an upgrade: a thud, a metallic ring and grit.
void ClickUpgrade(Buffer& b) {
    Add(b, {0, 0.12, 180, 70, Wave::Sine, Pluck(0.04), {}, 0.6});
    // Ratios that are not whole numbers make the ring sound like metal and not like a pitched
    // note.
    AddPartials(b, 0.005, 820, {1, 1.47, 2.09, 2.76, 3.9}, 0.05, 0.3);
    Add(b, {0, 0.06, 1, 0, Wave::Noise, Pluck(0.015), {FilterKind::BandPass, 2500, 1500, 1.5}, 0.4});
}

// A tower's shot: a bow twang and the arrow's whoosh.
void ShotTower(Buffer& b) {
    // The string sounds slightly left and the whoosh to the right, so the shot seems to travel.
    AddPluck(b, 0, 196, 0.3, 0.55, -0.2, 0.985);
    Add(b, {0.02, 0.25, 1, 0, Wave::Noise, Hold(0.03, 0.18, 0.7), {FilterKind::BandPass, 3500, 900, 2.0}, 0.35, 0.3});
}

// Swords meeting.
void Clip(Buffer& b) {
    AddPartials(b, 0, 1250, {1, 1.34, 1.87, 2.51, 3.33, 4.1}, 0.09, 0.35, 0.1);
    AddPartials(b, 0.004, 1710, {1, 1.52, 2.23}, 0.06, 0.2, -0.1);
    Add(b, {0, 0.05, 1, 0, Wave::Noise, Pluck(0.01), {FilterKind::HighPass, 4000, 2500}, 0.45});
}

// A wooden tick.
void Click(Buffer& b) {
    Add(b, {0, 0.05, 900, 600, Wave::Triangle, Pluck(0.012), {}, 0.6});
    Add(b, {0, 0.03, 1, 0, Wave::Noise, Pluck(0.006), {FilterKind::BandPass, 1800, 1800, 3.0}, 0.4});
}

// Departure calls of the buildings' troops.
void Horn(Buffer& b) {
    Add(b, {0, 0.35, Hz(55), 0, Wave::Saw, Hold(0.06, 0.08, 0.9), {FilterKind::LowPass, 500, 1300, 1.2}, 0.35, 0, 5,
            0.08});
    // Starts 0.02 s before the first note ends, so the call rises 7 semitones without a gap.
    Add(b, {0.33, 0.75, Hz(62), 0, Wave::Saw, Hold(0.05, 0.35, 0.9), {FilterKind::LowPass, 700, 1500, 1.2}, 0.35, 0,
            5, 0.12});
}

void Drum(Buffer& b) {
    for (double t : {0.0, 0.3, 0.45}) {
        Add(b, {t, 0.4, 110, 48, Wave::Sine, Pluck(0.14), {}, 0.7});
        Add(b, {t, 0.08, 1, 0, Wave::Noise, Pluck(0.02), {FilterKind::LowPass, 1200, 600}, 0.3});
    }
}

void March(Buffer& b) {
    // Six steps alternate between left and right. The last starts at 0.7 s and ends at 0.82 s,
    // inside the 0.9 s given in the table.
    for (int i = 0; i < 6; ++i) {
        const double t = i * 0.14;
        // The seed changes with each step; with one seed every step would repeat the same noise
        // burst.
        Add(b, {t, 0.12, 1, 0, Wave::Noise, Pluck(0.03), {FilterKind::BandPass, 700, 400, 1.2}, 0.45, i % 2 ? 0.3 : -0.3},
            uint32_t(i + 3));
        Add(b, {t, 0.1, 90, 60, Wave::Sine, Pluck(0.03), {}, 0.35});
    }
    Add(b, {0.0, 0.2, 1, 0, Wave::Noise, Pluck(0.05), {FilterKind::BandPass, 3000, 3000, 2.0}, 0.2});  // snare lead
}

void Gallop(Buffer& b) {
    // Two groups of three hoofbeats, with gaps of 0.08 to 0.09 s inside a group and 0.23 s between
    // them.
    const double hits[] = {0, 0.09, 0.17, 0.4, 0.49, 0.57};
    int k = 0;
    for (double t : hits) {
        Add(b, {t, 0.08, 1, 0, Wave::Noise, Pluck(0.015), {FilterKind::BandPass, 1300, 900, 2.0}, 0.5,
                k % 2 ? 0.2 : -0.2},
            uint32_t(11 + k));
        Add(b, {t, 0.08, 150, 90, Wave::Sine, Pluck(0.02), {}, 0.4});
        ++k;
    }
}

// Earlier ratios come out louder and ring longer, so the order of this list shapes the sound: the
// 0.5 partial at 220 Hz dominates.
void Bell(Buffer& b) { AddPartials(b, 0, Hz(69), {0.5, 1, 1.19, 1.5, 2.0, 2.5, 2.67, 3.0}, 0.45, 0.4); }

struct Recipe {
    // Must cover the end of the latest layer, since frames beyond it are dropped.
    double seconds;
    void (*make)(Buffer&);
    float peak = 0.7f;  // interface ticks sit lower than game events
};

// Built on first use and kept for the whole run. The map's key order also gives SoundNames its
// sorted order.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> r = {
        {"clickMenu", {0.12, ClickMenu, 0.5f}},   {"showMenu", {0.35, ShowMenu, 0.5f}},
        {"map_select", {0.8, MapSelect}},   {"get", {0.8, Get}},
        {"coin", {0.6, Coin, 0.55f}},              {"capture_city", {1.0, CaptureCity}},
        {"upgrade_city", {1.3, UpgradeCity}}, {"click_upgrade", {0.45, ClickUpgrade}},
        {"shot_tower", {0.4, ShotTower}},   {"clip", {0.6, Clip}},
        {"click", {0.1, Click, 0.5f}},            {"horn", {1.15, Horn, 0.5f}},
        {"march", {0.9, March, 0.6f}},            {"gallop", {0.75, Gallop, 0.6f}},
        {"drum", {0.95, Drum, 0.6f}},             {"bell", {2.2, Bell}},
    };
    return r;
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Recipes()) n.push_back(k);
        return n;
    }();
    return names;
}

bool RenderSound(const std::string& name, Buffer& out) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return false;
    // The buffer is replaced only once the name is found, so an unknown name leaves the caller's
    // buffer untouched.
    out = Buffer(it->second.seconds);
    it->second.make(out);
    Normalize(out, it->second.peak);
    // Comes after the scaling and only lowers samples, so the peak stays an upper limit while both
    // ends reach zero.
    FadeEnds(out, 0.001, 0.01);
    return true;
}

}  // namespace qv::audio
