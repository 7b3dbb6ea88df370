// Program-folder copy for the tests that run the whole shooter.
#include "play_content.h"

#include "objects.h"
#include "program.h"

namespace shooter::test {

ContentCopy::ContentCopy(const std::string& name)
    : folder_(name, testsupport::ScratchFolder::Cwd::Enter) {
    const std::filesystem::path from = SHOOTER_PROGRAM_DIR;
    for (const char* part : {"Textures", "Blueprints", "Patterns"}) {
        std::filesystem::copy(from / part, dir() / part, std::filesystem::copy_options::recursive);
    }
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

}  // namespace shooter::test
