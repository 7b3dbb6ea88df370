// Scenes drawn the same way in the real window and in the headless frame, so the two can be
// compared pixel by pixel.
#pragma once

#include <string>
#include <vector>

namespace compare {

struct Scene {
    std::string name;
    // Opens the display and makes what the scene draws; runs once.
    void (*setUp)() = nullptr;
    // Draws one whole frame, Flip excepted; every call draws the same picture.
    void (*frame)() = nullptr;
    // Set instead of the two above: a whole program whose first frame is the scene.
    void (*program)() = nullptr;
    // Where the scene runs: the shooter's program folder, or anywhere.
    bool needsShooterContent = false;
};

// Every scene, in a fixed order.
const std::vector<Scene>& Scenes();
// The scene of that name; null when there is none.
const Scene* FindScene(const std::string& name);

}  // namespace compare
