// PNG decoding and encoding through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// A decoded picture: width x height pixels, 0xAARRGGBB, row-major.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Largest width or height accepted, and largest pixel count.
constexpr int kPngMaxSide = 16384;
constexpr int64_t kPngMaxPixels = 64LL * 1024 * 1024;

// Why a picture file gave no pixels.
enum class PngFailure {
    kNone,
    kCannotOpen,
    kNotRegularFile,
    kNotPng,
    kDamaged,
    kTooLarge,
    kOutOfMemory,  // no memory to decode the picture in
};
// The failure in a few words, such as "not a PNG"; "" for kNone.
const char* PngFailureText(PngFailure failure);

// Decodes a PNG held in memory. A picture without alpha gets alpha 0 on exact black, 255
// elsewhere. kNone, or why not (never a crash).
PngFailure DecodePng(const uint8_t* data, size_t size, PngPixels& out);
// Reads and decodes a PNG file; only a regular file is opened.
PngFailure ReadPngFile(const std::string& path, PngPixels& out);
// Writes RGBA (0xAARRGGBB) pixels as a PNG file with alpha; false when it cannot.
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<uint32_t>& argb);

}  // namespace fw
