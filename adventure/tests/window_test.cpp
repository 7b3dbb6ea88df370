// The real adventure executable in a real window under a private Xvfb, driven with xdotool.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "capture.h"
#include "testsupport/no_display.h"
#include "testsupport/patience.h"
#include "testsupport/process.h"
#include "testsupport/process_expect.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/x11_tools.h"
#include "testsupport/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using adventure::test::Capture;
using adventure::test::DrawTexts;
using testsupport::kPatience;

constexpr uint32_t kGrey = 0xC8C8C8;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kMagenta = 0xC800C8;
constexpr int kLeft = 1;

// Pixels of this colour in the columns [x0, x1) and rows [y0, y1).
int Count(const testsupport::Screenshot& s, uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += s.Pixel(x, y) == rgb ? 1 : 0;
    }
    return n;
}

std::pair<int, int> KeyCentre(char key) {
    const std::string rows[3] = {"QWERTYUIOP", "ASDFGHJKL'", "ZXCVBNM,.-"};
    for (int row = 0; row < 3; ++row) {
        const size_t at = rows[row].find(key);
        if (at == std::string::npos) continue;
        const int i = static_cast<int>(at) + 1;
        return {row == 0 ? 28 * i : row == 1 ? 28 * i + 8 : 28 * (i + 1), 128 + 28 * row};
    }
    ADD_FAILURE() << "no key " << key;
    return {0, 0};
}

// One adventure process with its window on a private X server.
class AdventureWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb_.Ready()) << xvfb_.Error();
        dir_ = std::make_unique<testsupport::ScratchFolder>("adventure_window");
        testsupport::ProcessOptions options;
        options.argv = {ADVENTURE_EXECUTABLE};
        options.display = xvfb_.Display();
        options.workDir = dir_->Path().string();
        options.env = {{"SDL_VIDEODRIVER", "x11"}};
        options.drawsWithGl = true;
        game_ = std::make_unique<testsupport::BackgroundProcess>(options);
        ASSERT_TRUE(game_->Started());
        x11_ = std::make_unique<testsupport::X11Driver>(xvfb_.Display());
        // The first frame is on the screen before the first click. A capture can catch the
        // window all black while a frame is being presented; such captures are retried.
        window_ = x11_->AwaitWindowOf(
            game_->Pid(),
            [](const testsupport::Screenshot& s) {
                return IsWhole(s) && s.Pixel(499, 0) == kGrey && s.Pixel(16, 116) == kBlack;
            },
            first_);
        ASSERT_NE(window_, 0u) << "the first frame never showed; game " << game_->ErrorSoFar();
    }
    void TearDown() override {
        game_.reset();
        dir_.reset();
    }

    // A click; the caller waits for its effect before the next one, so that every click is
    // sampled by a frame of its own.
    void Click(int x, int y, int button = kLeft) {
        // A synced pointer move to where the pointer already is would wait for ever: step aside.
        if (x == lastX_ && y == lastY_) {
            ASSERT_TRUE(x11_->MovePointer(window_, x + 1, y));
        }
        ASSERT_TRUE(x11_->ClickAt(window_, x, y, button));
        lastX_ = x;
        lastY_ = y;
    }
    // Left clicks on the keys ("_____" for a space), each awaited in the prompt.
    void Type(const std::string& keys) {
        for (char key : keys) {
            if (key == ' ') {
                Click(370, 180);
            } else {
                const auto [x, y] = KeyCentre(key);
                Click(x, y);
            }
            typed_ += static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
            AwaitPrompt();
        }
    }
    // "Return", awaited as the emptied prompt unless the command ends the game.
    void Return(bool ends = false) {
        Click(455, 180);
        typed_.clear();
        if (!ends) AwaitPrompt();
    }

    static bool IsWhole(const testsupport::Screenshot& s) {
        return s.width == 500 && s.height == 200;
    }
    // Screenshots until one passes the check; gives the last one.
    testsupport::Screenshot Await(const std::function<bool(const testsupport::Screenshot&)>& ok,
                                  const std::string& what) {
        testsupport::Screenshot shot;
        if (!x11_->CaptureUntil(
                window_, [&](const testsupport::Screenshot& s) { return IsWhole(s) && ok(s); },
                shot)) {
            ADD_FAILURE() << "timed out waiting for " << what << "; last capture " << shot.width
                          << " x " << shot.height << ", pixel (250, 100) = " << std::hex
                          << shot.Pixel(250, 100) << ", game " << game_->ErrorSoFar();
        }
        return shot;
    }

    // Waits until the prompt row shows "> " and the typed keys, with or without the cursor.
    void AwaitPrompt() {
        const Capture bare = DrawTexts({{"> " + typed_, 10, 85, kBlack}});
        const Capture cursor = DrawTexts({{"> " + typed_ + "|", 10, 85, kBlack}});
        Await(
            [&](const testsupport::Screenshot& s) {
                return PromptIs(s, bare) || PromptIs(s, cursor);
            },
            "the prompt \"> " + typed_ + "\"");
    }
    // The prompt's row below the shared top pixel row.
    static bool PromptIs(const testsupport::Screenshot& s, const Capture& reference) {
        for (int y = 86; y < 101; ++y) {
            for (int x = 0; x < 500; ++x) {
                if (s.Pixel(x, y) != reference.At(x, y)) return false;
            }
        }
        return true;
    }

    void ExpectEndsWithStatusZero() { testsupport::ExpectCleanExit(game_->Wait(kPatience)); }

    testsupport::XvfbServer xvfb_;
    std::unique_ptr<testsupport::ScratchFolder> dir_;
    std::unique_ptr<testsupport::BackgroundProcess> game_;
    std::unique_ptr<testsupport::X11Driver> x11_;
    unsigned long window_ = 0;
    int lastX_ = -1;
    int lastY_ = -1;
    std::string typed_;
    testsupport::Screenshot first_;
};

TEST_F(AdventureWindow, LookMeShowsTheHitPointsAndQuitEndsAfterDeath) {
    EXPECT_EQ(x11_->WindowName(window_), "http://www.example.com/ambervolt");
    testsupport::WindowGeometry g;
    ASSERT_TRUE(x11_->Geometry(window_, g));
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 200);

    const testsupport::Screenshot& first = first_;
    ASSERT_EQ(first.width, 500);
    ASSERT_EQ(first.height, 200);
    EXPECT_EQ(first.Pixel(499, 0), kGrey);
    EXPECT_EQ(first.Pixel(16, 116), kBlack) << "key Q outline";
    EXPECT_EQ(Count(first, kMagenta, 0, 0, 500, 200), 0);

    Type("LOOK");
    Type(" ");
    Type("ME");
    Return();
    // The fourth history row, y = 55: the magenta hit-points line and nothing else magenta.
    const testsupport::Screenshot answered =
        Await([](const auto& s) { return Count(s, kMagenta, 0, 0, 500, 200) > 0; }, "magenta");
    EXPECT_GT(Count(answered, kMagenta, 10, 55, 500, 71), 100);
    EXPECT_EQ(Count(answered, kMagenta, 0, 0, 500, 55) + Count(answered, kMagenta, 0, 71, 500, 200),
              0);

    Type("JUMP");
    Return();
    const testsupport::Screenshot dead =
        Await([](const auto& s) { return s.Pixel(16, 116) == kGrey && s.Pixel(0, 0) == kGrey; },
              "the death screen");
    EXPECT_EQ(dead.Pixel(16, 116), kGrey) << "keyboard on the death screen";
    EXPECT_GT(Count(dead, kBlack, 166, 142, 334, 158), 0) << "no death text";
    EXPECT_EQ(dead.Pixel(10, 166), kBlack) << "Quit outline";
    Click(50, 180);
    ExpectEndsWithStatusZero();
}

TEST_F(AdventureWindow, EndCommandEndsWithStatusZero) {
    Type("END");
    Return(true);
    ExpectEndsWithStatusZero();
}

TEST_F(AdventureWindow, CloseRequestEndsWithStatusZero) {
    Type("RUN");
    Return();
    Await([](const auto& s) { return s.Pixel(16, 116) == kGrey && s.Pixel(0, 0) == kGrey; },
          "the death screen");
    ASSERT_TRUE(x11_->RequestClose(window_));
    ExpectEndsWithStatusZero();
}

TEST_F(AdventureWindow, PointerLeavingTheWindowKeepsTheHoverFrameOfTheLastKey) {
    // Black pixels of key Q and its hover frames.
    const auto qBlack = [](const testsupport::Screenshot& s) {
        return Count(s, kBlack, 14, 114, 43, 143);
    };
    const int plain = qBlack(first_);
    ASSERT_TRUE(x11_->MovePointer(window_, 28, 128));
    Await([&](const auto& s) { return qBlack(s) > plain; }, "the hover frames on Q");
    // Straight up out of the window: SDL's last motion report lies above it.
    ASSERT_TRUE(x11_->MovePointer(window_, 28, -50));
    // Two turns of the prompt cursor later the game has taken in the pointer's leaving.
    const Capture bare = DrawTexts({{"> ", 10, 85, kBlack}});
    const Capture cursor = DrawTexts({{"> |", 10, 85, kBlack}});
    const auto cursorShown = [&](const testsupport::Screenshot& s) { return PromptIs(s, cursor); };
    const auto promptDrawn = [&](const testsupport::Screenshot& s) {
        return PromptIs(s, bare) || PromptIs(s, cursor);
    };
    const bool shownAtFirst = cursorShown(Await(promptDrawn, "the prompt"));
    for (const bool shown : {!shownAtFirst, shownAtFirst}) {
        Await([&](const auto& s) { return promptDrawn(s) && cursorShown(s) == shown; },
              shown ? "the cursor shown" : "the cursor hidden");
    }
    const testsupport::Screenshot after = Await(promptDrawn, "the prompt");
    EXPECT_GT(qBlack(after), plain) << "the hover frames went with the pointer";
}

}  // namespace

TEST(AdventureProcess, StopsWithAMessageWhenTheWindowCannotOpen) {
    testsupport::ProcessOptions options;
    options.argv = {ADVENTURE_EXECUTABLE};
    // No display at all: the X11 video driver cannot open one.
    options.env = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9999"}};
    const testsupport::ProcessResult r = testsupport::RunProcess(options, kPatience);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 255);
    EXPECT_EQ(r.err.rfind("adventure: cannot open the 500 x 200 window: ", 0), 0u) << r.err;
    EXPECT_GT(r.err.size(), std::string("adventure: cannot open the 500 x 200 window: ").size());
    EXPECT_NE(r.err.back(), '\n');
}

TEST(AdventureProcess, StopsAtOnceWithAMessageWhenThereIsNoDisplay) {
    const std::string prefix = "adventure: cannot open the 500 x 200 window: ";
    for (const auto& [what, display] : testsupport::MissingDisplays()) {
        SCOPED_TRACE(what);
        const testsupport::ProcessResult r =
            testsupport::RunWithoutDisplay({ADVENTURE_EXECUTABLE}, display);
        ASSERT_TRUE(r.started);
        testsupport::ExpectStopWithMessage(r, prefix + "cannot open a window: no display found");
    }
}
