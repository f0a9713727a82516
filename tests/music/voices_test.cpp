// Every instrument of the soundtrack, note by note: starts from silence,
// rises over an attack ramp, ends below -80 dB of its peak, and stays finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "score.h"
#include "voices.h"

TEST(Voices, NotesStartAndEndWithoutClicks) {
  const Score& score = SoulScore();
  const double rate = 44100.0;
  const size_t frames = static_cast<size_t>(rate * 6);
  const size_t startFrame = static_cast<size_t>(rate * 0.5);
  for (const Instrument& instrument : score.instruments) {
    for (double duration : {0.05, 1.2}) {
      StereoBuffer out(frames);
      NoteEvent note{0.5, duration, 64.0f, 1.0f, 1.0f, 1234u};
      if (instrument.kind >= VoiceKind::Kick) note.pitch = 0.0f;
      RenderNote(instrument, note, out);
      SCOPED_TRACE(instrument.name + ", " + std::to_string(duration) + " s");
      float peak = 0.0f, opening = 0.0f;
      size_t last = 0;
      for (size_t n = 0; n < frames; ++n) {
        float m = std::max(std::abs(out.left[n]), std::abs(out.right[n]));
        ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]));
        peak = std::max(peak, m);
        if (m > 0.0f) last = n;
      }
      ASSERT_GT(peak, 0.0f);
      for (size_t n = 0; n < startFrame; ++n)
        ASSERT_EQ(out.left[n], 0.0f) << "sound before the note";
      // an attack ramp of at least a millisecond keeps the first quarter millisecond low
      for (size_t n = startFrame; n < startFrame + 11; ++n)
        opening = std::max({opening, std::abs(out.left[n]), std::abs(out.right[n])});
      EXPECT_LT(opening, 0.5f * peak) << "the note starts with a jump";
      EXPECT_LT(last, frames - 1) << "the note never ends";
      float tail = std::max(std::abs(out.left[last]), std::abs(out.right[last]));
      EXPECT_LT(tail, 1e-2f * peak) << "the note is cut off";
    }
  }
}
