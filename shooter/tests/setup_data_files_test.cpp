// The blueprint and pattern readers against small folders written by each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_files.h"
#include "objects.h"
#include "program.h"
#include "setup_fixture.h"

namespace shooter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class DataFilesTest : public ::testing::Test {
  protected:
    // With AutoMidHandle on, loaded pictures get centre handles, which the tests check. The 10×6
    // e.png is the picture the blueprints name.
    void SetUp() override {
        ResetAllGlobals();
        fw::AutoMidHandle(true);
        folder.Picture("Textures/e.png", 10, 6, 0xFF808000u);
    }
    void TearDown() override {
        ResetAllGlobals();
        fw::AutoMidHandle(false);
    }

    // Runs a loader; gives the message it stopped with, or "" when it returned.
    static std::string Outcome(void (*loader)()) {
        // The loaders stop the program by throwing fw::ProgramExit. Its status must be -1, and its
        // message is what the tests compare.
        try {
            loader();
        } catch (const fw::ProgramExit& exit) {
            EXPECT_EQ(exit.status, -1);
            return exit.message;
        }
        return "";
    }

    // A blueprint file of the given seven lines (LF ends).
    void Blueprint(const std::string& file, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        folder.Write("Blueprints/" + file, text);
    }

    // TPattern::list() is copied into a vector so patterns can be indexed in list order.
    static std::vector<std::shared_ptr<TPattern>> Patterns() {
        std::vector<std::shared_ptr<TPattern>> all;
        for (const auto& p : TPattern::list())
            all.push_back(p);
        return all;
    }

    struct Entry {
        std::string blueprint;
        float x, y;
    };
    // Each spawn point is reduced to its blueprint's name and its position, to make comparison
    // easy.
    static std::vector<Entry> Entries(const TPattern& pattern) {
        std::vector<Entry> all;
        for (const auto& sp : *pattern.spawnPoints) {
            all.push_back({sp->blueprint->name.Bytes(), sp->x, sp->y});
        }
        return all;
    }

    ProgramFolder folder;
};

// The seven lines are the picture path, vx, vy, hitPoints, ramDamage, weapon and scoreValue. A CR
// is dropped anywhere, so "./Tex\rtures" still finds the picture and "3\r0" reads 30. A NUL ends a
// line, lines after the seventh are ignored, and backslashes work as separators. The s suffix
// keeps the embedded NULs in the string.
TEST_F(DataFilesTest, BlueprintFieldsReadAlikeWhateverTheLineEnds) {
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", "./Textures/e.png\r\n0.5\r\n-1.25\r\n30\r\n100\r\n2\r\n250\r\n"},
        {"LF", "./Textures/e.png\n0.5\n-1.25\n30\n100\n2\n250\n"},
        {"no end on the last line", "./Textures/e.png\n0.5\n-1.25\n30\n100\n2\n250"},
        {"lines after the seventh", "./Textures/e.png\n0.5\n-1.25\n30\n100\n2\n250\n7\nx\n"},
        {"CR anywhere, NUL as an end",
         "./Tex\rtures/e.png\0"
         "0.5\r\r\n-1.25\n3\r0\n100\0"
         "2\n250"s},
        {"backslashes in the path", ".\\Textures\\e.png\n0.5\n-1.25\n30\n100\n2\n250\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        ResetAllGlobals();
        folder.Write("Blueprints/ship.txt", text);
        ASSERT_EQ(Outcome(LoadBlueprints), "");
        ASSERT_EQ(TBlueprint::byName().Count(), 1);
        // The name is the file name without its extension.
        auto b = TBlueprint::Find("ship");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name, fw::String("ship"));
        ASSERT_NE(b->image, nullptr);
        EXPECT_EQ(b->image->width, 10);
        // The centre of a 10×6 picture is (5, 3).
        EXPECT_FLOAT_EQ(b->image->HandleX(), 5);  // centre handle
        EXPECT_FLOAT_EQ(b->image->HandleY(), 3);
        EXPECT_EQ(b->vx, 0.5f);
        EXPECT_EQ(b->vy, -1.25f);
        EXPECT_EQ(b->hitPoints, 30);
        EXPECT_EQ(b->ramDamage, 100);
        EXPECT_EQ(b->weapon, 2);
        EXPECT_EQ(b->scoreValue, 250);
    }
}

// Integers stop at the first character that is not a digit. "$" is read as hex and "%" as binary,
// which as floats both give 0. "1e3" gives 1 as an integer and 1000 as a float. A comma does not
// count as a decimal point. "4294967297" is 2^32 + 1 and comes out as 1 as an integer.
TEST_F(DataFilesTest, NumbersFollowTheIntegerAndFloatRules) {
    struct Case {
        std::string line;
        int32_t asInt;
        float asFloat;
    };
    const Case cases[] = {
        {" 42", 42, 42},   {"-1", -1, -1},
        {"12abc", 12, 12}, {"1.9", 1, 1.9f},
        {"1e3", 1, 1000},  {"$1F", 31, 0},
        {"%101", 5, 0},    {"-.5", 0, -0.5f},
        {"0,5", 0, 0},     {"x3", 0, 0},
        {"", 0, 0},        {"\t+7", 7, 7},
        {"$ff", 255, 0},   {"4294967297", 1, 4294967297.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        ResetAllGlobals();
        // The same text as a float field (vx) and as integer fields (hit points, score).
        Blueprint("n.txt", {"./Textures/e.png", c.line, "0", c.line, "0", "0", c.line});
        ASSERT_EQ(Outcome(LoadBlueprints), "");
        auto b = TBlueprint::Find("n");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->vx, c.asFloat);
        EXPECT_EQ(b->hitPoints, c.asInt);
        EXPECT_EQ(b->scoreValue, c.asInt);
    }
}

TEST_F(DataFilesTest, ShortBlueprintLeavesTheMissingFieldsZero) {
    folder.Write("Blueprints/stub.txt", "./Textures/e.png\n0.25");
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    auto b = TBlueprint::Find("stub");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->vx, 0.25f);
    EXPECT_EQ(b->vy, 0);
    EXPECT_EQ(b->hitPoints, 0);
    EXPECT_EQ(b->ramDamage, 0);
    EXPECT_EQ(b->weapon, 0);
    EXPECT_EQ(b->scoreValue, 0);
}

// The name is everything before the last dot: "a.b.c" gives "a.b", ".hidden" gives the empty name,
// and " pad .txt" keeps both spaces. Lookups match case and spaces exactly.
TEST_F(DataFilesTest, KindNamesComeFromFileNamesExactly) {
    const std::vector<std::string> files = {"ship.txt", "a.b.c", "plain", ".hidden", " pad .txt"};
    for (const auto& f : files)
        Blueprint(f, {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    EXPECT_EQ(TBlueprint::byName().Count(), 5);
    for (const char* name : {"ship", "a.b", "plain", "", " pad "}) {
        EXPECT_NE(TBlueprint::Find(name), nullptr) << "\"" << name << "\"";
    }
    for (const char* other : {"Ship", "ship ", " ship", "ship.txt", "a", "pad"}) {
        EXPECT_EQ(TBlueprint::Find(other), nullptr) << "\"" << other << "\"";
    }
}

// The listing order is not assumed. The expected hitPoints (1 for a.txt, 2 for a.png) is taken
// from whichever file LoadDir lists second.
TEST_F(DataFilesTest, SameNameTwiceKeepsTheFileListedLater) {
    Blueprint("a.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    Blueprint("a.png", {"./Textures/e.png", "0", "0", "2", "0", "0", "0"});
    const auto listing = fw::LoadDir("./Blueprints/", 1);
    ASSERT_EQ(listing.size(), 2u);
    const int later = listing[1] == fw::String("a.txt") ? 1 : 2;
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    EXPECT_EQ(TBlueprint::byName().Count(), 1);
    ASSERT_NE(TBlueprint::Find("a"), nullptr);
    EXPECT_EQ(TBlueprint::Find("a")->hitPoints, later);
}

// The picture path is resolved from the program folder, not the blueprint folder. Width 10 shows
// that the 30×30 copy was not used.
TEST_F(DataFilesTest, PicturePathsStartAtTheProgramFolder) {
    // A copy inside the blueprint folder must not be the one found.
    folder.Picture("Blueprints/Textures/e.png", 30, 30, 0xFF0000FFu);
    Blueprint("k.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    fs::create_directories("Blueprints/Textures");  // listed too: a subfolder is skipped
    testing::internal::CaptureStderr();
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(TBlueprint::Find("k"), nullptr);
    EXPECT_EQ(TBlueprint::Find("k")->image->width, 10);
    EXPECT_EQ(TBlueprint::byName().Count(), 1);
    EXPECT_EQ(err, "./Blueprints/Textures: not a readable file, skipped\n");
}

TEST_F(DataFilesTest, UnreadableListedNamesAreSkippedWithOneLineEach) {
    Blueprint("good.txt", {"./Textures/e.png", "0", "0", "5", "0", "1", "0"});
    fs::create_directories("Blueprints/sub.txt");
    folder.Write("Patterns/p.txt", "0\n-1\n100\n2\ngood\n1\n2\n");
    fs::create_directories("Patterns/nested");
    // Root can read files whatever their mode, so the locked file is tried only as an ordinary
    // user, and the expected count of skipped lines drops from 3 to 2.
    const bool root = ::geteuid() == 0;  // root reads files whatever their mode
    if (!root) {
        Blueprint("locked.txt", {"./Textures/e.png", "0", "0", "5", "0", "1", "0"});
        fs::permissions("Blueprints/locked.txt", fs::perms::none);
    }
    testing::internal::CaptureStderr();
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    ASSERT_EQ(Outcome(LoadPatterns), "");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(TBlueprint::Find("good"), nullptr);
    EXPECT_EQ(TBlueprint::Find("sub"), nullptr);
    EXPECT_NE(err.find("./Blueprints/sub.txt: not a readable file, skipped\n"), std::string::npos)
        << err;
    EXPECT_NE(err.find("./Patterns/nested: not a readable file, skipped\n"), std::string::npos)
        << err;
    if (!root) {
        EXPECT_EQ(TBlueprint::Find("locked"), nullptr);
        EXPECT_NE(err.find("./Blueprints/locked.txt: not a readable file, skipped\n"),
                  std::string::npos)
            << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), root ? 2 : 3) << err;
    ASSERT_EQ(Patterns().size(), 1u);  // the subfolder made no pattern
}

// Each fatal message names the blueprint file and the picture path. An empty file gives an empty
// path, and a weapon outside 0 to 2 is fatal.
TEST_F(DataFilesTest, FatalBlueprintProblemsNameTheFile) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"missing picture", "./Textures/dart.png\n0\n0\n1\n0\n0\n0\n",
         "blueprint ./Blueprints/dart.txt: failed to load picture ./Textures/dart.png: cannot be "
         "opened"},
        {"not a PNG", "./Blueprints/dart.txt\n0\n0\n1\n0\n0\n0\n",
         "blueprint ./Blueprints/dart.txt: failed to load picture ./Blueprints/dart.txt: not a "
         "PNG"},
        {"empty file", "",
         "blueprint ./Blueprints/dart.txt: failed to load picture : cannot be opened"},
        {"a folder as the picture", "./Textures\n0\n0\n1\n0\n0\n0\n",
         "blueprint ./Blueprints/dart.txt: failed to load picture ./Textures: not a regular "
         "file"},
        {"weapon 5", "./Textures/e.png\n0\n0\n1\n0\n5\n0\n",
         "blueprint ./Blueprints/dart.txt: weapon 5 is not 0, 1 or 2"},
        {"weapon -1", "./Textures/e.png\n0\n0\n1\n0\n-1\n0\n",
         "blueprint ./Blueprints/dart.txt: weapon -1 is not 0, 1 or 2"},
        {"weapon 3", "./Textures/e.png\n0\n0\n1\n0\n3\n0\n",
         "blueprint ./Blueprints/dart.txt: weapon 3 is not 0, 1 or 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAllGlobals();
        folder.Write("Blueprints/dart.txt", c.text);
        EXPECT_EQ(Outcome(LoadBlueprints), c.message);
    }
}

// Missing and empty folders stop the program alike. A plain file at the folder's path lists
// nothing, so it stops the program too.
TEST_F(DataFilesTest, EmptyOrMissingFoldersStopTheProgram) {
    EXPECT_EQ(Outcome(LoadBlueprints), "failed to read blueprints");
    EXPECT_EQ(Outcome(LoadPatterns), "failed to read patterns");
    fs::create_directories("Blueprints");
    fs::create_directories("Patterns");
    EXPECT_EQ(Outcome(LoadBlueprints), "failed to read blueprints");
    EXPECT_EQ(Outcome(LoadPatterns), "failed to read patterns");
    // A folder name that is a file lists nothing either.
    fs::remove_all("Patterns");
    folder.Write("Patterns", "0\n");
    EXPECT_EQ(Outcome(LoadPatterns), "failed to read patterns");
}

// The header is minScore, maxScore, interval and spread, followed by name, x and y triples.
// "DART", "dart " and "ghost" match no blueprint, so they are dropped along with their
// coordinates.
TEST_F(DataFilesTest, PatternHeaderAndEntriesReadAlikeWhateverTheLineEnds) {
    Blueprint("dart.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    Blueprint("Big.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    const std::pair<const char*, std::string> cases[] = {
        {"LF", "100\n-1\n2500\n3\ndart\n10.5\n-20\nBig\n-30\n40\n"},
        {"CR LF", "100\r\n-1\r\n2500\r\n3\r\ndart\r\n10.5\r\n-20\r\nBig\r\n-30\r\n40\r\n"},
        {"no end on the last line", "100\n-1\n2500\n3\ndart\n10.5\n-20\nBig\n-30\n40"},
        {"unknown names dropped",
         "100\n-1\n2500\n3\ndart\n10.5\n-20\nDART\n1\n1\ndart \n2\n2\nBig\n-30\n40\nghost\n3\n3"},
    };
    // Blueprints are loaded once. Patterns are cleared before each case because LoadPatterns adds
    // to the list.
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TPattern::list().Clear();
        folder.Write("Patterns/w.txt", text);
        ASSERT_EQ(Outcome(LoadPatterns), "");
        const auto patterns = Patterns();
        ASSERT_EQ(patterns.size(), 1u);
        const TPattern& p = *patterns[0];
        EXPECT_EQ(p.minScore, 100);
        EXPECT_EQ(p.maxScore, -1);
        EXPECT_EQ(p.interval, 2500);
        EXPECT_EQ(p.spread, 3.0f);
        EXPECT_EQ(p.nextSpawnTime, 0);
        const auto entries = Entries(p);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].blueprint, "dart");
        EXPECT_EQ(entries[0].x, 10.5f);
        EXPECT_EQ(entries[0].y, -20.0f);
        EXPECT_EQ(entries[1].blueprint, "Big");
        EXPECT_EQ(entries[1].x, -30.0f);
        EXPECT_EQ(entries[1].y, 40.0f);
    }
}

// Spread is stored as a float but truncated, so 2.5 gives 2 and 0.5 gives 0. A short header leaves
// spread at 0 with no entries. A missing x or y reads as 0.
TEST_F(DataFilesTest, PatternEdgesOfTheFile) {
    Blueprint("dart.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    struct Case {
        const char* what;
        std::string text;
        float spread;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"spread 2.5 gives 2", "0\n-1\n10\n2.5\ndart\n1\n2\n", 2, {{"dart", 1, 2}}},
        {"spread 0.5 gives 0", "0\n-1\n10\n0.5\n", 0, {}},
        {"header only", "0\n-1\n10\n4\n", 4, {}},
        {"header cut short", "7\n", 0, {}},
        {"empty line after the last entry", "0\n-1\n10\n1\ndart\n1\n2\n\n", 1, {{"dart", 1, 2}}},
        {"last entry without y",
         "0\n-1\n10\n1\ndart\n5\n6\ndart\n9\n",
         1,
         {{"dart", 5, 6}, {"dart", 9, 0}}},
        {"last entry with a name only", "0\n-1\n10\n1\ndart", 1, {{"dart", 0, 0}}},
    };
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPattern::list().Clear();
        folder.Write("Patterns/w.txt", c.text);
        ASSERT_EQ(Outcome(LoadPatterns), "");
        ASSERT_EQ(Patterns().size(), 1u);
        EXPECT_EQ(Patterns()[0]->spread, c.spread);
        const auto entries = Entries(*Patterns()[0]);
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].blueprint, c.entries[i].blueprint) << i;
            EXPECT_EQ(entries[i].x, c.entries[i].x) << i;
            EXPECT_EQ(entries[i].y, c.entries[i].y) << i;
        }
    }
}

// The .hidden blueprint has the empty name, so the trailing empty line becomes a real entry at (0,
// 0).
TEST_F(DataFilesTest, TrailingEmptyEntryNeedsABlueprintOfTheEmptyName) {
    Blueprint("dart.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    Blueprint(".hidden", {"./Textures/e.png", "0", "0", "9", "0", "0", "0"});
    folder.Write("Patterns/w.txt", "0\n-1\n10\n1\ndart\n1\n2\n\n");
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    ASSERT_EQ(Outcome(LoadPatterns), "");
    const auto entries = Entries(*Patterns().at(0));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].blueprint, "");
    EXPECT_EQ(entries[1].x, 0);
    EXPECT_EQ(entries[1].y, 0);
}

// Each file becomes one pattern, in listing order. Its minScore identifies the file, and the three
// files hold 1, 2 and 0 entries.
TEST_F(DataFilesTest, EveryListedFileIsAPatternWithItsOwnEntries) {
    Blueprint("dart.txt", {"./Textures/e.png", "0", "0", "1", "0", "0", "0"});
    folder.Write("Patterns/a.txt", "1\n-1\n10\n1\ndart\n1\n1\n");
    folder.Write("Patterns/.hidden", "2\n-1\n10\n1\ndart\n2\n2\ndart\n3\n3\n");
    folder.Write("Patterns/c", "3\n-1\n10\n1\n");
    ASSERT_EQ(Outcome(LoadBlueprints), "");
    ASSERT_EQ(Outcome(LoadPatterns), "");
    const auto listing = fw::LoadDir("./Patterns/", 1);
    const auto patterns = Patterns();
    ASSERT_EQ(patterns.size(), 3u);
    for (size_t i = 0; i < patterns.size(); ++i) {
        // In listing order; each minScore tells which file it came from.
        const int expected = listing[i] == fw::String("a.txt")     ? 1
                             : listing[i] == fw::String(".hidden") ? 2
                                                                   : 3;
        EXPECT_EQ(patterns[i]->minScore, expected);
        EXPECT_EQ(static_cast<int>(Entries(*patterns[i]).size()), expected == 3 ? 0 : expected);
    }
    // Comparing pointers shows that two patterns never share one spawn-point list.
    EXPECT_NE(patterns[0]->spawnPoints, patterns[1]->spawnPoints);
}

}  // namespace
}  // namespace shooter::test
