#pragma once
// Music as note events: a tempo, General MIDI instruments per channel and notes in beats, rendered
// offline with FluidSynth and a GM soundfont.
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/synth.h"

namespace qv::audio {

/// The percussion channel of General MIDI (channel 10, counted from 1).
constexpr int kDrums = 9;

struct Note {
    double beat = 0, length = 1;
    int key = 60, velocity = 90, channel = 0;
};

struct Instrument {
    int channel = 0;
    int program = 0;  // General MIDI program, 0-based
    int volume = 100, pan = 64, reverb = 50, chorus = 0;
};

struct Song {
    std::string name;
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 16;
    /// Loops get the sound that rings past the end folded back onto the start, so they join seamlessly;
    /// other songs keep their tail and fade to silence.
    bool loop = true;
    double tailSeconds = 4;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    double beats() const { return double(bars) * beatsPerBar; }
    double seconds() const { return beats() * 60.0 / bpm; }
    void Use(int channel, int program, int volume = 100, int pan = 64, int reverb = 50);
    void Add(int channel, double beat, double length, int key, int velocity);
    void Chord(int channel, double beat, double length, const std::vector<int>& keys, int velocity);
    /// Changes whenever a note, an instrument or the tempo changes (part of the cache file name).
    uint64_t Hash() const;
};

/// Renders a song; false (with one log line) when the soundfont cannot be loaded.
bool RenderSong(const Song& song, const std::string& soundfont, Buffer& out);

}  // namespace qv::audio
