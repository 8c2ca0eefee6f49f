/*
 * Generates the grey texture tiles from code rather than from images. Each tile index picks a
 * generator that fills an N by N field of doubles from a TileRandom seeded by that index, so every
 * run yields the same tiles. MakeTextureStrip stretches each field onto its TextureRanges bounds
 * and stacks the tiles in one byte strip, N bytes per row. PaintTextureStrip draws that strip onto
 * a surface one tile wide. Wrapping indices in TileNoise and At make each tile join its neighbours
 * without seams.
 */
#include "mainwindow/texture_tiles.h"

#include <algorithm>
#include <cmath>

#include "forms/surface.h"

namespace CNST {

namespace {

constexpr int N = TextureTileSize;
constexpr double TwoPi = 6.283185307179586;

// A small xorshift generator; each tile starts it from its own fixed seed.
class TileRandom {
 public:
  // A xorshift state of 0 stays 0 forever, so a zero seed is replaced by a fixed nonzero word.
  explicit TileRandom(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t NextWord() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // In [0, 1).
  double Next() { return NextWord() * (1.0 / 4294967296.0); }

 private:
  uint32_t state_;
};

// Smooth random values on a lattice that repeats every tile, so tiles join without seams.
// periodX and periodY divide the tile side.
class TileNoise {
 public:
  TileNoise(TileRandom& random, int periodX, int periodY) : px_(periodX), py_(periodY) {
    lattice_.resize(size_t(px_) * size_t(py_));
    for (double& v : lattice_) v = random.Next();
  }
  double At(double x, double y) const {
    // Pixel coordinates map onto the lattice: with period 4, x = N / 2 gives fx = 2, exactly on a
    // node.
    const double fx = x * px_ / N, fy = y * py_ / N;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    // The cubic has zero slope at 0 and 1, so the blend has no kinks at lattice cell edges.
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const double a = Node(ix, iy), b = Node(ix + 1, iy), c = Node(ix, iy + 1), d = Node(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double Node(int x, int y) const {
    // Double modulo brings negative and past-the-end indices into range: with period 4, node 4
    // reads node 0 and node -1 reads node 3, which joins the last cell to the first.
    x = ((x % px_) + px_) % px_;
    y = ((y % py_) + py_) % py_;
    return lattice_[size_t(y) * size_t(px_) + size_t(x)];
  }
  int px_, py_;
  std::vector<double> lattice_;
};

using Field = std::vector<double>;  // N * N values, row by row

// Octaves of noise at the given periods, weights halving.
Field Fractal(TileRandom& random, std::initializer_list<int> periods, int stretchY = 1) {
  Field f(N * N, 0.0);
  double weight = 1.0;
  for (int p : periods) {
    // stretchY divides the vertical period, so period 8 with stretch 2 gives 4 rows of nodes and
    // features twice as tall as wide; max keeps at least one row.
    TileNoise noise(random, p, std::max(1, p / stretchY));
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) f[size_t(y * N + x)] += weight * noise.At(x, y);
    // Each noise value lies in [0, 1), so octaves weighted 1, 0.5, 0.25, 0.125 sum below 1.75 for
    // three and 1.875 for four; the generators divide by these sums.
    weight *= 0.5;
  }
  return f;
}

// Stamps that cross an edge continue on the opposite side.
double& At(Field& f, int x, int y) {
  x = ((x % N) + N) % N;
  y = ((y % N) + N) % N;
  return f[size_t(y * N + x)];
}

Field DotGrid() {
  Field f(N * N, 1.0);
  for (int y = 1; y < N; y += 4)
    for (int x = 1; x < N; x += 4) {
      At(f, x, y) = 0.0;
      At(f, x + 1, y) = At(f, x - 1, y) = At(f, x, y + 1) = At(f, x, y - 1) = 0.75;
    }
  return f;
}

Field CoarseSpeckle(TileRandom& r) {
  Field base = Fractal(r, {8, 14, 28});
  Field f(N * N);
  for (size_t i = 0; i < f.size(); ++i) {
    // The divided base lies in [0, 1) and the jitter adds up to plus or minus 0.125; the
    // thresholds 0.38 and 0.55 sort pixels into dark, middle and light bands.
    const double v = base[i] / 1.75 + 0.25 * (r.Next() - 0.5);
    f[i] = v < 0.38 ? 0.05 * r.Next() : v < 0.55 ? 0.5 + 0.1 * r.Next()
                                                 : 0.85 + 0.15 * r.Next();
  }
  return f;
}

Field Marble(TileRandom& r) {
  Field turb = Fractal(r, {4, 8, 14});
  Field f(N * N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const double vein = std::sin(TwoPi * (double(x) / 28 + double(y) / 56) + 3.0 * turb[size_t(y * N + x)]);
      // A power below 1 lifts middle values, so light areas widen and the dark veins stay thin.
      f[size_t(y * N + x)] = std::pow(0.5 + 0.5 * vein, 0.35);
    }
  return f;
}

Field Droplets(TileRandom& r) {
  Field base = Fractal(r, {7, 14});
  Field f(N * N);
  for (size_t i = 0; i < f.size(); ++i) f[i] = 0.5 + 0.06 * base[i];
  // Fourteen drops of radius 2.5 to 7; the offsets of plus or minus 8 cover the largest radius,
  // and a later drop overwrites an earlier one where they overlap.
  for (int k = 0; k < 14; ++k) {
    const double cx = r.Next() * N, cy = r.Next() * N, rad = 2.5 + 4.5 * r.Next();
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        const double d = std::hypot(dx, dy);
        if (d > rad) continue;
        // Lit from the top left: bright there, a dark rim at the bottom right.
        const double lx = -double(dx) / rad, ly = -double(dy) / rad;
        const double shade = 0.5 + 0.5 * (lx + ly) / 1.4142;
        const double rim = d / rad;
        At(f, int(cx) + dx, int(cy) + dy) = std::clamp(0.15 + 0.85 * shade * (1 - 0.6 * rim * rim) + 0.2 * (1 - rim), 0.0, 1.0);
      }
  }
  return f;
}

Field Specks(TileRandom& r) {
  Field f(N * N, 1.0);
  for (double& v : f)
    if (r.Next() < 0.05) v = 0.7 * r.Next();
  return f;
}

Field Grain(TileRandom& r) {
  Field base = Fractal(r, {14, 28});
  Field f(N * N);
  for (size_t i = 0; i < f.size(); ++i) f[i] = 0.3 * base[i] + r.Next();
  return f;
}

Field WoodGrain(TileRandom& r) {
  Field wobble = Fractal(r, {4, 8}, 2);
  Field f(N * N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const double ring = std::sin(TwoPi * double(y) / 14 + 2.5 * wobble[size_t(y * N + x)]);
      f[size_t(y * N + x)] = 0.5 + 0.5 * ring + 0.15 * r.Next();
    }
  return f;
}

Field Foil(TileRandom& r) {
  Field a = Fractal(r, {4, 8, 14, 28});
  Field b = Fractal(r, {7, 14});
  Field f(N * N);
  for (size_t i = 0; i < f.size(); ++i) {
    // a / 1.875 lies in [0, 1), so the ridge is 0 where a sits at its middle and 1 at its ends; b
    // / 1.5 scales the second field, whose two octaves sum below 1.5.
    const double ridge = std::abs(2 * (a[i] / 1.875) - 1);  // 0 along the folds
    f[i] = std::pow(ridge, 0.45) * (0.7 + 0.3 * b[i] / 1.5);
  }
  return f;
}

Field Stipple(TileRandom& r) {
  Field f(N * N);
  for (double& v : f) v = std::pow(r.Next(), 0.6);
  return f;
}

Field Flecks(TileRandom& r) {
  Field base = Fractal(r, {8, 14, 28});
  Field f(N * N);
  for (size_t i = 0; i < f.size(); ++i) {
    f[i] = 0.15 * base[i] + 0.1 * r.Next();
    if (r.Next() < 0.04) f[i] = 0.7 + 0.3 * r.Next();
  }
  return f;
}

Field Mottling(TileRandom& r) { return Fractal(r, {4, 7, 14}); }

Field BrushedStreaks(TileRandom& r) {
  std::vector<double> row(N);
  for (double& v : row) v = r.Next();
  Field along = Fractal(r, {4, 8}, 8);
  Field f(N * N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Each row has one random value averaged with the rows above and below, wrapping at the
      // first and last row, so streaks run across the tile.
      const double smoothRow = 0.5 * row[size_t(y)] + 0.25 * (row[size_t((y + 1) % N)] + row[size_t((y + N - 1) % N)]);
      f[size_t(y * N + x)] = 0.65 * smoothRow + 0.35 * along[size_t(y * N + x)] + 0.05 * r.Next();
    }
  return f;
}

Field MakeField(int tile) {
  // Tile 0 and any number above 12 get a flat field.
  TileRandom r(0x5EED0000u + uint32_t(tile) * 0x01000193u);
  switch (tile) {
    case 1: return DotGrid();
    case 2: return CoarseSpeckle(r);
    case 3: return Marble(r);
    case 4: return Droplets(r);
    case 5: return Specks(r);
    case 6: return Grain(r);
    case 7: return WoodGrain(r);
    case 8: return Foil(r);
    case 9: return Stipple(r);
    case 10: return Flecks(r);
    case 11: return Mottling(r);
    case 12: return BrushedStreaks(r);
    default: return Field(N * N, 1.0);
  }
}

}  // namespace

std::vector<uint8_t> MakeTextureStrip() {
  std::vector<uint8_t> strip(size_t(N) * N * TextureTileCount);
  for (int tile = 0; tile < TextureTileCount; ++tile) {
    const Field f = MakeField(tile);
    const auto [lo, hi] = std::minmax_element(f.begin(), f.end());
    const double span = *hi - *lo;
    const TextureRange range = TextureRanges[size_t(tile)];
    uint8_t* out = strip.data() + size_t(tile) * N * N;
    // Stretched onto the tile's grey range, so its darkest and lightest pixels are the bounds.
    for (size_t i = 0; i < f.size(); ++i) {
      // A flat field (span 0) takes the range's high grey; otherwise, for example, low 100, high
      // 200 and a value midway between the extremes give 150.
      const double t = span > 0 ? (f[i] - *lo) / span : 1.0;
      out[i] = uint8_t(range.low + std::nearbyint(t * (range.high - range.low)));
    }
  }
  return strip;
}

void PaintTextureStrip(forms::ImageSurface& picture) {
  const std::vector<uint8_t> strip = MakeTextureStrip();
  picture.resize(N, N * TextureTileCount);
  for (int y = 0; y < N * TextureTileCount; ++y) {
    // Runs of one grey are painted as one fill.
    int x = 0;
    while (x < N) {
      const uint8_t g = strip[size_t(y) * N + size_t(x)];
      int end = x;
      while (end + 1 < N && strip[size_t(y) * N + size_t(end + 1)] == g) ++end;
      // The same grey in all three colour bytes gives a neutral grey; each run of equal pixels
      // costs one fill call.
      picture.boxFill(x, y, end, y, g | (g << 8) | (g << 16));
      x = end + 1;
    }
  }
}

}  // namespace CNST
