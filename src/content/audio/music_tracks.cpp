/*
 * Composes the music by name and renders it to a buffer. Most tracks come from a table of themes:
 * FromTheme lays down pad, bass and accompaniment bar by bar from a chord progression, then draws
 * motifs, plays them as melody and adds drums. The two endings are written out note by note, and
 * other names go to the ambient composer. One generator, seeded per theme, passes through all of
 * FromTheme, so the order of its draws is part of the tune: an extra draw changes what follows,
 * and with it the hash that names the cached file.
 */
#include "content/audio/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qv::audio {
namespace {

using Scale = std::vector<int>;
// Semitones above the root for the seven steps of a scale. Degree counts from 0, so degree 4 is
// the fifth step, 7 semitones up in all five scales.
const Scale kMajor{0, 2, 4, 5, 7, 9, 11};
const Scale kMinor{0, 2, 3, 5, 7, 8, 10};
const Scale kDorian{0, 2, 3, 5, 7, 9, 10};
const Scale kMixolydian{0, 2, 4, 5, 7, 9, 10};
// The last step is 11 where kMinor has 10, which makes the chord on degree 4 a major one: 7, 11,
// 14 instead of 7, 10, 14.
const Scale kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// General MIDI programs (0-based) and drum keys used below.
enum Program {
    kHarpsichord = 6, kCelesta = 8, kGlockenspiel = 9, kMarimba = 12, kAccordion = 21, kNylonGuitar = 24,
    kSteelGuitar = 25, kAcousticBass = 32, kFingerBass = 33, kViolin = 40, kCello = 42, kContrabass = 43,
    kPizzicato = 45, kHarp = 46, kTimpani = 47, kStrings = 48, kSlowStrings = 49, kChoir = 52, kTrumpet = 56,
    kTrombone = 57, kTuba = 58, kFrenchHorn = 60, kBrass = 61, kOboe = 68, kClarinet = 71, kPiccolo = 72,
    kFlute = 73, kPanFlute = 75, kOcarina = 79, kFiddle = 110, kSteelDrums = 114,
};
enum DrumKey {
    kKick = 36, kSnare = 38, kLowTom = 41, kClosedHat = 42, kHighFloorTom = 43, kMidTom = 47, kCrash = 49,
    kTambourine = 54, kHighConga = 62, kLowConga = 64, kShaker = 70, kClaves = 75, kTriangle = 81,
};

enum class Groove { None, Battle, March, Folk, Taiko, Soft, Latin };
enum class BassLine { Whole, Pulse, RootFifth, Walking, Waltz };
enum class Arp { None, Up, Broken, Strum };

// The settings of one generated track. The rows in Themes fill the fields by position, so a field
// added or moved here shifts their values. In arp and counter, -1 means no such voice; with arp at
// -1 the style must be Arp::None too, because FromTheme chooses the figure by arpStyle alone.
struct Theme {
    // A MIDI key, 60 being middle C. The other voices are placed in octaves around it.
    int root;
    const Scale* scale;
    double bpm;
    int beatsPerBar, bars;
    std::vector<int> progression;  // scale degree of each bar's chord, repeated
    int lead, pad, bass, arp, counter;
    Groove groove;
    BassLine bassLine;
    Arp arpStyle;
    double density;  // 0..1: how busy the melody is
    uint32_t seed;
    bool timpani = false;
};

struct Rng {
    uint32_t s;
    // The multiplication spreads the small seeds of the table far apart, so that neighbouring ones
    // do not start on similar numbers.
    explicit Rng(uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
    uint32_t Next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    double Unit() { return double(Next() % 100000) / 100000.0; }
    // Both ends are included, and hi must not be below lo: Range(-2, 2) picks among five values.
    int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
};

// The key of a scale step counted from base, for steps below zero or past the octave too. With a
// major scale, degree 9 is octave 1 and step 2, so base + 12 + 4; degree -1 is octave -1 and step
// 6, so base - 12 + 11, one semitone under base.
int Degree(const Theme& t, int base, int deg) {
    const int n = int(t.scale->size());
    // Plain integer division rounds toward zero and would leave a negative index for steps such as
    // -1, so the negative side is rounded down by hand.
    const int oct = deg >= 0 ? deg / n : -((-deg + n - 1) / n);
    return base + 12 * oct + (*t.scale)[size_t(deg - oct * n)];
}

// Every other scale step from deg, so the scale decides whether the chord is major or minor.
// Degree 4 in major gives 7, 11 and 14 above base.
std::vector<int> Triad(const Theme& t, int base, int deg) {
    return {Degree(t, base, deg), Degree(t, base, deg + 2), Degree(t, base, deg + 4)};
}

struct MotifNote {
    // Counted in beats from the start of the two-bar motif, not of the song.
    double beat, length;
    int offset;  // scale steps above the bar's chord root
};

// A two-bar motif: a rhythm from the density and a walk over the scale that lands on chord tones on
// strong beats. Offsets are relative to the chord, so the motif follows the harmony.
std::vector<MotifNote> MakeMotif(const Theme& t, Rng& rng) {
    std::vector<MotifNote> m;
    const int beats = 2 * t.beatsPerBar;
    // Starts on 0, 2 or 4, the steps of the triad.
    int pos = rng.Range(0, 2) * 2;
    for (int b = 0; b < beats;) {
        const double r = rng.Unit();
        std::vector<double> cell;
        // A higher density moves the odds from long notes to split beats. At 0.45, r above 0.575
        // gives one beat, below 0.1575 two halves, below 0.225 a dotted pair, and the rest a note
        // of two beats. The last beat takes a single note so that nothing runs over the motif's
        // end.
        if (b == beats - 1 || r > 0.35 + t.density * 0.5)
            cell = {1};
        else if (r < t.density * 0.35)
            cell = {0.5, 0.5};
        else if (r < t.density * 0.5)
            cell = {0.75, 0.25};
        else
            cell = {2};
        if (b + 2 > beats && cell[0] == 2) cell = {1};
        double at = b;
        for (double len : cell) {
            // True on the first beat of either bar. A two-beat note begun on the last beat of the
            // first bar skips over the second one.
            const bool strong = std::fmod(at, double(t.beatsPerBar)) == 0;
            if (strong) {
                const int tones[] = {0, 2, 4, 7};
                int best = tones[0];
                for (int c : tones)
                    if (std::abs(c - pos) < std::abs(best - pos)) best = c;
                pos = best;
            } else {
                const int step = rng.Range(-2, 2);
                // A step of 0 becomes 1, so the tune repeats a note here only when the clamp holds
                // it at -2 or 9.
                pos = std::clamp(pos + (step == 0 ? 1 : step), -2, 9);
            }
            m.push_back({at, len, pos});
            at += len;
        }
        // The lengths of a cell add up to exactly 1 or 2, so b moves by whole beats and the loop
        // ends at the motif's end.
        b += int(std::lround(at - b));
    }
    m.back().length = std::max(m.back().length, 1.5);  // phrases breathe at their end
    return m;
}

// Plays a motif from the given bar on, reading the chord of the bar in which each note falls, so
// one motif sounds different over other chords. Keys are folded into base - 5 to base + 19. With
// base 60, a key of 60 after 76 is 16 away and goes up to 72, only 4 away. The shift moves the
// notes by scale steps, which keeps them in the scale.
void PlayMotif(Song& s, const Theme& t, const std::vector<MotifNote>& motif, int bar, int channel, int base,
               int velocity, Rng& rng, int shift = 0) {
    // No note yet: the first one is not drawn toward the previous motif's last note.
    int prev = -1;
    for (const MotifNote& n : motif) {
        const int barOf = bar + int(n.beat) / t.beatsPerBar;
        // A two-bar motif started on the last bar of a song with an odd number of bars would run
        // past the end.
        if (barOf >= t.bars) continue;
        const int chordDeg = t.progression[size_t(barOf) % t.progression.size()];
        const double beat = bar * t.beatsPerBar + n.beat;
        // Five percent less than the full length separates repeated notes. The second bound stops
        // a long last note at the end of the song.
        const double len = std::min(n.length * 0.95, t.bars * t.beatsPerBar - beat);
        // Each note takes the octave nearest the one before, within the voice's range, so the tune
        // moves by steps and small leaps whatever the chord.
        int key = Degree(t, base, chordDeg + n.offset + shift);
        while (prev >= 0 && key - prev > 7 && key - 12 >= base - 5) key -= 12;
        while (prev >= 0 && prev - key > 7 && key + 12 <= base + 19) key += 12;
        while (key > base + 19) key -= 12;
        while (key < base - 5) key += 12;
        prev = key;
        s.Add(channel, beat, len, key, velocity + rng.Range(-6, 6));
    }
}

// Adds the percussion bar by bar. The Soft groove follows the number of beats in a bar; the other
// patterns put hits at fixed places, some as late as beat 3.75, and so need bars of four beats.
// FromTheme calls this last, so another groove leaves the melody as it was.
void AddDrums(Song& s, const Theme& t, Rng& rng) {
    const int bpb = t.beatsPerBar;
    for (int bar = 0; bar < t.bars; ++bar) {
        const double b0 = bar * bpb;
        // The fourth bar of each group of four, which leads into the next phrase.
        const bool fill = bar % 4 == 3;
        // Each hit takes one draw and varies by up to 5, so repeated strokes are not equally loud.
        auto hit = [&](double at, int key, int vel) { s.Add(kDrums, b0 + at, 0.25, key, vel + rng.Range(-5, 5)); };
        switch (t.groove) {
            case Groove::None: break;
            case Groove::Battle:
                if (bar % 8 == 0) hit(0, kCrash, 85);
                // Eighth notes, with the ones on the beat louder than those between.
                for (int e = 0; e < bpb * 2; ++e) hit(e * 0.5, kClosedHat, e % 2 ? 45 : 60);
                hit(0, kKick, 100), hit(2, kKick, 90), hit(2.5, kKick, 75);
                hit(1, kSnare, 85), hit(3, kSnare, 90);
                // Four sixteenths on the last beat, two on the middle tom and two on the low one,
                // rising from 80 to 95.
                if (fill)
                    for (int k = 0; k < 4; ++k) hit(3 + k * 0.25, k < 2 ? kMidTom : kLowTom, 80 + k * 5);
                break;
            case Groove::March:
                if (bar % 4 == 0) hit(0, kCrash, 80);
                hit(0, kKick, 95), hit(2, kKick, 85);
                // Accents fall on every fourth eighth, the first and third beat of the bar.
                for (int e = 0; e < bpb * 2; ++e) hit(e * 0.5, kSnare, e % 4 == 0 ? 80 : 50);
                if (bar % 2 == 1)
                    for (int k = 0; k < 4; ++k) hit(3 + k * 0.25, kSnare, 55 + k * 8);
                break;
            case Groove::Folk:
                for (double at : {0.0, 1.5, 2.0}) hit(at, kLowTom, at == 0 ? 95 : 75);
                for (int e = 0; e < bpb * 2; ++e) hit(e * 0.5, kTambourine, e % 2 ? 40 : 60);
                if (fill) hit(3.5, kHighFloorTom, 80);
                break;
            case Groove::Taiko:
                if (bar % 4 == 0) hit(0, kCrash, 75);
                for (double at : {0.0, 0.75, 1.5, 2.0, 3.0}) hit(at, kLowTom, at == 0 ? 110 : 85);
                hit(0, kKick, 100), hit(2, kKick, 95);
                if (fill)
                    for (int k = 0; k < 4; ++k) hit(3 + k * 0.25, kHighFloorTom, 85 + k * 6);
                break;
            case Groove::Soft:
                for (int e = 0; e < bpb * 2; ++e) hit(e * 0.5, kShaker, e % 2 ? 30 : 42);
                if (bar % 2 == 0) hit(0, kTriangle, 45);
                break;
            case Groove::Latin:
                for (int e = 0; e < bpb * 2; ++e) hit(e * 0.5, kShaker, e % 2 ? 35 : 50);
                for (double at : {0.0, 1.5, 3.0}) hit(at, kClaves, 60);  // the three side of a clave
                hit(1, kHighConga, 60), hit(2.5, kLowConga, 70), hit(3.5, kHighConga, 55);
                hit(0, kKick, 70);
                break;
        }
    }
}

// Channels are fixed by role: 0 lead, 1 pad, 2 bass, 3 accompaniment, 4 counter-melody, 5 timpani,
// and the drum channel. The harmony is laid down first and takes no random draws; the motifs,
// their loudness and the drums then draw in that order.
Song FromTheme(const std::string& name, const Theme& t) {
    Song s;
    s.name = name;
    s.bpm = t.bpm;
    s.beatsPerBar = t.beatsPerBar;
    s.bars = t.bars;
    Rng rng(t.seed);
    s.Use(0, t.lead, 110, 64, 60);
    s.Use(1, t.pad, 72, 50, 80);
    s.Use(2, t.bass, 100, 64, 30);
    if (t.arp >= 0) s.Use(3, t.arp, 75, 84, 60);
    if (t.counter >= 0) s.Use(4, t.counter, 80, 40, 60);
    if (t.timpani) s.Use(5, kTimpani, 95, 64, 50);
    if (t.groove != Groove::None) s.Use(kDrums, 0, 95, 64, 40);

    const int bpb = t.beatsPerBar;
    // Lifts the melody an octave for roots below middle C, so it stays clear of the pad: 57
    // becomes 69, while 62 stays.
    const int leadBase = t.root + 12 * (t.root < 60 ? 1 : 0);
    for (int bar = 0; bar < t.bars; ++bar) {
        const int deg = t.progression[size_t(bar) % t.progression.size()];
        const double b0 = bar * bpb;
        // Pad: the chord, voiced near the root, held through the bar.
        std::vector<int> chord = Triad(t, t.root - 12, deg);
        // Folds the chord into root - 10 to root + 2, so that changes of harmony move the pad
        // little. With root 62 in major, degree 5 starts as 59, 62, 66, and the 66 drops to 54.
        // The range spans more than an octave, so the two loops cannot undo each other.
        for (int& k : chord)
            while (k > t.root + 2) k -= 12;
        for (int& k : chord)
            while (k < t.root - 10) k += 12;
        s.Chord(1, b0, bpb, chord, 58);
        // Bass.
        const int root = Degree(t, t.root - 24, deg), fifth = Degree(t, t.root - 24, deg + 4);
        switch (t.bassLine) {
            case BassLine::Whole: s.Add(2, b0, bpb, root, 85); break;
            case BassLine::Pulse:
                for (int e = 0; e < bpb * 2; ++e) s.Add(2, b0 + e * 0.5, 0.45, root, e % 2 ? 70 : 88);
                break;
            case BassLine::RootFifth:
                for (int q = 0; q < bpb; ++q) s.Add(2, b0 + q, 0.9, q % 2 ? fifth : root, q == 0 ? 92 : 78);
                break;
            case BassLine::Walking:
                // The product is taken first, then the remainder: beats 0 to 3 add 0, 2, 4 and 1
                // steps to the chord's root.
                for (int q = 0; q < bpb; ++q) s.Add(2, b0 + q, 0.9, Degree(t, t.root - 24, deg + q * 2 % 5), 84);
                break;
            case BassLine::Waltz: s.Add(2, b0, 1, root, 90), s.Add(2, b0 + 1.5, 0.5, fifth, 65); break;
        }
        // Accompaniment figure.
        const std::vector<int> tones = Triad(t, t.root, deg);
        switch (t.arpStyle) {
            case Arp::None: break;
            case Arp::Up:
                // Three notes up, the same three an octave higher, then back low: in a bar of
                // eight eighths the last two are the first two again.
                for (int e = 0; e < bpb * 2; ++e) s.Add(3, b0 + e * 0.5, 0.45, tones[size_t(e) % 3] + (e / 3 % 2) * 12, 55);
                break;
            case Arp::Broken: {
                const int pat[] = {0, 1, 2, 3, 2, 1};
                for (int e = 0; e < bpb * 4; ++e) {
                    const int i = pat[e % 6];
                    // The figure's 3 stands for the root an octave up. Notes last two sixteenths
                    // while a new one starts on each, so they ring into one another.
                    s.Add(3, b0 + e * 0.25, 0.5, i == 3 ? tones[0] + 12 : tones[size_t(i)], 48);
                }
                break;
            }
            case Arp::Strum:
                // The strum leaves the first beat to the bass, and its three strings start 0.02
                // beats apart.
                for (int q = 1; q < bpb; ++q)
                    for (size_t i = 0; i < 3; ++i) s.Add(3, b0 + q + 0.02 * double(i), 0.8, tones[i], 52);
                break;
        }
        if (t.timpani && (bar % 2 == 0 || bar == t.bars - 1)) {
            s.Add(5, b0, 1, Degree(t, t.root - 24, deg), 90);
            // A roll on the key's fifth over the last two beats, growing from 50 to 92, leads back
            // to the first bar when the track loops.
            if (bar == t.bars - 1)
                for (int k = 0; k < 8; ++k) s.Add(5, b0 + bpb - 2 + k * 0.25, 0.25, Degree(t, t.root - 24, 4), 50 + k * 6);
        }
    }
    // Melody in four-bar phrases: A A' B A, where A' ends differently and B is new material.
    const std::vector<MotifNote> a = MakeMotif(t, rng), a2 = MakeMotif(t, rng), b = MakeMotif(t, rng),
                                 b2 = MakeMotif(t, rng);
    for (int bar = 0; bar < t.bars; bar += 2) {
        // Bars 0 to 3 play a a, 4 to 7 a a2, 8 to 11 b b2, 12 to 15 a a, and bar 16 starts over. A
        // shorter track simply stops on the way: forest_theme's 12 bars end after b b2.
        const int phrase = (bar / 4) % 4, half = (bar / 2) % 2;
        const std::vector<MotifNote>& m = phrase == 2 ? (half ? b2 : b) : (half && phrase == 1 ? a2 : a);
        PlayMotif(s, t, m, bar, 0, leadBase, 92, rng);
        // The second voice joins halfway through, on the same rhythm, two scale steps lower and
        // based an octave down.
        if (t.counter >= 0 && bar >= t.bars / 2) PlayMotif(s, t, m, bar, 4, leadBase - 12, 70, rng, -2);
    }
    AddDrums(s, t, rng);
    return s;
}

// The winning fanfare, three bars of four beats. The chords change on beats 1, 4 and 7 together
// with long notes of the tune, and loop is off so that the ending rings out.
Song Victory() {
    Song s;
    s.name = "flawless_victory";
    s.bpm = 120;
    s.bars = 3;
    s.loop = false;
    s.Use(0, kTrumpet, 115, 64, 60);
    s.Use(1, kBrass, 95, 50, 70);
    s.Use(2, kStrings, 85, 78, 80);
    s.Use(5, kTimpani, 100, 64, 50);
    s.Use(kDrums, 0, 90);
    const double t3 = 1.0 / 3;
    const std::pair<double, int> lead[] = {{0, 67}, {t3, 67}, {2 * t3, 67}, {1, 72}, {2.5, 67}, {3, 72},
                                           {3.5, 76}, {4, 79}, {6, 76}, {6.5, 79}, {7, 84}};
    for (size_t i = 0; i < std::size(lead); ++i) {
        // A note lasts until the next one starts, less a small gap; the last has no successor and
        // is held to beat 12, the end of the third bar. A change in bars needs this number changed
        // too.
        const double end = i + 1 < std::size(lead) ? lead[i + 1].first : 12;
        s.Add(0, lead[i].first, (end - lead[i].first) * 0.92, lead[i].second, i == std::size(lead) - 1 ? 110 : 96);
    }
    s.Chord(1, 1, 1.5, {60, 64, 67}, 85);
    s.Chord(1, 4, 2, {59, 62, 67}, 85);
    s.Chord(1, 7, 5, {60, 64, 67, 72}, 95);
    s.Chord(2, 7, 5, {48, 55, 64, 72}, 80);
    s.Add(5, 1, 1, 48, 100);
    s.Add(5, 4, 1, 43, 95);
    for (int k = 0; k < 8; ++k) s.Add(5, 7 + k * 0.25, 0.25, 48, 60 + k * 6);
    s.Add(kDrums, 7, 1, kCrash, 100);
    s.Add(kDrums, 1, 1, kCrash, 80);
    return s;
}

// The losing tune, two slow bars in which the melody sinks from 67 to 60. Chords and bass change
// together on beats 0, 2, 3 and 4.5, so the times in the three parts must be moved together.
Song Defeat() {
    Song s;
    s.name = "defeat";
    s.bpm = 66;
    s.bars = 2;
    s.loop = false;
    s.Use(0, kOboe, 105, 64, 70);
    s.Use(1, kSlowStrings, 90, 50, 90);
    s.Use(2, kCello, 95, 70, 60);
    s.Use(5, kTimpani, 80);
    const std::pair<double, int> lead[] = {{0, 67}, {1, 65}, {2, 63}, {3, 62}, {4.5, 60}};
    for (size_t i = 0; i < std::size(lead); ++i) {
        const double end = i + 1 < std::size(lead) ? lead[i + 1].first : 8;
        s.Add(0, lead[i].first, (end - lead[i].first) * 0.95, lead[i].second, 85);
    }
    s.Chord(1, 0, 2, {60, 63, 67}, 60);
    s.Chord(1, 2, 1, {56, 60, 63}, 58);
    s.Chord(1, 3, 1.5, {55, 59, 62, 65}, 58);
    s.Chord(1, 4.5, 3.5, {55, 60, 63}, 55);
    const std::pair<double, int> bass[] = {{0, 48}, {2, 44}, {3, 43}, {4.5, 36}};
    for (size_t i = 0; i < std::size(bass); ++i) {
        const double end = i + 1 < std::size(bass) ? bass[i + 1].first : 8;
        // Held for the full length, without the gap the melody has, so the bass line sounds
        // unbroken.
        s.Add(2, bass[i].first, end - bass[i].first, bass[i].second, 80);
    }
    for (int k = 0; k < 6; ++k) s.Add(5, 4.5 + k * 0.25, 0.25, 36, 40 + k * 4);
    return s;
}

// The table of generated tracks. A progression repeats over the bars and may be cut short:
// gameplay_theme4 has 8 chords for 20 bars, so it ends on the fourth, degree 4, from which the
// loop returns to degree 0. Changing a seed gives a new melody over the same harmony.
const std::map<std::string, Theme>& Themes() {
    using G = Groove;
    using B = BassLine;
    static const std::map<std::string, Theme> themes = {
        {"main_theme", {62, &kMajor, 100, 4, 16, {0, 4, 5, 3, 0, 4, 3, 4}, kFrenchHorn, kStrings, kContrabass, kHarp,
                        kTrumpet, G::March, B::RootFifth, Arp::Broken, 0.45, 11, true}},
        {"gameplay_theme1", {57, &kMinor, 128, 4, 16, {0, 5, 2, 6, 0, 5, 3, 4}, kBrass, kStrings, kContrabass,
                             kPizzicato, kTrombone, G::Battle, B::Pulse, Arp::Up, 0.6, 21}},
        {"gameplay_theme2", {64, &kDorian, 140, 4, 16, {0, 3, 0, 6, 0, 3, 6, 4}, kFiddle, kAccordion, kAcousticBass,
                             kNylonGuitar, -1, G::Folk, B::RootFifth, Arp::Strum, 0.75, 32}},
        {"gameplay_theme3", {67, &kMixolydian, 116, 4, 14, {0, 6, 3, 0, 6, 3, 4}, kTrumpet, kBrass, kTuba, -1,
                             kFrenchHorn, G::March, B::RootFifth, Arp::None, 0.55, 43, true}},
        {"gameplay_theme4", {62, &kHarmonicMinor, 150, 4, 20, {0, 5, 3, 4, 0, 5, 1, 4}, kChoir, kStrings, kContrabass,
                             kStrings, kBrass, G::Taiko, B::Pulse, Arp::Up, 0.5, 54}},
        {"gameplay_theme5", {58, &kMajor, 120, 4, 16, {0, 3, 4, 0, 5, 3, 1, 4}, kClarinet, kStrings, kTuba,
                             kGlockenspiel, kPiccolo, G::March, B::Walking, Arp::Up, 0.65, 65}},
        {"forest_theme", {65, &kMajor, 84, 4, 12, {0, 5, 3, 4, 0, 3}, kFlute, kSlowStrings, kCello, kHarp, kClarinet,
                          G::None, B::Whole, Arp::Broken, 0.35, 76}},
        {"prairia_theme", {67, &kMajor, 120, 3, 16, {0, 0, 3, 4, 0, 5, 3, 4}, kOcarina, kAccordion, kAcousticBass,
                           kSteelGuitar, kFiddle, G::Soft, B::Waltz, Arp::Strum, 0.5, 87}},
        {"fjord_theme", {62, &kMinor, 76, 4, 10, {0, 5, 6, 4, 0}, kFrenchHorn, kChoir, kContrabass, kHarp, kCello,
                         G::None, B::Whole, Arp::Broken, 0.3, 98, true}},
        {"island_theme", {60, &kMajor, 112, 4, 14, {0, 3, 4, 0, 5, 3, 4}, kSteelDrums, kStrings, kFingerBass, kMarimba,
                          kPanFlute, G::Latin, B::RootFifth, Arp::Up, 0.6, 109}},
    };
    return themes;
}

}  // namespace

// Sorted after all groups are joined, and built once on first use, so the returned reference stays
// valid.
const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Themes()) n.push_back(k);
        n.push_back("flawless_victory");
        n.push_back("defeat");
        for (const std::string& a : AmbientNames()) n.push_back(a);
        std::sort(n.begin(), n.end());
        return n;
    }();
    return names;
}

// The comma assigns the song first and then returns true. A name found nowhere ends in the ambient
// composer, which returns false and leaves out as it was.
bool ComposeMusic(const std::string& name, Song& out) {
    if (name == "flawless_victory") return out = Victory(), true;
    if (name == "defeat") return out = Defeat(), true;
    if (auto it = Themes().find(name); it != Themes().end()) return out = FromTheme(name, it->second), true;
    return ComposeAmbientNotes(name, out);
}

// Returns false both for an unknown name, with out untouched, and for a failed render, where out
// still holds a playable buffer of the right length.
bool RenderTrack(const std::string& name, const std::string& soundfont, Buffer& out) {
    Song song;
    if (!ComposeMusic(name, song)) return false;
    const bool rendered = RenderSong(song, soundfont, out);
    // Silence of the song's length replaces the failed render, so the ambient bed below still has
    // a buffer to fill.
    if (!rendered) out = Buffer(song.seconds());
    if (IsAmbient(name)) AddAmbientBed(name, out);
    // Music and ambience sit under the effects, which peak at 0.5 to 0.7.
    Normalize(out, IsAmbient(name) ? 0.45f : 0.6f);
    // Endings only: a fade on a loop would be heard as a dip each time it comes round.
    if (!song.loop) FadeEnds(out, 0.002, 1.0);
    return rendered;
}

}  // namespace qv::audio
