// The score's vocabulary: instruments (sound presets), patterns (step
// sequences written as text) and sections (what plays when). The piece itself
// is data in score_soul.cpp; CompileScore turns it into timed note events.
#pragma once
#include <string>
#include <vector>

enum class VoiceKind {
  Pad,
  Pluck,
  Bass,
  Lead,
  Bell,
  Kick,
  Snare,
  Clap,
  HatClosed,
  HatOpen,
  Crash,
  Tom,
  Riser,
  Impact
};

// Sound preset of one track. Fields a voice kind does not use are ignored.
struct Instrument {
  std::string name;
  VoiceKind kind;
  float gainDb = 0.0f;
  float pan = 0.0f;    // -1 left .. 1 right
  float width = 0.0f;  // stereo spread of unison oscillators, 0..1
  float reverbSend = 0.0f;
  float delaySend = 0.0f;
  float duck = 0.0f;  // depth of the kick's side-chain dip, 0..1
  int baseNote = 48;  // MIDI note at the bottom of the voicing range
  int unison = 1;     // oscillators per note
  float detuneCents = 0.0f;
  float cutoffHz = 2000.0f;        // filter cutoff at brightness 0.5
  float brightnessOctaves = 2.0f;  // cutoff shift over the brightness range 0..1
  float resonance = 0.2f;
  float filterEnvOctaves = 0.0f;  // extra cutoff at note start, decaying
  float filterDecay = 0.2f;
  float attack = 0.005f, decay = 0.3f, sustain = 0.7f, release = 0.2f;
  float vibratoCents = 0.0f, vibratoHz = 5.0f;
  float fmRatio = 2.0f, fmIndex = 0.0f;
  float toneHz = 60.0f;  // drums: body pitch
  float length = 0.3f;   // drums: decay time in seconds
};

// How a pattern's tokens are read.
enum class PatternKind {
  Drum,       // one character per 16th: X accent, x hit, o soft, - hold, . rest
  Melody,     // note names (a4, c#5, eb3), - hold, . rest
  ChordTone,  // chord-tone indices 0..9 above the instrument's base note, + for an octave up
  Chord,      // x strikes the whole chord, - holds it, . rest
};

struct Pattern {
  std::string name;
  PatternKind kind;
  std::string steps;  // '|' and spaces separate bars and tokens and are otherwise ignored
};

enum class Placement {
  Loop,     // repeats from the section start to its end
  Start,    // plays once from the section start
  FillEnd,  // plays once so that its last step is the section's last step
};

struct Layer {
  std::string instrument;
  std::string pattern;
  float level = 1.0f;
  Placement placement = Placement::Loop;
  int octave = 0;  // shifts a melodic layer by whole octaves
};

struct Section {
  std::string name;
  double startSeconds;  // absolute time: sections are pinned to the show's cuts
  int beats;            // beats until the next section (the last bar may be short)
  std::string chords;   // one token per bar (cycling); "C,G" splits a bar in halves
  int transpose = 0;    // semitones, for key changes
  float brightnessStart = 0.5f, brightnessEnd = 0.5f;  // filter sweep over the section
  int fillSteps = 0;   // loop drums fall silent for this many final 16ths
  int breakSteps = 0;  // every loop layer falls silent for this many final 16ths
  std::vector<Layer> layers;
};

struct Score {
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  double endSeconds;   // the piece is silent from here on
  double fadeSeconds;  // length of the closing fade that ends at endSeconds
  // shared effects
  double reverbDecaySeconds = 2.6;
  double reverbPreDelaySeconds = 0.02;
  double reverbDampingHz = 6000.0;
  double delaySeconds = 0.33;
  double delayFeedback = 0.38;
  double delayToneHz = 3500.0;
  double duckReleaseSeconds = 0.12;
  float reverbReturnDb = 0.0f;
  float delayReturnDb = -4.0f;
};

// One note ready for synthesis, in absolute seconds.
struct NoteEvent {
  double start;
  double duration;
  float pitch;       // MIDI note number (drums: ignored unless tuned)
  float velocity;    // 0..1
  float brightness;  // 0..1 at the note start
  unsigned seed;     // noise seed, fixed by the event's place in the score
};

// Events per instrument, in the order of Score::instruments.
struct CompiledScore {
  std::vector<std::vector<NoteEvent>> tracks;
  std::vector<double> kickTimes;  // every kick onset, for side-chain ducking
};

const Score& SoulScore();

// Throws std::runtime_error naming the pattern or section at fault.
CompiledScore CompileScore(const Score& score);

// Parses "a4", "c#5", "eb3" into a MIDI number; returns -1 when it is not a note.
int ParseNoteName(const std::string& token);
