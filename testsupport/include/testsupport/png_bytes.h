// Editing the bytes of a PNG file in place, for tests that need a file libpng would not write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// Recomputes the CRC of the chunk starting at byte offset `chunk` (its length field).
void FixPngChunkCrc(std::vector<uint8_t>& png, size_t chunk);

// Replaces the width and height in the header chunk, its CRC kept right.
void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height);

}  // namespace testsupport
