// The exit path of End, RuntimeError and uncaught run-time exceptions, in a headless run and in
// a real process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "fw/headless.h"
#include "fw/program.h"
#include "testsupport/no_display.h"
#include "testsupport/process.h"
#include "testsupport/process_expect.h"

namespace {

namespace hl = fw::headless;

// Each case's main runs inside hl::Run, and after records whether main returned normally.
TEST(ProgramExit, HeadlessRunsSeeStatusAndMessage) {
    struct Case {
        const char* name;
        std::function<void()> main;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"return", [] {}, 0, ""},
        {"End", [] { fw::End(); }, 0, ""},
        {"RuntimeError", [] { fw::RuntimeError("failed to read blueprints"); }, -1,
         "failed to read blueprints"},
        {"uncaught stream error", [] { throw fw::TStreamReadException(); }, -1,
         "Error reading from stream"},
        {"deep End", [] { [] { [] { fw::End(); }(); }(); }, 0, ""},
    };
    for (const Case& c : cases) {
        bool after = false;
        hl::Result result = hl::Run([&] {
            c.main();
            after = true;
        });
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_FALSE(result.stoppedByHarness) << c.name;
        // Only the plain return reaches the line after main. End, RuntimeError and the thrown
        // exception all leave it early, even from nested lambdas.
        EXPECT_EQ(after, c.status == 0 && std::string(c.name) == "return") << c.name;
    }
    // Once Run has returned, no headless run is left active.
    EXPECT_FALSE(hl::Active());
}

class ProcessExit : public ::testing::Test {
  protected:
    // Starts the probe executable named by FW_WINDOW_PROBE, with mode choosing its exit path. The
    // 30 s limit keeps a stuck probe from hanging the test.
    testsupport::ProcessResult RunProbe(const std::string& mode, const std::string& dir = "") {
        testsupport::ProcessOptions options;
        options.argv = {FW_WINDOW_PROBE, mode};
        options.workDir = dir;
        return testsupport::RunProcess(options, std::chrono::seconds(30));
    }
};

TEST_F(ProcessExit, StatusAndStandardErrorOfEachPath) {
    struct Case {
        const char* mode;
        int status;
        const char* out;
        const char* err;
    };
    // The status of -1 from the headless test shows up here as 255, and the message must reach
    // standard error alone, with nothing on standard output.
    const Case cases[] = {
        {"end", 0, "ending\n", ""},
        {"error", 255, "", "failed to read patterns"},
        {"throw", 255, "", "Error reading from stream"},
    };
    for (const Case& c : cases) {
        testsupport::ProcessResult r = RunProbe(c.mode);
        ASSERT_TRUE(r.started) << c.mode;
        EXPECT_FALSE(r.timedOut) << c.mode;
        EXPECT_EQ(r.exitStatus, c.status) << c.mode;
        EXPECT_EQ(r.out, c.out) << c.mode;
        EXPECT_EQ(r.err, c.err) << c.mode << ": exactly the message, no line end";
    }
}

TEST_F(ProcessExit, TheProgramFolderBecomesTheCurrentDirectory) {
    const auto elsewhere = std::filesystem::temp_directory_path();
    // The probe is started in the temporary folder; its output must show that it moved to its own
    // folder.
    testsupport::ProcessResult r = RunProbe("cwd", elsewhere.string());
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const auto expected =
        std::filesystem::canonical(std::filesystem::path(FW_WINDOW_PROBE)).parent_path();
    // The probe prints its working folder and then "returned".
    EXPECT_EQ(r.out, expected.string() + "\nreturned\n");
}

TEST(NoDisplay, StopsAtOnceUnlessADriverThatShowsNothingIsAskedFor) {
    struct Case {
        const char* what;
        std::string display;  // empty: unset
        const char* driver;   // SDL_VIDEODRIVER; null: unset
        bool opens;
    };
    const Case cases[] = {
        {"no DISPLAY", "", nullptr, false},
        {"DISPLAY naming no server", testsupport::DisplayWithNoServer(), nullptr, false},
        {"offscreen asked for", "", "offscreen", true},
        {"dummy asked for", "", "dummy", true},
        {"a list naming offscreen", "", "x11,offscreen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::NoDisplayEnvironment environment(c.display);
        testsupport::ProcessOptions options;
        options.argv = {FW_WINDOW_PROBE};
        // The leak checker's report on the system libraries would follow the message.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // detect_leaks=0 is added to any existing sanitizer options, so a leak report cannot
        // follow the expected message on standard error.
        options.env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
        // Without a driver variable, the environment here offers no display, so the probe must
        // stop.
        if (c.driver) options.env.emplace_back("SDL_VIDEODRIVER", c.driver);
        testsupport::BackgroundProcess probe(options);
        ASSERT_TRUE(probe.Started());
        if (c.opens) {
            // The window of a driver that shows nothing opens; the probe is killed at the end.
            EXPECT_TRUE(probe.WaitForOutput("ready\n", std::chrono::seconds(30)))
                << probe.ErrorSoFar();
            continue;
        }
        // Killed after the limit only when it runs on unseen.
        const testsupport::ProcessResult r = probe.Wait(std::chrono::seconds(10));
        EXPECT_EQ(r.out, "");
        testsupport::ExpectStopWithMessage(r, "no window: cannot open a window: no display found");
    }
}

}  // namespace
