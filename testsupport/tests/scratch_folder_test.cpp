// Scratch folders leave nothing behind and give the current directory back, whatever the test
// did inside them.
#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;

TEST(ScratchFolder, IsFreshAndGoesWithEverythingInIt) {
    const fs::path before = fs::current_path();
    fs::path kept;
    for (const auto cwd : {ScratchFolder::Cwd::Keep, ScratchFolder::Cwd::Enter}) {
        {
            ScratchFolder a("scratch-test", cwd);
            ScratchFolder b("scratch-test");
            kept = a.Path();
            EXPECT_NE(a.Path(), b.Path());
            EXPECT_TRUE(fs::is_empty(a.Path()));
            EXPECT_EQ(fs::current_path() == a.Path(), cwd == ScratchFolder::Cwd::Enter);
            // What a test may leave: nested files, a folder without write permission, and the
            // scratch folder itself read-only.
            fs::create_directories(a.Path() / "locked" / "inner");
            std::ofstream(a.File("locked/inner/file")) << "x";
            fs::permissions(a.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
            fs::permissions(a.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        EXPECT_FALSE(fs::exists(kept));
        EXPECT_EQ(fs::current_path(), before);
    }
}

TEST(CurrentFolder, GivesThePreviousFolderBack) {
    const fs::path before = fs::current_path();
    const ScratchFolder scratch("scratch-test");
    {
        const testsupport::CurrentFolder inside(scratch.Path());
        EXPECT_EQ(fs::current_path(), scratch.Path());
    }
    EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
