// A temporary program folder shared by the fuzz targets: made once, the current directory while
// one input runs (the fuzzer's own relative paths must keep working between inputs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/scratch_folder.h"

namespace shooter::fuzz {

// Makes the folder (once) with a small valid picture at "e" and "Textures/e.png", enters it and
// empties the data folders and the settings and score files; goes back on destruction.
class FreshFolder {
  public:
    FreshFolder();
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

  private:
    testsupport::CurrentFolder current_;
};
// Writes bytes to a file of the folder.
void WriteBytes(const std::string& path, const uint8_t* data, size_t size);
// Splits the input at each 0x1E byte into at most `most` pieces.
std::vector<std::string> Split(const uint8_t* data, size_t size, size_t most);

}  // namespace shooter::fuzz
