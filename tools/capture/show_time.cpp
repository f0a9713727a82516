// Frame-rate and show-time parsing and frame arithmetic; see show_time.h.
#include "tools/capture/show_time.h"

#include <cctype>

namespace {

constexpr int kMaxDecimals = 9;
// Caps the whole part so that whole * scale + fraction stays near 10^6 * 10^9 = 10^15, far inside
// int64.
constexpr int64_t kMaxWholePart = 1000000;  // seconds or frames per second

// Parses digits[.digits] into numerator / 10^decimals. No sign, no exponent.
bool ParseDecimal(const std::string& text, int64_t* numerator, int64_t* denominator) {
  if (text.empty()) return false;
  int64_t whole = 0;
  int64_t fraction = 0;
  int64_t scale = 1;
  size_t i = 0;
  bool digitsSeen = false;
  // Reads the whole part. For "12.75" this gives whole 12, then fraction 75 with scale 100,
  // returning 1275/100.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kMaxWholePart) return false;
    digitsSeen = true;
  }
  // ".5" and "5." are both accepted because digits on either side set digitsSeen; a lone "." is
  // refused.
  if (i < text.size() && text[i] == '.') {
    ++i;
    int decimals = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      if (++decimals > kMaxDecimals) return false;
      fraction = fraction * 10 + (text[i] - '0');
      scale *= 10;
      digitsSeen = true;
    }
  }
  // Any character left over (a sign, an exponent, a space) fails the parse.
  if (i != text.size() || !digitsSeen) return false;
  *numerator = whole * scale + fraction;
  *denominator = scale;
  return true;
}

bool ParsePositiveInteger(const std::string& text, int64_t* value) {
  int64_t n = 0;
  int64_t d = 1;
  // The denominator must be 1, so "60.0" (600/10) is refused as either half of a "num/den" rate.
  if (!ParseDecimal(text, &n, &d) || d != 1 || n <= 0) return false;
  *value = n;
  return true;
}

// Rounds up for a >= 0 and b > 0, which parsed times and rates satisfy. It works in 128 bits
// because the product of two int64 values can overflow.
int64_t CeilDivide(__int128 a, __int128 b) { return static_cast<int64_t>((a + b - 1) / b); }

}  // namespace

double FrameRate::FramesPerSecond() const {
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

std::string FrameRate::Text() const {
  // Whole rates print as "60"; "29.97" comes back as "2997/100", not in its decimal form.
  if (denominator == 1) return std::to_string(numerator);
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}

double ShowTime::Seconds() const {
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

bool ParseFrameRate(const std::string& text, FrameRate* rate, std::string* error) {
  FrameRate parsed;
  const size_t slash = text.find('/');
  bool ok = false;
  if (slash != std::string::npos) {
    ok = ParsePositiveInteger(text.substr(0, slash), &parsed.numerator) &&
         ParsePositiveInteger(text.substr(slash + 1), &parsed.denominator);
  } else {
    // A decimal rate such as "29.97" becomes 2997/100; zero is refused.
    ok = ParseDecimal(text, &parsed.numerator, &parsed.denominator) && parsed.numerator > 0;
  }
  if (!ok) {
    *error = "--fps wants a frame rate such as 60, 60000/1001 or 29.97, not '" + text + "'";
    return false;
  }
  const double fps = parsed.FramesPerSecond();
  // The exact fraction is parsed first, and only the range check uses the double.
  if (fps < 1.0 || fps > 1000.0) {
    *error = "--fps " + text + " is outside 1 to 1000 frames per second";
    return false;
  }
  *rate = parsed;
  return true;
}

bool ParseShowTime(const std::string& text, ShowTime* time, std::string* error) {
  ShowTime parsed;
  // Keeps the text exactly as the user wrote it, alongside the exact fraction.
  parsed.text = text;
  if (!ParseDecimal(text, &parsed.numerator, &parsed.denominator)) {
    *error = "'" + text + "' is not a time in seconds (such as 12 or 12.75)";
    return false;
  }
  *time = parsed;
  return true;
}

int64_t FirstFrameAtOrAfter(const ShowTime& t, const FrameRate& fps) {
  // k / fps >= t  <=>  k >= t.num * fps.num / (t.den * fps.den)
  const __int128 a = static_cast<__int128>(t.numerator) * fps.numerator;
  const __int128 b = static_cast<__int128>(t.denominator) * fps.denominator;
  const int64_t k = CeilDivide(a, b);
  // t = 0 gives k = 0, which is raised to 1 because frames start at 1.
  return k < 1 ? 1 : k;
}

int64_t LastFrameAtOrBefore(const ShowTime& t, const FrameRate& fps) {
  const __int128 a = static_cast<__int128>(t.numerator) * fps.numerator;
  const __int128 b = static_cast<__int128>(t.denominator) * fps.denominator;
  // Truncation is the floor for non-negative values. For example, 12.5 s at 60 fps gives exactly
  // 750, and frame 750 reads 12.5 s, so it is included.
  return static_cast<int64_t>(a / b);
}

// Unlike the two functions above, this one is computed in doubles and so is not exact.
double FrameSeconds(int64_t frame, const FrameRate& fps) {
  return static_cast<double>(frame) * static_cast<double>(fps.denominator) /
         static_cast<double>(fps.numerator);
}
