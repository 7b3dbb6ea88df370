// The real shooter executable in a real window under a private Xvfb, driven with xdotool, in a
// program folder of its own: the built pictures, with the screens and digits in known colours,
// and one wave of a target worth 250 followed by an enemy that rams the ship.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/png.h"
#include "testsupport/patience.h"
#include "testsupport/process.h"
#include "testsupport/process_expect.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/x11_tools.h"
#include "testsupport/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testsupport::kPatience;
using testsupport::Screenshot;

constexpr uint32_t kTitleColour = 0xFF00FF;
constexpr uint32_t kInfoColour = 0x00FFFF;
constexpr uint32_t kGameOverColour = 0xFFFF00;
constexpr int kDigitWidth = 10;
constexpr int kLeft = 1;
// Where the ship starts and the pointer stays: every click fires straight up at the target.
constexpr int kShipX = 400;
constexpr int kShipY = 500;

uint32_t DigitColour(int d) {
    return (static_cast<uint32_t>(0x30 + d * 20) << 16) | 0x00C000u |
           static_cast<uint32_t>(0x10 + d * 8);
}

// The number's digits as drawn from their centres, starting at x, on row y.
bool ShowsNumber(const Screenshot& s, const std::string& digits, int x, int y) {
    for (size_t i = 0; i < digits.size(); ++i) {
        const int at = x + static_cast<int>(i) * kDigitWidth;
        if (s.Pixel(at, y) != DigitColour(digits[i] - '0')) return false;
    }
    return true;
}
// The score in the top right corner, as in play.
bool ShowsScore(const Screenshot& s, const std::string& digits) {
    return ShowsNumber(s, digits, 800 - static_cast<int>(digits.size()) * kDigitWidth, 20);
}
// The best score below the title.
bool ShowsBest(const Screenshot& s, const std::string& digits) {
    return ShowsNumber(s, digits, 207, 575);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WritePicture(const fs::path& path, int w, int h, uint32_t argb) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    if (!fw::WritePngFile(path.string(), w, h, pixels)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A program folder: the executable, the built pictures with a few replaced, our own waves.
std::unique_ptr<testsupport::ScratchFolder> MakeProgramFolder() {
    auto folder = std::make_unique<testsupport::ScratchFolder>("shooter_window");
    const fs::path& dir = folder->Path();
    fs::copy_file(SHOOTER_EXECUTABLE, dir / "shooter");
    fs::copy(fs::path(SHOOTER_PROGRAM_DIR) / "Textures", dir / "Textures",
             fs::copy_options::recursive);
    const fs::path textures = dir / "Textures";
    WritePicture(textures / "title.png", 40, 40, 0xFF000000u | kTitleColour);
    WritePicture(textures / "info.png", 40, 40, 0xFF000000u | kInfoColour);
    WritePicture(textures / "gameover.png", 40, 40, 0xFF000000u | kGameOverColour);
    // Clear health crosses never touch the ship: the score is the target's alone.
    WritePicture(textures / "health.png", 50 * 9, 50, 0x00000000u);
    for (int d = 0; d < 10; ++d) {
        WritePicture(textures / "Num" / (std::to_string(d) + ".png"), kDigitWidth, 16,
                     0xFF000000u | DigitColour(d));
    }
    // The target drifts down the ship's column, dies to one shot and is worth 250; it comes
    // while the score is 0, ten seconds into play and ten seconds apart, so however slowly the
    // clicks come, only one is shot down. Then the rammer, which no volley can stop, comes down
    // on the ship.
    WriteText(dir / "Blueprints/target.txt",
              "./Textures/enemy_dart.png\r\n0\r\n0.02\r\n1\r\n0\r\n0\r\n250\r\n");
    WriteText(dir / "Blueprints/rammer.txt",
              "./Textures/enemy_mine.png\r\n0\r\n0.3\r\n1000000\r\n100000\r\n0\r\n5\r\n");
    WriteText(dir / "Patterns/1_target.txt", "0\r\n0\r\n10000\r\n1\r\ntarget\r\n400\r\n-20\r\n");
    WriteText(dir / "Patterns/2_rammer.txt", "250\r\n-1\r\n400\r\n1\r\nrammer\r\n400\r\n-40\r\n");
    // Half the usual frame rate: several copies share the cores with the software renderer.
    WriteText(dir / "settings.ini", "30\r\nFalse\r\n");
    return folder;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One shooter process with its window on a private X server.
class ShooterWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb_.Ready()) << xvfb_.Error();
        x11_ = std::make_unique<testsupport::X11Driver>(xvfb_.Display());
    }
    void TearDown() override {
        game_.reset();
        folder_.reset();
    }

    // Starts a fresh copy in a fresh folder and waits for its title screen.
    void Start() {
        game_.reset();
        folder_ = MakeProgramFolder();
        dir_ = folder_->Path();
        testsupport::ProcessOptions options;
        options.argv = {(dir_ / "shooter").string()};
        options.display = xvfb_.Display();
        options.env = {{"SDL_VIDEODRIVER", "x11"}};
        options.drawsWithGl = true;
        game_ = std::make_unique<testsupport::BackgroundProcess>(options);
        ASSERT_TRUE(game_->Started());
        Screenshot title;
        window_ = x11_->AwaitWindowOf(
            game_->Pid(),
            [](const Screenshot& s) { return s.width == 800 && IsTitle(s) && ShowsBest(s, "0"); },
            title);
        ASSERT_NE(window_, 0u) << "the title with a best of 0 never showed; last capture "
                               << title.width << " x " << title.height << ", centre " << std::hex
                               << title.Pixel(400, 300) << ", game " << game_->ErrorSoFar();
    }

    static bool IsTitle(const Screenshot& s) { return s.Pixel(400, 300) == kTitleColour; }
    static bool IsInfo(const Screenshot& s) {
        return s.Pixel(400, 300) == kInfoColour && ShowsScore(s, "0");
    }
    static bool IsPlay(const Screenshot& s) {
        const uint32_t centre = s.Pixel(400, 300);
        return centre != kInfoColour && centre != kTitleColour && centre != kGameOverColour &&
               ShowsScore(s, "0");
    }
    static bool IsGameOver(const Screenshot& s) {
        return s.Pixel(400, 300) == kGameOverColour && ShowsScore(s, "250");
    }

  public:
    // The ways from the title to each later screen.
    void ToInfo() {
        ASSERT_TRUE(x11_->ClickAt(window_, kShipX, kShipY, kLeft));
        Await(IsInfo, "the info screen");
    }
    void ToPlay() {
        ToInfo();
        ASSERT_TRUE(x11_->ClickAt(window_, kShipX, kShipY, kLeft));
        Await(IsPlay, "the play screen");
    }
    // Fires until the target is down, then lets the rammer end the game.
    void ToGameOver() {
        ToPlay();
        Screenshot shot;
        const bool killed = x11_->CaptureUntil(
            window_,
            [&](const Screenshot& s) {
                if (ShowsScore(s, "250")) return true;
                x11_->ClickAt(window_, kShipX, kShipY, kLeft);
                return false;
            },
            shot);
        ASSERT_TRUE(killed) << "the target was never shot down; " << game_->ErrorSoFar();
        Await(IsGameOver, "the game over screen");
    }

  protected:
    // Screenshots until one passes the check; gives the last one.
    Screenshot Await(const std::function<bool(const Screenshot&)>& ok, const std::string& what) {
        Screenshot shot;
        if (!x11_->CaptureUntil(
                window_, [&](const Screenshot& s) { return s.width == 800 && ok(s); }, shot)) {
            ADD_FAILURE() << "timed out waiting for " << what << "; last capture " << shot.width
                          << " x " << shot.height << ", centre " << std::hex << shot.Pixel(400, 300)
                          << ", game " << game_->ErrorSoFar();
        }
        return shot;
    }

    void ExpectEndsWithStatusZero() { testsupport::ExpectCleanExit(game_->Wait(kPatience)); }

    testsupport::XvfbServer xvfb_;
    std::unique_ptr<testsupport::X11Driver> x11_;
    std::unique_ptr<testsupport::BackgroundProcess> game_;
    std::unique_ptr<testsupport::ScratchFolder> folder_;
    fs::path dir_;
    unsigned long window_ = 0;
};

TEST_F(ShooterWindow, AKillADeathANewBestAndEscapeTwice) {
    ASSERT_NO_FATAL_FAILURE(Start());
    testsupport::WindowGeometry g;
    ASSERT_TRUE(x11_->Geometry(window_, g));
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 600);
    EXPECT_FALSE(fs::exists(dir_ / "score.txt"));

    ASSERT_NO_FATAL_FAILURE(ToGameOver());
    EXPECT_EQ(FileBytes(dir_ / "score.txt"), "\xFA\x00\x00\x00"s);

    ASSERT_TRUE(x11_->PressKey(window_, "Escape"));
    const Screenshot title =
        Await([](const Screenshot& s) { return IsTitle(s); }, "the title after the game");
    EXPECT_TRUE(ShowsBest(title, "250")) << "the title shows the new best";
    ASSERT_TRUE(x11_->PressKey(window_, "Escape"));
    ExpectEndsWithStatusZero();
    EXPECT_EQ(FileBytes(dir_ / "score.txt"), "\xFA\x00\x00\x00"s);
}

// A close request on each screen; each case in a process of its own, so they run side by side.
struct CloseCase {
    const char* screen;
    void (ShooterWindow::*reach)();
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.screen;
}

class ShooterCloseRequest : public ShooterWindow,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShooterCloseRequest, EndsWithStatusZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    if (GetParam().reach) {
        ASSERT_NO_FATAL_FAILURE((this->*GetParam().reach)());
    }
    ASSERT_TRUE(x11_->RequestClose(window_));
    ExpectEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, ShooterCloseRequest,
                         ::testing::Values(CloseCase{"title", nullptr},
                                           CloseCase{"info", &ShooterWindow::ToInfo},
                                           CloseCase{"play", &ShooterWindow::ToPlay},
                                           CloseCase{"gameover", &ShooterWindow::ToGameOver}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
