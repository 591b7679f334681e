#pragma once

#include <cstdint>
#include <vector>

namespace hexolo::synth {

// The synthesizer's instruments. The pitched ones follow the note's frequency; the percussion
// ignores it.
enum class Instrument {
    ElectricPiano,  // a soft tine piano (two-operator FM)
    Marimba,        // a wooden bar: a sine with its fourth-harmonic overtone, short
    Pluck,          // a plucked nylon string (Karplus-Strong)
    Pad,            // two detuned saws through a slow low-pass, slow attack and release
    Bass,           // a round sine bass with a little warmth
    Kick,           // a soft, low thump
    Brush,          // a brush tap on a snare: band-passed noise
    Swish,          // a brush swept across the skin: slower, longer noise
    Shaker,         // a light high shaker
    Tick,           // a small woodblock
};

// One note as an instrument plays it.
struct Strike {
    float Frequency = 440;
    float Seconds = 0.5f;  // how long the note is held; tails ring past it
    float Velocity = 1;    // 0..1, louder and brighter
    uint32_t Seed = 0;     // makes each percussion hit a little different
};

// Renders one note, tail included, into `out` (resized; starts and ends at silence).
void RenderNote(Instrument instrument, const Strike& note, int rate, std::vector<float>& out);

}  // namespace hexolo::synth
