// Track rendering and the mix bus. Tracks are dealt to the workers in a fixed
// order and each worker sums into buses of its own, which are added in worker
// order afterwards, so the float sums come out the same on every run.
#include "mixdown.h"

#include <cmath>
#include <thread>

#include "effects.h"
#include "oscillators.h"

// Holds one set of the three buses. MixScore makes one per worker, so no two threads write to the
// same memory. buses[0] later receives the sums of the others and the effect returns.
struct Buses {
  StereoBuffer dry, reverb, delay;
  explicit Buses(size_t frames) : dry(frames), reverb(frames), delay(frames) {}
};

// Worker `worker` takes tracks worker, worker + workers, and so on: with 3 workers, worker 1
// renders tracks 1, 4 and 7. Every note of a track is first rendered into the scratch `track`
// buffer, so the side-chain gain and the sends are applied once per track rather than once per
// note.
static void RenderTracks(const Score& score, const CompiledScore& compiled,
                         const std::vector<float>& duck, int worker, int workers, Buses& buses) {
  const size_t frames = buses.dry.Frames();
  StereoBuffer track(frames);
  for (size_t t = worker; t < score.instruments.size(); t += workers) {
    const Instrument& instrument = score.instruments[t];
    // A track with no events is skipped and leaves the buses untouched.
    if (compiled.tracks[t].empty()) continue;
    // The scratch buffer is reused from track to track, so it has to be cleared first or the
    // previous track would be summed in again.
    std::fill(track.left.begin(), track.left.end(), 0.0f);
    std::fill(track.right.begin(), track.right.end(), 0.0f);
    for (const NoteEvent& note : compiled.tracks[t]) RenderNote(instrument, note, track);
    const float reverbSend = instrument.reverbSend, delaySend = instrument.delaySend;
    const float depth = instrument.duck;
    for (size_t n = 0; n < frames; ++n) {
      // The dip applies to the whole track, sends included. With duck 0.5 and a curve value of 1,
      // the gain is 0.5. With depth 0 the track stays at unity and the curve is not read.
      float gain = depth > 0.0f ? 1.0f - depth * duck[n] : 1.0f;
      float l = track.left[n] * gain, r = track.right[n] * gain;
      buses.dry.left[n] += l;
      buses.dry.right[n] += r;
      buses.reverb.left[n] += l * reverbSend;
      buses.reverb.right[n] += r * reverbSend;
      buses.delay.left[n] += l * delaySend;
      buses.delay.right[n] += r * delaySend;
    }
  }
}

StereoBuffer MixScore(const Score& score, const CompiledScore& compiled, size_t frames,
                      int threads) {
  // Zero or negative thread counts fall back to rendering everything on the calling thread.
  threads = std::max(1, threads);
  std::vector<float> duck = KickDuckCurve(compiled.kickTimes, frames, score.duckReleaseSeconds);
  std::vector<Buses> buses;
  for (int i = 0; i < threads; ++i) buses.emplace_back(frames);
  std::vector<std::thread> workers;
  // Workers 1 to threads-1 get their own threads while worker 0 runs here. The references stay
  // valid because every thread is joined before score, compiled, duck and buses go out of scope.
  for (int i = 1; i < threads; ++i)
    workers.emplace_back(RenderTracks, std::cref(score), std::cref(compiled), std::cref(duck), i,
                         threads, std::ref(buses[i]));
  RenderTracks(score, compiled, duck, 0, threads, buses[0]);
  for (auto& w : workers) w.join();
  // The other buses are added into buses[0] in worker order 1, 2, and so on, so the additions
  // happen in the same order on every run.
  for (int i = 1; i < threads; ++i)
    for (size_t n = 0; n < frames; ++n) {
      buses[0].dry.left[n] += buses[i].dry.left[n];
      buses[0].dry.right[n] += buses[i].dry.right[n];
      buses[0].reverb.left[n] += buses[i].reverb.left[n];
      buses[0].reverb.right[n] += buses[i].reverb.right[n];
      buses[0].delay.left[n] += buses[i].delay.left[n];
      buses[0].delay.right[n] += buses[i].delay.right[n];
    }
  Buses& mix = buses[0];
  // Echoes also feed the reverb, so they sit in the same room as the notes.
  ApplyPingPongDelay(mix.delay, score.delaySeconds, score.delayFeedback, score.delayToneHz);
  // This turns a return level in dB into a linear factor: the default of -4 dB gives about 0.63.
  const float delayReturn = static_cast<float>(std::pow(10.0, score.delayReturnDb / 20.0));
  // The delayed signal is fed into the reverb input at 0.3 times the delay return. This must
  // happen before ApplyReverb, or the echoes would stay dry.
  for (size_t n = 0; n < frames; ++n) {
    mix.reverb.left[n] += 0.3f * delayReturn * mix.delay.left[n];
    mix.reverb.right[n] += 0.3f * delayReturn * mix.delay.right[n];
  }
  ApplyReverb(mix.reverb, score.reverbDecaySeconds, score.reverbPreDelaySeconds,
              score.reverbDampingHz);
  const float reverbReturn = static_cast<float>(std::pow(10.0, score.reverbReturnDb / 20.0));
  for (size_t n = 0; n < frames; ++n) {
    mix.dry.left[n] += delayReturn * mix.delay.left[n] + reverbReturn * mix.reverb.left[n];
    mix.dry.right[n] += delayReturn * mix.delay.right[n] + reverbReturn * mix.reverb.right[n];
  }
  // Moves the dry bus out of buses[0]; the buses vector is destroyed on return.
  return std::move(mix.dry);
}
