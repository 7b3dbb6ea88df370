// Feeds arbitrary bytes to the PNG decoder: half the inputs as they are, half wrapped into a
// well-formed file (header fields, palette, transparency and compressed image data taken from
// the input) so that the decoder's deeper paths are reached without a seed corpus.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fw/png.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutU32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out,
           static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(body.size() + 4))));
}

// Colour type and bit depth pairs a PNG may have.
constexpr uint8_t kFormats[][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                   {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

std::vector<uint8_t> Wrap(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto byte = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    const uint8_t* format = kFormats[byte(3) % (sizeof kFormats / sizeof kFormats[0])];
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, 1u + byte(1) % 64);
    PutU32(ihdr, 1u + byte(2) % 64);
    ihdr.push_back(format[1]);
    ihdr.push_back(format[0]);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(byte(4) & 1);  // interlace
    PutChunk(out, "IHDR", ihdr);
    size_t at = 6;
    const uint8_t extras = byte(5);
    if (format[0] == 3 || (extras & 1)) {
        const size_t entries = 1 + byte(at++) % 256;
        std::vector<uint8_t> plte;
        for (size_t i = 0; i < entries * 3; ++i)
            plte.push_back(byte(at++));
        PutChunk(out, "PLTE", plte);
    }
    if (extras & 2) {
        const size_t n = byte(at++) % 16;
        std::vector<uint8_t> trns;
        for (size_t i = 0; i < n; ++i)
            trns.push_back(byte(at++));
        PutChunk(out, "tRNS", trns);
    }
    const size_t rest = at < size ? size - at : 0;
    uLongf packedSize = compressBound(static_cast<uLong>(rest));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, at < size ? data + at : nullptr,
                 static_cast<uLong>(rest)) != Z_OK)
        return {};
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

void Check(const uint8_t* data, size_t size) {
    fw::PngPixels out;
    if (fw::DecodePng(data, size, out) == fw::PngFailure::kNone) {
        // A decoded picture holds exactly its pixels.
        if (out.width <= 0 || out.height <= 0 ||
            out.argb.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && (data[0] & 1) != 0) {
        const std::vector<uint8_t> file = Wrap(data, size);
        Check(file.data(), file.size());
    } else {
        Check(data, size);
    }
    return 0;
}
