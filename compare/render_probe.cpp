// Draws one scene in a real window until asked to close. Prints the renderer's name and
// "ready" after the first presented frame, and at the end how many picture textures the frames
// made.
#include <cstdio>
#include <string>

#include "fw/fw.h"
#include "render_scenes.h"

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Loop(const compare::Scene& scene) {
    if (scene.program) {
        Say("ready");
        scene.program();
        return;
    }
    scene.setUp();
    const uint64_t atStart = fw::TexturesMade();
    uint64_t afterFirst = atStart;
    auto timer = fw::TTimer::Create(60);
    for (int frame = 0;; ++frame) {
        scene.frame();
        fw::Flip(0);
        if (frame == 0) {
            afterFirst = fw::TexturesMade();
            Say("renderer " + fw::RendererName().Bytes());
            Say("ready");
        }
        timer->Wait();
        if (fw::AppTerminate()) break;
    }
    // Made pictures get theirs when first drawn; loaded ones have theirs before the loop.
    Say("textures made by the first frame " + std::to_string(afterFirst - atStart));
    Say("textures made after it " + std::to_string(fw::TexturesMade() - afterFirst));
}

}  // namespace

int main(int argc, char** argv) {
    const compare::Scene* scene = argc > 1 ? compare::FindScene(argv[1]) : nullptr;
    // No program path: the probe stays in the folder it was started in, where the content is.
    return fw::RunMain(0, nullptr, [&] {
        if (!scene) fw::RuntimeError("render_probe: name a scene");
        Loop(*scene);
    });
}
