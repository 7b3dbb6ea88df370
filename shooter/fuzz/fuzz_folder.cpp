// The temporary program folder of the fuzz targets.
#include "fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fw/png.h"

namespace shooter::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path root;

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace

FreshFolder::FreshFolder() : previous_(fs::current_path().string()) {
    if (root.empty()) {
        root = fs::temp_directory_path() / ("shooter-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(root / "Textures");
        const std::vector<uint32_t> pixels(6 * 4, 0xFF808000u);
        if (!fw::WritePngFile((root / "e").string(), 6, 4, pixels) ||
            !fw::WritePngFile((root / "Textures/e.png").string(), 6, 4, pixels)) {
            std::abort();
        }
        std::atexit(RemoveFolder);
    }
    fs::current_path(root);
    std::error_code ignored;
    fs::remove_all("Blueprints", ignored);
    fs::remove_all("Patterns", ignored);
    fs::remove_all("settings.ini", ignored);
    fs::remove_all("score.txt", ignored);
}

FreshFolder::~FreshFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::string> Split(const uint8_t* data, size_t size, size_t most) {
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
