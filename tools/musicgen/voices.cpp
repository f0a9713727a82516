// Voice synthesis: pads, plucks, bass, lead and bell from PolyBLEP oscillators
// and FM, drums from shaped noise, metallic square clusters and swept sines.
// Every voice starts from silence and ends below -80 dB, so notes never click.
#include "voices.h"

#include <algorithm>
#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "oscillators.h"

static constexpr double kSilence = 1e-4;  // -80 dB: a voice stops here
static constexpr int kControlBlock = 16;  // filter coefficients are updated this often

struct PanPair {
  float left, right;
};

// Constant-power pan, -1 left .. 1 right.
static PanPair PanGains(double pan) {
  // Pan −1 gives angle 0, so left = 1.414 and right = 0; pan 0 gives π/4, so both sides get cos =
  // sin = 0.707 × 1.414 = 1. A centred source therefore keeps unit gain on each channel.
  double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * 3.141592653589793;
  return {static_cast<float>(std::cos(angle) * 1.41421356),
          static_cast<float>(std::sin(angle) * 1.41421356)};
}

// For example, −6 dB gives about 0.501 and +6 dB about 1.995.
static double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Exponential decay reaching -60 dB after `seconds`.
static double DecayCoef(double seconds) {
  // 6.907755 is ln(1000), so after seconds × kSampleRate steps the product is 1/1000, that is −60
  // dB. The 1 ms floor avoids dividing by zero.
  return std::exp(-6.907755 / (std::max(seconds, 0.001) * kSampleRate));
}

static size_t StartFrame(const NoteEvent& note) {
  return static_cast<size_t>(std::llround(note.start * kSampleRate));
}

static size_t LengthFrames(double seconds) {
  // Negative durations count as zero; partial frames are truncated.
  return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate);
}

static double Brightness(const Instrument& inst, const NoteEvent& note) {
  // Note brightness 0.5 leaves cutoffHz unchanged, and each 0.5 above or below moves it by half of
  // brightnessOctaves; brightness 1 with 2 octaves doubles it.
  return inst.cutoffHz * std::exp2((note.brightness - 0.5) * inst.brightnessOctaves);
}

// Writes a mono or stereo sample pair at frame `at` if it lies inside the buffer.
static inline void Add(StereoBuffer& out, size_t at, double left, double right) {
  // Frames at or past the buffer end are dropped here, which is how notes running past the track
  // are cut off.
  if (at < out.Frames()) {
    out.left[at] += static_cast<float>(left);
    out.right[at] += static_cast<float>(right);
  }
}

// Pad, lead, pluck and bass share one subtractive voice: unison saws (plus a
// square for plucks and a sine sub for bass) through a low-pass per channel.
static void RenderSubtractive(const Instrument& inst, const NoteEvent& note, StereoBuffer& out) {
  // At least one voice is used, so the spread and gain arithmetic below stays defined even when
  // the instrument says 0.
  const int unison = std::max(1, inst.unison);
  NoiseGen random(note.seed);
  std::vector<SawOsc> saws(unison);
  std::vector<PanPair> pans(unison);
  std::vector<double> detune(unison);
  for (int i = 0; i < unison; ++i) {
    saws[i].phase = (random.Next() + 1.0) * 0.5;
    // Spread runs evenly from −1 to 1 across the voices; unison 3 gives −1, 0 and 1, and a single
    // voice sits at 0. Each voice is detuned by spread × detuneCents and panned by spread × width.
    double spread = unison == 1 ? 0.0 : (2.0 * i / (unison - 1) - 1.0);
    detune[i] = std::exp2(spread * inst.detuneCents / 1200.0);
    pans[i] = PanGains(inst.pan + spread * inst.width);
  }
  // Plucks alternate sides a little, note by note, to widen the arpeggio.
  double notePan =
      inst.kind == VoiceKind::Pluck ? ((note.seed >> 3) & 1 ? 0.35 : -0.35) * inst.width : 0.0;
  // Bit 3 of the seed chooses the side, ±0.35 × width, and this pan is applied to the whole pluck
  // mix on top of the per-saw pans.
  PanPair pluckPan = PanGains(inst.pan + notePan);
  SquareOsc square;
  SineOsc sub;
  Svf filterL, filterR;
  Adsr amp(inst.attack, inst.decay, inst.sustain, inst.release);
  double baseHz = MidiToHz(note.pitch);
  double cutoff = Brightness(inst, note);
  double filterEnv = 1.0, filterEnvCoef = DecayCoef(inst.filterDecay);
  // Dividing by √unison keeps the summed level of the unison saws about constant; four voices
  // halve the gain.
  double gain = note.velocity * DbToGain(inst.gainDb) / std::sqrt(static_cast<double>(unison));
  size_t start = StartFrame(note);
  size_t noteOff = LengthFrames(note.duration);
  double vib = 1.0;
  // Vibrato depth ramps linearly from zero to full over the first quarter second of the note.
  double vibratoDelay = 0.25 * kSampleRate;
  // The loop ends only when the envelope has fallen below kSilence after note-off, or at the
  // buffer end. Release is triggered before Next so the note-off sample already releases. The n >
  // noteOff test means a zero-length note still renders one frame before it can stop.
  for (size_t n = 0;; ++n) {
    if (n == noteOff) amp.Release();
    double level = amp.Next();
    if (n > noteOff && level < kSilence) break;
    if (start + n >= out.Frames()) break;
    if (n % kControlBlock == 0) {
      // The filter envelope starts at 1, so cutoff opens filterEnvOctaves above the note's base
      // and falls back toward it, reaching −60 dB of the envelope after filterDecay. Coefficients
      // are recomputed every kControlBlock samples, but the envelope itself decays every sample.
      double hz = cutoff * std::exp2(inst.filterEnvOctaves * filterEnv);
      filterL.SetCutoff(hz, inst.resonance);
      filterR.SetCutoff(hz, inst.resonance);
    }
    filterEnv *= filterEnvCoef;
    if (inst.vibratoCents > 0.0f && n % kControlBlock == 0) {
      double depth = std::min(1.0, n / vibratoDelay) * inst.vibratoCents;
      // Vibrato phase is taken from n, so every note starts its wobble at zero.
      vib = std::exp2(std::sin(kTwoPi * inst.vibratoHz * n / kSampleRate) * depth / 1200.0);
    }
    double hz = baseHz * vib;
    double left = 0.0, right = 0.0;
    for (int i = 0; i < unison; ++i) {
      double s = saws[i].Next(hz * detune[i]);
      left += s * pans[i].left;
      right += s * pans[i].right;
    }
    if (inst.kind == VoiceKind::Pluck) {
      // Plucks add a square slightly sharp of the saws (0.3%).
      double s = 0.6 * square.Next(hz * 1.003, 0.35);
      left = (left + s) * pluckPan.left;
      right = (right + s) * pluckPan.right;
    } else if (inst.kind == VoiceKind::Bass) {
      // The bass sub sine sits an octave below and is added equally to both channels.
      double s = 0.9 * sub.Next(hz * 0.5);
      left += s;
      right += s;
    }
    left = filterL.Process(left).low;
    right = filterR.Process(right).low;
    // Envelope and gain are applied after filtering, so the filters always see a full-level
    // signal.
    Add(out, start + n, left * level * gain, right * level * gain);
  }
}

// Two-operator FM bell: the modulation index decays faster than the tone.
static void RenderBell(const Instrument& inst, const NoteEvent& note, StereoBuffer& out) {
  Adsr amp(inst.attack, inst.decay, inst.sustain, inst.release);
  double carrierHz = MidiToHz(note.pitch);
  double modHz = carrierHz * inst.fmRatio;
  // Brightness scales the modulation depth from half of fmIndex at 0 to 1.5 times it at 1.
  double index = inst.fmIndex * (0.5 + note.brightness);
  // filterDecay is reused here as the −60 dB time of the modulation index, which is what makes the
  // attack bright and the tail pure.
  double indexCoef = DecayCoef(inst.filterDecay);
  PanPair pan = PanGains(inst.pan + ((note.seed >> 4) & 1 ? 0.3 : -0.3) * inst.width);
  double gain = note.velocity * DbToGain(inst.gainDb);
  size_t start = StartFrame(note);
  size_t noteOff = LengthFrames(note.duration);
  double carrier = 0.0, modulator = 0.0;
  for (size_t n = 0;; ++n) {
    if (n == noteOff) amp.Release();
    double level = amp.Next();
    if (n > noteOff && level < kSilence) break;
    if (start + n >= out.Frames()) break;
    // Phase-modulation form: the modulator's sine is added to the carrier's phase.
    double s = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
    index *= indexCoef;
    carrier += carrierHz / kSampleRate;
    modulator += modHz / kSampleRate;
    // Both phases are wrapped to [0, 1) so long notes do not lose precision in the sine arguments.
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
    Add(out, start + n, s * level * gain * pan.left, s * level * gain * pan.right);
  }
}

// Six detuned squares: the metallic core of hats and cymbals.
struct MetalCluster {
  SquareOsc oscs[6];
  // Every oscillator frequency is its table entry times scale, so scale 1 plays the listed values
  // in Hz. Dividing by 6 keeps the sum within one oscillator's range.
  double Next(double scale) {
    static const double kRatios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0.0;
    for (int i = 0; i < 6; ++i) sum += oscs[i].Next(kRatios[i] * scale);
    return sum / 6.0;
  }
};

static void RenderDrum(const Instrument& inst, const NoteEvent& note, StereoBuffer& out) {
  // The right channel gets its own seed derived from the note's, so the two channels draw separate
  // noise streams.
  NoiseGen noiseL(note.seed), noiseR(note.seed * 2654435761u + 1u);
  PanPair pan = PanGains(inst.pan);
  double gain = note.velocity * DbToGain(inst.gainDb);
  size_t start = StartFrame(note);
  // inst.length is the −60 dB time of the shared per-sample envelope env.
  const double decay = DecayCoef(inst.length);
  double env = 1.0;
  double phase = 0.0;
  Svf filterL, filterR;
  MetalCluster metal;
  // Attack ramp of about 1 ms keeps even the hardest hit from clicking.
  const double attackFrames = 44.0;
  size_t frames;
  switch (inst.kind) {
    case VoiceKind::Riser: frames = LengthFrames(note.duration); break;
    // A riser lasts as long as its note. The other kinds run to 1.4 × length, where env is about
    // −84 dB, plus 64 spare frames.
    default: frames = LengthFrames(inst.length * 1.4) + 64; break;
  }
  // A positive note pitch overrides the instrument's fixed tone.
  double toneHz = note.pitch > 0.0f ? MidiToHz(note.pitch) : inst.toneHz;
  for (size_t n = 0; n < frames && start + n < out.Frames(); ++n) {
    double t = n / kSampleRate;
    // The attack gain rises from 1/44 on the first frame to 1 at frame 43.
    double attack = std::min(1.0, (n + 1) / attackFrames);
    double left = 0.0, right = 0.0;
    switch (inst.kind) {
      case VoiceKind::Kick: {
        // Kick pitch starts at 3.5 × toneHz and falls toward toneHz with a 30 ms time constant;
        // tanh then soft-clips the body plus filtered click.
        double hz = toneHz * (1.0 + 2.5 * std::exp(-t / 0.03));
        phase += hz / kSampleRate;
        double body = std::sin(kTwoPi * phase) * env;
        double click = noiseL.Next() * std::exp(-t / 0.004) * 0.25;
        if (n % kControlBlock == 0) filterL.SetCutoff(3000.0, 0.0);
        double s = std::tanh(1.6 * (body + filterL.Process(click).low)) * attack;
        left = right = s;
        break;
      }
      case VoiceKind::Snare: {
        double hz = toneHz * (1.0 + 0.5 * std::exp(-t / 0.02));
        phase += hz / kSampleRate;
        double tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.045) * 0.7;
        if (n == 0) {
          // Filters are set once at the first frame. Brightness 0..1 scales the cutoff by
          // 0.7..1.3, and the slightly different left and right cutoffs widen the noise.
          filterL.SetCutoff(1800.0 * (0.7 + note.brightness * 0.6), 0.1);
          filterR.SetCutoff(1900.0 * (0.7 + note.brightness * 0.6), 0.1);
        }
        double nl = filterL.Process(noiseL.Next()).high;
        double nr = filterR.Process(noiseR.Next()).high;
        left = (tone + nl * env) * attack;
        right = (tone + nr * env) * attack;
        break;
      }
      case VoiceKind::Clap: {
        // three quick bursts, then a diffuse tail
        double burst = 0.0;
        for (int b = 0; b < 3; ++b) {
          // Bursts start at 0, 11 and 22 ms, and the loudest decaying burst wins; after 22 ms the
          // decaying env, scaled by 0.8, forms the tail whenever it is louder.
          double tb = t - b * 0.011;
          if (tb >= 0.0) burst = std::max(burst, std::exp(-tb / 0.004));
        }
        double shape = std::max(burst, t > 0.022 ? env * 0.8 : 0.0);
        if (n == 0) {
          filterL.SetCutoff(1250.0, 0.45);
          filterR.SetCutoff(1350.0, 0.45);
        }
        left = filterL.Process(noiseL.Next()).band * shape * attack * 2.0;
        right = filterR.Process(noiseR.Next()).band * shape * attack * 2.0;
        break;
      }
      case VoiceKind::HatClosed:
      case VoiceKind::HatOpen:
      case VoiceKind::Crash: {
        if (n == 0) {
          double cut = inst.kind == VoiceKind::Crash ? 4200.0 : 7200.0;
          filterL.SetCutoff(cut, 0.15);
          filterR.SetCutoff(cut * 1.04, 0.15);
        }
        // toneHz / 200 scales the cluster, so a toneHz of 200 plays the table frequencies
        // unchanged.
        double m = metal.Next(inst.toneHz / 200.0);
        double mixL = 0.55 * m + 0.6 * noiseL.Next();
        double mixR = 0.55 * m + 0.6 * noiseR.Next();
        left = filterL.Process(mixL).high * env * attack;
        right = filterR.Process(mixR).high * env * attack;
        break;
      }
      case VoiceKind::Tom: {
        double hz = toneHz * (1.0 + 0.6 * std::exp(-t / 0.05));
        phase += hz / kSampleRate;
        double s =
            (std::sin(kTwoPi * phase) + 0.05 * noiseL.Next() * std::exp(-t / 0.01)) * env * attack;
        left = right = s;
        break;
      }
      case VoiceKind::Riser: {
        // Progress runs from 0 toward 1 over the note, and cutoff sweeps exponentially from 250 Hz
        // toward 250 × 40 = 10 kHz.
        double progress = static_cast<double>(n) / frames;
        if (n % kControlBlock == 0) {
          double hz = 250.0 * std::pow(40.0, progress);
          filterL.SetCutoff(hz, 0.55);
          filterR.SetCutoff(hz * 1.07, 0.55);
        }
        double shape = progress * progress;
        // Because n < frames here, frames − 1 − n never underflows; the final 441 frames ramp the
        // riser down to zero.
        double fadeOut = std::min(1.0, (frames - 1 - n) / 441.0);
        left = filterL.Process(noiseL.Next()).band * shape * fadeOut * attack;
        right = filterR.Process(noiseR.Next()).band * shape * fadeOut * attack;
        break;
      }
      case VoiceKind::Impact: {
        // Impact pitch starts at twice toneHz and falls with an 80 ms time constant, over a
        // low-passed rumble.
        double hz = toneHz * (1.0 + std::exp(-t / 0.08));
        phase += hz / kSampleRate;
        if (n == 0) filterL.SetCutoff(700.0, 0.0);
        double rumble = filterL.Process(noiseL.Next()).low * std::exp(-t / 0.25) * 0.8;
        double s = (std::sin(kTwoPi * phase) * env + rumble) * attack;
        left = right = s;
        break;
      }
      default: break;
    }
    // env decays every sample for every kind, including the snare, clap and crash tails that read
    // it.
    env *= decay;
    // The mono kinds set left equal to right, so only the instrument's pan gains place them.
    Add(out, start + n, left * gain * pan.left, right * gain * pan.right);
  }
}

void RenderNote(const Instrument& instrument, const NoteEvent& note, StereoBuffer& out) {
  // Every kind not listed here goes to RenderDrum; a kind that its switch does not handle only
  // adds zeros there.
  switch (instrument.kind) {
    case VoiceKind::Pad:
    case VoiceKind::Pluck:
    case VoiceKind::Bass:
    case VoiceKind::Lead: RenderSubtractive(instrument, note, out); break;
    case VoiceKind::Bell: RenderBell(instrument, note, out); break;
    default: RenderDrum(instrument, note, out); break;
  }
}
