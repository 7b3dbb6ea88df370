// The temporary program folder of the fuzz targets.
#include "fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fw/png.h"

namespace shooter::fuzz {

namespace fs = std::filesystem;

namespace {

// Made on the first input, removed when the fuzzer exits.
const fs::path& Root() {
    // Function-local statics, so the folder and its pictures are made once per process, on the
    // first input, and every later input reuses them.
    static const testsupport::ScratchFolder folder("shooter-fuzz");
    static const bool made = [] {
        fs::create_directories(folder.Path() / "Textures");
        // Twenty-four pixels of one value fill a 6 by 4 picture.
        const std::vector<uint32_t> pixels(6 * 4, 0xFF808000u);
        // The same picture goes to both paths, and the && skips the second write if the first
        // fails.
        return fw::WritePngFile(folder.File("e"), 6, 4, pixels) &&
               fw::WritePngFile(folder.File("Textures/e.png"), 6, 4, pixels);
    }();
    // If either picture could not be written, every input aborts from here on.
    if (!made) std::abort();
    return folder.Path();
}

}  // namespace

// current_ is built before the body runs, so the removals act on the scratch folder and clear what
// the previous input left there. The error_code overload keeps a missing path from throwing.
FreshFolder::FreshFolder() : current_(Root()) {
    std::error_code ignored;
    fs::remove_all("Blueprints", ignored);
    fs::remove_all("Patterns", ignored);
    fs::remove_all("settings.ini", ignored);
    fs::remove_all("score.txt", ignored);
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "score.txt" has an empty parent, and no folder is made for it.
    if (!folder.empty()) fs::create_directories(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::string> Split(const uint8_t* data, size_t size, size_t most) {
    // Splitting starts with one empty piece, so an empty input still gives one empty piece. Once
    // `most` pieces exist, later 0x1E bytes stay in the last piece as data: "a␞b␞c␞d" with most 3
    // gives "a", "b" and "c␞d".
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1E && pieces.size() < most) {
            pieces.emplace_back();
        } else {
            pieces.back() += static_cast<char>(data[i]);
        }
    }
    return pieces;
}

}  // namespace shooter::fuzz
