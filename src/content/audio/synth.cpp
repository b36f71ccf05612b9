/*
 * Generates stereo sound by adding layers into a buffer whose length is already set, then finishes
 * it with leveling, loop blending, fades and conversion to 16 bits. Tones, plucks and partials go
 * through Put, which pans each sample and ignores frames past the end; the noise bed writes
 * straight across the whole buffer. Layers are summed without a limit, so leveling belongs after
 * the last one. Noise depends only on its seed, which makes renders repeatable.
 */
#include "content/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace qv::audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic white noise.
struct Noise {
    uint32_t s;
    // The multiplier spreads neighboring seeds far apart. The added constant keeps seed 0 from
    // giving state 0, which the shifts below could never leave.
    explicit Noise(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    // One xorshift step, scaled to the range -1 to 1.
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.f - 1.f;
    }
};

// RBJ cookbook biquad.
struct Biquad {
    // These defaults pass the input through unchanged. z1 and z2 carry the filter's memory, which
    // Set leaves alone so that a cutoff can move in the middle of a sound.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void Set(FilterKind kind, double freq, double q) {
        // Keeps the cutoff above zero and below half the sample rate; beyond that the sine turns
        // negative and the filter would blow up.
        freq = std::clamp(freq, 10.0, kSampleRate * 0.45);
        const double w = 2 * kPi * freq / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double n0 = 1, n1 = 0, n2 = 0;
        switch (kind) {
            case FilterKind::LowPass: n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2; break;
            case FilterKind::HighPass: n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2; break;
            case FilterKind::BandPass: n0 = alpha, n1 = 0, n2 = -alpha; break;
            case FilterKind::None: return;
        }
        const double a0 = 1 + alpha;
        b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0 * x + z1;
        // Needs z2 from the previous sample, so it must be updated before z2.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Pan runs from -1 (left) to 1 (right). The factor of root 2 leaves a centered sound at its own
// level in both channels, while a hard-panned one reaches about 1.41 in one.
void Put(Buffer& out, size_t frame, double v, double pan) {
    if (frame >= out.frames()) return;
    const double a = (pan + 1) * kPi / 4;  // equal-power pan
    out.data[frame * 2] += float(v * std::cos(a) * std::sqrt(2.0));
    out.data[frame * 2 + 1] += float(v * std::sin(a) * std::sqrt(2.0));
}

}  // namespace

// Gives the level `t` seconds into a sound of `dur` seconds. The release lies inside the duration:
// with 0.3 s and a release of 0.18 s it starts at 0.12 s.
double Envelope::At(double t, double dur) const {
    if (t < 0 || t > dur) return 0;
    // A release longer than the sound is shortened to fit it.
    const double rel = std::min(release, dur);
    const double holdEnd = dur - rel;
    double level;
    if (t < attack) {
        level = t / std::max(attack, 1e-6);
    } else if (exponential) {
        level = std::exp(-(t - attack) / std::max(decay, 1e-4));
    } else if (t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / std::max(decay, 1e-6);
    } else {
        level = sustain;
    }
    if (t > holdEnd && rel > 0) {
        // Release from the level reached at its start.
        const double at = holdEnd < attack ? holdEnd / std::max(attack, 1e-6)
                          : exponential ? std::exp(-(holdEnd - attack) / std::max(decay, 1e-4))
                          : holdEnd < attack + decay ? 1 - (1 - sustain) * (holdEnd - attack) / std::max(decay, 1e-6)
                                                     : sustain;
        // Taking the smaller level stops an unfinished attack from rising on during the release.
        // With attack 0.2, duration 0.1 and release 0.05, the level fades from 0.25. An
        // exponential decay goes on falling underneath the fade.
        level = std::min(level, at) * (1 - (t - holdEnd) / rel);
    }
    return std::max(0.0, level);
}

// Runs oscillator, filter, envelope and pan for each sample in turn. The start frequency must be
// above zero, and the seed matters only for noise.
void Add(Buffer& out, const Tone& t, uint32_t seed) {
    const size_t first = size_t(std::max(0.0, t.start) * kSampleRate);
    const size_t count = size_t(t.duration * kSampleRate);
    Noise noise(seed);
    Biquad bq;
    double phase = 0;
    const double f1 = t.freqEnd > 0 ? t.freqEnd : t.freq;
    for (size_t i = 0; i < count; ++i) {
        const double time = double(i) / kSampleRate, u = time / std::max(t.duration, 1e-6);
        // Equal times cover equal musical intervals: from 300 to 1200 Hz the halfway point is 600
        // Hz, not 750.
        double f = t.freq * std::pow(f1 / t.freq, u);  // exponential glide sounds even
        // The depth is in semitones, hence the division by 12.
        if (t.vibratoHz > 0) f *= std::pow(2.0, t.vibratoDepth / 12 * std::sin(2 * kPi * t.vibratoHz * time));
        // Phase is accumulated from step to step; computing it as frequency times time would make
        // the pitch wrong during glides and vibrato.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (t.wave) {
            case Wave::Sine: v = std::sin(2 * kPi * phase); break;
            case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Square: v = phase < 0.5 ? 0.7 : -0.7; break;
            case Wave::Saw: v = (2 * phase - 1) * 0.8; break;
            case Wave::Noise: v = noise.Next(); break;
        }
        if (t.filter.kind != FilterKind::None) {
            // The cutoff moves in steps of 32 samples, which saves the trigonometry on the others.
            // The first sample sets it before the filter runs.
            if (i % 32 == 0) {
                const double fc = t.filter.from * std::pow(t.filter.to / t.filter.from, u);
                bq.Set(t.filter.kind, fc, t.filter.q);
            }
            v = bq.Run(v);
        }
        Put(out, first + i, v * t.env.At(time, t.duration) * t.gain, t.pan);
    }
}

// Karplus-Strong string: a noise-filled delay line is read in a circle, and each pass averages
// neighboring samples, so high frequencies die first. Damping below 1 shortens the ring.
void AddPluck(Buffer& out, double start, double freq, double duration, double gain, double pan, double damping,
              uint32_t seed) {
    // The period is a whole number of frames, so high notes can be slightly off pitch. At least
    // two are needed to average neighbors.
    const size_t period = std::max<size_t>(2, size_t(kSampleRate / freq));
    std::vector<double> line(period);
    Noise noise(seed);
    for (auto& s : line) s = noise.Next();
    const size_t first = size_t(start * kSampleRate), count = size_t(duration * kSampleRate);
    size_t idx = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (idx + 1) % period;
        const double v = line[idx];
        line[idx] = (line[idx] + line[next]) * 0.5 * damping;
        idx = next;
        const double time = double(i) / kSampleRate;
        // The last 20 ms fade out linearly, as the string may still be ringing when the duration
        // ends.
        const double fade = time > duration - 0.02 ? (duration - time) / 0.02 : 1;
        Put(out, first + i, v * gain * fade, pan);
    }
}

// Sums decaying sines at multiples of `freq`. Later ratios are quieter and shorter: the third gets
// a third of the gain and half the decay time.
void AddPartials(Buffer& out, double start, double freq, const std::vector<double>& ratios, double decay,
                 double gain, double pan) {
    const size_t first = size_t(start * kSampleRate);
    const double dur = decay * 6;
    const size_t count = size_t(dur * kSampleRate);
    for (size_t k = 0; k < ratios.size(); ++k) {
        const double f = freq * ratios[k], d = decay / (1 + 0.5 * double(k));
        const double g = gain / (1 + double(k));
        // Partials at or above half the sample rate would fold back as false lower tones.
        if (f >= kSampleRate / 2) continue;
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / kSampleRate;
            const double env = std::min(1.0, t / 0.002) * std::exp(-t / d);
            // Stops once the partial is inaudible. The time check is needed because the 2 ms
            // attack also starts from zero.
            if (env < 1e-4 && t > 0.01) break;
            Put(out, first + i, std::sin(2 * kPi * f * t) * env * g, pan);
        }
    }
}

void AddBed(Buffer& out, const Bed& bed, uint32_t seed) {
    Noise noise(seed);
    Biquad l, r;
    // The seed also shifts the slow cutoff movement: 250 starts it a quarter of a cycle in.
    const double phase0 = double(seed % 1000) / 1000.0;
    for (size_t i = 0; i < out.frames(); ++i) {
        const double t = double(i) / kSampleRate;
        if (i % 64 == 0) {
            // Two incommensurate slow waves, so the wandering does not sound periodic.
            const double w = 0.5 + 0.3 * std::sin(2 * kPi * (bed.wanderHz * t + phase0)) +
                             0.2 * std::sin(2 * kPi * (bed.wanderHz * 2.37 * t + 0.3));
            const double fc = bed.cutoffLow * std::pow(bed.cutoffHigh / bed.cutoffLow, std::clamp(w, 0.0, 1.0));
            l.Set(bed.kind, fc, bed.q);
            // A cutoff 7% higher on the right, along with separate noise samples for each side,
            // makes the bed sound wide.
            r.Set(bed.kind, fc * 1.07, bed.q);
        }
        double amp = bed.gain;
        if (bed.swellPeriod > 0) {
            const double s = 0.5 - 0.5 * std::cos(2 * kPi * t / bed.swellPeriod);
            // Squaring keeps the swell low for longer and narrows its crest: midway up, 0.5
            // becomes 0.25. Each cycle, including the first, starts at its quietest.
            amp *= 1 - bed.swellDepth + bed.swellDepth * s * s;
        }
        out.data[i * 2] += float(l.Run(noise.Next()) * amp);
        out.data[i * 2 + 1] += float(r.Run(noise.Next()) * amp);
    }
}

// Quiet sound is raised as well as loud sound lowered. One factor serves both channels, which
// keeps the stereo balance.
void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float v : b.data) m = std::max(m, std::abs(v));
    // Silence stays as it is, avoiding a division by zero.
    if (m <= 1e-9f) return;
    const float k = peak / m;
    for (float& v : b.data) v *= k;
}

// Blends the last `seconds` into the beginning and cuts them off, so 10 s with a 1 s blend becomes
// 9 s. The new start continues from the last kept frame, which hides the seam.
void CrossfadeLoop(Buffer& b, double seconds) {
    const size_t n = size_t(seconds * kSampleRate);
    // A buffer no longer than two blends keeps its full length and gets no blend.
    if (n == 0 || b.frames() <= 2 * n) return;
    const size_t keep = b.frames() - n;
    for (size_t i = 0; i < n; ++i) {
        const double u = (double(i) + 0.5) / double(n);
        // The squares of the two weights add up to 1, which holds the loudness steady when the two
        // parts are unrelated, as with noise.
        const double in = std::sin(u * kPi / 2), outw = std::cos(u * kPi / 2);
        for (int c = 0; c < 2; ++c)
            b.data[i * 2 + c] = float(b.data[i * 2 + c] * in + b.data[(keep + i) * 2 + c] * outw);
    }
    b.Resize(keep);
}

void FadeEnds(Buffer& b, double fadeIn, double fadeOut) {
    const size_t n = b.frames();
    // Each fade is limited to the buffer's length. In a very short sound they overlap and
    // multiply.
    const size_t fi = std::min(n, size_t(fadeIn * kSampleRate)), fo = std::min(n, size_t(fadeOut * kSampleRate));
    for (size_t i = 0; i < fi; ++i)
        for (int c = 0; c < 2; ++c) b.data[i * 2 + c] *= float(i) / float(fi);
    for (size_t i = 0; i < fo; ++i)
        for (int c = 0; c < 2; ++c) b.data[(n - 1 - i) * 2 + c] *= float(i) / float(fo);
}

// Full scale 1.0 becomes 32767. Louder samples are clamped before narrowing, as they would
// otherwise wrap around into harsh clicks.
std::vector<int16_t> ToPcm16(const Buffer& b) {
    std::vector<int16_t> out(b.data.size());
    for (size_t i = 0; i < b.data.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(b.data[i] * 32767.f), -32768L, 32767L));
    return out;
}

}  // namespace qv::audio
