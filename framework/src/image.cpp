// Pictures: creation, loading from PNG, pixel access, handles and solid-pixel masks.
#include <algorithm>

#include "fw/image.h"
#include "fw/png.h"
#include "image_texture.h"
#include "internal.h"

namespace fw {
namespace {

// Shared by CreateImage only; the loaders build their image themselves so the mid handle comes
// after the pixels and mask are in place.
Image NewImage(int width, int height, int frames, int flags) {
    auto image = std::make_shared<TImage>(width, height, frames, flags);
    if (detail::CurrentRun().autoMidHandle) MidHandleImage(image);
    return image;
}

// False for a null image and for any frame outside 0 to Frames() - 1.
bool ValidFrame(const Image& image, int frame) {
    return image && frame >= 0 && frame < image->Frames();
}

// Reads a picture file, keeping why it failed (or "") for LastLoadFailure.
bool ReadPicture(const String& path, PngPixels& png) {
    const PngFailure failure = ReadPngFile(path.Bytes(), png);
    detail::CurrentRun().loadFailure = PngFailureText(failure);
    return failure == PngFailure::kNone;
}

// No image, keeping why for LastLoadFailure.
Image NoPicture(const char* why) {
    detail::CurrentRun().loadFailure = why;
    return nullptr;
}

}  // namespace

// Negative sizes and frame counts become 0. Changed writes mask words at strip * MaskStride() + y
// with strips counted from 1, so strip 0 and the last of the MaskStrips() + 2 are left zero by it.
TImage::TImage(int width_, int height_, int frames, int flags_)
    : width(std::max(width_, 0)), height(std::max(height_, 0)), flags(flags_) {
    const int n = std::max(frames, 0);
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    pixels_.assign(static_cast<size_t>(n), std::vector<uint32_t>(pixelCount, 0));
    masks_.assign(static_cast<size_t>(n),
                  std::vector<uint64_t>(static_cast<size_t>(MaskStrips() + 2) * MaskStride(), 0));
    solids_.assign(static_cast<size_t>(n), SolidBox{});
    textures_.resize(static_cast<size_t>(n));
}

TImage::~TImage() {
    detail::ForgetImage(*this);
}

// Rebuilds the frame's mask and solid box from its pixels, so it must follow any change to them. A
// pixel is solid when its alpha is 128 or more: a solid pixel at (70, 3) sets bit 6 of the word
// for strip 2, row 3.
void TImage::Changed(int frame) {
    if (frame < 0 || frame >= Frames()) return;
    const std::vector<uint32_t>& px = pixels_[static_cast<size_t>(frame)];
    std::vector<uint64_t>& mask = masks_[static_cast<size_t>(frame)];
    std::fill(mask.begin(), mask.end(), 0);
    SolidBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = px.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) < 128) continue;
            mask[static_cast<size_t>((x >> 6) + 1) * MaskStride() + y] |= uint64_t{1} << (x & 63);
            // Rows run top to bottom, so the current row is always the lowest solid one so far and
            // y1 needs no max.
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), y + 1};
        }
    }
    // With no solid pixel x0 is still width and x1 is 0, so the frame gets an empty SolidBox.
    solids_[static_cast<size_t>(frame)] = box.x0 < box.x1 ? box : SolidBox{};
    ForgetReaches();  // a new solid box
    if (auto& tex = textures_[static_cast<size_t>(frame)]) tex->stale = true;
}

void TImage::SetHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
    ForgetReaches();
}

void TImage::ForgetReaches() {
    // Frame 0's reach is trusted only while exact, so marking it inexact sends the next test
    // the long way, which makes them again.
    reachStale_ = true;
    firstReach_.inexact = 1;
}

void AutoMidHandle(bool enable) {
    detail::CurrentRun().autoMidHandle = enable;
}

// Order matters: the pixels go in first, Changed builds the mask from them, the handle may then
// use the size, and textures are made last.
Image LoadImage(const String& path, int flags) {
    PngPixels png;
    if (!ReadPicture(path, png)) return nullptr;
    auto image = std::make_shared<TImage>(png.width, png.height, 1, flags);
    image->Pixels(0) = std::move(png.argb);
    image->Changed(0);
    if (detail::CurrentRun().autoMidHandle) MidHandleImage(image);
    detail::KeepTexturesReady(*image);
    return image;
}

Image LoadAnimImage(const String& path, int cellWidth, int cellHeight, int first, int count,
                    int flags) {
    if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0)
        return NoPicture("bad cell layout");
    PngPixels png;
    if (!ReadPicture(path, png)) return nullptr;
    // Cells are counted left to right, then top to bottom; a picture 100 by 40 with 32 by 16 cells
    // has 3 columns and 2 rows, and the strips left over at the right and bottom are never used.
    const int columns = png.width / cellWidth;
    const int rows = png.height / cellHeight;
    // 64-bit so a huge first plus count cannot overflow; in the 3 by 2 example, first 4 with count
    // 3 needs 7 cells of 6 and is refused.
    if (static_cast<int64_t>(first) + count > static_cast<int64_t>(columns) * rows)
        return NoPicture("too few cells");
    auto image = std::make_shared<TImage>(cellWidth, cellHeight, count, flags);
    for (int f = 0; f < count; ++f) {
        const int cell = first + f;
        const int left = (cell % columns) * cellWidth;
        const int top = (cell / columns) * cellHeight;
        std::vector<uint32_t>& dst = image->Pixels(f);
        for (int y = 0; y < cellHeight; ++y) {
            const uint32_t* src = png.argb.data() + static_cast<size_t>(top + y) * png.width + left;
            std::copy(src, src + cellWidth, dst.begin() + static_cast<ptrdiff_t>(y) * cellWidth);
        }
        image->Changed(f);
    }
    if (detail::CurrentRun().autoMidHandle) MidHandleImage(image);
    detail::KeepTexturesReady(*image);
    return image;
}

String LastLoadFailure() {
    return String(detail::CurrentRun().loadFailure);
}

// The pixel total is multiplied in 64 bits before it is held against kPngMaxPixels.
Image CreateImage(int width, int height, int frames, int flags) {
    if (width <= 0 || height <= 0 || frames <= 0 ||
        static_cast<int64_t>(width) * height * frames > kPngMaxPixels)
        return nullptr;
    return NewImage(width, height, frames, flags);
}

// An invalid image or frame gives a default pixmap, on which WritePixel and ReadPixel do nothing
// and return 0. The two flags are not used.
TPixmap LockImage(const Image& image, int frame, bool, bool) {
    TPixmap pixmap;
    if (!ValidFrame(image, frame)) return pixmap;
    pixmap.image = image;
    pixmap.frame = frame;
    pixmap.width = image->width;
    pixmap.height = image->height;
    return pixmap;
}

// Only the pixels change here; the mask, solid box and texture follow them only after UnlockImage.
void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb) {
    if (!ValidFrame(pixmap.image, pixmap.frame)) return;
    if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return;
    pixmap.image->Pixels(pixmap.frame)[static_cast<size_t>(y) * pixmap.width + x] = argb;
}

uint32_t ReadPixel(const TPixmap& pixmap, int x, int y) {
    if (!ValidFrame(pixmap.image, pixmap.frame)) return 0;
    if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return 0;
    return pixmap.image->Pixels(pixmap.frame)[static_cast<size_t>(y) * pixmap.width + x];
}

void UnlockImage(const Image& image, int frame) {
    if (!ValidFrame(image, frame)) return;
    image->Changed(frame);
    detail::RenewTexture(*image, frame);
}

void SetImageHandle(const Image& image, float x, float y) {
    if (!image) return;
    image->SetHandle(x, y);
}

// The handle may fall between pixels: a 33 by 20 picture gets (16.5, 10).
void MidHandleImage(const Image& image) {
    if (!image) return;
    image->SetHandle(static_cast<float>(image->width) / 2.0f,
                     static_cast<float>(image->height) / 2.0f);
}

int ImageWidth(const Image& image) {
    return image ? image->width : 0;
}
int ImageHeight(const Image& image) {
    return image ? image->height : 0;
}

}  // namespace fw
