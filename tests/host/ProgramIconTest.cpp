// The program's icon file: a frame drawn for each size the shell asks for at the display scales
// Windows offers up to 200 %, so no size is a stretched copy of another.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace nf::test {
namespace {

struct Frame {
  int size = 0;
  int bitsPerPixel = 0;
  bool png = false;
};

uint32_t Little(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
  return v;
}

// The frames of an .ico file as its directory lists them (a width byte of 0 is 256).
std::vector<Frame> Frames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
  std::vector<Frame> frames;
  if (b.size() < 6 || Little(b, 0, 2) != 0 || Little(b, 2, 2) != 1) return frames;
  const uint32_t count = Little(b, 4, 2);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const uint32_t width = b.at(entry), height = b.at(entry + 1);
    const uint32_t bytes = Little(b, entry + 8, 4), offset = Little(b, entry + 12, 4);
    EXPECT_EQ(width, height) << "frame " << i << " is not square";
    EXPECT_LE(uint64_t{offset} + bytes, b.size()) << "frame " << i << " runs past the file";
    const bool png = offset + 4 <= b.size() && b[offset] == 0x89 && b[offset + 1] == 'P' &&
                     b[offset + 2] == 'N' && b[offset + 3] == 'G';
    frames.push_back({width == 0 ? 256 : static_cast<int>(width),
                      static_cast<int>(Little(b, entry + 6, 2)), png});
  }
  return frames;
}

// The small icon (16 px at 100 %: the notification area, captions) and the large one (32 px:
// the taskbar, Alt+Tab) at 100, 125, 150, 175 and 200 %, and Explorer's 256 px view.
TEST(ProgramIcon, HoldsAFrameForEachSizeTheShellAsksForUpTo200Percent) {
  const std::vector<Frame> frames = Frames(std::string(NF_SOURCE_DIR) + "/app/win32/Nightfold.ico");
  ASSERT_FALSE(frames.empty()) << "no icon directory";
  std::set<int> sizes;
  for (const Frame& f : frames) {
    sizes.insert(f.size);
    if (!f.png) {
      EXPECT_EQ(f.bitsPerPixel, 32) << f.size << " px frame without alpha";
    }
    EXPECT_EQ(f.png, f.size == 256) << f.size << " px frame: only the largest is compressed";
  }
  for (const int base : {16, 32}) {
    for (const int percent : {100, 125, 150, 175, 200}) {
      const int size = base * percent / 100;
      EXPECT_TRUE(sizes.count(size)) << "no " << size << " px frame for " << percent << " %";
    }
  }
  EXPECT_TRUE(sizes.count(256)) << "no 256 px frame";
}

}  // namespace
}  // namespace nf::test
