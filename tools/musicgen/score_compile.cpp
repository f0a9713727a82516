// Turns the score (sections of layered text patterns over a chord sequence)
// into timed note events. Each section has its own step length, so that it
// fills exactly the time between its cut and the next one.
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

// Splits on spaces, newlines, tabs, '|' and `extraSeparator`. Runs of separators yield no empty
// tokens. So "C,G | Am" gives "C,G" and "Am", and splitting "C,G" again with ',' gives "C" and
// "G".
static std::vector<std::string> SplitTokens(const std::string& text, char extraSeparator = ' ') {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '|' || c == extraSeparator) {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

// Reads a letter, an optional '#' or 'b', an optional '-', then exactly one octave digit. The MIDI
// number is (octave + 1) * 12 + semitone: "a4" is 69, "c#5" is 73, "eb3" is 51 and "c-1" is 0.
// Accidentals may cross the octave, so "cb4" gives 59.
int ParseNoteName(const std::string& token) {
  static const int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (token.size() < 2) return -1;
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
  if (letter < 'a' || letter > 'g') return -1;
  int semitone = kLetterSemitone[letter - 'a'];
  size_t pos = 1;
  if (token[pos] == '#') {
    semitone++;
    pos++;
  } else if (token[pos] == 'b' && pos + 1 < token.size()) {
    semitone--;
    pos++;
  }
  if (pos >= token.size()) return -1;
  bool negative = token[pos] == '-';
  if (negative) pos++;
  if (pos + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) return -1;
  int octave = token[pos] - '0';
  if (negative) octave = -octave;
  return (octave + 1) * 12 + semitone;
}

struct Chord {
  int root;                    // pitch class 0..11
  std::vector<int> intervals;  // ascending semitones above the root
};

// The root letter and accidental are parsed by appending octave 4, and only the pitch class is
// kept. For example, "Fmaj7" gives F4 = 65, so root 5, and the suffix "maj7" maps to {0, 4, 7,
// 11}. The suffix must match a table entry exactly, case included.
static Chord ParseChord(const std::string& name) {
  static const struct {
    const char* suffix;
    std::vector<int> intervals;
  } kQualities[] = {
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
  };
  int note = ParseNoteName(
      name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) + "4");
  if (note < 0) throw std::runtime_error("bad chord name '" + name + "'");
  size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
  std::string suffix = name.substr(rootLength);
  for (const auto& quality : kQualities)
    if (suffix == quality.suffix) return {note % 12, quality.intervals};
  throw std::runtime_error("unknown chord quality in '" + name + "'");
}

static bool SameChord(const Chord& a, const Chord& b) {
  return a.root == b.root && a.intervals == b.intervals;
}

// Chord tone `index` (0 = root) of a chord voiced upwards from baseNote.
static int ChordTone(const Chord& chord, int index, int baseNote, int transpose) {
  // The root goes to the first note of its pitch class at or above baseNote. For baseNote 57 and
  // chord F (root 5): (5 - 57) % 12 = -4, then +12 and %12 give 8, so the root is 65. Indices past
  // the last interval wrap and climb an octave, so index 3 of a triad is root + 12.
  int root = baseNote + ((chord.root + transpose - baseNote) % 12 + 12) % 12;
  int count = static_cast<int>(chord.intervals.size());
  return root + chord.intervals[index % count] + 12 * (index / count);
}

// Closed voicing: every chord tone folded into [baseNote, baseNote + 12).
static std::vector<int> ChordVoicing(const Chord& chord, int baseNote, int transpose) {
  std::vector<int> notes;
  for (int interval : chord.intervals) {
    // For baseNote 55 and Am, the tones fold to 57, 60 and 64. Sorting puts the lowest note first,
    // and any duplicate pitch is dropped.
    int pc = ((chord.root + transpose + interval - baseNote) % 12 + 12) % 12;
    notes.push_back(baseNote + pc);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// Relies on the enum order: every kind from Kick onwards counts as a drum, Riser and Impact
// included.
static bool IsDrum(VoiceKind kind) { return kind >= VoiceKind::Kick; }

enum class StepType { Hit, Hold, Rest };

struct Step {
  StepType type = StepType::Rest;
  float velocity = 0.0f;
  int value = 0;  // melody: MIDI note; chord tone: index (+ octaves)
};

// Drum patterns are read one character at a time; the other kinds are read token by token. Drum
// velocities are X 1.0, x 0.8 and o 0.5. Melodic tokens default to 0.8, with a '!' suffix giving
// 1.0 and '?' giving 0.55. A chord-tone value is the digit plus 100 per '+', so "2+" becomes 102.
// CompileScore splits it back with % 100 and / 100.
static std::vector<Step> ParsePattern(const Pattern& pattern) {
  std::vector<Step> steps;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error("pattern '" + pattern.name + "': " + what);
  };
  if (pattern.kind == PatternKind::Drum) {
    for (char c : pattern.steps) {
      switch (c) {
        case 'X': steps.push_back({StepType::Hit, 1.0f, 0}); break;
        case 'x': steps.push_back({StepType::Hit, 0.8f, 0}); break;
        case 'o': steps.push_back({StepType::Hit, 0.5f, 0}); break;
        case '-': steps.push_back({StepType::Hold, 0.0f, 0}); break;
        case '.': steps.push_back({StepType::Rest, 0.0f, 0}); break;
        case ' ':
        case '|':
        case '\n': break;
        default: fail(std::string("unexpected character '") + c + "'");
      }
    }
  } else {
    for (std::string token : SplitTokens(pattern.steps)) {
      if (token == "-") {
        steps.push_back({StepType::Hold, 0.0f, 0});
        continue;
      }
      if (token == ".") {
        steps.push_back({StepType::Rest, 0.0f, 0});
        continue;
      }
      float velocity = 0.8f;
      if (token.back() == '!') {
        velocity = 1.0f;
        token.pop_back();
      } else if (token.back() == '?') {
        velocity = 0.55f;
        token.pop_back();
      }
      if (pattern.kind == PatternKind::Melody) {
        int note = ParseNoteName(token);
        if (note < 0) fail("'" + token + "' is not a note");
        steps.push_back({StepType::Hit, velocity, note});
      } else if (pattern.kind == PatternKind::ChordTone) {
        int octaves = 0;
        while (!token.empty() && token.back() == '+') {
          octaves++;
          token.pop_back();
        }
        if (token.size() != 1 || !std::isdigit(static_cast<unsigned char>(token[0])))
          fail("'" + token + "' is not a chord-tone index");
        steps.push_back({StepType::Hit, velocity, (token[0] - '0') + 100 * octaves});
      } else {
        if (token != "x") fail("'" + token + "' is not x, - or .");
        steps.push_back({StepType::Hit, velocity, 0});
      }
    }
  }
  // An empty pattern would make `length` zero, and the loop index `s % length` in CompileScore
  // would divide by zero.
  if (steps.empty()) fail("no steps");
  return steps;
}

// The first instrument with the name wins. Its position is written to *index, which picks the
// track that receives the events.
static const Instrument& FindInstrument(const Score& score, const std::string& name, int* index) {
  for (size_t i = 0; i < score.instruments.size(); ++i)
    if (score.instruments[i].name == name) {
      *index = static_cast<int>(i);
      return score.instruments[i];
    }
  throw std::runtime_error("unknown instrument '" + name + "'");
}

static const Pattern& FindPattern(const Score& score, const std::string& name) {
  for (const Pattern& pattern : score.patterns)
    if (pattern.name == name) return pattern;
  throw std::runtime_error("unknown pattern '" + name + "'");
}

// For each section, works out the step length and the chord table, then walks each layer step by
// step with at most one open note. A Hit closes the open note and opens a new one, a Rest closes
// it, and a Hold extends it. Finally each track is sorted by start time.
CompiledScore CompileScore(const Score& score) {
  CompiledScore out;
  out.tracks.resize(score.instruments.size());
  for (size_t si = 0; si < score.sections.size(); ++si) {
    const Section& section = score.sections[si];
    // A section ends where the next one starts, and the last one ends at endSeconds. So section
    // starts must increase, or the check below throws.
    double end =
        si + 1 < score.sections.size() ? score.sections[si + 1].startSeconds : score.endSeconds;
    int totalSteps = section.beats * 4;
    if (totalSteps <= 0 || end <= section.startSeconds)
      throw std::runtime_error("section '" + section.name + "' has no length");
    // For titles, 0 to 14.25 s over 32 beats is 128 steps, giving 0.111328125 s per 16th.
    double stepSeconds = (end - section.startSeconds) / totalSteps;

    std::vector<std::vector<Chord>> bars;
    for (const std::string& bar : SplitTokens(section.chords)) {
      std::vector<Chord> parts;
      for (const std::string& part : SplitTokens(bar, ',')) parts.push_back(ParseChord(part));
      bars.push_back(parts);
    }
    if (bars.empty()) throw std::runtime_error("section '" + section.name + "' has no chords");
    // Bars are 16 steps and the chord list cycles. A split bar is divided evenly: for "C,G", steps
    // 0 to 7 give C and steps 8 to 15 give G.
    auto chordAt = [&](int step) -> const Chord& {
      const auto& parts = bars[(step / 16) % bars.size()];
      return parts[(step % 16) * static_cast<int>(parts.size()) / 16];
    };

    for (size_t li = 0; li < section.layers.size(); ++li) {
      const Layer& layer = section.layers[li];
      int track = 0;
      const Instrument& instrument = FindInstrument(score, layer.instrument, &track);
      const Pattern& pattern = FindPattern(score, layer.pattern);
      std::vector<Step> steps = ParsePattern(pattern);
      int length = static_cast<int>(steps.size());
      // Loop covers the whole section, wrapping the index. Start plays steps 0 to length-1, cut at
      // the section end. FillEnd's offset puts its last step on the section's last step: an 8-step
      // roll in a 124-step section plays steps 116 to 123. A pattern longer than the section keeps
      // only its tail.
      int first = 0, offset = 0, last = totalSteps;
      if (layer.placement == Placement::Start) last = std::min(length, totalSteps);
      if (layer.placement == Placement::FillEnd) {
        offset = totalSteps - length;
        first = std::max(0, offset);
      }
      // fillSteps mutes only looped drum layers, while breakSteps mutes every looped layer. Start
      // and FillEnd layers play through both.
      bool muteForFill = IsDrum(instrument.kind) && layer.placement == Placement::Loop;

      struct Open {
        bool active = false;
        int startStep = 0;
        // Points into `bars`, which is not changed while the section's layers are compiled, so the
        // pointer stays valid through close(last).
        const Chord* chord = nullptr;
        Step step;
      } open;
      // Emits the open note, if any, ending at endStep. The seed comes from the section index,
      // layer index and start step, so the same score gives the same noise. Each further note of a
      // chord adds 104729 to the seed.
      auto close = [&](int endStep) {
        if (!open.active) return;
        open.active = false;
        NoteEvent event;
        event.start = section.startSeconds + open.startStep * stepSeconds;
        event.duration = (endStep - open.startStep) * stepSeconds;
        event.velocity = open.step.velocity * layer.level;
        // Brightness is interpolated by start step: going from 0.2 to 0.45, a note at step 64 of
        // 128 gets 0.325.
        float progress = static_cast<float>(open.startStep) / totalSteps;
        event.brightness =
            section.brightnessStart + (section.brightnessEnd - section.brightnessStart) * progress;
        event.seed = static_cast<unsigned>(si * 1000003u + li * 7919u + open.startStep * 31u + 17u);
        auto push = [&](float pitch) {
          event.pitch = pitch;
          out.tracks[track].push_back(event);
          event.seed += 104729u;
        };
        const Chord& chord = *open.chord;
        switch (pattern.kind) {
          case PatternKind::Drum:
            push(0.0f);
            // Kick onsets are collected only from Drum patterns on Kick instruments; they feed the
            // side-chain curve.
            if (instrument.kind == VoiceKind::Kick) out.kickTimes.push_back(event.start);
            break;
          case PatternKind::Melody:
            push(static_cast<float>(open.step.value + section.transpose + 12 * layer.octave));
            break;
          case PatternKind::ChordTone:
            push(static_cast<float>(
                ChordTone(chord, open.step.value % 100, instrument.baseNote, section.transpose) +
                12 * (open.step.value / 100 + layer.octave)));
            break;
          case PatternKind::Chord:
            for (int note : ChordVoicing(chord, instrument.baseNote, section.transpose))
              push(static_cast<float>(note));
            break;
        }
      };
      for (int s = first; s < last; ++s) {
        int index = layer.placement == Placement::Loop ? s % length : s - offset;
        Step step = steps[index];
        if (muteForFill && s >= totalSteps - section.fillSteps) step.type = StepType::Rest;
        if (layer.placement == Placement::Loop && s >= totalSteps - section.breakSteps)
          step.type = StepType::Rest;
        // A held chord that reaches a chord change is struck again with the original hit's
        // velocity. This is how padLong follows every bar of "Am F C G".
        if (step.type == StepType::Hold && pattern.kind == PatternKind::Chord && open.active &&
            !SameChord(chordAt(s), *open.chord)) {
          step = open.step;  // restrike the held chord on a chord change
          step.type = StepType::Hit;
        }
        // A Hold with nothing open is ignored.
        if (step.type == StepType::Hit) {
          close(s);
          open = {true, s, &chordAt(s), step};
        } else if (step.type == StepType::Rest) {
          close(s);
        }
      }
      // A note still open at the end of the range is cut at `last`.
      close(last);
    }
  }
  // stable_sort keeps events with equal starts in the order they were made: layer order, then
  // chord notes from low to high.
  for (auto& track : out.tracks)
    std::stable_sort(track.begin(), track.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
  std::sort(out.kickTimes.begin(), out.kickTimes.end());
  return out;
}
