/*
 * Turns a sample-by-sample RawPng description into the bytes of a PNG file, and gives tests small
 * helpers to write and read whole files. EncodeRawPng packs the samples into one zeroed byte
 * buffer per row at the picture's bit depth, then builds the row-pointer and palette arrays libpng
 * expects. It hands these through an EncodeJob to Encode, which drives libpng's writer with Append
 * as the output callback, so the file is built in memory and never touches the disk. When libpng
 * reports an error, Encode returns false and EncodeRawPng returns an empty vector. The EncodeJob
 * pointers refer to locals of EncodeRawPng, so they are valid only during that call.
 */
#include "media_test_util.h"

#include <png.h>

#include <csetjmp>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fw::test {
namespace {

// Borrowed pointers into EncodeRawPng's locals, bundled so that Encode, which libpng may leave by
// longjmp, owns nothing itself.
struct EncodeJob {
    const RawPng* png;
    png_bytep* rows;
    png_colorp palette;
    std::vector<uint8_t>* out;
};

// libpng's write callback: the io pointer is the output vector given to png_set_write_fn, and each
// block of n bytes is appended to its end.
void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// There is nothing to flush, because the bytes go straight into memory.
void NoFlush(png_structp) {}

// libpng longjmps on errors; nothing with a destructor lives here.
bool Encode(EncodeJob* job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is made only when the write struct exists, so the single null check below
    // covers both failures.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The jump point is set after both structs exist and before any call that can fail. A libpng
    // error comes back here with a nonzero value, and both structs are freed.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const RawPng& p = *job->png;
    png_set_write_fn(png, job->out, Append, NoFlush);
    // The interlace flag chooses between Adam7 and no interlacing; compression and filter are
    // libpng's defaults.
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 p.depth, p.colorType, p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(png, info, job->palette, static_cast<int>(p.palette.size()));
    if (!p.paletteAlpha.empty())
        png_set_tRNS(png, info, p.paletteAlpha.data(), static_cast<int>(p.paletteAlpha.size()),
                     nullptr);
    if (p.colorKey) {
        png_color_16 key{};
        key.red = p.keyR;
        key.green = p.keyG;
        key.blue = p.keyB;
        // A grey picture's key sits in the gray field and an RGB picture's in red, green and blue;
        // libpng reads whichever field fits the colour type, so filling all of them serves both.
        key.gray = p.keyG;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Lets png_write_image take the whole unpacked image and write each Adam7 pass out of it.
    if (p.interlaced) png_set_interlace_handling(png);
    png_write_image(png, job->rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int Channels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;  // palette indices
    }
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

std::vector<uint8_t> EncodeRawPng(const RawPng& p) {
    const int channels = Channels(p.colorType);
    // Bits per row, rounded up to whole bytes. For example, width 9 with one channel at depth 2 is
    // 18 bits, and (18 + 7) / 8 gives 3 bytes.
    const size_t rowBytes = (static_cast<size_t>(p.width) * channels * p.depth + 7) / 8;
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(p.height),
                                           std::vector<uint8_t>(rowBytes, 0));
    for (int y = 0; y < p.height; ++y) {
        for (int i = 0; i < p.width * channels; ++i) {
            // samples must hold width * height * channels entries, stored row by row.
            const uint16_t v = p.samples[static_cast<size_t>(y * p.width * channels + i)];
            uint8_t* row = rows[static_cast<size_t>(y)].data();
            if (p.depth == 16) {
                row[i * 2] = static_cast<uint8_t>(v >> 8);
                row[i * 2 + 1] = static_cast<uint8_t>(v);
            } else if (p.depth == 8) {
                row[i] = static_cast<uint8_t>(v);
            } else {
                // Samples packed from the high bits down.
                const int bit = i * p.depth;
                // Sample i starts at bit i * depth, counting from the high end of the row. At
                // depth 2 with i = 5, that is bit 10, so the sample goes in byte 1, shifted left
                // by 8 - 2 - 2 = 4. Rows start zeroed, so OR-ing in is enough.
                row[bit / 8] |= static_cast<uint8_t>(v << (8 - p.depth - bit % 8));
            }
        }
    }
    std::vector<png_bytep> rowPointers;
    for (auto& r : rows)
        rowPointers.push_back(r.data());
    std::vector<png_color> palette;
    // Each 0xRRGGBB entry is split into png_color's three bytes, and the bits above 24 are
    // dropped.
    for (uint32_t c : p.palette)
        palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                           static_cast<png_byte>(c)});
    std::vector<uint8_t> out;
    EncodeJob job{&p, rowPointers.data(), palette.data(), &out};
    // A failed encode may have appended some bytes already, so they are cleared to keep the rule
    // that failure gives an empty result.
    if (!Encode(&job)) out.clear();
    return out;
}

}  // namespace fw::test
