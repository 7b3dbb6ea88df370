// The shooter's real start-up and frame loop, run headless: order, screens, frame time, exits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame_time.h"
#include "fw/headless.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "integers.h"
#include "objects.h"
#include "program.h"
#include "settings.h"
#include "setup_fixture.h"
#include "testsupport/no_display.h"
#include "testsupport/png_bytes.h"
#include "testsupport/process.h"
#include "testsupport/process_expect.h"

namespace shooter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
namespace hl = fw::headless;

// Fixture for running the real Main headless, one run or several per test; its ProgramFolder is
// filled by each test, and files in it are then addressed by relative paths such as "settings.ini"
// and "Textures/dart.png".
class ProgramTest : public ::testing::Test {
  protected:
    // Main leaves its game state in globals, so they are cleared before and after every test;
    // tests that loop over cases clear them again per case, because SetUp runs only once for the
    // whole loop.
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override { ResetAllGlobals(); }

    // Runs the shooter; onFlip gets the index of each presented frame and says whether to go on.
    static hl::Result RunShooter(std::function<bool(int)> onFlip, int32_t clockStartMs = 100000) {
        // Every run goes through these options, so all tests share one frame cap and can only vary
        // the clock start and the per-frame handler.
        hl::Options options;
        // The fake clock starts here rather than at zero; the frame-time test passes INT32_MAX -
        // 40 so that the millisecond counter wraps during the run.
        options.clockStartMs = clockStartMs;
        options.onFlip = std::move(onFlip);
        // Caps a run whose handler never returns false, so a Main that never ends cannot hang the
        // test; the exit tests check stoppedByHarness to tell this cap apart from Main returning
        // on its own.
        options.maxFrames = 500;
        // The returned status, message and framesPresented are what the tests compare against: 0
        // for a normal end, -1 with a message for a fatal error.
        return hl::Run(Main, options);
    }

    ProgramFolder folder;
};

TEST_F(ProgramTest, StartUpLeavesAFreshGameUnderTheTitleScreen) {
    folder.Textures();
    folder.Data();
    std::string settingsAtFirstFrame;
    // The handler returns false on its first call, so exactly one frame is presented and every
    // check below sees the state right after start-up.
    const auto result = RunShooter([&](int) {
        // Reading the file inside the handler shows that the settings file already exists by the
        // first frame, not only after the run.
        settingsAtFirstFrame = folder.Read("settings.ini");
        // gameState 1 is the title screen, 2 the info screen and 3 play, as the state sequences in
        // the click tests below show.
        EXPECT_EQ(gameState, 1);
        EXPECT_EQ(hl::WindowTitle(), fw::AppTitle().Bytes());  // the framework's own caption
        EXPECT_FALSE(hl::WindowTitle().empty());
        EXPECT_FALSE(hl::FullScreen());
        EXPECT_TRUE(hl::PointerHidden());
        EXPECT_EQ(fw::GetBlend(), fw::ALPHABLEND);
        EXPECT_EQ(health, 1000);
        EXPECT_EQ(power, 0);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(gameOver, 0);
        EXPECT_EQ(playerX, 400);
        EXPECT_EQ(playerY, 500);
        EXPECT_EQ(fw::MouseX(), 400);
        EXPECT_EQ(fw::MouseY(), 500);
        EXPECT_EQ(fireDelays, (std::array<int32_t, 3>{100, 100, 100}));
        EXPECT_NE(frameTimer, nullptr);
        // The data folder holds one blueprint file and one pattern file (Blueprints/dart.txt and
        // Patterns/one.txt, the files the fatal-error cases delete), so one of each is loaded.
        EXPECT_EQ(TBlueprint::byName().Count(), 1);
        EXPECT_EQ(TPattern::list().Count(), 1);
        // Title screen: level ship at (600, 360), title picture, best score 0 at (207, 575).
        EXPECT_EQ(hl::Pixel(600, 360), ShipColour(6)) << Hex(hl::Pixel(600, 360));
        EXPECT_EQ(hl::Pixel(400, 300), kTitleColour);
        EXPECT_EQ(hl::Pixel(207, 575), DigitColour(0));
        // A spot that nothing on the title screen covers stays black, which shows the frame was
        // cleared before drawing.
        EXPECT_EQ(hl::Pixel(100, 100), 0u);
        return false;
    });
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(result.framesPresented, 1);
    // With no settings file present, start-up writes the defaults with CRLF line ends: 60 frames
    // per second and windowed.
    EXPECT_EQ(settingsAtFirstFrame, "60\r\nFalse\r\n");
}

TEST_F(ProgramTest, PlayFieldCoversTheScreenAndTheMarginsAboveAndLeft) {
    folder.Textures();
    folder.Data();
    const auto result = RunShooter([&](int) {
        if (!fieldImage) {
            ADD_FAILURE() << "no play field";
            return false;
        }
        // The field is 1000 x 1000 with its handle at (200, 400); drawn at (0, 0) it spans x
        // -200..799 and y -400..599, which covers the 800 x 600 screen plus 200 pixels to the left
        // and 400 above.
        EXPECT_EQ(fieldImage->width, 1000);
        EXPECT_EQ(fieldImage->height, 1000);
        EXPECT_EQ(fieldImage->Frames(), 1);
        EXPECT_EQ(fieldImage->HandleX(), 200);
        EXPECT_EQ(fieldImage->HandleY(), 400);
        // A one-pixel probe, handle at its top-left corner.
        auto probe = fw::CreateImage(1, 1, 1, -1);
        // The single pixel is written opaque white before the collision checks, so the probe has a
        // visible pixel to test against the field.
        auto pixels = fw::LockImage(probe, 0, true, true);
        fw::WritePixel(pixels, 0, 0, 0xFFFFFFFFu);
        fw::UnlockImage(probe, 0);
        fw::SetImageHandle(probe, 0, 0);
        // Each case places the probe at one edge of that span: -200 and 799 in x and -400 and 599
        // in y are the last pixels inside, and -201, 800, -401 and 600 are the first pixels
        // outside.
        const struct {
            int x, y;
            bool inside;
        } cases[] = {{-200, -400, true}, {799, 599, true}, {0, 0, true},    {-201, 0, false},
                     {800, 0, false},    {0, -401, false}, {0, 600, false}, {-200, 599, true}};
        for (const auto& c : cases) {
            EXPECT_EQ(fw::ImagesCollide(probe, c.x, c.y, 0, fieldImage, 0, 0, 0), c.inside)
                << c.x << ", " << c.y;
        }
        return false;
    });
    EXPECT_EQ(result.status, 0) << result.message;
}

TEST_F(ProgramTest, FullScreenFlagChoosesTheDisplay) {
    // "True" and "1" turn full screen on; "False", "0" and an empty file leave it off.
    const std::pair<const char*, bool> cases[] = {{"60\r\nTrue\r\n", true},
                                                  {"60\r\n1\r\n", true},
                                                  {"60\r\nFalse\r\n", false},
                                                  {"60\r\n0\r\n", false},
                                                  {"", false}};
    folder.Textures();
    folder.Data();
    for (const auto& [settings, full] : cases) {
        SCOPED_TRACE(settings);
        // Each case rewrites the file before its own run, so a run never sees the settings of the
        // case before it.
        folder.Write("settings.ini", settings);
        // Starts as the opposite of the expected value, so if the handler never runs, the check at
        // the end fails instead of passing by default.
        bool seen = !full;
        const auto result = RunShooter([&](int) {
            seen = hl::FullScreen();
            return false;
        });
        EXPECT_EQ(result.status, 0) << result.message;
        EXPECT_EQ(seen, full);
    }
}

TEST_F(ProgramTest, FatalDataErrorsStopBeforeAnyWindowOpens) {
    struct Case {
        const char* what;
        std::function<void(const ProgramFolder&)> spoil;
        std::string message;
    };
    // Every case ends the same way: status -1, the case's message, no frame and no window. Case
    // order is free because each one rebuilds the folder first.
    const Case cases[] = {
        {"no blueprint folder", [](const ProgramFolder&) { fs::remove_all("Blueprints"); },
         "failed to read blueprints"},
        {"no folders at all",
         [](const ProgramFolder&) {
             fs::remove_all("Blueprints");
             fs::remove_all("Patterns");
         },
         "failed to read blueprints"},
        {"empty blueprint folder", [](const ProgramFolder&) { fs::remove("Blueprints/dart.txt"); },
         "failed to read blueprints"},
        {"empty pattern folder", [](const ProgramFolder&) { fs::remove("Patterns/one.txt"); },
         "failed to read patterns"},
        {"blueprint picture missing", [](const ProgramFolder&) { fs::remove("Textures/dart.png"); },
         "blueprint ./Blueprints/dart.txt: failed to load picture ./Textures/dart.png: cannot be "
         "opened"},
        {"blueprint weapon 5",
         [](const ProgramFolder& f) {
             // Same layout as a valid blueprint, but the weapon number is 5, which falls outside
             // the three allowed values the message names.
             f.Write("Blueprints/dart.txt", "./Textures/dart.png\n0\n0\n1\n0\n5\n0\n");
         },
         "blueprint ./Blueprints/dart.txt: weapon 5 is not 0, 1 or 2"},
        // Text from the file is quoted with its unprintable bytes shown and cut when long.
        {"byte-order mark before the picture path",
         [](const ProgramFolder& f) {
             // A UTF-8 byte-order mark is not stripped: the path keeps it, the load fails, and the
             // message shows the three bytes as \xEF\xBB\xBF escapes.
             f.Write("Blueprints/dart.txt", "\xEF\xBB\xBF./Textures/dart.png\n0\n0\n1\n0\n0\n0\n");
         },
         "blueprint ./Blueprints/dart.txt: failed to load picture "
         "\\xEF\\xBB\\xBF./Textures/dart.png: cannot be opened"},
        {"control bytes in the picture path",
         [](const ProgramFolder& f) { f.Write("Blueprints/dart.txt", "\x1b[2J\x7f\tx\n"); },
         "blueprint ./Blueprints/dart.txt: failed to load picture \\x1B[2J\\x7F\\x09x: cannot "
         "be opened"},
        {"a picture path of a megabyte",
         [](const ProgramFolder& f) {
             // A 1 MiB path line is cut to its first 200 characters followed by "..." in the
             // message.
             f.Write("Blueprints/dart.txt", std::string(1 << 20, 'p') + "\n");
         },
         "blueprint ./Blueprints/dart.txt: failed to load picture " + std::string(200, 'p') +
             "...: cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        folder.Textures();
        folder.Data();
        // Deleting the settings file makes the run create it again; the check after the run then
        // shows that settings are handled before the data that fails.
        fs::remove("settings.ini");
        c.spoil(folder);
        // Standard error is captured only to keep the console quiet; the text itself is thrown
        // away, because the message is checked through result.message.
        testing::internal::CaptureStderr();
        const auto result = RunShooter([](int) { return false; });
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.status, -1);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.framesPresented, 0);
        // An empty window title means no display was ever opened, since on a good start the title
        // is the framework's caption.
        EXPECT_EQ(hl::WindowTitle(), "");                           // no display was opened
        EXPECT_EQ(folder.Read("settings.ini"), "60\r\nFalse\r\n");  // read before the data
    }
}

TEST_F(ProgramTest, MissingStartUpPictureStopsBeforeTheFirstFrame) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"Textures/player.png", "failed to load picture ./Textures/player.png: cannot be opened"},
        {"Textures/health.png", "failed to load picture ./Textures/health.png: cannot be opened"},
        {"Textures/warning.png", "failed to load picture ./Textures/warning.png: cannot be opened"},
        {"Textures/Num/9.png", "failed to load picture ./Textures/Num/9.png: cannot be opened"},
        {"Textures/explosion2.png",
         "failed to load picture ./Textures/explosion2.png: cannot be opened"},
        {"Textures/cloud.png", "failed to load picture ./Textures/cloud.png: cannot be opened"},
        {"Textures/laser3.png", "failed to load picture ./Textures/laser3.png: cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetAllGlobals();
        // Starts each case from a full folder so that the one missing picture is the only fault.
        folder.Complete();
        fs::remove(c.file);
        testing::internal::CaptureStderr();
        const auto result = RunShooter([](int) { return false; });
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.status, -1);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.framesPresented, 0);
    }
    // A ship strip with fewer cells than the 13 it is cut into.
    ResetAllGlobals();
    folder.Complete();
    // A width of 97 * 12 = 1164 pixels gives 12 cells of 97 pixels, one short of the 13 cells the
    // ship strip is cut into, so the load fails even though the file itself is valid.
    folder.Picture("Textures/player.png", 97 * 12, 66, 0xFF0000FFu);
    const auto result = RunShooter([](int) { return false; });
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "failed to load picture ./Textures/player.png: too few cells");
    EXPECT_EQ(result.framesPresented, 0);
}

// A good picture's bytes with its header's width and height replaced, CRC kept right.
std::string WithSize(const std::string& png, uint32_t w, uint32_t h) {
    // Copied into a byte vector because SetPngSize edits a vector in place; the result is turned
    // back into a string so it can be written as a file.
    std::vector<uint8_t> bytes(png.begin(), png.end());
    testsupport::SetPngSize(bytes, w, h);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ProgramTest, PictureThatFailsToLoadIsReportedWithTheReason) {
    folder.Picture("good.png", 10, 10, 0xFF808000u);
    const std::string good = folder.Read("good.png");
    // A PNG's 8-byte signature and its 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC) make
    // 33 bytes, so anything shorter would mean the base picture is not a usable PNG.
    ASSERT_GT(good.size(), 33u);
    std::string badCrc = good;
    // The IEND chunk at the end is 12 bytes long (length, type and CRC, with no data), so index
    // size - 13 is the last byte of the chunk just before it.
    badCrc[good.size() - 13] ^= 1;  // the last byte of the image data chunk's CRC
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;  // puts the broken picture there
        const char* why;
    };
    // Each case breaks the same path in its own way: missing, not a regular file, not a PNG, too
    // large, or damaged. The reason text ends up as the tail of the message.
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) {}, "cannot be opened"},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }, "not a regular file"},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to /dev/zero", [](const std::string& at) { fs::create_symlink("/dev/zero", at); },
         "not a regular file"},
        {"text", [&](const std::string& at) { folder.Write(at, "no picture\n"); }, "not a PNG"},
        {"10000 x 10000",
         [&](const std::string& at) { folder.Write(at, WithSize(good, 10000, 10000)); },
         "too large"},
        {"a bad CRC", [&](const std::string& at) { folder.Write(at, badCrc); }, "damaged"},
        {"cut short",
         [&](const std::string& at) { folder.Write(at, good.substr(0, good.size() / 2)); },
         "damaged"},
    };
    // The same reason for a blueprint's picture and for a start-up picture.
    const struct {
        const char* file;
        const char* message;
    } places[] = {
        {"Textures/dart.png",
         "blueprint ./Blueprints/dart.txt: failed to load picture ./Textures/dart.png: "},
        {"Textures/title.png", "failed to load picture ./Textures/title.png: "},
    };
    for (const auto& place : places) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(place.file) + ", " + c.what);
            ResetAllGlobals();
            fs::remove_all(place.file);  // the case before may have left a FIFO or a folder
            folder.Complete();
            // Complete has just written a good picture here; removing it lets each case start from
            // no file at all, which is also the whole setup for the "missing" case.
            fs::remove(place.file);
            c.make(place.file);
            testing::internal::CaptureStderr();
            const auto result = RunShooter([](int) { return false; });
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(result.status, -1);
            // The message is the place's prefix with the reason appended, so a blueprint picture
            // and a start-up picture report the same reason for the same fault.
            EXPECT_EQ(result.message, place.message + std::string(c.why));
            EXPECT_EQ(result.framesPresented, 0);
        }
    }
    // Without read permission (root reads files whatever their mode).
    if (::geteuid() != 0) {
        ResetAllGlobals();
        folder.Complete();
        // With no permission bits the file exists but cannot be opened, which reports the same
        // reason as a missing file.
        fs::permissions("Textures/title.png", fs::perms::none);
        const auto result = RunShooter([](int) { return false; });
        EXPECT_EQ(result.message, "failed to load picture ./Textures/title.png: cannot be opened");
    }
}

TEST_F(ProgramTest, FrameTimeIsTheLengthOfThePreviousPass) {
    folder.Complete();
    struct Case {
        const char* what;
        int32_t start;
    };
    // Starting 40 ms below INT32_MAX makes the clock wrap during the run; WrapSub gives the
    // forward difference across the wrap, so every frame time must still come out positive.
    const Case cases[] = {{"ordinary clock", 100000}, {"across the wrap", INT32_MAX - 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        std::vector<int32_t> clock;
        std::vector<float> measured, offset;
        const auto result = RunShooter(
            [&](int frame) {
                clock.push_back(fw::MilliSecs());
                measured.push_back(frameTime);
                offset.push_back(starsOffset);
                // The clock jumps 503 ms during frame 2's handler, so the next pass measures at
                // least 503 ms (checked as measured[3]) instead of clamping it.
                if (frame == 2) hl::AdvanceClock(503);  // a stalled pass is measured in full
                if (frame == 4) hl::AdvanceClock(3);
                // Returns true for frames 0 to 6 and false at frame 7, so exactly 8 values are
                // recorded.
                return frame < 7;
            },
            c.start);
        EXPECT_EQ(result.status, 0) << result.message;
        ASSERT_EQ(clock.size(), 8u);
        // The first pass's handler saw 1.0; its own pass took no clock time.
        EXPECT_EQ(offset[0], scrollSpeed * 1.0f);
        // The first measured time runs from the clock's start value to the first flip, using the
        // same wrap-aware subtraction as every later frame.
        EXPECT_EQ(measured[0], static_cast<float>(WrapSub(clock[0], c.start)));
        for (size_t k = 1; k < clock.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(measured[k], static_cast<float>(WrapSub(clock[k], clock[k - 1])));
            EXPECT_GT(measured[k], 0);
            // Each pass's handler used the time measured in the pass before it.
            EXPECT_FLOAT_EQ(offset[k] - offset[k - 1], scrollSpeed * measured[k - 1]);
        }
        EXPECT_GE(measured[3], 503);
    }
}

TEST_F(ProgramTest, UnusableFrameRatesPaceAtSixtyHertz) {
    folder.Textures();
    folder.Data();
    struct Case {
        const char* settings;
        float low, high;  // ms between two presented frames
    };
    // A rate of 0, a negative rate, text that is not a number or an empty file all give the 60 Hz
    // window of 16 to 17 ms; 30 gives 33 to 34 ms, and 100 gives exactly 10 ms.
    const Case cases[] = {{"60\r\nFalse\r\n", 16, 17}, {"", 16, 17},        {"0\r\n", 16, 17},
                          {"-20\r\n", 16, 17},         {"abc\r\n", 16, 17}, {"30\r\n", 33, 34},
                          {"100\r\n", 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        ResetAllGlobals();
        folder.Write("settings.ini", c.settings);
        std::vector<float> measured;
        const auto result = RunShooter([&](int frame) {
            measured.push_back(frameTime);
            return frame < 20;
        });
        EXPECT_EQ(result.status, 0) << result.message;
        // Frames 0 to 20 are recorded, since the handler returns false only at frame 20.
        ASSERT_EQ(measured.size(), 21u);
        // Pacing is checked only from the third frame on; the first two frame times are left
        // unchecked.
        for (size_t k = 2; k < measured.size(); ++k) {
            EXPECT_GE(measured[k], c.low) << k;
            EXPECT_LE(measured[k], c.high) << k;
        }
    }
}

TEST_F(ProgramTest, TitleClickShowsInfoAndInfoClickStartsPlayWithThePointerOnTheShip) {
    folder.Complete();
    std::vector<int> states;
    const auto result = RunShooter([&](int frame) {
        states.push_back(gameState);
        switch (frame) {
            case 0:
                // Button 2 is the right button; frame 1 still records state 1, which shows the
                // title ignored this click.
                hl::ClickAt(300, 200, 2);  // the right button does nothing here
                break;
            case 1:
                hl::ClickAt(300, 200, 1);
                break;
            case 2:
                // The title frame of the click is still drawn in full.
                EXPECT_EQ(hl::Pixel(400, 300), kTitleColour);
                EXPECT_EQ(hl::Pixel(207, 575), DigitColour(0));
                hl::ClickAt(300, 200, 2);  // nor on the info screen
                break;
            case 3:
                // Info: the level ship at (400, 500), a full green health bar, "0" at the top
                // right, the info picture over everything.
                EXPECT_EQ(hl::Pixel(400, 300), kInfoColour);
                EXPECT_EQ(hl::Pixel(400, 500), ShipColour(6)) << Hex(hl::Pixel(400, 500));
                // The bar colour is compared with a tolerance (Near) rather than for an exact
                // match.
                EXPECT_TRUE(Near(hl::Pixel(150, 8), 0x36E836)) << Hex(hl::Pixel(150, 8));
                // The score is right-aligned: the "0" starts one digit width left of the screen's
                // right edge, x 800.
                EXPECT_EQ(hl::Pixel(800 - DigitWidth(0), 20), DigitColour(0));
                // A left click anywhere on the info screen starts play; the next frame shows the
                // pointer moved onto the ship at (400, 500).
                hl::ClickAt(20, 30, 1);
                break;
            case 4:
                EXPECT_EQ(fw::MouseX(), 400);
                EXPECT_EQ(fw::MouseY(), 500);
                EXPECT_EQ(health, 1000);
                return false;
        }
        return true;
    });
    EXPECT_EQ(result.status, 0) << result.message;
    // States are read at the start of each handler call, so a click made in frame n shows up as
    // the new state in frame n + 1: the title click in frame 1 gives 2 at frame 2, and the info
    // click in frame 3 gives 3 at frame 4.
    EXPECT_EQ(states, (std::vector<int>{1, 1, 2, 2, 3}));
}

TEST_F(ProgramTest, EscapeOnTheTitleEndsAtOnceWithoutPresentingTheFrame) {
    folder.Complete();
    struct Case {
        const char* what;
        bool alsoClick;
        uint8_t state;  // gameState when the program ended
    };
    const Case cases[] = {{"Escape alone", false, 1}, {"click and Escape", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        const auto result = RunShooter([&](int frame) {
            if (frame == 2) {
                if (c.alsoClick) hl::ClickAt(10, 10, 1);
                // Key code 27 is Escape; it is tapped during frame 2's handler, so the pass that
                // handles it is the one after frame 2.
                hl::TapKey(27);
            }
            return frame < 10;
        });
        EXPECT_EQ(result.status, 0) << result.message;
        EXPECT_FALSE(result.stoppedByHarness);
        // Frames 0, 1 and 2 were presented; the pass that saw Escape ended Main before its flip,
        // and Main returned by itself well before the harness's frame cap.
        EXPECT_EQ(result.framesPresented, 3);
        // With a click in the same pass, the click is handled first, so the program ends on the
        // info screen (state 2) instead of the title.
        EXPECT_EQ(gameState, c.state);
        // Quitting from the title or the info screen writes no best score file.
        EXPECT_FALSE(folder.Exists("score.txt"));
    }
}

TEST_F(ProgramTest, EscapeOnTheInfoScreenGoesBackToTheTitle) {
    folder.Complete();
    struct Case {
        const char* what;
        bool alsoClick;
    };
    const Case cases[] = {{"Escape alone", false}, {"click and Escape", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        std::vector<int> states;
        const auto result = RunShooter([&](int frame) {
            states.push_back(gameState);
            if (frame == 0) hl::ClickAt(10, 10, 1);
            if (frame == 2) {
                if (c.alsoClick) {
                    hl::ClickAt(10, 10, 1);
                } else {
                    // The pointer is moved without a click, so it stays at (10, 10); only a click
                    // moves it to the ship.
                    hl::MovePointer(10, 10);
                }
                hl::TapKey(27);
            }
            if (frame == 3) {
                // A click in the same frame still moved the pointer to the ship.
                EXPECT_EQ(fw::MouseX(), c.alsoClick ? 400 : 10);
                EXPECT_EQ(hl::Pixel(400, 300), kInfoColour);  // that frame was still the info
                return false;
            }
            return true;
        });
        EXPECT_EQ(result.status, 0) << result.message;
        // Frame 0's click gives the info screen at frame 1; Escape tapped in frame 2 gives the
        // title again at frame 3.
        EXPECT_EQ(states, (std::vector<int>{1, 2, 2, 1}));
    }
}

TEST_F(ProgramTest, CloseRequestEndsTheLoopAfterThePresentedFrame) {
    folder.Complete();
    const auto result = RunShooter([](int frame) {
        if (frame == 1) hl::RequestClose();
        return frame < 10;
    });
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_FALSE(result.stoppedByHarness);
    // The close request made in frame 1's handler leaves frames 0 and 1 as the only ones
    // presented, and Main returns by itself before the harness cap.
    EXPECT_EQ(result.framesPresented, 2);
}

TEST_F(ProgramTest, TitleShowsTheBestScoreReadAtStartUp) {
    folder.Complete();
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> digits;
        const char* complaint;
    };
    // The bytes are little-endian: 10 27 00 00 reads as 0x2710 = 10000; a file shorter than four
    // bytes gives 0 plus one line on standard error.
    const Case cases[] = {
        {"10000", "\x10\x27\x00\x00"s, {1, 0, 0, 0, 0}, ""},
        {"minus 25", "\xE7\xFF\xFF\xFF"s, {0, 2, 5}, ""},
        {"cut short", "\x10\x27"s, {0}, "score.txt: shorter than 4 bytes, best score taken as 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        folder.Write("score.txt", c.bytes);
        testing::internal::CaptureStderr();
        const auto result = RunShooter([&](int) {
            // Digits are drawn left to right from x 207, each one starting where the previous
            // digit's picture ends.
            int x = 207;
            for (int d : c.digits) {
                EXPECT_EQ(hl::Pixel(x, 575), DigitColour(d)) << "digit at " << x;
                x += DigitWidth(d);
            }
            return false;
        });
        // Standard error is compared exactly, so a valid score file must print nothing at all.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.complaint);
        EXPECT_EQ(result.status, 0) << result.message;
        EXPECT_EQ(result.framesPresented, 1);
    }
}

TEST_F(ProgramTest, MainCanRunAgainInTheSameProcess) {
    folder.Complete();
    // Globals are not reset between the two runs, so the counts staying at 1 in the second run
    // show that Main clears its blueprint and pattern lists instead of adding to them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto result = RunShooter([&](int frame) {
            EXPECT_EQ(TBlueprint::byName().Count(), 1);
            EXPECT_EQ(TPattern::list().Count(), 1);
            if (frame == 0) hl::ClickAt(10, 10, 1);
            return frame < 2;
        });
        EXPECT_EQ(result.status, 0) << result.message;
        EXPECT_EQ(gameState, 2);
    }
}

}  // namespace
}  // namespace shooter::test

namespace shooter::test {
namespace {

using namespace std::chrono_literals;

// The real executable, copied into the fixture's folder so that it takes that folder as its own.
class ProgramProcessTest : public ::testing::Test {
  protected:
    // Holds what one run of the copied executable produced.
    struct Outcome {
        int status = -1000;  // exit status, or -1000 when it did not exit normally
        std::string err;     // what it wrote to standard error
    };

    // Copies the built executable into the fixture's folder and runs it there; copy_file fails if
    // the file already exists, so it is called at most once per test.
    Outcome RunCopy(bool withoutDisplay) {
        const fs::path exe = folder.Root() / "shooter";
        fs::copy_file(SHOOTER_EXECUTABLE, exe);
        testsupport::ProcessOptions options;
        options.argv = {exe.string()};
        if (withoutDisplay) {
            // No X server to talk to: the window cannot be opened.
            options.env = {{"SDL_VIDEODRIVER", "x11"}};
            options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
        }
        const testsupport::ProcessResult result = testsupport::RunProcess(options, 60s);
        Outcome outcome;
        // An exit status is recorded only when the process started, did not time out and was not
        // killed by a signal; otherwise status keeps -1000.
        if (result.started && !result.timedOut && result.signal == 0) {
            outcome.status = result.exitStatus;
        }
        outcome.err = result.err;
        return outcome;
    }

    ProgramFolder folder;
};

TEST_F(ProgramProcessTest, FatalDataErrorEndsWithStatusMinusOneAndTheMessageAlone) {
    folder.Textures();
    // Data() is not called, so only this pattern file exists and there is no blueprint folder;
    // loading therefore fails at the blueprints.
    folder.Write("Patterns/one.txt", "0\n-1\n1000\n2\n");
    const auto outcome = RunCopy(true);
    // Main's -1 becomes 255 because a process exit status keeps only its low 8 bits.
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.err, "failed to read blueprints");  // no line end
    // The settings file is written even though the data then fails, as in the headless fatal-error
    // test.
    EXPECT_EQ(folder.Read("settings.ini"), "60\r\nFalse\r\n");
}

TEST_F(ProgramProcessTest, DisplayThatCannotOpenIsReportedWithItsReason) {
    folder.Complete();
    const auto outcome = RunCopy(true);
    EXPECT_EQ(outcome.status, 255);
    const std::string prefix = "failed to open the display: ";
    EXPECT_EQ(outcome.err.substr(0, prefix.size()), prefix) << outcome.err;
    // Requires text after the prefix, so a bare "failed to open the display: " with no reason
    // fails.
    EXPECT_GT(outcome.err.size(), prefix.size()) << "the reason is missing";
}

TEST_F(ProgramProcessTest, NoDisplayStopsAtOnceWithTheMessage) {
    folder.Complete();
    const fs::path exe = folder.Root() / "shooter";
    fs::copy_file(SHOOTER_EXECUTABLE, exe);
    const std::string prefix = "failed to open the display: ";
    // Each entry runs the same copy under a different display setup that cannot be used, and each
    // must stop with the same message.
    for (const auto& [what, display] : testsupport::MissingDisplays()) {
        SCOPED_TRACE(what);
        const testsupport::ProcessResult r =
            testsupport::RunWithoutDisplay({exe.string()}, display);
        ASSERT_TRUE(r.started);
        testsupport::ExpectStopWithMessage(r, prefix + "cannot open a window: no display found");
    }
}

}  // namespace
}  // namespace shooter::test
