// The texture tiles: deterministic, each within its grey range, tile 0 white.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forms/surface.h"
#include "mainwindow/texture_tiles.h"

namespace {

// Tiles are N by N with one grey byte per pixel. The strip stacks TextureTileCount tiles, N·N
// bytes each, one after another.
constexpr int N = CNST::TextureTileSize;

// Making the strip twice must give byte-identical results.
TEST(TextureTiles, TwoGenerationsAreIdentical) {
  EXPECT_EQ(CNST::MakeTextureStrip(), CNST::MakeTextureStrip());
}

// Each tile's darkest and lightest pixels must equal exactly the low and high ends of its range in
// TextureRanges.
TEST(TextureTiles, EachTileSpansExactlyItsGreyRange) {
  const std::vector<uint8_t> strip = CNST::MakeTextureStrip();
  ASSERT_EQ(strip.size(), size_t(N * N * CNST::TextureTileCount));
  for (int tile = 0; tile < CNST::TextureTileCount; ++tile) {
    const auto begin = strip.begin() + tile * N * N, end = begin + N * N;
    const auto [lo, hi] = std::minmax_element(begin, end);
    EXPECT_EQ(*lo, CNST::TextureRanges[size_t(tile)].low) << "tile " << tile;
    EXPECT_EQ(*hi, CNST::TextureRanges[size_t(tile)].high) << "tile " << tile;
    if (tile > 0) {
      // A texture, not a flat grey: a good share of the pixels differ from the commonest one.
      std::vector<int> histogram(256);
      for (auto it = begin; it != end; ++it) ++histogram[*it];
      // No single grey may cover 98% or more of a tile's pixels.
      EXPECT_LT(*std::max_element(histogram.begin(), histogram.end()), N * N * 98 / 100) << tile;
    }
  }
  // Tile 0 is pure white: all of its pixels are 255.
  EXPECT_TRUE(std::all_of(strip.begin(), strip.begin() + N * N, [](uint8_t g) { return g == 255; }));
}

TEST(TextureTiles, PictureHoldsTheStripInGreys) {
  const std::vector<uint8_t> strip = CNST::MakeTextureStrip();
  // The surface starts at 1 by 1, and PaintTextureStrip is expected to resize it to N wide and
  // N·TextureTileCount high.
  forms::ImageSurface picture(1, 1);
  CNST::PaintTextureStrip(picture);
  ASSERT_EQ(picture.width(), N);
  ASSERT_EQ(picture.height(), N * CNST::TextureTileCount);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < N; ++x) {
      const int g = strip[size_t(y * N + x)];
      // Each grey is expected as a packed colour with red in the low byte and blue in bits 16 to
      // 23, all three channels equal.
      ASSERT_EQ(picture.point(x, y), g | (g << 8) | (g << 16)) << x << "," << y;
    }
  // Written out to be looked at.
  const std::string png = std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/texture_tiles.png";
  EXPECT_TRUE(picture.savePicture(png)) << png;
}

}  // namespace
