#pragma once
// A small synthesizer for the game's sound effects and ambient beds: oscillators, envelopes, noise
// and filters, written into a stereo float buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::audio {

constexpr int kSampleRate = 44100;

/// Interleaved stereo float samples, -1..1 nominal.
struct Buffer {
    std::vector<float> data;
    explicit Buffer(double seconds = 0) : data(size_t(seconds * kSampleRate) * 2, 0.f) {}
    size_t frames() const { return data.size() / 2; }
    void Resize(size_t frames) { data.resize(frames * 2, 0.f); }
    double seconds() const { return double(frames()) / kSampleRate; }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay, sustain level, release; the note holds for its duration minus the release.
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
    /// Exponential decay shape instead of linear segments (plucks, bells).
    bool exponential = false;
    double At(double t, double duration) const;
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

/// A biquad filter whose cutoff may glide from `from` to `to` over the sound.
struct Filter {
    FilterKind kind = FilterKind::None;
    double from = 1000, to = 1000;
    double q = 0.707;
};

/// One sound event: a tone with a pitch glide, or filtered noise.
struct Tone {
    double start = 0, duration = 0.2;
    double freq = 440, freqEnd = 0;  // 0: no glide
    Wave wave = Wave::Sine;
    Envelope env;
    Filter filter;
    double gain = 0.5;
    double pan = 0;  // -1 left .. 1 right
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

/// Adds a tone; noise is seeded so every render is the same.
void Add(Buffer& out, const Tone& t, uint32_t seed = 1);
/// A plucked string (Karplus-Strong): twangs and harps.
void AddPluck(Buffer& out, double start, double freq, double duration, double gain, double pan = 0,
              double damping = 0.996, uint32_t seed = 7);
/// Inharmonic partials with exponential decays: bells, metal, glass.
void AddPartials(Buffer& out, double start, double freq, const std::vector<double>& ratios, double decay,
                 double gain, double pan = 0);

/// A slowly moving filtered noise bed (wind, sea, grass), `seconds` long.
struct Bed {
    FilterKind kind = FilterKind::LowPass;
    double cutoffLow = 300, cutoffHigh = 900;  // the cutoff wanders between these
    double wanderHz = 0.07;                    // how fast it wanders
    double gain = 0.3;
    /// Swells: amplitude follows 1 - depth + depth * (a slow wave), period in seconds (0: none).
    double swellPeriod = 0, swellDepth = 0;
    double q = 0.8;
};
void AddBed(Buffer& out, const Bed& bed, uint32_t seed);

/// Scales so the loudest sample sits at `peak`.
void Normalize(Buffer& b, float peak);
/// Makes the end run into the start: the last `seconds` are cross-faded (equal power) into the
/// beginning and cut off, so a loop of uncorrelated noise has no seam.
void CrossfadeLoop(Buffer& b, double seconds);
/// Short fades at both ends so a one-shot starts and stops at zero.
void FadeEnds(Buffer& b, double fadeIn, double fadeOut);
/// Converts to interleaved 16-bit, saturating.
std::vector<int16_t> ToPcm16(const Buffer& b);

}  // namespace qv::audio
