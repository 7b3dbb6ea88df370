// Loading pictures and strips, handles, and pixel access.
#include <gtest/gtest.h>

#include <functional>

#include "fw/image.h"
#include "fw/png.h"
#include "media_test_util.h"

namespace fw {
namespace {

// Turns automatic mid-handles off again whatever a test does.
class ImageTest : public ::testing::Test {
  protected:
    // AutoMidHandle is one switch read by every later load and create, so a test that fails
    // between AutoMidHandle(true) and AutoMidHandle(false) would otherwise leave centred handles
    // on the images of each test that runs after it.
    void TearDown() override { AutoMidHandle(false); }
    // Google Test builds a new fixture for each test, so every test writes its files into a folder
    // of its own and can reuse names such as "p.png".
    test::TempDir dir;
};

// A sheet of columns x rows cells, each filled with a colour naming its cell (0xff0000nn), plus
// `extra` columns of pixels on the right and bottom that belong to no whole cell.
std::string WriteSheet(const test::TempDir& dir, int cellW, int cellH, int columns, int rows,
                       int extra) {
    // For cells of 4 x 3 in 3 columns and 2 rows with extra 2, the sheet is 14 x 8 and the whole
    // cells cover only 12 x 6.
    const int w = cellW * columns + extra, h = cellH * rows + extra;
    std::vector<uint32_t> argb(static_cast<size_t>(w * h), 0xffabcdef);
    // Pixels in a whole cell get byte 1 = row-major cell index + 1 and low byte = x%cellW +
    // 16*(y%cellH), so cells must stay within 16 x 16 for the low byte not to spill. Example with
    // cells of 4 x 3 in 3 columns: pixel (5,4) is in cell 4 at (1,1), giving 0xff000511.
    for (int y = 0; y < cellH * rows; ++y)
        for (int x = 0; x < cellW * columns; ++x)
            argb[static_cast<size_t>(y * w + x)] =
                0xff000000u | static_cast<uint32_t>((y / cellH) * columns + x / cellW + 1) << 8 |
                static_cast<uint32_t>(x % cellW + 16 * (y % cellH));
    const std::string path = dir.File("sheet.png");
    // EXPECT rather than ASSERT, since Google Test's ASSERT macros only work in functions
    // returning void; a failed write still returns the path and the later load fails.
    EXPECT_TRUE(WritePngFile(path, w, h, argb));
    return path;
}

// With no call to Graphics, pixels written with alpha come back exactly, even fully or nearly
// transparent ones. Handles start at 0,0 while AutoMidHandle is off.
TEST_F(ImageTest, LoadImageKeepsPixelsAndNeedsNoDisplay) {
    const std::vector<uint32_t> argb = {0x80ff0000, 0x00000000, 0xff000000,
                                        0x7f00ff00, 0xffffffff, 0x01020304};
    ASSERT_TRUE(WritePngFile(dir.File("p.png"), 3, 2, argb));
    const Image image = LoadImage(dir.File("p.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(ImageWidth(image), 3);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(ImageHeight(image), 2);
    EXPECT_EQ(image->Frames(), 1);
    EXPECT_EQ(image->Pixels(0), argb);
    EXPECT_EQ(image->HandleX(), 0.0f);
    EXPECT_EQ(image->HandleY(), 0.0f);
}

// The four samples are (0,0,0), (0,0,1), (1,0,0) and (255,255,255). Only the exact black one turns
// transparent, and the near-blacks stay opaque.
TEST_F(ImageTest, PictureWithoutAlphaMakesExactBlackTransparent) {
    test::RawPng p;
    p.width = 4;
    p.colorType = 2;  // RGB
    p.samples = {0, 0, 0, 0, 0, 1, 1, 0, 0, 255, 255, 255};
    test::WriteBytes(dir.File("rgb.png"), test::EncodeRawPng(p));
    const Image image = LoadImage(dir.File("rgb.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixels(0),
              (std::vector<uint32_t>{0x00000000, 0xff000001, 0xff010000, 0xffffffff}));
}

// Nothing is loaded from a missing file, from bytes that are not a PNG or from a folder, and a
// strip fails the same way.
TEST_F(ImageTest, UnreadablePicturesGiveNull) {
    test::WriteBytes(dir.File("text.png"), {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(LoadImage(dir.File("missing.png")));
    EXPECT_FALSE(LoadImage(dir.File("text.png")));
    EXPECT_FALSE(LoadImage(dir.Path().string()));
    EXPECT_FALSE(LoadAnimImage(dir.File("missing.png"), 2, 2, 0, 1));
}

TEST_F(ImageTest, BackslashesInPathsAreSlashes) {
    std::filesystem::create_directory(dir.File("sub"));
    ASSERT_TRUE(WritePngFile(dir.File("sub/p.png"), 1, 1, {0xff123456}));
    const Image image = LoadImage(dir.Path().string() + "\\sub\\p.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixels(0)[0], 0xff123456u);
}

// The sheet is 14 x 8 with 6 whole cells, numbered 0 to 5. Start 1 with count 5 takes cells 1 to
// 5, so frame f is cell f+1, whose byte 1 is f+2; frame 2 is cell 3, the first cell of row 2. The
// two extra rows and columns are skipped.
TEST_F(ImageTest, StripCellsRunLeftToRightThenDown) {
    const std::string path = WriteSheet(dir, 4, 3, 3, 2, 2);
    const Image strip = LoadAnimImage(path, 4, 3, 1, 5);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width, 4);
    EXPECT_EQ(strip->height, 3);
    ASSERT_EQ(strip->Frames(), 5);
    for (int f = 0; f < 5; ++f) {
        const uint32_t cell = static_cast<uint32_t>(f + 1);  // from cell 1
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(strip->Pixels(f)[static_cast<size_t>(y * 4 + x)],
                          0xff000000u | (cell + 1) << 8 | static_cast<uint32_t>(x + 16 * y))
                    << "frame " << f << " at " << x << "," << y;
    }
}

// A strip needs start >= 0, a positive cell size no larger than the sheet, and start + count <= 6.
// So 0+6 and 5+1 load, while 0+7 and 3+4 give null.
TEST_F(ImageTest, StripWithTooFewCellsIsNull) {
    const std::string path = WriteSheet(dir, 4, 3, 3, 2, 2);  // 6 whole cells
    EXPECT_TRUE(LoadAnimImage(path, 4, 3, 0, 6));
    EXPECT_TRUE(LoadAnimImage(path, 4, 3, 5, 1));
    EXPECT_FALSE(LoadAnimImage(path, 4, 3, 0, 7));
    EXPECT_FALSE(LoadAnimImage(path, 4, 3, 3, 4));
    EXPECT_FALSE(LoadAnimImage(path, 15, 3, 0, 1));  // wider than the sheet
    EXPECT_FALSE(LoadAnimImage(path, 0, 3, 0, 1));
    EXPECT_FALSE(LoadAnimImage(path, 4, 3, -1, 1));
}

// Each load leaves its own reason: a later one, failing or not, replaces it.
TEST_F(ImageTest, LastLoadFailureSaysWhyTheLatestLoadGaveNull) {
    const std::string sheet = WriteSheet(dir, 4, 3, 3, 2, 2);  // 6 whole cells
    test::WriteBytes(dir.File("text.png"), {'h', 'e', 'l', 'l', 'o'});
    const struct {
        const char* what;
        std::function<Image()> load;
        const char* why;
    } cases[] = {
        {"missing", [&] { return LoadImage(dir.File("missing.png")); }, "cannot be opened"},
        {"a picture", [&] { return LoadImage(sheet); }, ""},
        {"text", [&] { return LoadImage(dir.File("text.png")); }, "not a PNG"},
        {"a folder", [&] { return LoadImage(dir.Path().string()); }, "not a regular file"},
        {"a strip", [&] { return LoadAnimImage(sheet, 4, 3, 0, 6); }, ""},
        {"a strip short of cells", [&] { return LoadAnimImage(sheet, 4, 3, 1, 6); },
         "too few cells"},
        {"no cells", [&] { return LoadAnimImage(sheet, 0, 3, 0, 1); }, "bad cell layout"},
        {"a missing strip", [&] { return LoadAnimImage(dir.File("missing.png"), 4, 3, 0, 1); },
         "cannot be opened"},
    };
    for (const auto& c : cases) {
        const Image image = c.load();
        // An empty reason marks a case that must load, and any other reason a case that must give
        // null.
        EXPECT_EQ(image == nullptr, *c.why != '\0') << c.what;
        // The cases alternate between failures and successes, so each check shows that a load
        // overwrites the previous reason, and a success leaves an empty one.
        EXPECT_EQ(LastLoadFailure().Bytes(), c.why) << c.what;
    }
}

// The handle is set when an image is made, at half its size: 7 x 5 gives 3.5, 2.5. A strip uses
// its cell, 5 x 3, not the 10 x 3 sheet, and CreateImage(9, 4) gives 4.5, 2.0. Turning the switch
// on or off leaves images made earlier as they are.
TEST_F(ImageTest, AutoMidHandleCentresLaterImages) {
    ASSERT_TRUE(WritePngFile(dir.File("p.png"), 7, 5, std::vector<uint32_t>(35, 0xffffffff)));
    const std::string sheet = WriteSheet(dir, 5, 3, 2, 1, 0);
    const Image before = LoadImage(dir.File("p.png"));
    AutoMidHandle(true);
    const Image picture = LoadImage(dir.File("p.png"));
    const Image strip = LoadAnimImage(sheet, 5, 3, 0, 2);
    const Image created = CreateImage(9, 4, 2);
    AutoMidHandle(false);
    const Image after = LoadImage(dir.File("p.png"));
    ASSERT_TRUE(before && picture && strip && created && after);
    const struct {
        const char* name;
        const Image& image;
        float hx, hy;
    } cases[] = {{"before", before, 0, 0},
                 {"picture", picture, 3.5f, 2.5f},
                 {"strip", strip, 2.5f, 1.5f},
                 {"created", created, 4.5f, 2.0f},
                 {"after", after, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.image->HandleX(), c.hx) << c.name;
        EXPECT_EQ(c.image->HandleY(), c.hy) << c.name;
    }
    // SetImageHandle takes any value, even a negative one or one beyond the 5-pixel height.
    SetImageHandle(picture, -1.25f, 8);
    EXPECT_EQ(picture->HandleX(), -1.25f);
    EXPECT_EQ(picture->HandleY(), 8.0f);
}

// A mask row has one bit per pixel, 64 to a word, lowest bit first. Pixel (66, 1) is row 1, word
// 1, bit 2. Alpha 0x80 sets its bit and alpha 0x7f does not, and frame 0 stays clear because only
// frame 1 was locked.
TEST_F(ImageTest, WrittenPixelsReachTheMaskAfterUnlock) {
    const Image image = CreateImage(70, 2, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixels(1), std::vector<uint32_t>(140, 0));
    TPixmap pixmap = LockImage(image, 1);
    WritePixel(pixmap, 66, 1, 0x80000000);  // second strip, second row
    WritePixel(pixmap, 3, 0, 0x7fffffff);   // alpha 127: not solid
    WritePixel(pixmap, 70, 0, 0xffffffff);  // outside: ignored
    WritePixel(pixmap, -1, 0, 0xffffffff);
    EXPECT_EQ(ReadPixel(pixmap, 66, 1), 0x80000000u);
    EXPECT_EQ(ReadPixel(pixmap, 3, 0), 0x7fffffffu);
    // A write outside the 70-pixel width is dropped and a read there gives 0.
    EXPECT_EQ(ReadPixel(pixmap, 70, 0), 0u);
    UnlockImage(image, 1);
    // Two strips of two rows, each followed by its empty rows.
    const std::span<const uint64_t> mask = image->Mask(1);
    // 70 pixels need two words per row, plus kMaskRowPad padding words.
    const size_t stride = 2 + TImage::kMaskRowPad;
    ASSERT_EQ(image->MaskStride(), static_cast<int>(stride));
    std::vector<uint64_t> expected(2 * stride, 0);
    expected[stride + 1] = uint64_t{1} << 2;
    EXPECT_EQ(std::vector<uint64_t>(mask.begin(), mask.end()), expected);
    const std::span<const uint64_t> empty = image->Mask(0);
    EXPECT_EQ(std::vector<uint64_t>(empty.begin(), empty.end()),
              std::vector<uint64_t>(2 * stride, 0));
}

// Zero width, zero frames and 100000 x 100000 pixels give null. Locking a frame the image lacks
// gives a pixmap that drops writes and reads 0, and calls given null or a bad frame do nothing and
// return 0.
TEST_F(ImageTest, BadArgumentsAreHarmless) {
    EXPECT_FALSE(CreateImage(0, 5));
    EXPECT_FALSE(CreateImage(5, 5, 0));
    EXPECT_FALSE(CreateImage(100000, 100000));
    const Image image = CreateImage(2, 2);
    TPixmap none = LockImage(image, 1);
    WritePixel(none, 0, 0, 1);
    EXPECT_EQ(ReadPixel(none, 0, 0), 0u);
    UnlockImage(image, 5);
    UnlockImage(nullptr, 0);
    SetImageHandle(nullptr, 1, 1);
    EXPECT_EQ(ImageWidth(nullptr), 0);
    EXPECT_EQ(ImageHeight(nullptr), 0);
}

}  // namespace
}  // namespace fw
