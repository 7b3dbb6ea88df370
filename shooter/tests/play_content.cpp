// Program-folder copy for the tests that run the whole shooter.
#include "play_content.h"

#include <unistd.h>

#include "objects.h"
#include "program.h"

namespace playtest {

ContentCopy::ContentCopy(const std::string& name) {
    dir_ = std::filesystem::temp_directory_path() /
           (name + "_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::filesystem::path from = SHOOTER_PROGRAM_DIR;
    for (const char* part : {"Textures", "Blueprints", "Patterns"}) {
        std::filesystem::copy(from / part, dir_ / part, std::filesystem::copy_options::recursive);
    }
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
}

ContentCopy::~ContentCopy() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

fw::headless::Result RunShooter(const fw::headless::Options& options) {
    return fw::headless::Run(
        [] {
            // Also runs when the harness stops the program by unwinding.
            struct Release {
                ~Release() {
                    shooter::ResetAllGlobals();
                    shooter::CreateContainers();
                }
            } release;
            shooter::Main();
        },
        options);
}

}  // namespace playtest
