// Writes the program's icon: a 64 x 64 raised 3 x 3 mini grid in fixed palette colours, as an
// uncompressed ("stored") PNG, so every run gives the same bytes.
//   kestrovan_icongen <output.png>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The edge length in pixels. Picture and Png both index px as y * kSize + x.
constexpr int kSize = 64;

struct Rgb {
  uint8_t r, g, b;
};

// Palette numbers of the sixteen-colour palette used here.
constexpr Rgb kBlack{0, 0, 0}, kGrey{192, 192, 192}, kWhite{255, 255, 255};
// Indexed 3 * i + j, where i picks the column and j the row, so the list runs column by column.
constexpr std::array<Rgb, 9> kCells = {Rgb{0, 0, 255}, Rgb{255, 0, 0}, Rgb{0, 255, 0},
                                       Rgb{255, 255, 0}, Rgb{0, 255, 255}, Rgb{255, 0, 255},
                                       Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{255, 0, 0}};

// Bitwise CRC-32 with the reflected polynomial that PNG chunks use. 0u - (c & 1u) is all ones only
// when the low bit is set, so the polynomial is XORed in without a branch.
uint32_t Crc32(const std::vector<uint8_t>& data, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < data.size(); ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// Writes a value big-endian, as PNG and zlib both require.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length field counts only the data, while the CRC covers the four type letters and the data.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Put32(png, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body, 0));
}

std::vector<Rgb> Picture() {
  std::vector<Rgb> px(kSize * kSize, kGrey);
  auto set = [&](int x, int y, Rgb c) { px[size_t(y * kSize + x)] = c; };
  auto hline = [&](int x1, int x2, int y, Rgb c) {
    for (int x = x1; x <= x2; ++x) set(x, y, c);
  };
  auto vline = [&](int x, int y1, int y2, Rgb c) {
    for (int y = y1; y <= y2; ++y) set(x, y, c);
  };
  // The raised frame: light top and left, dark right and bottom; then the inner outline.
  hline(2, 61, 2, kWhite);
  vline(2, 2, 61, kWhite);
  vline(61, 2, 61, kBlack);
  hline(2, 61, 61, kBlack);
  hline(3, 60, 3, kBlack);
  hline(3, 60, 60, kBlack);
  vline(3, 3, 60, kBlack);
  vline(60, 3, 60, kBlack);
  // The lines between the cells.
  for (int k : {22, 41}) {
    vline(k, 3, 60, kBlack);
    hline(3, 60, k, kBlack);
  }
  // The cells are 18 pixels wide: columns 4-21, 23-40 and 42-59 fill the gaps between the black
  // lines at 3, 22, 41 and 60.
  const int starts[3] = {4, 23, 42};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int y = starts[j]; y < starts[j] + 18; ++y)
        for (int x = starts[i]; x < starts[i] + 18; ++x) set(x, y, kCells[size_t(3 * i + j)]);
  return px;
}

std::vector<uint8_t> Png(const std::vector<Rgb>& px) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < kSize; ++y) {
    // Each row is a filter byte plus 64 x 3 bytes, 193 in all, so the 12352 raw bytes fit in one
    // stored block.
    raw.push_back(0);  // no filter
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = px[size_t(y * kSize + x)];
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  // A zlib stream of stored blocks.
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size();) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // Block header with BFINAL set only on the last block. Its type bits are 00, meaning stored.
    z.push_back(at + n == raw.size() ? 1 : 0);
    // LEN is little-endian, followed by NLEN, its ones' complement.
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
  }
  // Adler-32 of the uncompressed bytes, appended big-endian after the blocks.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, kSize);
  Put32(ihdr, kSize);
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace all 0.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> png = Png(Picture());
  const std::string target = argv[1];
  // The PNG is written to a temporary file first, then renamed. A failed write returns before the
  // rename, so an existing target is left untouched.
  const std::string temporary = target + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
