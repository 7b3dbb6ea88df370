// The real window under a private Xvfb: size, caption, placement, clicks, pointer warping and
// close requests, driven by xdotool against the probe program.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/patience.h"
#include "testsupport/process.h"
#include "testsupport/x11_tools.h"
#include "testsupport/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::BackgroundProcess;
using testsupport::kPatience;
using testsupport::X11Driver;

// The window probe on the server's display, with SDL's X11 driver.
testsupport::ProcessOptions ProbeOn(const testsupport::XvfbServer& server,
                                    std::vector<std::string> extraArgs = {}) {
    // Builds the probe's command line: the probe binary followed by any extra arguments (the
    // full-screen test passes "full"), run on the private server's display with SDL forced onto
    // its X11 driver and drawsWithGl set.
    testsupport::ProcessOptions options;
    options.argv = {FW_WINDOW_PROBE};
    options.argv.insert(options.argv.end(), extraArgs.begin(), extraArgs.end());
    options.display = server.Display();
    options.env = {{"SDL_VIDEODRIVER", "x11"}};
    options.drawsWithGl = true;
    return options;
}

// The probe's frame: green clear colour, a red rectangle from (10, 10) to (60, 50).
bool DrawsTheProbeScene(const testsupport::Screenshot& s) {
    // Serves as the predicate for AwaitWindowOf, so a window only counts once a screenshot shows
    // the whole frame; (59, 49) is the last red pixel and (60, 50) the first green one past the
    // corner, so the rectangle's far edges are exclusive.
    return s.width == 320 && s.height == 200 && s.Pixel(5, 5) == 0x008000u &&
           s.Pixel(10, 10) == 0xFF0000u && s.Pixel(59, 49) == 0xFF0000u &&
           s.Pixel(60, 50) == 0x008000u;
}

TEST(RealWindow, OpensReportsClicksWarpsAndClosesOnRequest) {
    if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    X11Driver x(server.Display());

    const testsupport::ProcessOptions options = ProbeOn(server);
    BackgroundProcess probe(options);
    ASSERT_TRUE(probe.Started());
    // The window is only searched for after the probe prints "ready"; on timeout the probe's error
    // output so far explains why.
    ASSERT_TRUE(probe.WaitForOutput("ready\n", kPatience)) << probe.ErrorSoFar();

    testsupport::Screenshot shot;
    // Finds the window belonging to the probe's process whose screenshot passes the predicate, and
    // leaves that screenshot in shot; 0 means no such frame appeared, which the next assertion
    // reports.
    const unsigned long window = x.AwaitWindowOf(probe.Pid(), DrawsTheProbeScene, shot);
    ASSERT_NE(window, 0u) << "never showed its frame; " << probe.ErrorSoFar();
    EXPECT_EQ(x.WindowName(window), "fw probe window");
    testsupport::WindowGeometry g;
    ASSERT_TRUE(x.Geometry(window, g));
    EXPECT_EQ(g.width, 320);
    EXPECT_EQ(g.height, 200);
    // Centred on the 1024 x 768 screen (no window manager moves it).
    EXPECT_EQ(g.x, (1024 - 320) / 2);
    EXPECT_EQ(g.y, (768 - 200) / 2);

    // The size is asserted before the pixel reads so they stay inside the screenshot.
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 200);
    EXPECT_EQ(shot.Pixel(5, 5), 0x008000u);
    EXPECT_EQ(shot.Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(59, 49), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(60, 50), 0x008000u);

    // Clicks are given in window coordinates; (40, 30) lies inside the red rectangle and comes
    // back unchanged, so windowed logical and window coordinates coincide.
    ASSERT_TRUE(x.ClickAt(window, 40, 30, 1));
    EXPECT_TRUE(probe.WaitForOutput("hit 1 0 at 40 30\n", kPatience)) << probe.OutputSoFar();
    // The right button is X button 3 and our button 2; the probe then warps the pointer.
    ASSERT_TRUE(x.ClickAt(window, 70, 80, 3));
    // Both lines are awaited as one string, so "moved" must follow the right click's hit directly;
    // 200 150 is where the probe puts the pointer.
    EXPECT_TRUE(probe.WaitForOutput("hit 0 1 at 70 80\nmoved 200 150\n", kPatience))
        << probe.OutputSoFar();
    // A point near the bottom-right corner of the 320 x 200 window must also come back unchanged.
    ASSERT_TRUE(x.ClickAt(window, 300, 190, 1));
    EXPECT_TRUE(probe.WaitForOutput("hit 1 0 at 300 190\n", kPatience)) << probe.OutputSoFar();

    // The window must still exist after Escape for the close request below to succeed.
    ASSERT_TRUE(x.PressKey(window, "Escape"));
    EXPECT_TRUE(probe.WaitForOutput("escape\n", kPatience)) << probe.OutputSoFar();

    ASSERT_TRUE(x.RequestClose(window));
    // timedOut would mean the probe had not exited within kPatience of the close request.
    testsupport::ProcessResult result = probe.Wait(kPatience);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // One close request is one AppTerminate, though SDL reports it twice.
    EXPECT_NE(result.out.find("closes 1\nreturned\n"), std::string::npos) << result.out;
}

TEST(RealWindow, MoveMouseMovesTheSystemPointer) {
    if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    X11Driver x(server.Display());
    const testsupport::ProcessOptions options = ProbeOn(server);
    BackgroundProcess probe(options);
    ASSERT_TRUE(probe.WaitForOutput("ready\n", kPatience)) << probe.ErrorSoFar();
    testsupport::Screenshot shot;
    const unsigned long window = x.AwaitWindowOf(probe.Pid(), DrawsTheProbeScene, shot);
    ASSERT_NE(window, 0u) << "never showed its frame; " << probe.ErrorSoFar();
    testsupport::WindowGeometry g;
    // Geometry is read before the warp so the expected screen position can be derived: window
    // origin plus (200, 150), e.g. (352 + 200, 284 + 150) = (552, 434) for the centred window.
    ASSERT_TRUE(x.Geometry(window, g));
    // A right click makes the probe warp the pointer, as in the first test; (5, 5) lies in the
    // green background.
    ASSERT_TRUE(x.ClickAt(window, 5, 5, 3));
    ASSERT_TRUE(probe.WaitForOutput("moved 200 150\n", kPatience)) << probe.OutputSoFar();
    // The server's pointer went there too.
    testsupport::ProcessOptions where;
    where.argv = {"xdotool", "getmouselocation", "--shell"};
    where.display = server.Display();
    // Polls xdotool's shell-style output until it shows the expected position or kPatience runs
    // out, sleeping 20 ms between tries, so the check does not depend on the warp having reached
    // the server when the probe printed its line.
    bool arrived = false;
    std::string last;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!arrived && std::chrono::steady_clock::now() < deadline) {
        last = testsupport::RunProcess(where, kPatience).out;
        // X and Y are matched as adjacent lines in that order, each ending in a newline, so X=55
        // cannot pass for X=552.
        arrived = last.find("X=" + std::to_string(g.x + 200) + "\nY=" + std::to_string(g.y + 150) +
                            "\n") != std::string::npos;
        if (!arrived) std::this_thread::sleep_for(20ms);
    }
    // On failure the last location read is shown.
    EXPECT_TRUE(arrived) << last;
    ASSERT_TRUE(x.RequestClose(window));
    EXPECT_EQ(probe.Wait(kPatience).exitStatus, 0);
}

TEST(RealWindow, FullScreenKeepsTheLogicalSizeLetterboxed) {
    if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    X11Driver x(server.Display());
    // The "full" argument starts the probe full-screen.
    const testsupport::ProcessOptions options = ProbeOn(server, {"full"});
    BackgroundProcess probe(options);
    ASSERT_TRUE(probe.WaitForOutput("ready\n", kPatience)) << probe.ErrorSoFar();
    // 320 x 200 scaled by 3.2 to 1024 x 640, with bars of 64 rows above and below.
    testsupport::Screenshot shot;
    const unsigned long window = x.AwaitWindowOf(
        probe.Pid(),
        [](const testsupport::Screenshot& s) {
            // Logical (10, 10) scaled by 3.2 is (32, 32); adding the 64-row top bar gives (32,
            // 96), so (33, 97) lies just inside the red rectangle.
            return s.Pixel(512, 384) == 0x008000u && s.Pixel(33, 64 + 33) == 0xFF0000u;
        },
        shot);
    ASSERT_NE(window, 0u) << "never showed its frame; " << probe.ErrorSoFar();
    testsupport::WindowGeometry g;
    ASSERT_TRUE(x.Geometry(window, g));
    // The window covers the whole 1024 x 768 screen while the picture keeps its 320 x 200
    // proportions.
    EXPECT_EQ(g.width, 1024);
    EXPECT_EQ(g.height, 768);
    EXPECT_EQ(shot.Pixel(512, 384), 0x008000u);
    // The top bar spans rows 0 to 63 and the bottom bar rows 704 to 767 (64 + 640 = 704), so rows
    // 30 and 740 must both be black.
    EXPECT_EQ(shot.Pixel(512, 30), 0x000000u);
    EXPECT_EQ(shot.Pixel(512, 740), 0x000000u);
    EXPECT_EQ(shot.Pixel(33, 64 + 33), 0xFF0000u);  // inside the red rectangle at (10, 10)
    ASSERT_TRUE(x.ClickAt(window, 512, 384, 1));
    // The screen centre maps back to logical (512 / 3.2, (384 - 64) / 3.2) = (160, 100).
    EXPECT_TRUE(probe.WaitForOutput("hit 1 0 at 160 100\n", kPatience)) << probe.OutputSoFar();
    // A click in the top bar lies above the drawing area.
    ASSERT_TRUE(x.ClickAt(window, 100, 20, 1));
    // (100, 20) maps to x = 100 / 3.2 = 31.25, reported as 31, and y = (20 - 64) / 3.2 = -13.75,
    // so only the prefix up to the minus sign is matched.
    ASSERT_TRUE(probe.WaitForOutput("hit 1 0 at 31 -", kPatience)) << probe.OutputSoFar();
    ASSERT_TRUE(x.RequestClose(window));
    testsupport::ProcessResult result = probe.Wait(kPatience);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
}

}  // namespace
