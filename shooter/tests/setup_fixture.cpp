// The throw-away program folder of the shooter's tests.
#include "setup_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fw/png.h"

namespace shooter::test {

namespace fs = std::filesystem;

// Puts frame*16 in the green byte over a fixed blue, so each of the strip's 13 cells gets its own
// colour; frame 3 gives 0x0030C0, and frame 12 reaches 0x00C0C0 without spilling into red.
uint32_t ShipColour(int frame) {
    return 0x0000C0u | (static_cast<uint32_t>(frame * 16) << 8);
}
// The shift binds tighter than the OR, so only d*20+30 moves into the red byte, where it is ORed
// with the 0x40 already there; d=0 gives red 0x1E|0x40=0x5E, so 0x5EA000.
uint32_t DigitColour(int d) {
    return 0x40A000u | static_cast<uint32_t>(d * 20 + 30) << 16;
}
// Widths alternate so a digit never covers the centre of the one before it.
int DigitWidth(int d) {
    return 4 + d % 2;
}

// Binary mode keeps the CRLF line ends of the data files byte for byte, and truncation replaces
// any earlier file; the stream check after the write catches a failed open as well as a failed
// write.
void ProgramFolder::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = Root() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void ProgramFolder::Picture(const std::string& relative, int w, int h, uint32_t argb) const {
    const fs::path path = Root() / relative;
    fs::create_directories(path.parent_path());
    // Multiplying as size_t keeps a large w*h from overflowing int; every pixel gets the same ARGB
    // value, alpha included.
    const std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    if (!fw::WritePngFile(path.string(), w, h, pixels)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void ProgramFolder::Textures() const {
    // The ship strip: 13 cells of 97 x 66, each cell its own colour.
    constexpr int kCellW = 97, kCellH = 66, kCells = 13;
    // Row-major over the whole strip, 1261 (97*13) pixels wide, so pixel (x, y) sits at y*1261+x
    // and x/97 names its cell, 0 to 12.
    std::vector<uint32_t> strip(static_cast<size_t>(kCellW * kCells * kCellH));
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW * kCells; ++x) {
            strip[static_cast<size_t>(y * kCellW * kCells + x)] =
                0xFF000000u | ShipColour(x / kCellW);
        }
    }
    // This also creates Textures itself, which the direct WritePngFile below needs, since only
    // Picture makes its own folders.
    fs::create_directories(Root() / "Textures" / "Num");
    if (!fw::WritePngFile((Root() / "Textures/player.png").string(), kCellW * kCells, kCellH,
                          strip)) {
        throw std::runtime_error("cannot write the ship strip");
    }
    Picture("Textures/health.png", 50 * 9, 50, 0xFF00FF00u);
    Picture("Textures/title.png", 8, 8, 0xFF000000u | kTitleColour);
    Picture("Textures/info.png", 8, 8, 0xFF000000u | kInfoColour);
    Picture("Textures/gameover.png", 8, 8, 0xFFFFFFFFu);
    Picture("Textures/warning.png", 20, 20, 0xFF000000u | kWarningColour);
    for (int d = 0; d < 10; ++d) {
        Picture("Textures/Num/" + std::to_string(d) + ".png", DigitWidth(d), 10,
                0xFF000000u | DigitColour(d));
    }
    Picture("Textures/explosion1.png", 8, 8, 0xFFFF8000u);
    Picture("Textures/explosion2.png", 8, 8, 0xFFFF4000u);
    // Clear layers, so the backdrop leaves the screen black.
    Picture("Textures/stars.png", 16, 1024, 0x00000000u);  // tall: no wrap in a short run
    Picture("Textures/cloud.png", 16, 16, 0x00000000u);
    Picture("Textures/laser.png", 2, 6, 0xFFFF0000u);
    Picture("Textures/laser2.png", 2, 6, 0xFFFF0000u);
    Picture("Textures/laser3.png", 2, 6, 0xFFFF0000u);
    Picture("Textures/dart.png", 10, 10, 0xFF000000u | kEnemyColour);
}

void ProgramFolder::Data() const {
    // Each value sits on its own CRLF-ended line; the pattern's line dart names the blueprint
    // written just above.
    Write("Blueprints/dart.txt", "./Textures/dart.png\r\n0\r\n0.1\r\n20\r\n50\r\n0\r\n100\r\n");
    Write("Patterns/one.txt", "0\r\n-1\r\n1000\r\n2\r\ndart\r\n400\r\n-20\r\n");
}

void ProgramFolder::Complete(const std::string& settings) const {
    Textures();
    Data();
    Write("settings.ini", settings);
}

std::string ProgramFolder::Read(const std::string& relative) const {
    std::ifstream in(Root() / relative, std::ios::binary);
    // A missing or unreadable file gives the marker text instead of throwing, so a test can
    // compare it directly.
    if (!in) return "<missing>";
    std::ostringstream bytes;
    // Copies the whole stream buffer, so zero bytes and CRLF line ends come back unchanged.
    bytes << in.rdbuf();
    return bytes.str();
}

bool ProgramFolder::Exists(const std::string& relative) const {
    return fs::exists(Root() / relative);
}

int Red(uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF);
}
int Green(uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xFF);
}
int Blue(uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}

// Alpha is ignored and each bound is inclusive: 0xFD0101 is near 0xFF0000 at the default tolerance
// 2, with differences 2, 1 and 1.
bool Near(uint32_t rgb, uint32_t expected, int tolerance) {
    return std::abs(Red(rgb) - Red(expected)) <= tolerance &&
           std::abs(Green(rgb) - Green(expected)) <= tolerance &&
           std::abs(Blue(rgb) - Blue(expected)) <= tolerance;
}

std::string Hex(uint32_t rgb) {
    char text[16];
    // The mask drops alpha so exactly six hex digits print; the hash, six digits and the
    // terminator fit the 16-character buffer.
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

}  // namespace shooter::test
