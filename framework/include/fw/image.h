// Pictures: loading, pixel access, handles, drawing and pixel-exact overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/string.h"

namespace fw {

// Image flags: -1 is the default (masked and filtered).
constexpr int MASKEDIMAGE = 1;
constexpr int FILTEREDIMAGE = 2;
constexpr int DEFAULT_IMAGE_FLAGS = -1;

struct ImageTexture;  // the GPU side: made at load or as the display opens

// The smallest rectangle [x0, x1) x [y0, y1) holding a frame's solid pixels; empty when none.
struct SolidBox {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A picture of one or more equal frames. The CPU pixels are the truth; the solid-pixel mask
// (alpha >= 128, packed in 64-bit words down 64-pixel column strips) and the texture follow them.
class TImage {
  public:
    TImage(int width, int height, int frames, int flags);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    int width;   // frame width in pixels
    int height;  // frame height in pixels
    int flags;

    // The image point placed at draw and collision positions.
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }
    // Moves the handle; the overlap test makes its view again.
    void SetHandle(float x, float y);

    int Frames() const { return static_cast<int>(pixels_.size()); }
    // Frame pixels, row-major, 0xAARRGGBB.
    std::vector<uint32_t>& Pixels(int frame) { return pixels_[static_cast<size_t>(frame)]; }
    const std::vector<uint32_t>& Pixels(int frame) const {
        return pixels_[static_cast<size_t>(frame)];
    }
    // 64-pixel column strips of the mask.
    int MaskStrips() const { return (width + 63) / 64; }
    // Empty rows after each strip's rows, so that a test of four rows at a time may read up to
    // three rows past the last.
    static constexpr int kMaskRowPad = 3;
    // Words from one strip of the mask to the next.
    int MaskStride() const { return height + kMaskRowPad; }
    // Solid-pixel mask of a frame: bit (x % 64) of word [(x / 64) * MaskStride() + y], so each
    // strip is one word per row, top to bottom, then the empty rows. An empty strip lies before
    // it and one after it, so a test may read a strip beyond either end.
    std::span<const uint64_t> Mask(int frame) const {
        return {masks_[static_cast<size_t>(frame)].data() + MaskStride(),
                static_cast<size_t>(MaskStrips()) * static_cast<size_t>(MaskStride())};
    }
    // Where a frame's solid pixels lie.
    const SolidBox& Solid(int frame) const { return solids_[static_cast<size_t>(frame)]; }
    // Rebuilds a frame's mask and solid box and marks its texture stale (UnlockImage does this).
    void Changed(int frame);

  private:
    friend struct ImageTextureAccess;
    friend struct CollideAccess;
    void ForgetReaches();

    float handleX_ = 0;
    float handleY_ = 0;
    // The overlap test's integer view of the handle and the solid boxes, made again after the
    // handle or the pixels change.
    struct HandleCut {
        int32_t offset = 0;  // source pixel 0 lands at pos + offset
        bool trimLow = false, trimHigh = false, wide = false;
    };
    struct alignas(64) FrameReach {
        static constexpr int64_t kFar = int64_t{1} << 61;  // differences of two stay in range
        // Solid pixels lie within [pos + x0, pos + x1) and likewise; nowhere until made.
        int64_t x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
        const uint64_t* words = nullptr;  // the frame's mask
        int32_t stride = 0;               // the mask's words from one strip to the next
        int32_t ox = 0, oy = 0;           // source pixel 0 lands at pos + (ox, oy)
        // Nonzero unless the frame lies exactly there (no edge cut, no wide handle), or while
        // not made: a whole word, so the quick test folds it into one branch.
        uint64_t inexact = 1;
    };
    // Whether the handle or the pixels changed since the reaches were made.
    mutable bool reachStale_ = true;
    mutable uint32_t reachFrames_ = 0;
    mutable HandleCut cutX_, cutY_;
    mutable std::vector<FrameReach> reaches_;
    // Frame 0's again, in the image itself: most images have one frame, and reading it here
    // takes one step less.
    mutable FrameReach firstReach_;
    std::vector<std::vector<uint32_t>> pixels_;
    std::vector<std::vector<uint64_t>> masks_;
    std::vector<SolidBox> solids_;
    std::vector<std::unique_ptr<ImageTexture>> textures_;
};

using Image = std::shared_ptr<TImage>;

// Pixel buffer of a locked frame.
struct TPixmap {
    std::shared_ptr<TImage> image;
    int frame = 0;
    int width = 0;
    int height = 0;
};

// Every image loaded or created afterwards takes its handle at (width / 2, height / 2).
void AutoMidHandle(bool enable);
// A one-frame image of a PNG file; null when it cannot be read or decoded. Needs no display.
Image LoadImage(const String& path, int flags = DEFAULT_IMAGE_FLAGS);
// Frames cut in cells (left to right, then top to bottom) from cell `first`; null when the file
// cannot be read or holds fewer cells.
Image LoadAnimImage(const String& path, int cellWidth, int cellHeight, int first, int count,
                    int flags = DEFAULT_IMAGE_FLAGS);
// Why the last LoadImage or LoadAnimImage gave null, in a few words ("cannot be opened", "not a
// regular file", "not a PNG", "damaged", "too large", "out of memory", "too few cells"); empty
// after one that gave an image.
String LastLoadFailure();
// A transparent image.
Image CreateImage(int width, int height, int frames = 1, int flags = DEFAULT_IMAGE_FLAGS);
// The frame's pixel buffer, open for reading and writing.
TPixmap LockImage(const Image& image, int frame = 0, bool read = true, bool write = true);
// Writes one 0xAARRGGBB pixel of a locked buffer; outside the frame does nothing.
void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb);
// One 0xAARRGGBB pixel of a locked buffer; 0 outside the frame.
uint32_t ReadPixel(const TPixmap& pixmap, int x, int y);
// Ends the writing: the mask and texture follow the new pixels.
void UnlockImage(const Image& image, int frame = 0);
// The image point placed at draw and collision positions.
void SetImageHandle(const Image& image, float x, float y);
// Puts the handle at the frame's centre (width / 2, height / 2).
void MidHandleImage(const Image& image);
// Frame width and height in pixels; 0 for a null image.
int ImageWidth(const Image& image);
int ImageHeight(const Image& image);

// Draws a frame with its handle at (x, y), scaled about the handle, tinted by colour and alpha.
void DrawImage(const Image& image, float x, float y, int frame = 0);
// Covers the viewport with copies on the grid through (x - handle x, y - handle y), fractions of
// a pixel included, each tile meeting the next without a seam; colour, alpha and blend apply,
// scale does not.
void TileImage(const Image& image, float x = 0, float y = 0, int frame = 0);

namespace detail {
// ImagesCollide's two routes: frame 0 of two images, and any frames of any images.
bool CollideFirstFrames(const TImage& a, int x1, int y1, const TImage& b, int x2, int y2);
bool CollideFrames(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2);
}  // namespace detail

// True when a screen pixel is covered by solid (alpha >= 128) pixels of both frames, each placed
// with its handle at its integer position, at the current scale. Inline, so that a call with
// frames known to be 0 takes the quick route without a test.
inline bool ImagesCollide(const Image& image1, int x1, int y1, int frame1, const Image& image2,
                          int x2, int y2, int frame2) {
    if ((frame1 | frame2) == 0 && image1 && image2)
        return detail::CollideFirstFrames(*image1, x1, y1, *image2, x2, y2);
    return detail::CollideFrames(image1, x1, y1, frame1, image2, x2, y2, frame2);
}
// The same test, pixel by pixel: the reference for tests and benchmarks.
bool ImagesCollideReference(const Image& image1, int x1, int y1, int frame1, const Image& image2,
                            int x2, int y2, int frame2);

}  // namespace fw
