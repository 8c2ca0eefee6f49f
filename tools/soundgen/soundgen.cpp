// Writes every sound the game ships: the alert sounds (*.alr), the win sounds (*.win), the
// announcer signals (*.ano) and the snapshot click, synthesised here from fixed recipes.
//   kestrovan_soundgen <output folder>
// Each file is RIFF/WAVE PCM, 16-bit signed little-endian, mono, 22050 Hz, with the plain
// 44-byte header. The arithmetic is our own (no libm), the noise a fixed-seed xorshift, and
// each sample std::nearbyint of the clamped value times 32767, so every run and every build
// writes the same bytes. The files go only into the named folder, each written to a temporary
// name and renamed; any failure ends the program with a non-zero status.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// The loudest sample of every sound, as a fraction of full scale (about 19,700).
constexpr double kPeak = 0.6;

// --- Our own functions: plain arithmetic only, so no library version changes a byte ---

// sin(x) by reduction to [-pi, pi] and a Taylor series (error far below one sample step).
double Sin(double x) {
  const double twoPi = 2.0 * kPi;
  x -= twoPi * std::floor(x / twoPi + 0.5);
  const double x2 = x * x;
  double term = x, sum = x;
  for (int k = 1; k <= 12; ++k) {
    term *= -x2 / double((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

// exp(x) for x <= 0 by halving until small, a series, then squaring back.
double Exp(double x) {
  int halvings = 0;
  while (x < -0.5) {
    x *= 0.5;
    ++halvings;
  }
  double term = 1.0, sum = 1.0;
  for (int k = 1; k <= 18; ++k) {
    term *= x / double(k);
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

// The noise source: xorshift32 from a fixed seed, values in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed) {}
  double next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return double(s_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t s_;
};

using Signal = std::vector<double>;

size_t Samples(double seconds) { return size_t(std::nearbyint(seconds * kRate)); }

// Adds src into dst from time `at` on, growing dst when needed.
void Mix(Signal& dst, const Signal& src, double at, double gain = 1.0) {
  const size_t from = Samples(at);
  if (dst.size() < from + src.size()) dst.resize(from + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[from + i] += gain * src[i];
}

// A partial: frequency ratio to the fundamental, amplitude, decay time constant (seconds).
struct Partial {
  double ratio, amplitude, tau;
};

// A struck tone: partials with exponential decay, after a 2 ms attack.
Signal Struck(double f0, double seconds, const std::vector<Partial>& partials) {
  Signal s(Samples(seconds), 0.0);
  const size_t attack = Samples(0.002);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / kRate;
    double v = 0;
    for (const Partial& p : partials)
      v += p.amplitude * Exp(-t / p.tau) * Sin(2.0 * kPi * f0 * p.ratio * t);
    if (n < attack) v *= double(n) / double(attack);
    s[n] = v;
  }
  return s;
}

// A bell: a few inharmonic partials, the high ones dying first.
Signal Bell(double f0, double seconds, double tau) {
  return Struck(f0, seconds,
                {{1.0, 1.0, tau}, {2.76, 0.5, tau * 0.5}, {5.40, 0.25, tau * 0.3}, {8.93, 0.12, tau * 0.2}});
}

// A held note with soft harmonics and a gentle attack and release.
Signal Held(double f0, double seconds, double brightness) {
  Signal s(Samples(seconds), 0.0);
  const double attack = 0.02, release = 0.06;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / kRate;
    double v = 0, a = 1.0;
    for (int k = 1; k <= 5; ++k) {
      v += a * Sin(2.0 * kPi * f0 * k * t);
      a *= brightness;
    }
    double env = 1.0;
    if (t < attack) env = t / attack;
    if (seconds - t < release) env = std::min(env, (seconds - t) / release);
    s[n] = v * env;
  }
  return s;
}

// A wooden knock: a low tone that dies fast plus a short noise burst.
Signal Knock(Noise& noise) {
  Signal s(Samples(0.12), 0.0);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / kRate;
    const double tone = Exp(-t / 0.022) * Sin(2.0 * kPi * 190.0 * t);
    const double burst = Exp(-t / 0.004) * noise.next();
    s[n] = 0.8 * tone + 0.5 * burst;
  }
  return s;
}

// A shutter click: a very short noise burst with a small high ring.
Signal Click(Noise& noise, double f) {
  Signal s(Samples(0.04), 0.0);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / kRate;
    s[n] = Exp(-t / 0.0025) * noise.next() + 0.4 * Exp(-t / 0.006) * Sin(2.0 * kPi * f * t);
  }
  return s;
}

// Equal temperament from A4 = 440 Hz, by repeated multiplication with the semitone ratio.
double Note(int semitonesFromA4) {
  constexpr double semitone = 1.0594630943592953;
  double f = 440.0;
  for (int i = 0; i < semitonesFromA4; ++i) f *= semitone;
  for (int i = 0; i > semitonesFromA4; --i) f /= semitone;
  return f;
}

// Scales to the common peak, fades the ends so nothing clicks (the first and last samples are
// 0), and appends `rest` seconds of silence.
Signal Finish(Signal s, double rest = 0.0) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (double& v : s) v *= kPeak / peak;
  const size_t fade = std::min(Samples(0.006), s.size() / 2);
  for (size_t i = 0; i < fade; ++i) {
    const double w = double(i) / double(fade);
    const double g = w * w * w;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  s.resize(s.size() + Samples(rest), 0.0);
  if (!s.empty()) s.back() = 0.0;
  return s;
}

// --- The sounds ---

Signal Beep() {
  Signal s(Samples(0.15), 0.0);
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / kRate;
    double env = std::min(1.0, t / 0.01);
    env = std::min(env, (0.15 - t) / 0.04);
    s[n] = env * Sin(2.0 * kPi * 1000.0 * t);
  }
  return Finish(s);
}

Signal Chime() {
  Signal s;
  Mix(s, Bell(Note(19), 0.3, 0.12), 0.0);    // E6
  Mix(s, Bell(Note(15), 0.33, 0.14), 0.27);  // C6
  s.resize(Samples(0.6), 0.0);
  return Finish(s);
}

Signal KnockTwice() {
  Noise noise(0x2545F491u);
  Signal s;
  Mix(s, Knock(noise), 0.0);
  Mix(s, Knock(noise), 0.2, 0.85);
  s.resize(Samples(0.35), 0.0);
  return Finish(s);
}

Signal Ring(double seconds) { return Bell(Note(12), seconds, 0.11); }  // A5

Signal RingOnce() { return Finish(Ring(0.4)); }

Signal RingTwice() {
  Signal s;
  Mix(s, Ring(0.3), 0.0);
  Mix(s, Ring(0.35), 0.3);
  s.resize(Samples(0.65), 0.0);
  return Finish(s);
}

// A falling peal: eight bells down the scale, the last one left to ring, then a rest.
Signal Bells() {
  static const int scale[8] = {15, 14, 12, 10, 8, 7, 5, 3};  // C6 down to C5
  Signal s;
  for (int i = 0; i < 8; ++i) Mix(s, Bell(Note(scale[i]), i == 7 ? 0.75 : 0.45, 0.16), 0.22 * i);
  s.resize(Samples(2.3), 0.0);
  return Finish(s, 0.55);
}

// An arpeggio up the major chord, then the chord held, then a rest.
Signal Fanfare() {
  static const int arpeggio[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
  Signal s;
  for (int i = 0; i < 4; ++i) Mix(s, Held(Note(arpeggio[i]), 0.16, 0.45), 0.15 * i);
  for (int i = 0; i < 4; ++i) Mix(s, Held(Note(arpeggio[i]), 1.4, 0.4), 0.6, 0.5);
  return Finish(s, 0.55);
}

// A short phrase that ends on the home note, then a rest.
Signal Melody() {
  // clang-format off
  static const struct {
    int note;
    double length;
  } phrase[9] = {{10, 0.25}, {7, 0.25}, {8, 0.25}, {5, 0.25}, {7, 0.25},
                 {3, 0.25},  {5, 0.25}, {2, 0.25}, {3, 0.5}};  // G5 E5 F5 D5 E5 C5 D5 B4 C5
  // clang-format on
  Signal s;
  double at = 0;
  for (const auto& p : phrase) {
    Mix(s, Held(Note(p.note), p.length * 0.92, 0.3), at);
    at += p.length;
  }
  return Finish(s, 0.5);
}

Signal Snapshot() {
  Noise noise(0x9E3779B9u);
  Signal s;
  Mix(s, Click(noise, 3200.0), 0.004);
  Mix(s, Click(noise, 2600.0), 0.075, 0.8);
  s.resize(Samples(0.15), 0.0);
  return Finish(s);
}

// Two tones, 0.22 s each, rising or falling.
Signal TwoTone(double first, double second) {
  Signal s;
  Mix(s, Held(first, 0.22, 0.25), 0.0);
  Mix(s, Held(second, 0.22, 0.25), 0.25);
  s.resize(Samples(0.5), 0.0);
  return Finish(s);
}

// --- Writing ---

void Put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(char((v >> s) & 0xFF));
}

std::string Wave(const Signal& s) {
  const uint32_t dataBytes = uint32_t(s.size() * 2);
  std::string out = "RIFF";
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (double v : s) {
    const double c = std::clamp(v, -1.0, 1.0);
    Put16(out, uint16_t(int16_t(std::nearbyint(c * 32767.0))));
  }
  return out;
}

// A bare file name: no folder part, no "." or "..".
bool BareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

bool WriteInto(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
  if (!BareName(name)) {
    std::fprintf(stderr, "soundgen: refusing to write \"%s\" outside %s\n", name.c_str(),
                 folder.c_str());
    return false;
  }
  const std::filesystem::path target = folder / name;
  const std::filesystem::path temp = folder / (name + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", temp.c_str());
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot rename to %s: %s\n", target.c_str(),
                 ec.message().c_str());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestrovan_soundgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "soundgen: %s is not a folder\n", folder.c_str());
    return 1;
  }
  const struct {
    const char* name;
    Signal (*make)();
  } sounds[] = {
      {"beep.alr", Beep},
      {"chime.alr", Chime},
      {"knock.alr", KnockTwice},
      {"ring 1.alr", RingOnce},
      {"ring 2.alr", RingTwice},
      {"bells.win", Bells},
      {"fanfare.win", Fanfare},
      {"melody.win", Melody},
      {"snapshot.wav", Snapshot},
      {"announcer 1.ano", [] { return TwoTone(Note(7), Note(12)); }},  // rising E5 to A5
      {"announcer 2.ano", [] { return TwoTone(Note(12), Note(7)); }},  // falling
  };
  for (const auto& s : sounds)
    if (!WriteInto(folder, s.name, Wave(s.make()))) return 1;
  return 0;
}
