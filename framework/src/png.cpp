// PNG decoding and encoding through libpng's classic API.
#include "fw/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_open.h"
#include "fw/stream.h"
#include "fw/string.h"

namespace fw {
namespace {

// Files larger than this are refused before reading.
constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;
// Deflate cannot expand data more than about 1032 times; a header promising more image bytes
// than the file could hold is refused before the buffer is allocated.
constexpr unsigned long long kMaxInflateRatio = 1100;
// Largest ancillary chunk libpng may hold in memory.
constexpr png_alloc_size_t kMaxChunkBytes = 1024 * 1024;

// Everything the setjmp function touches lives here, outside its frame, so that a longjmp
// leaves it intact and the caller can release it.
struct DecodeContext {
    const uint8_t* data;
    size_t size;
    size_t pos;
    png_structp png;
    png_infop info;
    unsigned char* rgba;  // width * height * 4 bytes, malloc'd
    png_bytep* rows;      // malloc'd
    png_uint_32 width;
    png_uint_32 height;
    int hasAlpha;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* ctx = static_cast<DecodeContext*>(png_get_io_ptr(png));
    if (count > ctx->size - ctx->pos) png_error(png, "truncated");
    std::memcpy(out, ctx->data + ctx->pos, count);
    ctx->pos += count;
}

// Every chunk up to IEND must fit in the data: libpng would otherwise allocate what a chunk's
// length field claims before finding out that the bytes are not there.
bool ChunksFit(const uint8_t* data, size_t size) {
    size_t at = 8;
    for (;;) {
        if (size - at < 12) return false;
        const uint32_t length = (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                                (uint32_t{data[at + 2]} << 8) | data[at + 3];
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
}

[[noreturn]] void ErrorToJump(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Decodes into ctx->rgba as 8-bit RGBA. Holds no object with a destructor: libpng errors
// longjmp back into it.
PngFailure DecodeRaw(DecodeContext* ctx) {
    if (ctx->size < 8 || png_sig_cmp(ctx->data, 0, 8) != 0) return PngFailure::kNotPng;
    if (!ChunksFit(ctx->data, ctx->size)) return PngFailure::kDamaged;
    ctx->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorToJump, IgnoreWarning);
    if (ctx->png == nullptr) return PngFailure::kOutOfMemory;
    ctx->info = png_create_info_struct(ctx->png);
    if (ctx->info == nullptr) return PngFailure::kOutOfMemory;
    if (setjmp(png_jmpbuf(ctx->png)) != 0) return PngFailure::kDamaged;

    // libpng passes every size a PNG may have, so that the check after the header tells a
    // picture too large from a broken header; nothing is allocated by its size before then.
    png_set_user_limits(ctx->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_chunk_malloc_max(ctx->png, kMaxChunkBytes);
    png_set_chunk_cache_max(ctx->png, 128);
    // Text, profiles and unknown chunks mean nothing here: skip them unread.
    static const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0";
    png_set_keep_unknown_chunks(ctx->png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(ctx->png, PNG_HANDLE_CHUNK_NEVER, kSkipped,
                                static_cast<int>(sizeof kSkipped / 5));
    png_set_read_fn(ctx->png, ctx, ReadFromMemory);
    png_read_info(ctx->png, ctx->info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(ctx->png, ctx->info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0) return PngFailure::kDamaged;
    if (w > static_cast<png_uint_32>(kPngMaxSide) || h > static_cast<png_uint_32>(kPngMaxSide) ||
        static_cast<int64_t>(w) * static_cast<int64_t>(h) > kPngMaxPixels)
        return PngFailure::kTooLarge;
    // Raw filtered image bytes the header promises, against what the file could inflate to:
    // more means image data is missing.
    const unsigned long long rawBytes =
        static_cast<unsigned long long>(png_get_rowbytes(ctx->png, ctx->info) + 1) * h;
    if (rawBytes > kMaxInflateRatio * static_cast<unsigned long long>(ctx->size) + 4096)
        return PngFailure::kDamaged;

    ctx->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                    png_get_valid(ctx->png, ctx->info, PNG_INFO_tRNS) != 0;
    png_set_expand(ctx->png);
    if (depth == 16) png_set_strip_16(ctx->png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(ctx->png);
    if (!ctx->hasAlpha) png_set_filler(ctx->png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(ctx->png);
    png_read_update_info(ctx->png, ctx->info);
    if (png_get_rowbytes(ctx->png, ctx->info) != static_cast<size_t>(w) * 4)
        return PngFailure::kDamaged;

    ctx->width = w;
    ctx->height = h;
    ctx->rgba = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
    ctx->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
    if (ctx->rgba == nullptr || ctx->rows == nullptr) return PngFailure::kOutOfMemory;
    for (png_uint_32 y = 0; y < h; ++y)
        ctx->rows[y] = ctx->rgba + static_cast<size_t>(y) * w * 4;
    png_read_image(ctx->png, ctx->rows);
    png_read_end(ctx->png, nullptr);
    return PngFailure::kNone;
}

struct EncodeContext {
    std::FILE* file;
    png_structp png;
    png_infop info;
    png_bytep* rows;
};

// Writes 8-bit RGBA rows; as with DecodeRaw, no object with a destructor lives here.
bool EncodeRaw(EncodeContext* ctx, png_uint_32 width, png_uint_32 height) {
    ctx->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorToJump, IgnoreWarning);
    if (ctx->png == nullptr) return false;
    ctx->info = png_create_info_struct(ctx->png);
    if (ctx->info == nullptr) return false;
    if (setjmp(png_jmpbuf(ctx->png)) != 0) return false;
    png_init_io(ctx->png, ctx->file);
    png_set_IHDR(ctx->png, ctx->info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(ctx->png, ctx->info);
    png_write_image(ctx->png, ctx->rows);
    png_write_end(ctx->png, nullptr);
    return true;
}

}  // namespace

const char* PngFailureText(PngFailure failure) {
    switch (failure) {
        case PngFailure::kNone:
            return "";
        case PngFailure::kCannotOpen:
            return "cannot be opened";
        case PngFailure::kNotRegularFile:
            return "not a regular file";
        case PngFailure::kNotPng:
            return "not a PNG";
        case PngFailure::kDamaged:
            return "damaged";
        case PngFailure::kTooLarge:
            return "too large";
        case PngFailure::kOutOfMemory:
            return "out of memory";
    }
    return "";
}

PngFailure DecodePng(const uint8_t* data, size_t size, PngPixels& out) {
    DecodeContext ctx{};
    ctx.data = data;
    ctx.size = size;
    const PngFailure failure = data != nullptr ? DecodeRaw(&ctx) : PngFailure::kNotPng;
    if (failure == PngFailure::kNone) {
        out.width = static_cast<int>(ctx.width);
        out.height = static_cast<int>(ctx.height);
        const size_t n = static_cast<size_t>(ctx.width) * ctx.height;
        out.argb.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const unsigned char* p = ctx.rgba + i * 4;
            uint32_t a = p[3];
            const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            // Without an alpha channel, exact black is the transparent colour.
            if (!ctx.hasAlpha) a = rgb == 0 ? 0 : 255;
            out.argb[i] = (a << 24) | rgb;
        }
    }
    if (ctx.png != nullptr)
        png_destroy_read_struct(&ctx.png, ctx.info ? &ctx.info : nullptr, nullptr);
    std::free(ctx.rows);
    std::free(ctx.rgba);
    return failure;
}

PngFailure ReadPngFile(const std::string& path, PngPixels& out) {
    detail::OpenRefusal refusal{};
    const Stream stream = detail::OpenForReading(String(path), refusal);
    if (refusal == detail::OpenRefusal::kNotRegularFile) return PngFailure::kNotRegularFile;
    if (!stream) return PngFailure::kCannotOpen;
    if (stream->Size() > kMaxFileBytes) return PngFailure::kTooLarge;
    std::vector<uint8_t> bytes(static_cast<size_t>(stream->Size()));
    // Fewer bytes than the size measured at opening: the file was cut meanwhile.
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), stream->File()) == bytes.size();
    CloseStream(stream);
    if (!whole) return PngFailure::kDamaged;
    return DecodePng(bytes.data(), bytes.size(), out);
}

bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide ||
        argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    std::vector<unsigned char> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t v = argb[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(v >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(v >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(v);
        rgba[i * 4 + 3] = static_cast<unsigned char>(v >> 24);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = rgba.data() + static_cast<size_t>(y) * width * 4;

    EncodeContext ctx{};
    ctx.file = std::fopen(path.c_str(), "wb");
    if (ctx.file == nullptr) return false;
    ctx.rows = rows.data();
    bool ok = EncodeRaw(&ctx, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    if (ctx.png != nullptr) png_destroy_write_struct(&ctx.png, ctx.info ? &ctx.info : nullptr);
    ok = std::fflush(ctx.file) == 0 && ok;
    ok = std::fclose(ctx.file) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace fw
