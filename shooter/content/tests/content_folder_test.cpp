// The program folder's blueprints and patterns are exactly the source folders' files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "testsupport/process.h"
#include "testsupport/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every file below a folder by its relative path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Only regular files are listed, so empty folders never appear in the map. Files are read in
    // binary, so line endings are compared exactly.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>()};
    }
    return files;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Parent folders are created first, so nested names such as gone/inner.txt can be written.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ProgramFolder, DataFoldersMirrorTheSource) {
    for (const char* folder : {"Blueprints", "Patterns"}) {
        SCOPED_TRACE(folder);
        const auto source = Files(fs::path(SHOOTER_CONTENT_SOURCE_DIR) / folder);
        // Keeps the test from passing when the source and program folders are both empty.
        EXPECT_FALSE(source.empty());
        EXPECT_EQ(Files(fs::path(SHOOTER_PROGRAM_DIR) / folder), source);
    }
}

// The build's own step, run on a program folder left over from an older source.
TEST(ProgramFolder, MirrorCopiesNewAndChangedFilesAndDropsStaleOnes) {
    // The "to" folder starts with one file in each state: kept unchanged, changed in the source,
    // deleted from the source, and inside a folder the source no longer has.
    testsupport::ScratchFolder scratch("shooter_mirror");
    const fs::path from = scratch.Path() / "from", to = scratch.Path() / "to";
    Write(from / "kept.txt", "same\n");
    Write(from / "changed.txt", "new\n");
    Write(from / "added.txt", "added\n");
    Write(to / "kept.txt", "same\n");
    Write(to / "changed.txt", "old\n");
    Write(to / "deleted.txt", "still loading\n");
    Write(to / "gone/inner.txt", "a folder the source no longer has\n");

    testsupport::ProcessOptions options;
    // Runs cmake in script mode (-P) with FROM and TO passed as definitions. The run may take up
    // to 60 seconds.
    options.argv = {CMAKE_COMMAND, "-DFROM=" + from.string(), "-DTO=" + to.string(), "-P",
                    SHOOTER_MIRROR_SCRIPT};
    const auto result = testsupport::RunProcess(options, 60s);
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    EXPECT_EQ(Files(to), Files(from));
    // Files ignores empty folders, so this separate check confirms the stale folder itself was
    // removed, not just the file inside it.
    EXPECT_FALSE(fs::exists(to / "gone"));
}

}  // namespace
