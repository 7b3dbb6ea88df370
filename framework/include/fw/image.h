// Pictures: loading, pixel access, handles, drawing and pixel-exact overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/string.h"

namespace fw {

// Image flags: -1 is the default (masked and filtered).
constexpr int MASKEDIMAGE = 1;
constexpr int FILTEREDIMAGE = 2;
constexpr int DEFAULT_IMAGE_FLAGS = -1;

struct ImageTexture;  // the GPU side: made at load or as the display opens

// The first and last solid column of a mask row; first > last when the row has none.
struct MaskRowSpan {
    int32_t first;
    int32_t last;
};

// A picture of one or more equal frames. The CPU pixels are the truth; the solid-pixel mask
// (alpha >= 128, packed in 64-bit words per row) and the texture follow them.
class TImage {
  public:
    TImage(int width, int height, int frames, int flags);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    int width;   // frame width in pixels
    int height;  // frame height in pixels
    float handleX = 0;
    float handleY = 0;
    int flags;

    int Frames() const { return static_cast<int>(pixels_.size()); }
    // Frame pixels, row-major, 0xAARRGGBB.
    std::vector<uint32_t>& Pixels(int frame) { return pixels_[static_cast<size_t>(frame)]; }
    const std::vector<uint32_t>& Pixels(int frame) const {
        return pixels_[static_cast<size_t>(frame)];
    }
    // 64-bit words per mask row.
    int MaskStride() const { return (width + 63) / 64; }
    // Solid-pixel mask of a frame: bit (x % 64) of word [y * stride + x / 64].
    const std::vector<uint64_t>& Mask(int frame) const {
        return masks_[static_cast<size_t>(frame)];
    }
    // Solid extent of every mask row of a frame.
    const std::vector<MaskRowSpan>& RowSpans(int frame) const {
        return spans_[static_cast<size_t>(frame)];
    }
    // Rebuilds a frame's mask and row spans and marks its texture stale (UnlockImage does this).
    void Changed(int frame);

  private:
    friend struct ImageTextureAccess;
    std::vector<std::vector<uint32_t>> pixels_;
    std::vector<std::vector<uint64_t>> masks_;
    std::vector<std::vector<MaskRowSpan>> spans_;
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

// True when a screen pixel is covered by solid (alpha >= 128) pixels of both frames, each placed
// with its handle at its integer position, at the current scale.
bool ImagesCollide(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2);
// The same test, pixel by pixel: the reference for tests and benchmarks.
bool ImagesCollideReference(const Image& image1, int x1, int y1, int frame1, const Image& image2,
                            int x2, int y2, int frame2);

}  // namespace fw
