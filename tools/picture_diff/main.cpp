// Compares the pictures of two folders, PNG by PNG of the first: each must be in the second
// at the same size and within a mean step per channel and a share of pixels that differ.
//   picture_diff A_DIR B_DIR [--mean STEPS] [--differing FRACTION] [--threshold STEPS]
// Prints the figures of each picture; exits 1 when one is missing or out of tolerance.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rows of three bytes a pixel without padding, so pixel p starts at p * 3.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool load(const fs::path& path, Picture& out) {
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds, so alpha takes no part in the comparison.
  unsigned char* data = stbi_load(path.string().c_str(), &out.width, &out.height, &channels, 3);
  if (!data) return false;
  // Widening before the multiplication keeps the byte count from overflowing an int on large
  // pictures.
  out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: picture_diff A_DIR B_DIR [--mean STEPS] [--differing FRACTION] "
                 "[--threshold STEPS]\n");
    return 2;
  }
  double meanLimit = 1.0, differingLimit = 0.005;
  int threshold = 16;
  // Options come in pairs of name and value. A value that is not a number reads as 0, the
  // strictest limit.
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--mean")
      meanLimit = std::atof(argv[i + 1]);
    else if (option == "--differing")
      differingLimit = std::atof(argv[i + 1]);
    else if (option == "--threshold")
      threshold = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "picture_diff: unknown option '%s'\n", option.c_str());
      return 2;
    }
  }
  std::vector<fs::path> files;
  // With an error code the iterator does not throw on a missing folder; the check after the loop
  // reports it.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(argv[1], ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  // An empty first folder counts as a failure, so a run that produced no pictures cannot pass.
  if (ec || files.empty()) {
    std::fprintf(stderr, "picture_diff: no pictures in '%s'\n", argv[1]);
    return 1;
  }
  bool allWithin = true;
  for (const fs::path& file : files) {
    const fs::path other = fs::path(argv[2]) / file.filename();
    Picture a, b;
    // The failure is recorded and the loop goes on, so one run reports every picture. Files found
    // only in the second folder are not looked at.
    if (!load(file, a) || !load(other, b) || a.width != b.width || a.height != b.height) {
      std::printf("%s: no picture of the same size in %s\n", file.filename().c_str(), argv[2]);
      allWithin = false;
      continue;
    }
    const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
    double sum[3] = {0, 0, 0};
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int step = std::abs(int(a.rgb[p * 3 + c]) - int(b.rgb[p * 3 + c]));
        sum[c] += step;
        // A pixel counts once, by its worst channel: steps of 3, 17 and 0 make it differ at a
        // threshold of 16, while a step of exactly 16 does not.
        worst = std::max(worst, step);
      }
      if (worst > threshold) ++differing;
      largest = std::max(largest, worst);
    }
    const double mean[3] = {sum[0] / pixels, sum[1] / pixels, sum[2] / pixels};
    const double share = double(differing) / pixels;
    // Each channel must pass by itself, so a tint in one cannot be averaged away by the others. At
    // the default 0.005, a picture of 500000 pixels may have 2500 that differ.
    const bool within = mean[0] <= meanLimit && mean[1] <= meanLimit && mean[2] <= meanLimit &&
                        share <= differingLimit;
    allWithin = allWithin && within;
    std::printf(
        "%s: mean step r %.3f g %.3f b %.3f, %.4f%% of pixels off by more than %d, "
        "largest step %d%s\n",
        file.filename().c_str(), mean[0], mean[1], mean[2], share * 100, threshold, largest,
        within ? "" : "  OUT OF TOLERANCE");
  }
  // Exit code 2 is kept for wrong usage, apart from the 1 of a failed comparison.
  return allWithin ? 0 : 1;
}
