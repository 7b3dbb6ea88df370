// The picture generator: the same pictures on every run, and a clear message when it cannot
// write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pictures.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratorTest : public ::testing::Test {
  protected:
    testsupport::ScratchFolder scratch{"shooter_content_gen"};
    // Declared after scratch, so it is initialised after scratch; it refers to the path that
    // scratch holds.
    const fs::path& dir = scratch.Path();
};

TEST_F(GeneratorTest, DrawsTheSamePicturesAsTheBuildDid) {
    testing::internal::CaptureStderr();
    // Draws every picture afresh. The loop then walks the build's Textures folder and compares
    // each file byte for byte, so only files that the build also has are checked.
    ASSERT_TRUE(content::WriteAll((dir / "Textures").string()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // every letter drawn
    const fs::path built = fs::path(SHOOTER_PROGRAM_DIR) / "Textures";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), built);
        SCOPED_TRACE(rel.string());
        ASSERT_TRUE(fs::exists(dir / "Textures" / rel));
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(dir / "Textures" / rel));
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST_F(GeneratorTest, NamesTheFolderItCannotWrite) {
    // A plain file sits where a folder must be created, so creating the directories fails.
    // WriteAll must then return false and name the full target path on stderr.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(content::WriteAll((blocker / "Textures").string()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find((blocker / "Textures").string()),
              std::string::npos);
}

}  // namespace
