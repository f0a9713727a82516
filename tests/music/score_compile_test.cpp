// The score compiler: note names, step timing pinned to section starts, fills
// aligned to section ends, chord voicing, held pads, and clear errors; and the
// soundtrack's own score: a section and a hit at every cut of the show.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "score.h"
#include "show_state/show_slots.h"

// Cut times of the show's scenes, and its end, in seconds.

TEST(ScoreCompile, NoteNames) {
  struct {
    const char* text;
    int midi;
  } cases[] = {{"a4", 69},  {"A4", 69}, {"c4", 60},  {"c#4", 61}, {"db4", 61},
               {"bb3", 58}, {"b3", 59}, {"c-1", 0},  {"e2", 40},  {"x4", -1},
               {"c", -1},   {"c#", -1}, {"c44", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(ParseNoteName(c.text), c.midi) << c.text;
}

static Score TinyScore() {
  Score score;
  score.endSeconds = 8.0;
  score.fadeSeconds = 1.0;
  score.instruments = {{.name = "kick", .kind = VoiceKind::Kick},
                       {.name = "pad", .kind = VoiceKind::Pad, .baseNote = 55},
                       {.name = "bass", .kind = VoiceKind::Bass, .baseNote = 33},
                       {.name = "tom", .kind = VoiceKind::Tom},
                       {.name = "lead", .kind = VoiceKind::Lead}};
  score.patterns = {{"four", PatternKind::Drum, "x...x...x...x..."},
                    {"hold", PatternKind::Chord,
                     "x - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"},
                    {"roots", PatternKind::ChordTone, "0 . 1 2+ . . . . . . . . . . . ."},
                    {"fill", PatternKind::Melody, "c3 d3 e3"},
                    {"tune", PatternKind::Melody, "a4 - - ."}};
  // Section A: 3 s, 6 beats (step 0.125 s); section B: 5 s, 10 beats (step 0.125 s).
  score.sections = {
      {"A",
       0.0,
       6,
       "Am,F",
       0,
       0.0f,
       1.0f,
       4,
       0,
       {{"kick", "four", 1.0f}, {"pad", "hold", 0.5f}, {"tom", "fill", 1.0f, Placement::FillEnd}}},
      {"B",
       3.0,
       10,
       "C G",
       2,
       0.5f,
       0.5f,
       0,
       2,
       {{"bass", "roots", 1.0f, Placement::Start}, {"lead", "tune", 1.0f, Placement::Loop, -1}}}};
  return score;
}

TEST(ScoreCompile, StepsArePinnedToSectionTimes) {
  CompiledScore compiled = CompileScore(TinyScore());
  // Kicks on every beat of A, except those in the 4 muted fill steps at its end (beat 5).
  const auto& kicks = compiled.tracks[0];
  ASSERT_EQ(kicks.size(), 5u);
  for (size_t i = 0; i < kicks.size(); ++i) EXPECT_DOUBLE_EQ(kicks[i].start, i * 0.5);
  EXPECT_EQ(compiled.kickTimes.size(), 5u);
  EXPECT_FLOAT_EQ(kicks[0].brightness, 0.0f);
  EXPECT_NEAR(kicks[4].brightness, 16.0 / 24.0, 1e-6);

  // The fill ends exactly where section B begins.
  const auto& toms = compiled.tracks[3];
  ASSERT_EQ(toms.size(), 3u);
  EXPECT_DOUBLE_EQ(toms.back().start + toms.back().duration, 3.0);
  EXPECT_FLOAT_EQ(toms[0].pitch, 48.0f);

  // Lead in B: transposed by 2 and down an octave, held for three steps,
  // repeating every 4 steps; the 2-step break at the end shortens the last note.
  const auto& lead = compiled.tracks[4];
  ASSERT_EQ(lead.size(), 10u);
  EXPECT_DOUBLE_EQ(lead[0].start, 3.0);
  EXPECT_DOUBLE_EQ(lead[0].duration, 0.375);
  EXPECT_FLOAT_EQ(lead[0].pitch, 59.0f);
  EXPECT_DOUBLE_EQ(lead[1].start, 3.5);
  EXPECT_DOUBLE_EQ(lead.back().duration, 0.25);
}

TEST(ScoreCompile, ChordsAreVoicedAndHeldPadsRestrikeOnChordChanges) {
  CompiledScore compiled = CompileScore(TinyScore());
  // "Am,F" splits each bar; the held pad restrikes at every half bar: Am, F, Am(short bar).
  const auto& pad = compiled.tracks[1];
  ASSERT_EQ(pad.size(), 9u);
  std::vector<float> am = {pad[0].pitch, pad[1].pitch, pad[2].pitch};
  EXPECT_EQ(am, (std::vector<float>{57, 60, 64}));  // A3 C4 E4, folded above G3
  std::vector<float> f = {pad[3].pitch, pad[4].pitch, pad[5].pitch};
  EXPECT_EQ(f, (std::vector<float>{57, 60, 65}));
  EXPECT_DOUBLE_EQ(pad[3].start, 1.0);
  EXPECT_DOUBLE_EQ(pad[0].duration, 1.0);
  EXPECT_DOUBLE_EQ(pad[6].start + pad[6].duration, 3.0);  // cut at the section's end
  EXPECT_FLOAT_EQ(pad[0].velocity, 0.4f);                 // 0.8 default times layer level

  // Chord tones over C (transposed to D) from A1 upwards: root, third, fifth an octave up.
  const auto& bass = compiled.tracks[2];
  ASSERT_EQ(bass.size(), 3u);
  EXPECT_FLOAT_EQ(bass[0].pitch, 38.0f);
  EXPECT_FLOAT_EQ(bass[1].pitch, 42.0f);
  EXPECT_FLOAT_EQ(bass[2].pitch, 57.0f);
}

TEST(ScoreCompile, ErrorsNameTheCulprit) {
  struct {
    const char* what;
    void (*spoil)(Score&);
    const char* mentions;
  } cases[] = {
      {"unknown instrument", [](Score& s) { s.sections[0].layers[0].instrument = "cowbell"; },
       "cowbell"},
      {"unknown pattern", [](Score& s) { s.sections[0].layers[0].pattern = "nine"; }, "nine"},
      {"bad drum step", [](Score& s) { s.patterns[0].steps = "x..y"; }, "four"},
      {"bad note", [](Score& s) { s.patterns[4].steps = "a4 h4"; }, "h4"},
      {"bad chord", [](Score& s) { s.sections[1].chords = "C Gdim"; }, "Gdim"},
      {"empty pattern", [](Score& s) { s.patterns[3].steps = " | "; }, "fill"},
      {"no chords", [](Score& s) { s.sections[1].chords = ""; }, "B"},
      {"no length", [](Score& s) { s.sections[1].startSeconds = 8.0; }, "B"},
  };
  for (const auto& c : cases) {
    Score score = TinyScore();
    c.spoil(score);
    try {
      CompileScore(score);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

// The soundtrack's sections begin at the cuts of the show's slot table (to a
// millisecond: the score writes its times in decimals, the table sums floats),
// each with a cymbal, boom or bell, and its events all end before the show does.
TEST(ScoreCompile, SoundtrackFollowsTheShow) {
  const Score& score = SoulScore();
  ASSERT_EQ(score.sections.size(), static_cast<size_t>(kShowSceneCount));
  EXPECT_NEAR(score.endSeconds, SlotStartSeconds(kEndOfShowSlot), 1e-3);
  CompiledScore compiled = CompileScore(score);
  for (size_t i = 0; i < score.sections.size(); ++i) {
    const double start = score.sections[i].startSeconds;
    EXPECT_NEAR(start, SlotStartSeconds(static_cast<int>(i)), 1e-3) << score.sections[i].name;
    int hits = 0;
    for (size_t t = 0; t < compiled.tracks.size(); ++t) {
      VoiceKind kind = score.instruments[t].kind;
      if (kind != VoiceKind::Crash && kind != VoiceKind::Impact && kind != VoiceKind::Bell)
        continue;
      for (const NoteEvent& note : compiled.tracks[t])
        if (std::abs(note.start - start) < 1e-9 && note.velocity >= 0.4f) hits++;
    }
    EXPECT_GE(hits, 1) << "no hit at the start of " << score.sections[i].name;
  }
  for (const auto& track : compiled.tracks)
    for (const NoteEvent& note : track)
      EXPECT_LE(note.start + note.duration, score.endSeconds + 1e-9);
}
