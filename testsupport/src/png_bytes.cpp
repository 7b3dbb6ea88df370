// Editing the bytes of a PNG file in place.
#include "testsupport/png_bytes.h"

#include <zlib.h>

namespace testsupport {
namespace {

// The header chunk follows the eight-byte signature.
constexpr size_t kHeaderChunk = 8;

void SetBigEndian(std::vector<uint8_t>& png, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i)
        png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

void FixPngChunkCrc(std::vector<uint8_t>& png, size_t chunk) {
    const uint32_t length = (uint32_t{png[chunk]} << 24) | (uint32_t{png[chunk + 1]} << 16) |
                            (uint32_t{png[chunk + 2]} << 8) | png[chunk + 3];
    // The CRC covers the chunk's type and data.
    const uLong crc = crc32(0, png.data() + chunk + 4, length + 4);
    SetBigEndian(png, chunk + 8 + length, static_cast<uint32_t>(crc));
}

void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    SetBigEndian(png, kHeaderChunk + 8, width);
    SetBigEndian(png, kHeaderChunk + 12, height);
    FixPngChunkCrc(png, kHeaderChunk);
}

}  // namespace testsupport
