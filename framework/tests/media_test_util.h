// Helpers for the picture and file tests: temporary folders and hand-made PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

namespace fw::test {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
using TempDir = testsupport::ScratchFolder;

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// Samples per pixel of a PNG colour type (a palette picture has one index).
int Channels(int colorType);

// A PNG described sample by sample, encoded with libpng directly.
struct RawPng {
    int width = 1;
    int height = 1;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlaced = false;
    // Channel samples of every pixel, row-major, at the file's bit depth (palette: indices).
    std::vector<uint16_t> samples;
    std::vector<uint32_t> palette;          // 0xRRGGBB entries
    std::vector<uint8_t> paletteAlpha;      // tRNS of a palette picture
    bool colorKey = false;                  // tRNS of a grey or RGB picture
    uint16_t keyR = 0, keyG = 0, keyB = 0;  // the key (grey uses keyG)
};

// The file's bytes; empty when libpng refused.
std::vector<uint8_t> EncodeRawPng(const RawPng& png);

}  // namespace fw::test
