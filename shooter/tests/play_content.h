// A copy of the built program folder (pictures, blueprints, patterns) as the working folder.
#pragma once

#include <filesystem>
#include <string>

#include "fw/headless.h"
#include "testsupport/scratch_folder.h"

namespace shooter::test {

// Copies the program folder to a fresh scratch folder and makes it current while it lives.
class ContentCopy {
  public:
    explicit ContentCopy(const std::string& name);
    const std::filesystem::path& dir() const { return folder_.Path(); }

  private:
    testsupport::ScratchFolder folder_;
};

// Runs the shooter's Main headless; its pictures and objects are released before the run ends,
// while the display that made their textures still exists.
fw::headless::Result RunShooter(const fw::headless::Options& options);

}  // namespace shooter::test
