// Every scene drawn in the headless frame and in the real window (a private Xvfb, SDL's GL
// renderer on Mesa, read back with a screenshot) must agree pixel by pixel within 2 per channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/fw.h"
#include "fw/headless.h"
#include "fw/png.h"
#include "play_content.h"
#include "program.h"
#include "render_scenes.h"
#include "testsupport/patience.h"
#include "testsupport/process.h"
#include "testsupport/x11_tools.h"
#include "testsupport/xvfb_server.h"

namespace {

namespace hl = fw::headless;

// A pixel fails only when some channel differs by more than 2; for example, 0x102030 against
// 0x132030 differs by 3 in red and fails, while 0x122030 passes.
constexpr int kTolerance = 2;

// Pixels are stored row by row from the top, so (x, y) is at index y * width + x, with no alpha
// byte.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
};

// The scene's first frame, headless.
Frame Headless(const compare::Scene& scene) {
    Frame frame;
    hl::Options options;
    // Returning false after copying the first flipped frame ends the run, which is why the result
    // below is expected to be stopped by the harness.
    options.onFlip = [&](int) {
        frame.width = hl::FrameWidth();
        frame.height = hl::FrameHeight();
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                frame.rgb.push_back(hl::Pixel(x, y));
        return false;
    };
    const hl::Result result = hl::Run(
        [&] {
            // Program scenes run whole and are captured at their first flip; the others draw one
            // frame and flip it themselves.
            if (scene.program) {
                scene.program();
                return;
            }
            scene.setUp();
            scene.frame();
            fw::Flip(0);
        },
        options);
    EXPECT_TRUE(result.stoppedByHarness) << result.message;
    // Clears the shooter's globals that the headless run changed.
    shooter::ResetAllGlobals();
    return frame;
}

struct Difference {
    long pixels = 0;
    long differing = 0;  // by anything
    long beyond = 0;     // by more than the tolerance in some channel
    int worst = 0;
    int firstX = -1, firstY = -1;  // the first pixel beyond the tolerance
};

// Walks the headless frame's size only, so callers must first check that the screenshot is the
// same size.
Difference Compare(const Frame& headless, const testsupport::Screenshot& shot) {
    Difference d;
    for (int y = 0; y < headless.height; ++y)
        for (int x = 0; x < headless.width; ++x) {
            const uint32_t a = headless.rgb[static_cast<size_t>(y * headless.width + x)];
            const uint32_t b = shot.Pixel(x, y);
            int worst = 0;
            // Shifts 0, 8 and 16 pick blue, green and red; worst is the largest absolute channel
            // difference. For 0x102030 against 0x122d30, that is max(0, 13, 2) = 13.
            for (int shift = 0; shift <= 16; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                                 static_cast<int>((b >> shift) & 255)));
            ++d.pixels;
            if (worst > 0) ++d.differing;
            // The post-increment test is true only for the first failing pixel, so firstX and
            // firstY hold the earliest one in row order.
            if (worst > kTolerance && d.beyond++ == 0) d.firstX = x, d.firstY = y;
            d.worst = std::max(d.worst, worst);
        }
    return d;
}

// Both pictures as PNG files beside each other, for looking at a failure; gives the folder.
std::string SaveBoth(const std::string& scene, const Frame& headless,
                     const testsupport::Screenshot& shot) {
    const std::string base = testing::TempDir() + "render_compare_" + scene;
    std::vector<uint32_t> a(headless.rgb.size()), b(headless.rgb.size());
    for (int y = 0; y < headless.height; ++y)
        for (int x = 0; x < headless.width; ++x) {
            const size_t i = static_cast<size_t>(y * headless.width + x);
            // The frame keeps no alpha, so each pixel is made opaque before writing the PNG.
            a[i] = 0xff000000u | headless.rgb[i];
            b[i] = 0xff000000u | shot.Pixel(x, y);
        }
    fw::WritePngFile(base + "_headless.png", headless.width, headless.height, a);
    fw::WritePngFile(base + "_window.png", headless.width, headless.height, b);
    // This is a brace pattern naming both files for the failure message, not a path that exists.
    return base + "_{headless,window}.png";
}

class HeadlessMatchesWindow : public testing::TestWithParam<std::string> {};

TEST_P(HeadlessMatchesWindow, WithinTwoPerChannel) {
    if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    const compare::Scene* scene = compare::FindScene(GetParam());
    ASSERT_NE(scene, nullptr);
    std::optional<shooter::test::ContentCopy> content;
    // The copy lives until the test ends, because the probe runs in its folder.
    if (scene->needsShooterContent) content.emplace("render_compare_" + scene->name);
    const Frame headless = Headless(*scene);
    ASSERT_GT(headless.width, 0);

    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    testsupport::X11Driver x(server.Display());
    testsupport::ProcessOptions options;
    options.argv = {RENDER_PROBE, scene->name};
    options.display = server.Display();
    options.env = {{"SDL_VIDEODRIVER", "x11"}};
    options.drawsWithGl = true;
    if (content) options.workDir = content->dir().string();
    testsupport::BackgroundProcess probe(options);
    ASSERT_TRUE(probe.Started());
    // The probe prints ready after its first presented frame, or at once for program scenes.
    ASSERT_TRUE(probe.WaitForOutput("ready\n", testsupport::kPatience)) << probe.ErrorSoFar();
    // A scene that runs a whole program opens its window only after "ready".
    testsupport::Screenshot shot;
    // Picks a window of the probe whose screenshot matches the headless size, and leaves that
    // capture in shot.
    const unsigned long window = x.AwaitWindowOf(
        probe.Pid(),
        [&](const testsupport::Screenshot& s) {
            return s.width == headless.width && s.height == headless.height;
        },
        shot);
    ASSERT_NE(window, 0u) << "no window of " << headless.width << " x " << headless.height
                          << "; probe " << probe.ErrorSoFar();
    // Where the headless pointer rests, so nothing under it lights up.
    ASSERT_TRUE(x.MovePointer(window, 0, 0));

    // The window shows the scene once it has presented a frame drawn after the pointer came
    // to rest; until then, keep looking.
    Difference d;
    // Keeps capturing until no pixel is beyond the tolerance. The checks after it judge whatever
    // capture it ended with.
    x.CaptureUntil(
        window,
        [&](const testsupport::Screenshot& s) {
            if (s.width != headless.width || s.height != headless.height) return false;
            d = Compare(headless, s);
            return d.beyond == 0;
        },
        shot);
    ASSERT_EQ(shot.width, headless.width);
    ASSERT_EQ(shot.height, headless.height);
    // Compares again so d describes the final shot even when the last capture was the wrong size
    // and skipped the comparison.
    d = Compare(headless, shot);

    std::printf("%-14s %7ld pixels, %6ld differ, %ld by more than %d, worst %d\n",
                scene->name.c_str(), d.pixels, d.differing, d.beyond, kTolerance, d.worst);
    // gtest builds the streamed message only on failure, so the PNGs are written only for failing
    // scenes, and firstX and firstY are set by then.
    EXPECT_EQ(d.beyond, 0)
        << "first at " << d.firstX << "," << d.firstY << std::hex << ": headless "
        << headless.rgb[static_cast<size_t>(d.firstY * headless.width + std::max(d.firstX, 0))]
        << " window " << shot.Pixel(d.firstX, d.firstY) << std::dec << "; both saved as "
        << SaveBoth(scene->name, headless, shot);

    // Closing lets the probe's loop end through AppTerminate, after which it prints its texture
    // counts.
    ASSERT_TRUE(x.RequestClose(window));
    const testsupport::ProcessResult result = probe.Wait(testsupport::kPatience);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    if (!scene->program) {
        // The path the window takes is SDL's GL renderer, not its software fallback.
        EXPECT_NE(result.out.find("renderer opengl"), std::string::npos) << result.out;
        // Any texture made after the first frame means frames kept making pictures instead of
        // reusing the first frame's.
        EXPECT_NE(result.out.find("textures made after it 0\n"), std::string::npos) << result.out;
    }
    if (scene->needsShooterContent) {
        // Shooter pictures are loaded before the loop, so the first frame should make none.
        EXPECT_NE(result.out.find("textures made by the first frame 0\n"), std::string::npos)
            << result.out;
    }
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const compare::Scene& scene : compare::Scenes())
        names.push_back(scene.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Scenes, HeadlessMatchesWindow, testing::ValuesIn(SceneNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // gtest parameter names allow only letters, digits and underscores,
                             // so shooter-play becomes shooter_play.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
