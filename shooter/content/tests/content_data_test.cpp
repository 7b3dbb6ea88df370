// The shipped blueprints and patterns, read by the game's own readers in a copy of the
// program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_files.h"
#include "fw/image.h"
#include "fw/program.h"
#include "objects.h"
#include "program.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Lines of a text file.
int LineCount(const fs::path& file) {
    // If the file cannot be opened, the first getline fails at once and the count is 0.
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

// Loads the shipped data once for the whole suite, from a scratch copy of the program folder.
// Every test then reads the same static containers, and the real program folder is never used as
// the loaders' input.
class ShippedDataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        copy_ = std::make_unique<testsupport::ScratchFolder>("shooter_content_data");
        for (const char* folder : {"Blueprints", "Patterns", "Textures"})
            fs::copy(fs::path(SHOOTER_PROGRAM_DIR) / folder, copy_->Path() / folder,
                     fs::copy_options::recursive);
        testsupport::CurrentFolder inCopy(copy_->Path());
        // Clears any globals left behind by earlier tests in the same binary, so byName and list
        // hold only what the two loaders below read.
        shooter::ResetAllGlobals();
        fw::AutoMidHandle(true);
        // Stderr is captured around both loaders, and a ProgramExit is turned into text. A warning
        // and a hard stop both end up in message_, which LoadsWithoutAMessage expects to be empty.
        testing::internal::CaptureStderr();
        try {
            shooter::LoadBlueprints();
            shooter::LoadPatterns();
        } catch (const fw::ProgramExit& exit) {
            message_ = "stopped: " + exit.message;
        }
        message_ += testing::internal::GetCapturedStderr();
        // Turned off again after loading, so it is not left on for other tests.
        fw::AutoMidHandle(false);
        // The suite keeps its own shared_ptrs to the loaded blueprints and patterns.
        // TearDownTestSuite clears the globals, and these containers are what the tests read.
        for (const auto& [name, blueprint] : shooter::TBlueprint::byName())
            kinds_[name.Bytes()] = blueprint;
        for (const auto& pattern : shooter::TPattern::list())
            patterns_.push_back(pattern);
    }
    // The scratch copy is released last, after everything that was loaded from it.
    static void TearDownTestSuite() {
        shooter::ResetAllGlobals();
        kinds_.clear();
        patterns_.clear();
        copy_.reset();
    }

    static std::unique_ptr<testsupport::ScratchFolder> copy_;
    static std::string message_;
    static std::map<std::string, std::shared_ptr<shooter::TBlueprint>> kinds_;
    static std::vector<std::shared_ptr<shooter::TPattern>> patterns_;
};

std::unique_ptr<testsupport::ScratchFolder> ShippedDataTest::copy_;
std::string ShippedDataTest::message_;
std::map<std::string, std::shared_ptr<shooter::TBlueprint>> ShippedDataTest::kinds_;
std::vector<std::shared_ptr<shooter::TPattern>> ShippedDataTest::patterns_;

TEST_F(ShippedDataTest, LoadsWithoutAMessage) {
    EXPECT_EQ(message_, "");
    // These are lower bounds only, so adding more kinds or patterns does not break the test.
    EXPECT_GE(kinds_.size(), 5u);
    EXPECT_GE(patterns_.size(), 8u);
}

TEST_F(ShippedDataTest, KindsHavePicturesAndUseEveryWeapon) {
    std::set<int> weapons;
    std::set<const fw::TImage*> pictures;
    for (const auto& [name, kind] : kinds_) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(kind->image);
        EXPECT_GT(kind->hitPoints, 0);
        EXPECT_GT(kind->scoreValue, 0);
        weapons.insert(kind->weapon);
        pictures.insert(kind->image.get());
    }
    // Set equality requires each of weapons 0, 1 and 2 to be used by some kind, and rules out any
    // other weapon value.
    EXPECT_EQ(weapons, (std::set<int>{0, 1, 2}));
    // Counts distinct image pointers, so kinds that share one loaded picture count only once.
    EXPECT_GE(pictures.size(), 5u);  // kinds differ in look, not only in numbers
}

TEST_F(ShippedDataTest, EveryEntryNamesAKindAndStartsAboveTheScreenInsideTheField) {
    // Files in the folder and loaded patterns: each file's entries must all have resolved.
    std::vector<int> entriesInFiles;
    for (const auto& file : fs::directory_iterator(fs::path(SHOOTER_PROGRAM_DIR) / "Patterns"))
        entriesInFiles.push_back((LineCount(file.path()) - 4) / 3);
    std::vector<int> loaded;
    for (const auto& pattern : patterns_)
        loaded.push_back(pattern->spawnPoints->Count());
    std::sort(entriesInFiles.begin(), entriesInFiles.end());
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, entriesInFiles);

    for (const auto& pattern : patterns_) {
        EXPECT_GE(pattern->spread, 1.0f);
        EXPECT_GT(pattern->interval, 0);
        EXPECT_FALSE(pattern->spawnPoints->IsEmpty());
        for (const auto& point : *pattern->spawnPoints) {
            ASSERT_TRUE(point->blueprint);
            SCOPED_TRACE(point->blueprint->name.Bytes());
            const float halfW = point->blueprint->image->width / 2.0f;
            const float halfH = point->blueprint->image->height / 2.0f;
            // Some of it inside the field (x -200..800, y -400..600), none of it on screen yet.
            EXPECT_GT(point->x + halfW, -200.0f);
            EXPECT_LT(point->x - halfW, 800.0f);
            EXPECT_GT(point->y + halfH, -400.0f);
            // The sprite's bottom edge must be at or above y 0, so it starts fully off screen.
            EXPECT_LE(point->y + halfH, 0.0f);
            // Sideways movers start on the side they move away from.
            if (point->blueprint->vx > 0) {
                EXPECT_LT(point->x, 400.0f);
            }
            if (point->blueprint->vx < 0) {
                EXPECT_GT(point->x, 400.0f);
            }
        }
    }
}

TEST_F(ShippedDataTest, SomeWaveIsActiveAtEveryScore) {
    struct Range {
        int64_t lo, hi;
    };
    std::vector<Range> ranges;
    for (const auto& p : patterns_)
        ranges.push_back({p->minScore, p->maxScore == -1 ? std::numeric_limits<int64_t>::max()
                                                         : int64_t{p->maxScore}});
    std::sort(ranges.begin(), ranges.end(), [](Range a, Range b) { return a.lo < b.lo; });
    // Example: ranges [0,999], [1000,5000] and [4000,-1] take covered from -1 to 999, then 5000,
    // then the int64 maximum. A range that starts beyond covered+1 leaves a gap and stops the
    // walk. The check for the maximum stops the loop before covered+1 could overflow.
    int64_t covered = -1;  // every score up to here has an active wave
    for (const Range& r : ranges) {
        if (covered == std::numeric_limits<int64_t>::max() || r.lo > covered + 1) break;
        covered = std::max(covered, r.hi);
    }
    EXPECT_GE(covered, int64_t{10'000'000});
}

TEST_F(ShippedDataTest, TheOpeningWavesAreGentle) {
    // At the start only light, single-shot kinds come.
    for (const auto& p : patterns_) {
        // Patterns with minScore 0 or below are the ones that can appear at the very start.
        if (p->minScore > 0) continue;
        for (const auto& point : *p->spawnPoints) {
            SCOPED_TRACE(point->blueprint->name.Bytes());
            EXPECT_EQ(point->blueprint->weapon, 0);
            EXPECT_LE(point->blueprint->hitPoints, 60);
        }
    }
    // The heaviest kind is not met before the pressure has built up.
    const auto heaviest = std::max_element(
        kinds_.begin(), kinds_.end(),
        [](const auto& a, const auto& b) { return a.second->hitPoints < b.second->hitPoints; });
    // max_element returns the first of several equal maxima in name order, so only that one kind
    // is checked against the 50000 threshold.
    for (const auto& p : patterns_)
        for (const auto& point : *p->spawnPoints)
            if (point->blueprint == heaviest->second) {
                EXPECT_GE(p->minScore, 50000);
            }
}

}  // namespace
