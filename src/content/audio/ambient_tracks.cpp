/*
 * Builds the ambient tracks in two layers: a sparse line of notes as a Song, and a bed of filtered
 * sound with creature calls, mixed straight into a Buffer. AddAmbientBed takes its length from
 * that buffer, so the rendered notes, or silence of the same length, must be there first. Both
 * layers draw from a generator seeded by the track's name, so a name gives the same notes and the
 * same calls on every run.
 */
#include "content/audio/music_tracks.h"

#include <algorithm>
#include <cmath>

namespace qv::audio {
namespace {

struct Lcg {
    uint32_t s;
    explicit Lcg(uint32_t seed) : s(seed) {}
    double Unit() {
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so eight are dropped. The other 24 give
        // a value from 0 up to but not including 1, which keeps int(Unit() * 5) a valid index into
        // five entries.
        return double(s >> 8) / double(1u << 24);
    }
};

// A bird: a few quick rising whistles.
void Bird(Buffer& b, double at, Lcg& r) {
    // Two to five chirps; with five, the last ends 4 * 0.11 + 0.07 = 0.51 seconds after the start.
    const int chirps = 2 + int(r.Unit() * 4);
    const double base = 2600 + r.Unit() * 1400, pan = r.Unit() * 1.6 - 0.8;
    for (int i = 0; i < chirps; ++i) {
        const double f = base * (1 + 0.08 * (i % 2));
        Add(b, {at + i * 0.11, 0.07, f, f * 1.35, Wave::Sine, Envelope{0.01, 0.02, 0.7, 0.03}, {}, 0.05, pan});
    }
}

// A cricket: a train of short high pulses.
void Cricket(Buffer& b, double at, Lcg& r) {
    const double f = 4300 + r.Unit() * 600, pan = r.Unit() * 1.4 - 0.7;
    for (int i = 0; i < 6; ++i)
        Add(b, {at + i * 0.045, 0.025, f, 0, Wave::Sine, Envelope{0.004, 0.01, 0.6, 0.01}, {}, 0.025, pan});
}

// A gull: a falling, wavering cry.
void Gull(Buffer& b, double at, Lcg& r) {
    const double pan = r.Unit() * 1.6 - 0.8;
    for (int i = 0; i < 3; ++i) {
        const double f = 1500 + r.Unit() * 300;
        Add(b, {at + i * 0.32, 0.28, f, f * 0.7, Wave::Triangle, Envelope{0.03, 0.1, 0.6, 0.1},
                {FilterKind::LowPass, 3000, 2000}, 0.035, pan, 9, 0.4});
    }
}

}  // namespace

const std::vector<std::string>& AmbientNames() {
    static const std::vector<std::string> n = {"fjord_ambient", "forest_ambient", "island_ambient", "prairia_ambient"};
    return n;
}

bool IsAmbient(const std::string& name) {
    const auto& n = AmbientNames();
    return std::find(n.begin(), n.end(), name) != n.end();
}

bool ComposeAmbientNotes(const std::string& name, Song& s) {
    if (!IsAmbient(name)) return false;
    s = Song();
    s.name = name;
    s.bpm = 60;
    s.bars = 8;  // 32 seconds
    // The length tells apart names with the same first letter: fjord_ambient gives 13 * 977 + 102
    // = 12803, forest_ambient 13780.
    Lcg r(uint32_t(name.size() * 977 + name[0]));
    // Sparse notes from a pentatonic scale, far apart, soft.
    const int penta[] = {0, 2, 4, 7, 9};
    int program = 46, root = 65, every = 5, vel = 38;
    // The commas keep all four assignments under the one if. The forest matches none of the three
    // tests and keeps the defaults.
    if (name == "prairia_ambient") program = 24, root = 67, every = 6, vel = 34;
    if (name == "fjord_ambient") program = 91, root = 50, every = 8, vel = 40;
    if (name == "island_ambient") program = 12, root = 60, every = 4, vel = 36;
    s.Use(0, program, 80, 64, 100);
    for (int beat = 1; beat < int(s.beats()) - 3; beat += every) {
        const int key = root + penta[int(r.Unit() * 5)] + (r.Unit() < 0.3 ? 12 : 0);
        const double len = program == 91 ? every - 0.5 : 1.5;
        s.Add(0, beat + r.Unit() * 0.5, len, key, vel);
        // About four notes in ten get a softer answer, a fifth (7 semitones) higher on program 91
        // and a major third (4) higher on the others.
        if (r.Unit() < 0.4) s.Add(0, beat + 0.75, 1.5, key + (program == 91 ? 7 : 4), vel - 8);
    }
    return true;
}

void AddAmbientBed(const std::string& name, Buffer& out) {
    const size_t frames = out.frames();
    const double seconds = double(frames) / kSampleRate;
    constexpr double kFade = 3;
    Buffer bed;
    // Three seconds longer than the output, as material for the cross-fade over the loop point.
    bed.Resize(frames + size_t(kFade * kSampleRate));
    Lcg r(uint32_t(name.size() * 131 + name.back()));
    if (name == "forest_ambient") {
        AddBed(bed, {FilterKind::LowPass, 250, 700, 0.05, 0.22}, 1);
        AddBed(bed, {FilterKind::BandPass, 1800, 3500, 0.11, 0.03, 0, 0, 0.7}, 2);  // leaves
    } else if (name == "prairia_ambient") {
        AddBed(bed, {FilterKind::BandPass, 700, 2200, 0.06, 0.14, 9, 0.6, 0.7}, 3);  // wind in the grass
        AddBed(bed, {FilterKind::LowPass, 150, 400, 0.04, 0.12}, 4);
    } else if (name == "fjord_ambient") {
        AddBed(bed, {FilterKind::LowPass, 160, 520, 0.08, 0.3, 11, 0.5}, 5);  // cold wind
        AddBed(bed, {FilterKind::BandPass, 900, 1500, 0.05, 0.02, 0, 0, 6.0}, 6);  // its whistle
        AddBed(bed, {FilterKind::LowPass, 300, 800, 0.03, 0.12, 7, 0.8}, 7);  // waves below
    } else if (name == "island_ambient") {
        AddBed(bed, {FilterKind::LowPass, 400, 1400, 0.1, 0.3, 6.4, 0.85}, 8);  // surf
        AddBed(bed, {FilterKind::HighPass, 3000, 5000, 0.1, 0.03, 6.4, 0.9}, 9);  // foam
    }
    CrossfadeLoop(bed, kFade);
    // Creatures come after the cross-fade and end before the loop point, so none is cut.
    for (double t = 1 + r.Unit() * 2; t < seconds - 2; t += 2.5 + r.Unit() * 4) {
        // The longest call, the gull's, lasts 2 * 0.32 + 0.28 = 0.92 seconds, within the two
        // seconds kept free before the end.
        if (name == "forest_ambient") Bird(bed, t, r);
        if (name == "prairia_ambient") Cricket(bed, t, r), Cricket(bed, t + 0.6, r);
        if (name == "island_ambient" && r.Unit() < 0.6) Gull(bed, t, r);
    }
    // Two interleaved channels make frames * 2 values. Adding keeps the notes already in the
    // output.
    for (size_t i = 0; i < frames * 2; ++i) out.data[i] += bed.data[i];
}

}  // namespace qv::audio
