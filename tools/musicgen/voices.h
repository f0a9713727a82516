// Synthesis of single notes: each voice kind renders one NoteEvent, added into
// a stereo track buffer. Voices are independent, so tracks can render in parallel.
#pragma once
#include <vector>

#include "score.h"

struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
};

// Adds the note into `out`; whatever would fall past the buffer's end is dropped.
void RenderNote(const Instrument& instrument, const NoteEvent& note, StereoBuffer& out);
