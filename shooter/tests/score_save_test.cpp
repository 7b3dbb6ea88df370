// Saving the best score in real folders: through links, beside other copies of the game, as an
// ordinary user, on full, read-only and immutable file systems, past whatever stands at the
// temporary name, from a file of any size, and killed at any moment.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game_state.h"
#include "program.h"
#include "save_child.h"
#include "settings.h"
#include "setup_fixture.h"
#include "testsupport/bytes_read.h"

namespace shooter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A stored best is four bytes, low byte first: 0x2710 is 10000 and 0x4E20 is 20000.
const std::string kOld = "\x10\x27\x00\x00"s;  // 10000
const std::string kNew = "\x20\x4E\x00\x00"s;  // 20000
// Every failed save is expected to print this prefix followed by the system's error text.
const std::string kNotSaved = "score.txt: best score not saved: ";

// This lists the names in one folder, without recursion. The tests use it to show that no
// temporary or stray file is left behind.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A run that started with a best of 10000 and has just scored 20000.
void BeatTenThousand() {
    highScore = 10000;
    score = 20000;
}

// A small tmpfs over a folder, taken away again on destruction.
class Tmpfs {
  public:
    // Mounting needs privilege. A failed mount is recorded rather than thrown so the test can
    // skip, and mode=0777 lets any user write there.
    explicit Tmpfs(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
    }
    ~Tmpfs() {
        // MNT_DETACH unmounts even if something still holds a file open on the tmpfs.
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool RemountReadOnly() const {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }
    // Writes a file until the file system has no room left.
    void Fill() const {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, '\0');
        // Each block is flushed, so the write that hits a full disk fails inside the loop and sets
        // the stream's failbit, which ends it.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

  private:
    fs::path at_;
    bool mounted_ = false;
};

// Globals are reset on both sides so highScore and score never carry over between tests. The tests
// mix folder's paths with plain relative ones and rely on the two naming the same place.
class ScoreSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override { ResetAllGlobals(); }
    // Saves with the current directory in sub, giving what was said on standard error.
    std::string SaveIn(const fs::path& sub) {
        const fs::path back = fs::current_path();
        // SaveHighScore works on score.txt in the current directory, so the directory is switched
        // around the call and then restored.
        fs::current_path(sub);
        testing::internal::CaptureStderr();
        SaveHighScore();
        std::string err = testing::internal::GetCapturedStderr();
        fs::current_path(back);
        return err;
    }
    ProgramFolder folder;
};

// The save must write the new best through the link into its target. The link must stay a link
// with the same text, and neither folder may keep a temporary file.
TEST_F(ScoreSaveTest, SaveWritesThroughASymbolicLinkAndKeepsTheLink) {
    struct Case {
        const char* name;
        bool absolute;
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link", false, true},
        {"absolute link", true, true},
        {"link to a file not there yet", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all on a symlink removes the link itself, not its target.
        fs::remove_all("score.txt");
        fs::remove_all("data");
        if (c.targetExists) folder.Write("data/best.bin", kOld);
        fs::create_directories("data");
        // A relative target is resolved from the link's own folder. In the third case the target
        // does not exist yet, so the save must create it through the dangling link.
        const fs::path target = c.absolute ? folder.Root() / "data/best.bin" : "data/best.bin";
        fs::create_symlink(target, "score.txt");
        BeatTenThousand();
        EXPECT_EQ(SaveIn("."), "");
        EXPECT_TRUE(fs::is_symlink("score.txt"));
        EXPECT_EQ(fs::read_symlink("score.txt"), target);
        EXPECT_EQ(folder.Read("data/best.bin"), kNew);
        EXPECT_EQ(Entries("data"), (std::set<std::string>{"best.bin"}));
        EXPECT_EQ(Entries("."), (std::set<std::string>{"score.txt", "data"}));
    }
}

// The steps share one file, and each file value is the expected bytes after that step. In step two
// highScore becomes 100 while the file keeps 1000.
TEST_F(ScoreSaveTest, ALowerBestOfAnotherCopyNeverReplacesAHigherOne) {
    // Two copies started on an empty folder; the first saves 1000, the second then makes 100.
    struct Step {
        int32_t bestAtStart;
        int32_t score;
        std::string file;
    };
    const Step steps[] = {
        {0, 1000, "\xE8\x03\x00\x00"s},
        {0, 100, "\xE8\x03\x00\x00"s},   // 1000 stays
        {0, 1000, "\xE8\x03\x00\x00"s},  // equal: stays
        {100, 1500, "\xDC\x05\x00\x00"s},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        highScore = s.bestAtStart;
        score = s.score;
        EXPECT_EQ(SaveIn("."), "");
        EXPECT_EQ(highScore, s.score);  // the title shows this run's best
        EXPECT_EQ(folder.Read("score.txt"), s.file);
        EXPECT_EQ(Entries("."), (std::set<std::string>{"score.txt"}));
    }
}

TEST_F(ScoreSaveTest, CopiesSavingAtTheSameMomentLeaveTheHighest) {
    constexpr int kCopies = 8;
    // The scores are 100 to 800 in a scrambled order. Rotating by round changes which copy holds
    // 800 each time.
    const int order[kCopies] = {3, 8, 1, 6, 2, 7, 5, 4};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        fs::remove("score.txt");
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> copies;
        for (int i = 0; i < kCopies; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // Each child closes its own copy of the write end. Otherwise its read would never see
            // end of file, and every child waits until the parent closes the last write end.
            if (pid == 0) {
                ::close(gate[1]);
                char byte;
                // All wait here until the gate closes, then save together.
                while (::read(gate[0], &byte, 1) > 0) {
                }
                // Every copy starts with no best, so only the comparison with what is already in
                // the file can keep lower scores from winning.
                highScore = 0;
                score = order[(i + round) % kCopies] * 100;
                SaveHighScore();
                ::_exit(0);
            }
            copies.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (const pid_t pid : copies) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // 0x0320 is 800, the highest score any copy had.
        EXPECT_EQ(folder.Read("score.txt"), "\x20\x03\x00\x00"s);  // 800
        EXPECT_EQ(Entries("."), (std::set<std::string>{"score.txt"}));
    }
}

// In a 0755 folder the user nobody cannot create files. The save therefore has to overwrite a
// writable file in place and otherwise fail with EACCES. "<missing>" is what folder.Read is
// expected to give for an absent file.
TEST_F(ScoreSaveTest, AnOrdinaryUserSavesWhereTheFileAllowsAndNowhereElse) {
    struct Case {
        const char* name;
        fs::perms folderMode;
        bool hasFile;
        fs::perms fileMode;
        std::string file;  // afterwards
        std::string err;
    };
    const auto all = fs::perms::all;
    const auto shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;  // 0755
    const auto writable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write | fs::perms::others_read |
                          fs::perms::others_write;  // 0666
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"shared install: no new files, the file writable", shared, true, writable, kNew, ""},
        {"own folder, write-protected file", all, true, readOnly, kOld,
         kNotSaved + "Permission denied\n"},
        {"shared install, file not ours", shared, true, readOnly, kOld,
         kNotSaved + "Permission denied\n"},
        {"shared install, no file yet", shared, false, readOnly, "<missing>",
         kNotSaved + "Permission denied\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories("install");
        if (c.hasFile) {
            folder.Write("install/score.txt", kOld);
            fs::permissions("install/score.txt", c.fileMode);
        }
        fs::permissions("install", c.folderMode);
        // The scratch folder itself must let the user in.
        fs::permissions(".", shared);
        fs::current_path("install");
        BeatTenThousand();
        // The child is forked after BeatTenThousand, so it saves with the scores already set.
        const std::optional<std::string> err = RunAsNobody(SaveHighScore);
        fs::current_path("..");
        if (!err) {
            GTEST_SKIP() << "cannot run a child as the user nobody here";
        }
        EXPECT_EQ(*err, c.err);
        EXPECT_EQ(folder.Read("install/score.txt"), c.file);
        if (c.hasFile) {
            // The file keeps its mode, which shows it was written in place and not replaced by a
            // new file.
            EXPECT_EQ(fs::status("install/score.txt").permissions(), c.fileMode);
            EXPECT_EQ(Entries("install"), (std::set<std::string>{"score.txt"}));
        }
        // Permissions are restored so remove_all can delete the folder and the next case starts
        // from nothing.
        fs::permissions("install", all);
        fs::remove_all("install");
    }
}

// The 64k tmpfs is filled before saving. With no file, creating one fails with ENOSPC. An existing
// four-byte file still takes the four new bytes. On a read-only mount the old bytes stay.
TEST_F(ScoreSaveTest, SaveOnAFullOrReadOnlyFileSystemSaysSoOrWritesInPlace) {
    struct Case {
        const char* name;
        bool hasFile;
        bool readOnly;
        std::string file;
        std::string err;
    };
    const Case cases[] = {
        {"full disk, first best", false, false, "<missing>",
         kNotSaved + "No space left on device\n"},
        {"full disk, the old file takes the new bytes", true, false, kNew, ""},
        {"read-only mount", true, true, kOld, kNotSaved + "Read-only file system\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh mount, which the destructor takes away at the end of the
        // iteration.
        const Tmpfs disk(folder.Root() / "disk");
        if (!disk.Mounted()) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
        }
        if (c.hasFile) folder.Write("disk/score.txt", kOld);
        disk.Fill();
        if (c.readOnly) {
            ASSERT_TRUE(disk.RemountReadOnly());
        }
        BeatTenThousand();
        EXPECT_EQ(SaveIn("disk"), c.err);
        EXPECT_EQ(folder.Read("disk/score.txt"), c.file);
        std::set<std::string> left = Entries("disk");
        // "filler" is Fill's own file, so only the save's leftovers are compared.
        left.erase("filler");
        EXPECT_EQ(left, c.hasFile ? std::set<std::string>{"score.txt"} : std::set<std::string>{});
    }
}

TEST_F(ScoreSaveTest, SaveIntoAnImmutableFolderSaysSo) {
    fs::create_directories("locked");
    // chattr's errors are discarded, and a non-zero status means the file system cannot do this,
    // so the test skips.
    if (std::system(
            ("chattr +i " + (folder.Root() / "locked").string() + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "this file system cannot make a folder immutable (chattr +i)";
    }
    BeatTenThousand();
    const std::string err = SaveIn("locked");
    // The flag is removed right after the save, before the checks, so the scratch folder can be
    // cleaned up afterwards.
    if (std::system(("chattr -i " + (folder.Root() / "locked").string()).c_str()) != 0) {
        ADD_FAILURE() << "cannot make the folder mutable again";
    }
    EXPECT_EQ(err, kNotSaved + "Operation not permitted\n");
    // Even though nothing was written, highScore still shows this run's 20000.
    EXPECT_EQ(highScore, 20000);
    EXPECT_TRUE(Entries("locked").empty());
}

// When score.txt already exists, the save succeeds whatever stands at the temporary name. With no
// score.txt, creating the file fails with the listed error. In every case the obstacle itself must
// be left as it was.
TEST_F(ScoreSaveTest, SomethingElseAtTheTemporaryNameNeitherHangsNorStopsTheSave) {
    const std::string temp = ".score.txt.new";
    const std::string otherBytes = "another file";
    struct Case {
        const char* name;
        fs::file_type type;  // what stands at the temporary name; regular: a hard link
        const char* to;      // what a link there names
        bool hasFile;
        std::string file;  // afterwards
        std::string err;
    };
    const std::string blocked = temp + ": best score not saved: ";
    const Case cases[] = {
        {"FIFO without a reader", fs::file_type::fifo, "", true, kNew, ""},
        {"folder", fs::file_type::directory, "", true, kNew, ""},
        {"link to nothing", fs::file_type::symlink, "nowhere", true, kNew, ""},
        {"hard link to another file", fs::file_type::regular, "other", true, kNew, ""},
        {"hard link to score.txt", fs::file_type::regular, "score.txt", true, kNew, ""},
        {"FIFO, first best", fs::file_type::fifo, "", false, "<missing>",
         blocked + "Invalid argument\n"},
        {"folder, first best", fs::file_type::directory, "", false, "<missing>",
         blocked + "Is a directory\n"},
        {"hard link to another file, first best", fs::file_type::regular, "other", false,
         "<missing>", blocked + "File exists\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("score.txt");
        fs::remove_all(temp);
        folder.Write("other", otherBytes);
        if (c.hasFile) folder.Write("score.txt", kOld);
        if (c.type == fs::file_type::fifo) {
            ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
        }
        if (c.type == fs::file_type::directory) fs::create_directory(temp);
        if (c.type == fs::file_type::symlink) fs::create_symlink(c.to, temp);
        // Once linked, the temporary name and the target share one file, so a save writing through
        // the temporary name would change "other" or score.txt.
        if (c.type == fs::file_type::regular) fs::create_hard_link(c.to, temp);
        BeatTenThousand();
        // The 30-second limit catches a save blocked opening a FIFO that has no reader.
        const std::optional<std::string> err = SavedWithin(SaveHighScore, 30);
        ASSERT_TRUE(err) << "the save was still waiting after 30 s";
        EXPECT_EQ(*err, c.err);
        EXPECT_EQ(folder.Read("score.txt"), c.file);
        EXPECT_EQ(folder.Read("other"), otherBytes);
        // symlink_status does not follow links, so a dangling link still reports its own type.
        EXPECT_EQ(fs::symlink_status(temp).type(), c.type);
        std::set<std::string> left = {temp, "other"};
        if (c.hasFile) left.insert("score.txt");
        EXPECT_EQ(Entries("."), left);
    }
}

// The first four bytes of a file, read through one stream buffer rather than whole.
std::string FirstFour(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(4, '\0');
    in.read(bytes.data(), 4);
    return bytes;
}

TEST_F(ScoreSaveTest, AHugeScoreFileIsReadOnlyAsFarAsTheBest) {
    // kHuge is 1 << 30, one GiB. A lower stored best is replaced and the file ends up four bytes
    // long. A higher one is kept and the file stays at full size.
    constexpr uintmax_t kHuge = uintmax_t{1} << 30;
    const std::string higher = "\x30\x75\x00\x00"s;  // 30000
    struct Case {
        const char* name;
        std::string stored;  // the first four bytes of the huge file
        uintmax_t size;      // afterwards
        std::string best;    // afterwards
    };
    const Case cases[] = {
        {"a lower best is replaced", kOld, 4, kNew},
        {"a higher best of another copy stays", higher, kHuge, higher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("score.txt", c.stored);
        fs::resize_file("score.txt", kHuge);  // sparse: takes no room
        // With no per-thread read counter the test skips, before any dereference.
        const std::optional<long long> atStart = testsupport::BytesReadByThisThread();
        if (!atStart) GTEST_SKIP() << "this kernel does not count the bytes a thread reads";
        LoadHighScore();
        const long long loadRead = *testsupport::BytesReadByThisThread() - *atStart;
        // The load takes the first four bytes as the best.
        EXPECT_EQ(highScore, c.stored == kOld ? 10000 : 30000);
        // This run started before the stored best, whatever it is, was saved.
        BeatTenThousand();
        const long long beforeSave = *testsupport::BytesReadByThisThread();
        EXPECT_EQ(SaveIn("."), "");
        const long long saveRead = *testsupport::BytesReadByThisThread() - beforeSave;
        // The load takes one stdio buffer (at most BUFSIZ bytes), a bounded amount whatever the
        // file's size; the save reads only the four bytes it compares. About a hundred more in
        // each are this count itself being read.
        EXPECT_LT(loadRead, BUFSIZ + 1024);
        EXPECT_LT(saveRead, 1024);
        EXPECT_EQ(fs::file_size("score.txt"), c.size);
        EXPECT_EQ(FirstFour("score.txt"), c.best);
        EXPECT_EQ(Entries("."), (std::set<std::string>{"score.txt"}));
    }
}

// n counts up from 0 until the save finishes before reaching call n. After each kill, the file
// must hold exactly the old or the new four bytes, and nothing but the temporary file may be left
// over.
TEST_F(ScoreSaveTest, AKillAtAnySystemCallLeavesTheOldBestOrTheNewOneWhole) {
    int call = 0;
    for (;; ++call) {
        SCOPED_TRACE(call);
        folder.Write("score.txt", kOld);
        BeatTenThousand();
        if (!KilledAtCall(SaveHighScore, call)) break;
        const std::string file = folder.Read("score.txt");
        EXPECT_TRUE(file == kOld || file == kNew) << "call " << call;
        std::set<std::string> left = Entries(".");
        left.erase(".score.txt.new");  // the next save reuses it
        EXPECT_EQ(left, (std::set<std::string>{"score.txt"}));
    }
    // At least one kill happened, so the save made at least one system call.
    EXPECT_GT(call, 0);
    // The save that ran to its end, after all those leftovers, leaves the new best alone.
    EXPECT_EQ(folder.Read("score.txt"), kNew);
    EXPECT_EQ(Entries("."), (std::set<std::string>{"score.txt"}));
}

}  // namespace
}  // namespace shooter::test
