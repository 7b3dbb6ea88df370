// A copy of the built program folder (pictures, blueprints, patterns) as the working folder.
#pragma once

#include <filesystem>
#include <string>

#include "fw/headless.h"

namespace playtest {

// Copies the program folder to a fresh temporary folder and makes it current while it lives.
class ContentCopy {
  public:
    explicit ContentCopy(const std::string& name);
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    std::filesystem::path old_;
};

// Runs the shooter's Main headless; its pictures and objects are released before the run ends,
// while the display that made their textures still exists.
fw::headless::Result RunShooter(const fw::headless::Options& options);

}  // namespace playtest
