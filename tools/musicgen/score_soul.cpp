// The soundtrack, as data: instruments, patterns and one section per scene,
// each pinned to the start of its slot in show_state/show_slots.h (a test
// checks that they agree). A calm opening over the
// titles, grooves that build through the middle, a breakdown and build-up,
// a climax with a key change in the last third, and a quiet close that fades
// out with the end scroller. Edit freely: nothing here touches the synthesis.
#include "score.h"

// A single strike followed by `steps - 1` holds.
static std::string Held(const char* strike, int steps) {
  // For example, Held("x", 4) gives "x - - -", and a count of 1 or less leaves only the strike.
  // The tokens are space-separated, so SplitTokens reads them, and the drum parser also skips the
  // spaces.
  std::string text = strike;
  for (int i = 1; i < steps; ++i) text += " -";
  return text;
}

// Layers refer to instruments and patterns by name, and CompileScore throws on any name it cannot
// find. The instrument entries use designated initializers, which must follow Instrument's field
// order to compile. Fields left out keep their defaults: bell, for example, keeps baseNote 48,
// which its Melody patterns do not use.
static Score BuildScore() {
  Score score;
  // The last section also ends here, since CompileScore uses endSeconds as its end.
  score.endSeconds = 206.35;
  // With endSeconds 206.35, the closing fade starts at 199.35 s.
  score.fadeSeconds = 7.0;
  // MixScore turns this into a linear factor of about 1.19 on the reverb return.
  score.reverbReturnDb = 1.5f;

  using K = VoiceKind;
  // clang-format off
  score.instruments = {
      // name, kind, gainDb, pan, width, reverb, delay, duck, baseNote, unison, detune, cutoff,
      // brightnessOctaves, resonance, filterEnvOctaves, filterDecay, attack, decay, sustain, release,
      // vibratoCents, vibratoHz, fmRatio, fmIndex, toneHz, length
      {.name = "pad", .kind = K::Pad, .gainDb = -15, .width = 0.8f, .reverbSend = 0.5f, .duck = 0.35f,
       .baseNote = 55, .unison = 5, .detuneCents = 14, .cutoffHz = 1300, .brightnessOctaves = 3,
       .resonance = 0.15f, .attack = 0.5f, .decay = 1.5f, .sustain = 0.85f, .release = 1.4f},
      {.name = "arp", .kind = K::Pluck, .gainDb = -12, .width = 1.0f, .reverbSend = 0.25f, .delaySend = 0.45f,
       .duck = 0.25f, .baseNote = 57, .cutoffHz = 1100, .brightnessOctaves = 3, .resonance = 0.35f,
       .filterEnvOctaves = 2.5f, .filterDecay = 0.12f, .attack = 0.002f, .decay = 0.4f, .sustain = 0.0f,
       .release = 0.08f},
      {.name = "bass", .kind = K::Bass, .gainDb = -11, .duck = 0.5f, .baseNote = 33, .unison = 2,
       .detuneCents = 6, .cutoffHz = 420, .brightnessOctaves = 1.5f, .resonance = 0.25f,
       .filterEnvOctaves = 1.5f, .filterDecay = 0.15f, .attack = 0.004f, .decay = 0.3f, .sustain = 0.75f,
       .release = 0.06f},
      {.name = "lead", .kind = K::Lead, .gainDb = -15, .width = 0.5f, .reverbSend = 0.35f, .delaySend = 0.3f,
       .baseNote = 60, .unison = 3, .detuneCents = 10, .cutoffHz = 2400, .brightnessOctaves = 2,
       .resonance = 0.2f, .filterEnvOctaves = 1.0f, .filterDecay = 0.3f, .attack = 0.012f, .decay = 0.5f,
       .sustain = 0.8f, .release = 0.25f, .vibratoCents = 18, .vibratoHz = 5.5f},
      {.name = "supersaw", .kind = K::Lead, .gainDb = -15, .width = 0.7f, .reverbSend = 0.4f, .delaySend = 0.3f,
       .baseNote = 60, .unison = 7, .detuneCents = 22, .cutoffHz = 3600, .brightnessOctaves = 2,
       .resonance = 0.15f, .filterEnvOctaves = 0.8f, .filterDecay = 0.25f, .attack = 0.008f, .decay = 0.6f,
       .sustain = 0.85f, .release = 0.3f, .vibratoCents = 12, .vibratoHz = 5.8f},
      {.name = "bell", .kind = K::Bell, .gainDb = -13, .width = 0.6f, .reverbSend = 0.6f, .delaySend = 0.35f,
       .filterDecay = 0.5f, .attack = 0.002f, .decay = 2.5f, .sustain = 0.0f, .release = 0.9f,
       .fmRatio = 3.5f, .fmIndex = 2.2f},
      {.name = "stab", .kind = K::Pluck, .gainDb = -20, .width = 1.0f, .reverbSend = 0.3f, .delaySend = 0.2f,
       .duck = 0.4f, .baseNote = 60, .unison = 3, .detuneCents = 12, .cutoffHz = 1800,
       .brightnessOctaves = 2, .resonance = 0.2f, .filterEnvOctaves = 2.0f, .filterDecay = 0.09f,
       .attack = 0.002f, .decay = 0.25f, .sustain = 0.0f, .release = 0.05f},
      {.name = "kick", .kind = K::Kick, .gainDb = -4.5f, .toneHz = 48, .length = 0.45f},
      {.name = "snare", .kind = K::Snare, .gainDb = -8, .reverbSend = 0.25f, .toneHz = 185, .length = 0.22f},
      {.name = "clap", .kind = K::Clap, .gainDb = -9, .reverbSend = 0.3f, .length = 0.25f},
      {.name = "hat", .kind = K::HatClosed, .gainDb = -10, .pan = 0.35f, .toneHz = 300, .length = 0.08f},
      {.name = "ohat", .kind = K::HatOpen, .gainDb = -14, .pan = -0.35f, .toneHz = 300, .length = 0.4f},
      {.name = "crash", .kind = K::Crash, .gainDb = -13, .reverbSend = 0.3f, .toneHz = 260, .length = 2.2f},
      {.name = "tom", .kind = K::Tom, .gainDb = -8, .reverbSend = 0.2f, .toneHz = 110, .length = 0.35f},
      {.name = "riser", .kind = K::Riser, .gainDb = -19, .reverbSend = 0.4f},
      {.name = "impact", .kind = K::Impact, .gainDb = -6, .reverbSend = 0.5f, .toneHz = 42, .length = 1.6f},
  };

  using P = PatternKind;
  // Drum patterns take one character per 16th, so 16 characters make one bar. Melodic patterns
  // take 16 tokens per bar. ChordTone patterns are relative to the current chord and the
  // instrument's baseNote: arp16 on arp (base 57) over Am gives 57, 60, 64, then 69 for "0+".
  // Melody notes are absolute, so tomFill gives the tom pitches. melodyA is 8 bars, 128 steps, so
  // in the 120-step model section its last 8 steps are cut.
  score.patterns = {
      // drums, one character per 16th
      {"kick4", P::Drum, "x...x...x...x..."},
      {"kickBreak", P::Drum, "x.........x....."},
      {"kickSync", P::Drum, "x.....x...x....."},
      {"kickPulse", P::Drum, "o..............."},
      {"snare24", P::Drum, "....x.......x..."},
      {"snareHalf", P::Drum, "........x......."},
      {"clap24", P::Drum, "....x.......x..."},
      {"hat16", P::Drum, "xoxoxoxoxoxoxoxo"},
      {"hat8", P::Drum, "x.x.x.x.x.x.x.x."},
      {"hatOff", P::Drum, "..x...x...x...x."},
      {"hit", P::Drum, "X"},
      {"softHit", P::Drum, "o"},
      {"snareRoll", P::Drum, "xoxoxxX."},
      {"snareBuild", P::Drum, "x...x...x...x...|x.x.x.x.xxxxXXX."},
      {"rise1", P::Drum, "X--------------."},
      {"rise2", P::Drum, "X------------------------------."},
      {"tomFill", P::Melody, "e3 . c3 . a2 a2 f2 ."},
      // harmony
      {"padLong", P::Chord, Held("x", 128)},
      {"stabOff", P::Chord, ". . x . . . x . . . x . . . x ."},
      {"stabSync", P::Chord, "x . . x . . x . . . x . . x . ."},
      {"arp16", P::ChordTone, "0 1 2 0+ 1+ 2+ 1+ 0+ 2 1 0 1 2 0+ 2 1"},
      {"arp8", P::ChordTone, "0 - 2 - 0+ - 1+ - 2+ - 1+ - 0+ - 2 -"},
      {"bassHold", P::ChordTone, Held("0", 16)},
      {"bassOff", P::ChordTone, ". . 0 . . . 0 . . . 0 . . . 0 ."},
      {"bassGroove", P::ChordTone, "0 - . 0 . 0 0+ . 0 - . 0 2 - 1 -"},
      {"bassRolling", P::ChordTone, "0 . 0 0+ 0 . 0 0+ 0 . 0 0+ 0 . 2 1"},
      // melodies (absolute notes, A minor)
      {"bellIntro", P::Melody,
       "a5 - - - - - - - e5 - - - - - - - | c6 - - - - - b5 - - - - - - - - - |"
       "a5 - - - - - - - c5 - - - - - - - | f5 - - - - - e5 - - - - - - - - - |"
       "g5 - - - - - - - c5 - - - - - - - | e5 - - - - - d5 - - - - - - - - - |"
       "d5 - - - - - - - g5 - - - - - - - | b5 - - - - - - - d5 - - - b4 - - -"},
      {"bellFog", P::Melody,
       "c6 - - - a5 - - - e5 - - - f5 - - - | d6 - - - b5 - - - g5 - - - d5 - - - |"
       "b5 - - - g5 - - - e5 - - - d5 - - - | c6 - - - - - - - e5 - - - a5 - - -"},
      {"melodyA", P::Melody,
       "a4 - - - c5 - e5 - - - d5 - c5 - d5 - | e5 - - - - - c5 - a4 - - - c5 - - - |"
       "g5 - - - e5 - c5 - - - e5 - g5 - a5 - | g5 - - - - - d5 - b4 - - - d5 - - - |"
       "a4 - - - c5 - e5 - - - a5 - g5 - e5 - | f5 - - - e5 - c5 - - - a4 - c5 - f5 - |"
       "e5 - - - g5 - c6 - - - b5 - g5 - e5 - | d5 - - - - - - - b4 - c5 - d5 - - -"},
      {"melodyB", P::Melody,
       "a5! - - e5 - - c5 - d5 - e5 - - - c5 - | a4 - - c5 - - f5 - e5 - c5 - - - a4 - |"
       "g4 - - c5 - - e5 - g5 - e5 - - - c5 - | d5 - - b4 - - g4 - b4 - d5 - g5 - - - |"
       "a5! - - e5 - - c5 - d5 - e5 - - - a5 - | c6! - - a5 - - f5 - a5 - g5 - f5 - e5 - |"
       "e5 - - g5 - - c6 - b5 - g5 - e5 - g5 - | b5 - - - - - a5 - - - g5 - - - - -"},
      {"melodyC", P::Melody,
       "d5 - - - f5 - a5 - - - g5 - f5 - e5 - | f5 - - - - - c5 - - - a4 - c5 - - - |"
       "e5 - - - a5 - c6 - - - b5 - a5 - e5 - | g5 - - - - - - - d5 - - - b4 - - -"},
      {"melodyD", P::Melody,
       "a5 - - c6 - - a5 - g5 - f5 - - - e5 - | d5 - - g5 - - b5 - d6 - b5 - - - g5 - |"
       "e5 - - g5 - - b5 - e6 - d6 - - - b5 - | c6 - - - b5 - a5 - - - e5 - - - - - |"
       "a5 - - c6 - - f6 - e6 - c6 - - - a5 - | b5 - - d6 - - g6 - d6 - b5 - - - g5 - |"
       "g5 - - b5 - - e6 - d6 - b5 - g5 - e5 - | a5 - - - - - - - e5 - - - a5 - - -"},
      {"bellOutro", P::Melody,
       "c6 - - - - - - - a5 - - - g5 - - - | g5 - - - - - - - e5 - - - d5 - - - |"
       "f5 - - - - - - - d5 - - - c5 - - - | e5 - - - - - - - - - - - - - - - |"
       "c6 - - - - - - - a5 - - - c6 - - - | d6 - - - - - - - b5 - - - g5 - - - |"
       "a5 - - - - - - - - - - - e5 - - - | a5 - - - - - - - - - - - - - - - |"
       ". . . . . . . . . . . . . . . ."},
  };

  // Short aliases for the layer lists below; Loop is the Layer default and is written out only
  // where an octave follows.
  const Placement Start = Placement::Start, Fill = Placement::FillEnd;
  // Sections are written positionally: name, start, beats, chords, transpose, brightness start and
  // end, fillSteps, breakSteps, layers. Layers are instrument, pattern, level, placement, octave.
  // A layer's level scales each step's velocity, so "hit" (X) at level 0.8 gives 0.8. With 31
  // beats a section has 124 steps, that is 7 full bars and a 12-step bar. The end section's 36
  // beats make 9 bars, one per chord, and bellOutro's 144 steps play exactly once. swirl's
  // transpose of 2 raises every note by two semitones.
  score.sections = {
      {"titles", 0.0, 32, "Am Am F F C C G G", 0, 0.2f, 0.45f, 0, 2,
       {{"pad", "padLong", 0.8f}, {"bell", "bellIntro", 0.9f}, {"arp", "arp8", 0.45f},
        {"impact", "softHit", 0.7f, Start}, {"riser", "rise2", 0.6f, Fill}}},
      {"intro", 14.25, 31, "Am F C G", 0, 0.4f, 0.6f, 8, 2,
       {{"pad", "padLong", 0.8f}, {"arp", "arp16", 0.6f}, {"bass", "bassHold", 0.8f},
        {"kick", "kickPulse", 0.9f}, {"hat", "hatOff", 0.6f},
        {"crash", "hit", 0.8f, Start}, {"impact", "hit", 0.8f, Start},
        {"snare", "snareRoll", 0.7f, Fill}, {"riser", "rise1", 0.6f, Fill}}},
      {"tunnel", 28.0, 32, "Am F C G", 0, 0.55f, 0.6f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.7f}, {"bass", "bassOff", 1.0f},
        {"kick", "kick4", 1.0f}, {"clap", "clap24", 0.9f}, {"hat", "hat16", 0.8f},
        {"crash", "hit", 1.0f, Start}, {"tom", "tomFill", 0.9f, Fill}}},
      {"model", 42.1, 30, "Am F C G", 0, 0.55f, 0.65f, 8, 2,
       {{"pad", "padLong", 0.6f}, {"arp", "arp8", 0.5f}, {"bass", "bassGroove", 1.0f},
        {"lead", "melodyA", 0.9f}, {"kick", "kick4", 1.0f}, {"snare", "snare24", 0.9f},
        {"hat", "hat8", 0.8f}, {"crash", "hit", 1.0f, Start}, {"snare", "snareRoll", 0.8f, Fill}}},
      {"model2", 55.1, 32, "Am F C G", 0, 0.65f, 0.75f, 8, 2,
       {{"pad", "padLong", 0.6f}, {"arp", "arp16", 0.6f}, {"bass", "bassGroove", 1.0f},
        {"lead", "melodyA", 0.9f}, {"bell", "melodyA", 0.35f}, {"stab", "stabOff", 0.8f},
        {"kick", "kick4", 1.0f}, {"clap", "clap24", 0.9f}, {"hat", "hat16", 0.8f},
        {"ohat", "hatOff", 0.7f}, {"crash", "hit", 1.0f, Start}, {"tom", "tomFill", 1.0f, Fill}}},
      {"fog", 69.1, 31, "Fmaj7 G Em7 Am", 0, 0.3f, 0.5f, 0, 2,
       {{"pad", "padLong", 0.6f}, {"bell", "bellFog", 0.7f}, {"bass", "bassHold", 0.6f},
        {"kick", "kickBreak", 0.7f}, {"hat", "hatOff", 0.5f}, {"impact", "hit", 0.8f, Start},
        {"crash", "softHit", 0.8f, Start}, {"riser", "rise2", 0.7f, Fill}}},
      {"lattice", 82.6, 31, "F G Em Am", 0, 0.45f, 0.8f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.8f}, {"bass", "bassOff", 1.0f},
        {"stab", "stabSync", 0.8f}, {"kick", "kick4", 1.0f}, {"clap", "clap24", 0.8f},
        {"hat", "hat16", 0.8f}, {"crash", "hit", 1.0f, Start}, {"snare", "snareRoll", 0.9f, Fill},
        {"riser", "rise2", 0.6f, Fill}}},
      {"telescope", 96.1, 31, "Am F C G", 0, 0.7f, 0.8f, 8, 2,
       {{"pad", "padLong", 0.6f}, {"arp", "arp16", 0.6f}, {"bass", "bassRolling", 1.0f},
        {"lead", "melodyB", 1.0f}, {"kick", "kick4", 1.0f}, {"clap", "clap24", 1.0f},
        {"hat", "hat16", 0.8f}, {"ohat", "hatOff", 0.8f}, {"crash", "hit", 1.0f, Start},
        {"impact", "hit", 0.6f, Start}, {"tom", "tomFill", 1.0f, Fill}}},
      {"iso", 109.6, 31, "Dm F Am G", 0, 0.5f, 0.6f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"bell", "melodyC", 0.7f}, {"arp", "arp8", 0.6f},
        {"bass", "bassGroove", 0.9f}, {"kick", "kickSync", 1.0f}, {"snare", "snareHalf", 1.0f},
        {"hat", "hat8", 0.8f}, {"crash", "hit", 0.9f, Start}, {"snare", "snareRoll", 0.8f, Fill}}},
      {"clouds", 123.1, 31, "Fmaj7 G Em7 Am", 0, 0.15f, 0.9f, 0, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.4f}, {"bell", "bellFog", 0.6f},
        {"impact", "hit", 0.8f, Start}, {"crash", "softHit", 0.8f, Start},
        {"snare", "snareBuild", 0.8f, Fill}, {"riser", "rise2", 0.9f, Fill}}},
      {"blob", 136.6, 31, "Am F C G", 0, 0.8f, 0.85f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.6f}, {"bass", "bassRolling", 1.0f},
        {"supersaw", "melodyB", 1.0f}, {"stab", "stabOff", 0.8f}, {"kick", "kick4", 1.0f},
        {"clap", "clap24", 1.0f}, {"hat", "hat16", 0.9f}, {"ohat", "hatOff", 0.8f},
        {"crash", "hit", 1.0f, Start}, {"impact", "hit", 1.0f, Start}, {"tom", "tomFill", 1.0f, Fill}}},
      {"eye", 150.35, 30, "F G Em Am", 0, 0.8f, 0.9f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.7f}, {"bass", "bassOff", 1.0f},
        {"supersaw", "melodyD", 1.0f, Placement::Loop, -1}, {"bell", "melodyD", 0.4f},
        {"stab", "stabSync", 0.8f},
        {"kick", "kick4", 1.0f}, {"clap", "clap24", 1.0f}, {"snare", "snare24", 0.6f},
        {"hat", "hat16", 0.9f}, {"crash", "hit", 1.0f, Start}, {"snare", "snareRoll", 1.0f, Fill},
        {"riser", "rise1", 0.8f, Fill}}},
      {"chrome", 163.35, 31, "Am F C G", 0, 0.85f, 0.95f, 8, 2,
       {{"pad", "padLong", 0.7f}, {"arp", "arp16", 0.7f}, {"bass", "bassRolling", 1.0f},
        {"supersaw", "melodyB", 1.0f}, {"bell", "melodyB", 0.4f}, {"stab", "stabOff", 0.9f},
        {"kick", "kick4", 1.0f}, {"clap", "clap24", 1.0f}, {"hat", "hat16", 1.0f},
        {"ohat", "hatOff", 0.9f}, {"crash", "hit", 1.0f, Start}, {"impact", "hit", 1.0f, Start},
        {"tom", "tomFill", 1.0f, Fill}}},
      {"swirl", 176.85, 31, "F G Em Am", 2, 0.9f, 1.0f, 8, 2,
       {{"pad", "padLong", 0.8f, Placement::Loop, 1}, {"arp", "arp16", 0.8f, Placement::Loop, 1},
        {"bass", "bassOff", 1.0f}, {"supersaw", "melodyD", 1.0f, Placement::Loop, -1},
        {"bell", "melodyD", 0.5f}, {"kick", "kick4", 1.0f}, {"clap", "clap24", 1.0f},
        {"snare", "snare24", 0.7f}, {"hat", "hat8", 1.0f}, {"ohat", "hatOff", 1.0f},
        {"crash", "hit", 1.0f, Start}, {"impact", "hit", 1.0f, Start}, {"snare", "snareRoll", 1.0f, Fill},
        {"riser", "rise2", 0.9f, Fill}}},
      {"end", 190.35, 36, "Fmaj7 Em7 Dm7 Am Fmaj7 G Am Am Am", 0, 0.6f, 0.2f, 0, 0,
       {{"pad", "padLong", 0.9f}, {"bell", "bellOutro", 0.9f}, {"arp", "arp8", 0.4f},
        {"bass", "bassHold", 0.7f}, {"crash", "hit", 1.0f, Start}, {"impact", "hit", 1.0f, Start}}},
  };
  // clang-format on
  return score;
}

// The function-local static is built on the first call, with initialization that is thread-safe
// since C++11. The returned reference stays valid for the rest of the program.
const Score& SoulScore() {
  static const Score score = BuildScore();
  return score;
}
