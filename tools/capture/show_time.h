// Frame rates as exact fractions and show times as exact decimals, and the
// frame arithmetic between them. Frame k (k = 1, 2, ...) is drawn when the
// fixed-step clock reads k / fps seconds; exact integer arithmetic keeps a
// still at 12.5 s on the same frame whatever the rate (60000/1001 included).
#pragma once
#include <cstdint>
#include <string>

struct FrameRate {
  int64_t numerator = 60;  // frames per second = numerator / denominator
  int64_t denominator = 1;
  double FramesPerSecond() const;
  std::string Text() const;  // "60" or "60000/1001"
};

struct ShowTime {
  int64_t numerator = 0;  // seconds = numerator / denominator (a power of 10)
  int64_t denominator = 1;
  std::string text;  // as the user wrote it
  double Seconds() const;
};

// "60", "60000/1001" or "29.97"; from 1 to 1000 frames per second.
bool ParseFrameRate(const std::string& text, FrameRate* rate, std::string* error);

// Non-negative decimal seconds such as "12" or "12.75" (up to 9 decimals).
bool ParseShowTime(const std::string& text, ShowTime* time, std::string* error);

// The first frame k >= 1 whose clock reading k / fps is at or after t.
int64_t FirstFrameAtOrAfter(const ShowTime& t, const FrameRate& fps);

// The last frame k whose clock reading is at or before t (0 if none).
int64_t LastFrameAtOrBefore(const ShowTime& t, const FrameRate& fps);

// The clock reading of frame k, in seconds.
double FrameSeconds(int64_t frame, const FrameRate& fps);
