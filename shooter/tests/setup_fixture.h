// A throw-away program folder for the shooter's tests: data files and tiny pictures, made the
// current directory while the test runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/fw.h"
#include "fw/headless.h"
#include "testsupport/scratch_folder.h"

namespace shooter::test {

// Colour of frame `frame` of the fixture's ship strip, 0xRRGGBB.
uint32_t ShipColour(int frame);
// Colour and width of the fixture's digit picture d.
uint32_t DigitColour(int d);
int DigitWidth(int d);
// Colours of the fixture's title, info and warning pictures.
constexpr uint32_t kTitleColour = 0xFFFF00;
constexpr uint32_t kInfoColour = 0x00FFFF;
constexpr uint32_t kWarningColour = 0xFF00FF;
constexpr uint32_t kEnemyColour = 0x808000;

// An empty scratch folder, the current directory while it lives.
class ProgramFolder {
  public:
    // Writes bytes to a file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const;
    // A w x h picture of one colour (0xAARRGGBB).
    void Picture(const std::string& relative, int w, int h, uint32_t argb) const;
    // Every picture start-up loads, small and in known colours.
    void Textures() const;
    // One blueprint "dart" and one pattern using it.
    void Data() const;
    // Textures, data and a settings file of the given two lines.
    void Complete(const std::string& settings = "60\r\nFalse\r\n") const;
    // The bytes of a file, or "<missing>".
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    const std::filesystem::path& Root() const { return scratch_.Path(); }

  private:
    testsupport::ScratchFolder scratch_{"shooter-setup", testsupport::ScratchFolder::Cwd::Enter};
};

// r, g, b of 0xRRGGBB.
int Red(uint32_t rgb);
int Green(uint32_t rgb);
int Blue(uint32_t rgb);
// True when every component is within tolerance.
bool Near(uint32_t rgb, uint32_t expected, int tolerance = 2);
// "#rrggbb" for failure messages.
std::string Hex(uint32_t rgb);

}  // namespace shooter::test
