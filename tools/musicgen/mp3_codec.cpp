// LAME encoder and libmpg123 decoder wrappers. LAME is run with fixed
// settings and no ID3 tag, so the same samples always give the same bytes.
#include "mp3_codec.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cstring>

// Encodes in chunks of 8192 frames and appends each chunk's output, then flushes. It then writes
// the Info frame over the space LAME reserved at the front. Any failure after lame_init closes the
// encoder and returns an empty vector. `error` is written only on failure.
std::vector<unsigned char> EncodeMp3(const float* left, const float* right, size_t frames,
                                     int sampleRate, int kilobitsPerSecond, std::string& error) {
  std::vector<unsigned char> out;
  lame_global_flags* lame = lame_init();
  if (!lame) {
    error = "lame_init failed";
    return out;
  }
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_out_samplerate(lame, sampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  // Sets constant bit rate at the requested kbps, with joint stereo and quality 2. Because input
  // and output rates are equal, LAME does not resample.
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, kilobitsPerSecond);
  lame_set_quality(lame, 2);
  lame_set_bWriteVbrTag(lame,
                        1);  // the Info frame carries the delay and padding for gapless decoding
  lame_set_write_id3tag_automatic(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    error = "LAME rejected the encoder settings";
    return out;
  }
  const size_t chunk = 8192;
  // LAME's worst-case output for n samples is 1.25 n + 7200 bytes. For 8192 frames that is 17440
  // bytes, which also covers the 7200 bytes the flush may need.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (size_t at = 0; at < frames; at += chunk) {
    // The last chunk may be short: 20000 frames are encoded as 8192, 8192 and 3616.
    int count = static_cast<int>(std::min(chunk, frames - at));
    int written = lame_encode_buffer_ieee_float(lame, left + at, right + at, count, buffer.data(),
                                                static_cast<int>(buffer.size()));
    if (written < 0) {
      lame_close(lame);
      error = "LAME encoding failed (" + std::to_string(written) + ")";
      return {};
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  int flushed = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  if (flushed < 0) {
    lame_close(lame);
    error = "LAME flush failed";
    return {};
  }
  out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
  // LAME left room for the Info frame at the start; fill it in now.
  unsigned char tag[2880];
  size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
  // The tag is copied only when it fits inside the bytes already produced; otherwise the output
  // stays as encoded.
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
  lame_close(lame);
  return out;
}

// Reads the whole file into planar float vectors. Errors before the first read return with no
// samples. A decoding error part-way keeps what was read so far and sets `error`.
DecodedAudio DecodeMp3File(const std::string& path) {
  DecodedAudio audio;
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) {
    audio.error = "mpg123_new failed";
    return audio;
  }
  // Decode to float in the file's own rate and channel count.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    audio.error = "cannot open " + path + ": " + mpg123_strerror(mh);
    mpg123_delete(mh);
    return audio;
  }
  int encoding = 0;
  if (mpg123_getformat(mh, &audio.sampleRate, &audio.channels, &encoding) != MPG123_OK) {
    audio.error = "no MP3 stream in " + path + ": " + mpg123_strerror(mh);
    mpg123_delete(mh);
    return audio;
  }
  std::vector<float> buffer(16384);
  for (;;) {
    size_t done = 0;
    // `done` is counted in bytes of interleaved float samples, hence the division by sizeof(float)
    // below.
    int result = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer.data()),
                             buffer.size() * sizeof(float), &done);
    size_t samples = done / sizeof(float);
    // Only whole frames are taken. For stereo, right is sample 1 of the frame. For mono, index
    // channels - 1 is 0, so right repeats left.
    for (size_t i = 0; i + audio.channels <= samples; i += audio.channels) {
      audio.left.push_back(buffer[i]);
      audio.right.push_back(buffer[i + audio.channels - 1]);
    }
    // MPG123_DONE ends the loop after its last samples were copied above. MPG123_NEW_FORMAT counts
    // as success, and reading goes on.
    if (result == MPG123_DONE) break;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
      audio.error = std::string("decoding failed: ") + mpg123_strerror(mh);
      break;
    }
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return audio;
}
