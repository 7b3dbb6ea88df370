// Throw-away folders for tests, benchmarks and fuzz targets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// Makes a folder the current directory; the previous one comes back on destruction.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

// A fresh, empty folder under the system's temporary folder, named after `tag`; removed with
// everything in it on destruction, after giving back permissions a test took away. With
// Cwd::Enter it is the current directory while it lives.
class ScratchFolder {
  public:
    enum class Cwd { Keep, Enter };

    explicit ScratchFolder(const std::string& tag = "scratch", Cwd cwd = Cwd::Keep);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Path of a name inside the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
    std::optional<CurrentFolder> current_;
};

}  // namespace testsupport
