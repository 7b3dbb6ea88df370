#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pictures.h"

namespace content {

bool WriteAll(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(dir) / "Num", error);
    if (error) {
        std::fprintf(stderr, "shooter_content: cannot create %s/Num: %s\n", dir.c_str(),
                     error.message().c_str());
        return false;
    }
    return WriteShip(dir) && WriteEnemies(dir) && WritePickup(dir) && WriteShots(dir) &&
           WriteExplosions(dir) && WriteBackdrop(dir) && WriteScreens(dir) && WriteDigits(dir);
}

}  // namespace content
