// "settings.ini" and "score.txt": reading, creating and saving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game_state.h"
#include "program.h"
#include "settings.h"
#include "setup_fixture.h"

namespace shooter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Calls the settings and score functions directly, without Main; the folder's files are reached
// through relative names such as "settings.ini".
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override { ResetAllGlobals(); }
    ProgramFolder folder;
};

TEST_F(SettingsTest, MissingSettingsFileIsCreatedWithTheDefaults) {
    // Non-default values set first, so the checks show that LoadSettings itself put back 60 and
    // windowed.
    frameRate = 5;
    fullScreen = 1;
    LoadSettings();
    EXPECT_EQ(frameRate, 60);
    EXPECT_EQ(fullScreen, 0);
    EXPECT_EQ(folder.Read("settings.ini"), "60\r\nFalse\r\n");
    // Read back at the next start: the same values, and the file stays as it is.
    LoadSettings();
    EXPECT_EQ(frameRate, 60);
    EXPECT_EQ(fullScreen, 0);
    EXPECT_EQ(folder.Read("settings.ini"), "60\r\nFalse\r\n");
}

TEST_F(SettingsTest, SettingsLinesAreReadAsTheyStand) {
    struct Case {
        std::string text;
        int32_t rate;
        uint8_t full;
    };
    // The first line is read as a leading integer (" 30" gives 30, "75.9" gives 75, "abc" gives
    // 0). The second line counts as true if it is "true" in any case, or if it starts with a
    // non-zero integer (" 1", "+7x"); surrounding spaces around "true" make it false. An empty
    // file gives 0 and 0, not the defaults.
    const Case cases[] = {
        {"", 0, 0},
        {"60\r\ntrue\r\n", 60, 1},
        {"60\r\nTRUE\r\n", 60, 1},
        {"60\r\ntRuE", 60, 1},
        {"60\r\n1\r\n", 60, 1},
        {"60\r\n 1\r\n", 60, 1},
        {"60\r\n+7x\r\n", 60, 1},
        {"60\r\ntrue \r\n", 60, 0},
        {"60\r\n true\r\n", 60, 0},
        {"60\r\nyes\r\n", 60, 0},
        {"60\r\nFalse\r\n", 60, 0},
        {"60\r\n0\r\n", 60, 0},
        {"60\r\n-1\r\n", 60, 0},
        {"60\r\n\r\n", 60, 0},
        {"60", 60, 0},
        {"75.9\r\nFalse\r\n", 75, 0},
        {" 30\r\nFalse\r\n", 30, 0},
        {"abc\r\nFalse\r\n", 0, 0},
        {"-5\r\n1\r\n", -5, 1},
        {"120\ntrue\n", 120, 1},
        {"120\ntr\rue\n", 120, 1},
        {"120\0true\n"s, 120, 1},
        {"120\ntrue\ngarbage\n1\n", 120, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("settings \"" + c.text + "\"");
        folder.Write("settings.ini", c.text);
        // Sentinel values that no case expects, so a field that is not assigned shows up as a
        // failure.
        frameRate = 99;
        fullScreen = 7;
        LoadSettings();
        EXPECT_EQ(frameRate, c.rate);
        EXPECT_EQ(fullScreen, c.full);
        // An existing file is never rewritten, even when its contents are odd or empty.
        EXPECT_EQ(folder.Read("settings.ini"), c.text);  // never rewritten
    }
}

TEST_F(SettingsTest, UnreadableSettingsGiveTheDefaultsAndStayUntouched) {
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"folder", [] { fs::create_directories("settings.ini"); }, fs::file_type::directory},
        {"FIFO", [] { ASSERT_EQ(::mkfifo("settings.ini", 0600), 0); }, fs::file_type::fifo},
        {"link to a FIFO",
         [] {
             ASSERT_EQ(::mkfifo("pipe", 0600), 0);
             fs::create_symlink("pipe", "settings.ini");
         },
         fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's folder, FIFO or link before building the next one.
        fs::remove_all("settings.ini");
        fs::remove_all("pipe");
        c.make();
        frameRate = 5;
        fullScreen = 1;
        testing::internal::CaptureStderr();
        LoadSettings();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(frameRate, 60);
        EXPECT_EQ(fullScreen, 0);
        // The symbolic link is followed, so its target is seen as a FIFO; none of the three is
        // replaced by a settings file.
        EXPECT_EQ(fs::status("settings.ini").type(), c.type);
        EXPECT_EQ(err, "settings.ini: not a regular file, default settings used\n");
    }
}

TEST_F(SettingsTest, BestScoreFileIsFourBytesLittleEndian) {
    struct Case {
        const char* what;
        std::string bytes;
        int32_t best;
        bool complaint;
    };
    const Case cases[] = {
        {"10000", "\x10\x27\x00\x00"s, 10000, false},
        {"minus one", "\xFF\xFF\xFF\xFF"s, -1, false},
        {"largest", "\xFF\xFF\xFF\x7F"s, 2147483647, false},
        {"six bytes", "\x01\x02\x00\x00\x09\x09"s, 0x0201, false},
        {"empty", ""s, 0, true},
        {"one byte", "\x05"s, 0, true},
        {"three bytes", "\x10\x27\x00"s, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("score.txt", c.bytes);
        highScore = 123;
        testing::internal::CaptureStderr();
        LoadHighScore();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(highScore, c.best);
        EXPECT_EQ(err,
                  c.complaint ? "score.txt: shorter than 4 bytes, best score taken as 0\n" : "");
        // Loading never changes the file, not even one that is too short.
        EXPECT_EQ(folder.Read("score.txt"), c.bytes);  // reading changes nothing
    }
}

TEST_F(SettingsTest, NoScoreFileOrAFolderLeavesTheBestAtZero) {
    LoadHighScore();
    EXPECT_EQ(highScore, 0);
    // A missing score file is not created by loading.
    EXPECT_FALSE(folder.Exists("score.txt"));
    fs::create_directories("score.txt");
    LoadHighScore();
    EXPECT_EQ(highScore, 0);
}

TEST_F(SettingsTest, NewBestReplacesTheFileWhole) {
    folder.Write("score.txt", "\x10\x27\x00\x00\x09\x09"s);
    LoadHighScore();
    ASSERT_EQ(highScore, 10000);
    struct Step {
        int32_t score;
        int32_t best;
        std::string file;
    };
    // Only a score strictly above the best is saved; when it is, the file is replaced whole, so
    // the old trailing bytes disappear. 0x7F000102 is stored as 02 01 00 7F.
    const Step steps[] = {
        {10000, 10000, "\x10\x27\x00\x00\x09\x09"s},  // equal: nothing written
        {9999, 10000, "\x10\x27\x00\x00\x09\x09"s},
        {10001, 10001, "\x11\x27\x00\x00"s},  // trailing bytes gone with the old file
        {0x7F000102, 0x7F000102, "\x02\x01\x00\x7F"s},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.score);
        score = s.score;
        SaveHighScore();
        EXPECT_EQ(highScore, s.best);
        EXPECT_EQ(folder.Read("score.txt"), s.file);
    }
    // Nothing but the score file is left in the folder.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        (void)entry;
        ++files;
    }
    // A single entry in the folder means no temporary file was left behind after the replacements.
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsTest, NewBestTakesTheOldFilesPlaceInsteadOfRewritingIt) {
    // A second name for the old file keeps the old bytes only when the new best went into a file
    // of its own that was then renamed over "score.txt"; a rewrite in place would change both.
    folder.Write("score.txt", "\x10\x27\x00\x00"s);
    fs::create_hard_link("score.txt", "old");
    LoadHighScore();
    score = 10001;
    SaveHighScore();
    EXPECT_EQ(folder.Read("score.txt"), "\x11\x27\x00\x00"s);
    EXPECT_EQ(folder.Read("old"), "\x10\x27\x00\x00"s);
    // A link count of 1 shows that "score.txt" is now a new file, while the old one survives only
    // under the name "old".
    EXPECT_EQ(fs::hard_link_count("score.txt"), 1u);
}

TEST_F(SettingsTest, FirstBestCreatesTheFileAndMinusOneIsBeatenByZero) {
    score = 0;
    SaveHighScore();
    // The best starts at 0, and a score of 0 is not higher, so nothing is written and no file is
    // created.
    EXPECT_FALSE(folder.Exists("score.txt"));  // 0 does not beat 0
    folder.Write("score.txt", "\xFF\xFF\xFF\xFF"s);
    LoadHighScore();
    ASSERT_EQ(highScore, -1);
    SaveHighScore();
    EXPECT_EQ(highScore, 0);
    EXPECT_EQ(folder.Read("score.txt"), "\x00\x00\x00\x00"s);
}

TEST_F(SettingsTest, ShortFileIsReplacedByTheNextBest) {
    folder.Write("score.txt", "\x01\x02"s);
    testing::internal::CaptureStderr();
    LoadHighScore();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(highScore, 0);
    score = 300;
    SaveHighScore();
    // 300 = 0x012C, stored little-endian as 2C 01 00 00; the short file is replaced by a full
    // four-byte one.
    EXPECT_EQ(folder.Read("score.txt"), "\x2C\x01\x00\x00"s);
    LoadHighScore();
    EXPECT_EQ(highScore, 300);
}

TEST_F(SettingsTest, SaveThatCannotReplaceTheFileChangesNothingOnDisk) {
    fs::create_directories("score.txt");
    folder.Write("score.txt/keep", "x");
    score = 500;
    testing::internal::CaptureStderr();
    SaveHighScore();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(highScore, 500);  // still rises in memory
    // The reason is the system's error text for renaming a file over a directory.
    EXPECT_EQ(err, "score.txt: best score not saved: Is a directory\n");
    EXPECT_TRUE(fs::is_directory("score.txt"));
    EXPECT_EQ(folder.Read("score.txt/keep"), "x");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        (void)entry;
        ++entries;
    }
    // Only the directory remains, so the temporary file written for the new best was removed after
    // the failed replacement.
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

}  // namespace
}  // namespace shooter::test
