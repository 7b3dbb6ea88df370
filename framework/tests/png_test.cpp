// PNG decoding of every colour type and bit depth, broken files, and the writer.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>

#include <algorithm>

#include "fw/png.h"
#include "media_test_util.h"
#include "testsupport/png_bytes.h"

namespace fw {
namespace {

using test::RawPng;

// One row of the colour table. The name becomes the gtest parameter name, and colorType, depth and
// interlaced go straight into the RawPng.
struct ColourCase {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool paletteAlpha;  // palette pictures: give the first entries a tRNS alpha
    bool colorKey;      // grey and RGB pictures: a tRNS colour key
};

// A sample at `depth` bits widened or narrowed to 8 bits.
uint32_t To8(uint32_t v, int depth) {
    if (depth == 16) return v >> 8;
    if (depth == 8) return v;
    // Low depths are stretched over 0..255, so depth 2 value 2 gives 2 * 255 / 3 = 170. At 16 bits
    // only the high byte is kept.
    return v * 255 / ((1u << depth) - 1);
}

// A picture whose samples run through the whole range, with an all-zero (black) first pixel and
// an all-maximum second one.
RawPng MakePicture(const ColourCase& c) {
    RawPng p;
    p.width = 9;  // odd sizes cross byte boundaries and give every interlace pass pixels
    p.height = 7;
    p.colorType = c.colorType;
    p.depth = c.depth;
    p.interlaced = c.interlaced;
    const int channels = test::Channels(c.colorType);
    const bool palette = c.colorType == PNG_COLOR_TYPE_PALETTE;
    // The palette has at most 40 entries even at depth 8, and 2 at depth 1. Palette samples are
    // drawn below this count, so every index has an entry.
    const uint32_t entries = palette ? std::min(1u << c.depth, 40u) : 0;
    // The exclusive upper bound of a drawn sample: the palette size, or 2^depth for grey and RGB
    // samples.
    const uint32_t limit = palette ? entries : (c.depth == 16 ? 65536u : 1u << c.depth);
    uint32_t seed = 12345;
    for (int i = 0; i < p.width * p.height; ++i) {
        for (int ch = 0; ch < channels; ++ch) {
            // A fixed linear congruential step from a fixed seed, so every run builds the same
            // picture.
            seed = seed * 1103515245u + 12345u;
            uint32_t v = (seed >> 8) % limit;
            // Pixel 0 has every channel at 0 and pixel 1 every channel at limit - 1, so both ends
            // of the range are decoded.
            if (i == 0) v = 0;
            if (i == 1) v = limit - 1;
            p.samples.push_back(static_cast<uint16_t>(v));
        }
    }
    if (palette) {
        for (uint32_t e = 0; e < entries; ++e)
            p.palette.push_back(e == 0 ? 0u : (e * 0x3a2f17u) & 0xffffffu);
        // At most the first five entries get alpha 0, 60, 120, 180 and 240. Expected treats the
        // later entries as opaque.
        if (c.paletteAlpha)
            for (uint32_t e = 0; e < std::min(entries, 5u); ++e)
                p.paletteAlpha.push_back(static_cast<uint8_t>(e * 60));
    }
    if (c.colorKey) {
        // The key is the colour of pixel 2, which must not be black so that the black first
        // pixel shows that a keyed picture keeps black opaque.
        p.colorKey = true;
        // s points at the first sample of pixel 2.
        const uint16_t* s = &p.samples[2 * static_cast<size_t>(channels)];
        if (channels == 1) {
            // A zero grey sample at pixel 2 is raised to 1, so the key is never black.
            p.samples[2] = p.samples[2] == 0 ? 1 : p.samples[2];
            p.keyG = p.samples[2];
        } else {
            p.keyR = s[0];
            p.keyG = s[1];
            p.keyB = static_cast<uint16_t>(s[2] == 0 ? 1 : s[2]);
            // Index 2 * 3 + 2 is pixel 2's blue sample in a three-channel picture. The nudged
            // value is written back there so the pixel still matches the key.
            p.samples[2 * 3 + 2] = p.keyB;
        }
    }
    return p;
}

// What each pixel should decode to, worked out from the samples.
std::vector<uint32_t> Expected(const RawPng& p) {
    const int channels = test::Channels(p.colorType);
    // Any tRNS data counts as alpha, not just the colour types that carry an alpha channel.
    const bool hasAlpha =
        (p.colorType & PNG_COLOR_MASK_ALPHA) != 0 || !p.paletteAlpha.empty() || p.colorKey;
    std::vector<uint32_t> out;
    for (int i = 0; i < p.width * p.height; ++i) {
        const uint16_t* s = &p.samples[static_cast<size_t>(i * channels)];
        uint32_t r, g, b, a = 255;
        if (p.colorType == PNG_COLOR_TYPE_PALETTE) {
            const uint32_t c = p.palette[s[0]];
            r = c >> 16;
            g = (c >> 8) & 255;
            b = c & 255;
            // Indices past the end of paletteAlpha stay opaque, because tRNS covers only the first
            // entries.
            if (s[0] < p.paletteAlpha.size()) a = p.paletteAlpha[s[0]];
        } else if (channels <= 2) {
            r = g = b = To8(s[0], p.depth);
            if (channels == 2) a = To8(s[1], p.depth);
            // The key is compared with the raw sample at the file's depth, so a 16-bit key must
            // match all 16 bits, not just the value after widening.
            if (p.colorKey && s[0] == p.keyG) a = 0;
        } else {
            r = To8(s[0], p.depth);
            g = To8(s[1], p.depth);
            b = To8(s[2], p.depth);
            if (channels == 4) a = To8(s[3], p.depth);
            if (p.colorKey && s[0] == p.keyR && s[1] == p.keyG && s[2] == p.keyB) a = 0;
        }
        // With no source of alpha, the expected rule is that pure black decodes with alpha 0 and
        // every other colour with alpha 255.
        if (!hasAlpha) a = (r | g | b) == 0 ? 0 : 255;
        // Packed as 0xAARRGGBB.
        out.push_back((a << 24) | (r << 16) | (g << 8) | b);
    }
    return out;
}

class PngColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PngColourTest, DecodesEveryPixelExactly) {
    const RawPng raw = MakePicture(GetParam());
    const std::vector<uint8_t> file = test::EncodeRawPng(raw);
    ASSERT_FALSE(file.empty());
    PngPixels out;
    ASSERT_EQ(DecodePng(file.data(), file.size(), out), PngFailure::kNone);
    EXPECT_EQ(out.width, raw.width);
    EXPECT_EQ(out.height, raw.height);
    const std::vector<uint32_t> want = Expected(raw);
    ASSERT_EQ(out.argb.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(out.argb[i], want[i]) << "pixel " << i % 9 << "," << i / 9 << std::hex << " got "
                                        << out.argb[i] << " want " << want[i];
}

constexpr int kGrey = PNG_COLOR_TYPE_GRAY;
constexpr int kGreyAlpha = PNG_COLOR_TYPE_GRAY_ALPHA;
constexpr int kRgb = PNG_COLOR_TYPE_RGB;
constexpr int kRgba = PNG_COLOR_TYPE_RGB_ALPHA;
constexpr int kPalette = PNG_COLOR_TYPE_PALETTE;

// The name lambda turns each case's name into its test name suffix.
INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngColourTest,
    ::testing::Values(ColourCase{"grey1", kGrey, 1, false, false, false},
                      ColourCase{"grey2", kGrey, 2, false, false, false},
                      ColourCase{"grey4", kGrey, 4, false, false, false},
                      ColourCase{"grey8", kGrey, 8, false, false, false},
                      ColourCase{"grey16", kGrey, 16, false, false, false},
                      ColourCase{"grey2interlaced", kGrey, 2, true, false, false},
                      ColourCase{"grey8key", kGrey, 8, false, false, true},
                      ColourCase{"grey16key", kGrey, 16, false, false, true},
                      ColourCase{"greyAlpha8", kGreyAlpha, 8, false, false, false},
                      ColourCase{"greyAlpha16", kGreyAlpha, 16, false, false, false},
                      ColourCase{"rgb8", kRgb, 8, false, false, false},
                      ColourCase{"rgb16", kRgb, 16, false, false, false},
                      ColourCase{"rgb8interlaced", kRgb, 8, true, false, false},
                      ColourCase{"rgb8key", kRgb, 8, false, false, true},
                      ColourCase{"rgba8", kRgba, 8, false, false, false},
                      ColourCase{"rgba16", kRgba, 16, false, false, false},
                      ColourCase{"rgba8interlaced", kRgba, 8, true, false, false},
                      ColourCase{"palette1", kPalette, 1, false, false, false},
                      ColourCase{"palette2", kPalette, 2, false, false, false},
                      ColourCase{"palette4", kPalette, 4, false, false, false},
                      ColourCase{"palette8", kPalette, 8, false, false, false},
                      ColourCase{"palette8alpha", kPalette, 8, false, true, false},
                      ColourCase{"palette4alphaInterlaced", kPalette, 4, true, true, false}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// A valid 20 x 20 RGBA picture to break in various ways.
std::vector<uint8_t> GoodFile() {
    RawPng p;
    p.width = 20;
    p.height = 20;
    p.colorType = kRgba;
    // Channel values cycle through 0..255 in steps of 7, giving varied but valid RGBA data.
    for (int i = 0; i < 20 * 20 * 4; ++i)
        p.samples.push_back(static_cast<uint16_t>(i * 7 % 256));
    return test::EncodeRawPng(p);
}

// The byte offset of the first chunk of a type.
size_t FindChunk(const std::vector<uint8_t>& file, const char* type) {
    // Chunks start after the 8-byte signature. Each one holds a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, hence the step of 12 + length.
    size_t at = 8;
    // The loop stops once fewer than a length and type remain; the result is npos when the type is
    // not found or a length runs past the end.
    while (at + 8 <= file.size()) {
        const uint32_t length = (uint32_t{file[at]} << 24) | (uint32_t{file[at + 1]} << 16) |
                                (uint32_t{file[at + 2]} << 8) | file[at + 3];
        if (std::equal(type, type + 4, file.begin() + static_cast<ptrdiff_t>(at + 4))) return at;
        at += 12 + length;
    }
    return std::string::npos;
}

// A good file with its IHDR width and height replaced (CRC kept valid).
std::vector<uint8_t> WithSize(uint32_t w, uint32_t h) {
    std::vector<uint8_t> f = GoodFile();
    testsupport::SetPngSize(f, w, h);
    return f;
}

TEST(PngBroken, EveryBrokenFileSaysWhy) {
    const std::vector<uint8_t> good = GoodFile();
    ASSERT_FALSE(good.empty());
    PngPixels ok;
    ASSERT_EQ(DecodePng(good.data(), good.size(), ok), PngFailure::kNone);

    const size_t idat = FindChunk(good, "IDAT");
    ASSERT_NE(idat, std::string::npos);
    const auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
    };
    std::vector<uint8_t> badIhdrCrc = good;
    // IHDR starts at 8 and its data at 16, so byte 17 lies inside the width field, and the stored
    // CRC no longer matches.
    badIhdrCrc[17] ^= 1;
    std::vector<uint8_t> badIdatCrc = good;
    // idat + 10 lies inside the IDAT data, past its 8-byte length and type.
    badIdatCrc[idat + 10] ^= 0x40;
    std::vector<uint8_t> badDepth = good;
    // Byte 24 is IHDR's bit-depth field, 3 is not a valid depth, and the CRC is recomputed, so the
    // depth check, not the CRC check, must catch it.
    badDepth[24] = 3;
    testsupport::FixPngChunkCrc(badDepth, 8);
    std::vector<uint8_t> badData = good;  // CRC fixed, so only zlib can notice
    // Twelve data bytes are flipped from the start of IDAT's data.
    for (size_t i = idat + 8; i < idat + 20; ++i)
        badData[i] ^= 0x5a;
    testsupport::FixPngChunkCrc(badData, idat);
    // An ancillary chunk whose length field claims far more than the file holds.
    std::vector<uint8_t> hugeChunk(good.begin(), good.begin() + 33);
    for (const uint8_t b : std::initializer_list<uint8_t>{0x50, 0, 0, 0, 't', 'E', 'X', 't'})
        hugeChunk.push_back(b);
    hugeChunk.insert(hugeChunk.end(), good.begin() + 33, good.end());
    const std::string text = "This is not a picture at all, just some words.";

    constexpr PngFailure kNotPng = PngFailure::kNotPng;
    constexpr PngFailure kDamaged = PngFailure::kDamaged;
    constexpr PngFailure kTooLarge = PngFailure::kTooLarge;
    // In this table, kNotPng means the signature is missing or cut, kDamaged means the file starts
    // as a PNG but is broken, and kTooLarge means the header is valid but the size is beyond the
    // decoder's limits.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PngFailure why;
    } cases[] = {
        {"empty", {}, kNotPng},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), kNotPng},
        {"signature cut", cut(5), kNotPng},
        {"signature only", cut(8), kDamaged},
        {"header only", cut(33), kDamaged},
        {"cut in the image data", cut(idat + 20), kDamaged},
        {"cut before the end chunk", cut(good.size() - 12), kDamaged},
        {"last byte missing", cut(good.size() - 1), kDamaged},
        {"header CRC wrong", badIhdrCrc, kDamaged},
        {"image data CRC wrong", badIdatCrc, kDamaged},
        {"bit depth 3", badDepth, kDamaged},
        {"image data garbled", badData, kDamaged},
        {"zero width", WithSize(0, 20), kDamaged},
        {"width over the limit", WithSize(kPngMaxSide + 1, 20), kTooLarge},
        {"width 2^31 - 1", WithSize(0x7fffffffu, 1), kTooLarge},
        {"width 2^31", WithSize(0x80000000u, 1), kDamaged},  // no PNG is that wide
        {"too many pixels", WithSize(kPngMaxSide, kPngMaxSide), kTooLarge},
        {"10000 x 10000", WithSize(10000, 10000), kTooLarge},
        {"huge for its file size", WithSize(8000, 8000), kDamaged},
        {"chunk longer than the file", hugeChunk, kDamaged},
    };
    for (const auto& c : cases) {
        PngPixels out;
        EXPECT_EQ(DecodePng(c.bytes.data(), c.bytes.size(), out), c.why) << c.name;
    }
    // A header too large whose CRC is wrong: the damage is found first.
    std::vector<uint8_t> hugeBadCrc = WithSize(10000, 10000);
    // Byte 29 is the first byte of IHDR's CRC (8 + 8 + 13).
    hugeBadCrc[29] ^= 1;
    PngPixels out;
    EXPECT_EQ(DecodePng(hugeBadCrc.data(), hugeBadCrc.size(), out), kDamaged);
}

TEST(PngFile, WrittenPixelsReadBackExactly) {
    test::TempDir dir;
    std::vector<uint32_t> argb;
    // Multiplying by 2654435761 spreads the indices over all 32 bits, so alpha and every colour
    // channel vary.
    for (uint32_t i = 0; i < 31 * 17; ++i)
        argb.push_back(i * 2654435761u);
    argb[0] = 0;           // transparent black stays transparent black
    argb[1] = 0xff000000;  // opaque black stays opaque: the file has alpha
    ASSERT_TRUE(WritePngFile(dir.File("a.png"), 31, 17, argb));
    PngPixels out;
    ASSERT_EQ(ReadPngFile(dir.File("a.png"), out), PngFailure::kNone);
    EXPECT_EQ(out.width, 31);
    EXPECT_EQ(out.height, 17);
    EXPECT_EQ(out.argb, argb);
}

TEST(PngFile, WriterRefusesBadArguments) {
    test::TempDir dir;
    // The three cases are a pixel count that does not match 2 x 2, a zero size, and a folder that
    // does not exist. The failed first call must not leave a file behind either.
    EXPECT_FALSE(WritePngFile(dir.File("a.png"), 2, 2, {1, 2, 3}));
    EXPECT_FALSE(WritePngFile(dir.File("b.png"), 0, 0, {}));
    EXPECT_FALSE(WritePngFile(dir.File("missing/c.png"), 1, 1, {0}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
}

TEST(PngFile, ReaderOpensOnlyRegularFiles) {
    test::TempDir dir;
    ASSERT_TRUE(WritePngFile(dir.File("ok.png"), 1, 1, {0xff102030}));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // A link to a device must be judged by what it points to, not by being a link.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.png"));
    std::filesystem::create_symlink(dir.File("missing.png"), dir.File("dangling.png"));
    // A good picture followed by more bytes than any picture file may hold.
    std::filesystem::copy_file(dir.File("ok.png"), dir.File("big.png"));
    // 257 MiB, which is past the reader's file size limit; the resize pads the good picture with
    // zeros.
    std::filesystem::resize_file(dir.File("big.png"), 257ull * 1024 * 1024);
    const struct {
        std::string path;
        PngFailure why;
    } cases[] = {
        {dir.File("ok.png"), PngFailure::kNone},
        {dir.File("missing.png"), PngFailure::kCannotOpen},
        {dir.File("dangling.png"), PngFailure::kCannotOpen},
        {dir.File("ok.png/inside.png"), PngFailure::kCannotOpen},
        {dir.Path().string(), PngFailure::kNotRegularFile},
        {"/dev/zero", PngFailure::kNotRegularFile},
        {dir.File("zero.png"), PngFailure::kNotRegularFile},
        {dir.File("fifo"), PngFailure::kNotRegularFile},  // would block if opened
        {dir.File("big.png"), PngFailure::kTooLarge},
    };
    for (const auto& c : cases) {
        PngPixels out;
        EXPECT_EQ(ReadPngFile(c.path, out), c.why) << c.path;
    }
}

}  // namespace
}  // namespace fw
