/*
 * Creates the output folder along with the digits' own subfolder, then runs every picture writer
 * in turn. The && chain stops at the first writer that returns false, so a failure leaves the
 * later pictures unwritten and makes the whole call return false.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pictures.h"

namespace content {

bool WriteAll(const std::string& dir) {
    std::error_code error;
    // The digits have a folder of their own.
    const std::string digits = std::filesystem::path(pictures::kDigits[0]).parent_path().string();
    std::filesystem::create_directories(std::filesystem::path(dir) / digits, error);
    if (error) {
        std::fprintf(stderr, "shooter_content: cannot create %s/%s: %s\n", dir.c_str(),
                     digits.c_str(), error.message().c_str());
        return false;
    }
    return WriteShip(dir) && WriteEnemies(dir) && WritePickup(dir) && WriteShots(dir) &&
           WriteExplosions(dir) && WriteBackdrop(dir) && WriteScreens(dir) && WriteDigits(dir);
}

}  // namespace content
