// Throw-away folders: unique names under the temporary folder, removed however a test left them.
#include "testsupport/scratch_folder.h"

#include <unistd.h>

#include <random>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

ScratchFolder::ScratchFolder(const std::string& tag, Cwd cwd) {
    std::random_device device;
    const fs::path base = fs::temp_directory_path();
    const std::string stem = tag + "-" + std::to_string(static_cast<long>(::getpid())) + "-";
    // Another process (or another folder of this one) may hold a name: draw again.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = base / (stem + std::to_string(device()));
        if (fs::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("cannot make a scratch folder in " + base.string());
    if (cwd == Cwd::Enter) current_.emplace(path_);
}

ScratchFolder::~ScratchFolder() {
    current_.reset();
    std::error_code ignored;
    // A folder a test made read-only would stop the removal.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

}  // namespace testsupport
