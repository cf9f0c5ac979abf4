#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/families.h"
#include "art/writer.h"

// The four sounds, synthesized sample by sample at 44.1 kHz. Noise comes from a fixed-seed
// generator, so each build writes the same bytes.

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRate = kSampleRate;

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

  private:
    std::uint32_t state_;
};

// A resonant band-pass (state-variable form) whose centre may move from sample to sample.
class BandPass {
  public:
    double step(double in, double centre_hz, double damping) {
        double f = 2.0 * std::sin(kPi * std::min(centre_hz, kRate / 6.0) / kRate);
        low_ += f * band_;
        double high = in - low_ - damping * band_;
        band_ += f * high;
        return band_;
    }

  private:
    double low_ = 0;
    double band_ = 0;
};

struct Mode {
    double hz;
    double decay_s;
    double level;
};

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Struck wood: a handful of ringing modes over a burst of noise and a low thump.
std::vector<double> strike(const std::vector<Mode>& modes, double click_s, double click_level,
                           double brightness_hz, double thump_hz, double tail_level,
                           std::uint32_t seed) {
    std::vector<double> s = silence(0.45);
    Noise noise(seed);
    BandPass click_filter;
    BandPass tail_filter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Mode& m : modes) {
            double bend = 1.0 - 0.04 * std::min(t / 0.05, 1.0);
            v += m.level * std::exp(-t / m.decay_s) * std::sin(2 * kPi * m.hz * bend * t);
        }
        double n = noise.next();
        v += click_level * std::exp(-t / click_s) * click_filter.step(n, brightness_hz, 0.7);
        v += 0.5 * std::exp(-t / 0.03) * std::sin(2 * kPi * thump_hz * t);
        v += tail_level * std::exp(-t / 0.11) * tail_filter.step(n, 900, 1.2);
        double attack = std::min(t / 0.0004, 1.0);
        s[i] = v * attack;
    }
    return s;
}

std::vector<double> swoosh() {
    std::vector<double> s = silence(0.6);
    Noise noise(0x5eed5eedu);
    BandPass filter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(s.size());
        double centre = 300.0 * std::pow(12.0, u);
        double envelope = std::pow(std::sin(kPi * u), 1.6);
        s[i] = envelope * filter.step(noise.next(), centre, 0.35);
    }
    return s;
}

std::vector<double> blip() {
    std::vector<double> s = silence(0.08);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = t < 0.03 ? 1320.0 : 1760.0;
        phase += 2 * kPi * hz / kRate;
        double envelope = std::min(t / 0.002, 1.0) * std::exp(-t / 0.03);
        s[i] = envelope * (std::sin(phase) + 0.3 * std::sin(3 * phase));
    }
    return s;
}

std::vector<float> normalised(const std::vector<double>& s, double peak) {
    double top = 1e-9;
    for (double v : s) {
        top = std::max(top, std::abs(v));
    }
    std::vector<float> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A short fade at the end, so the last sample is silent.
        double fade = std::min(1.0, static_cast<double>(s.size() - i) / 400.0);
        out.push_back(static_cast<float>(s[i] / top * peak * fade));
    }
    return out;
}

}  // namespace

void make_sounds(ArtOutput& out) {
    // The clean hit: a bright, short crack with the park ringing after it.
    std::vector<Mode> crack = {
        {1180, 0.045, 1.0}, {1820, 0.030, 0.7}, {2660, 0.020, 0.55}, {3950, 0.012, 0.4}};
    write_wav(out, "sound/hit5.wav",
              normalised(strike(crack, 0.005, 2.4, 3200, 190, 0.25, 0x0ba7u), 0.92));
    // A duller hit: lower, softer wood and less snap.
    std::vector<Mode> thud = {{420, 0.040, 1.0}, {760, 0.028, 0.6}, {1100, 0.018, 0.35}};
    write_wav(out, "sound/hit4.wav",
              normalised(strike(thud, 0.008, 1.2, 1200, 120, 0.15, 0x0ba4u), 0.8));
    write_wav(out, "sound/cutin.wav", normalised(swoosh(), 0.7));
    write_wav(out, "sound/type2.wav", normalised(blip(), 0.5));
}
