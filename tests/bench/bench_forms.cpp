// Drawing speed of the forms layer: a synthetic board redraw and a large flood fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>

#include "forms/surface.h"
#include "forms/testing/driver.h"

namespace {

// A strip of 13 grey 56 x 56 texture tiles, as the board uses.
void drawTextures(forms::ImageSurface& strip) {
  strip.resize(56, 56 * 13);
  std::mt19937 rng(7);
  for (int y = 56; y < strip.height(); ++y)
    for (int x = 0; x < 56; ++x) {
      const int g = 128 + int(rng() % 128);
      strip.pset(x, y, g | (g << 8) | (g << 16));
    }
}

void BM_BoardRedraw(benchmark::State& state) {
  forms::ImageSurface textures;
  drawTextures(textures);
  forms::ImageSurface build(500, 500), shown(500, 500);
  build.setFontName("Arial");
  const double sizes[] = {24, 10, 8, 6.5};
  for (auto _ : state) {
    // 400 fills: the cells, grid lines and frames.
    for (int i = 0; i < 400; ++i) {
      const int x = (i * 37) % 450, y = (i * 53) % 450;
      build.boxFill(x, y, x + 5 + i % 50, y + 5 + (i * 7) % 50, 0x10000 * (i % 256) + 0xC0C0);
    }
    // 81 AND-copies of texture tiles over the cells.
    for (int k = 0; k < 81; ++k)
      forms::bitBlt(build, 2 + (k % 9) * 55, 2 + (k / 9) * 55, 56, 56, textures, 0,
                    56 * (1 + k % 12), forms::SrcAnd);
    // 300 lines: pencilmark grids and chains.
    for (int i = 0; i < 300; ++i) {
      const int x = (i * 31) % 480, y = (i * 17) % 480;
      build.line(x, y, x + (i % 3 == 0 ? 40 : 0), y + (i % 3 == 1 ? 40 : 15), 0x808080);
    }
    // 81 alert circles at pen width 2.
    build.setDrawWidth(2);
    for (int k = 0; k < 81; ++k)
      build.circle(28 + (k % 9) * 55, 28 + (k / 9) * 55, 25, 0x0000FF, 1.0);
    build.setDrawWidth(1);
    // 800 short texts: digits at the renderer's font sizes.
    for (int i = 0; i < 800; ++i) {
      build.setFontSize(sizes[(i / 20) % 4]);
      build.setForeColor(i % 2 ? 0 : 0x800000);
      build.setCurrentX((i * 13) % 480);
      build.setCurrentY((i * 29) % 470);
      build.print(std::string(1, char('1' + i % 9)), false);
    }
    // One full copy to the visible picture.
    forms::bitBlt(shown, 0, 0, 500, 500, build, 0, 0, forms::SrcCopy);
    benchmark::DoNotOptimize(shown.point(250, 250));
  }
}
BENCHMARK(BM_BoardRedraw)->Unit(benchmark::kMillisecond);

void BM_FloodFill640x480(benchmark::State& state) {
  forms::ImageSurface s(640, 480, 0xC0C0C0);
  // Obstacles like the tab strip's: the fill has to work round them.
  for (int i = 0; i < 40; ++i)
    s.box(20 + (i % 10) * 60, 20 + (i / 10) * 110, 60 + (i % 10) * 60, 100 + (i / 10) * 110, 0);
  int32_t colour = 0x666666;
  for (auto _ : state) {
    s.setFillColor(colour);
    s.floodFill(3, 3);
    colour = colour == 0x666666 ? 0xC0C0C0 : 0x666666;  // the next fill undoes this one
    benchmark::DoNotOptimize(s.point(639, 479));
  }
}
BENCHMARK(BM_FloodFill640x480)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  forms::testing::TestApplication app(argc, argv);  // fonts for the texts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
