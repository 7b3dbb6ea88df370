// Files, folders, line and integer streams, and atomic replacement.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "fw/file_replace.h"
#include "fw/program.h"
#include "fw/stream.h"
#include "media_test_util.h"
#include "testsupport/bytes_read.h"

namespace fw {
namespace {

// Each test gets its own temporary folder. Write stores bytes under a name in it and returns the
// full path.
class StreamTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        test::WriteBytes(dir.File(name), std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return dir.File(name);
    }
    test::TempDir dir;
};

TEST_F(StreamTest, LineEndings) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"lone CR is dropped", "o\rne\rtwo\n", {"onetwo"}},
        {"NUL ends a line", std::string("one\0two", 7), {"one", "two"}},
        {"no final line end", "one\ntwo", {"one", "two"}},
        {"empty lines", "\n\r\n\nx", {"", "", "", "x"}},
        {"empty file", "", {}},
        {"high bytes are one character each", "\xe9\xff\n", {"\xe9\xff"}},
    };
    for (const auto& c : cases) {
        // Every case rewrites lines.txt, so the file is left holding the last case's bytes.
        const Stream s = ReadFile(String(Write("lines.txt", c.bytes)));
        ASSERT_TRUE(s) << c.name;
        std::vector<std::string> got;
        while (!Eof(s))
            got.push_back(ReadLine(s).Bytes());
        EXPECT_EQ(got, c.lines) << c.name;
        // Past the end every read gives the empty line.
        EXPECT_EQ(ReadLine(s), String()) << c.name;
        EXPECT_EQ(ReadLine(s), String()) << c.name;
        EXPECT_TRUE(Eof(s)) << c.name;
        CloseStream(s);
    }
    // Reads the high-byte case left in lines.txt and checks that each byte becomes one character
    // of the same value.
    const String high = ReadLine(ReadFile(String(dir.File("lines.txt"))));
    ASSERT_EQ(high.Length(), 2);
    EXPECT_EQ(high[0], u'\u00e9');
    EXPECT_EQ(high[1], u'\u00ff');
}

TEST_F(StreamTest, ShortIntegerReadRaisesTheStreamError) {
    // From 0 to 3 bytes, always short of the four bytes an integer needs.
    for (int n = 0; n < 4; ++n) {
        const Stream s =
            ReadFile(String(Write("score.txt", std::string(static_cast<size_t>(n), '\x07'))));
        ASSERT_TRUE(s);
        try {
            ReadInt(s);
            ADD_FAILURE() << n << " bytes read as an integer";
        } catch (const TStreamReadException& e) {
            EXPECT_STREQ(e.what(), "Error reading from stream") << n << " bytes";
        }
    }
}

TEST_F(StreamTest, IntegersAndLinesRoundTripInTheirByteForm) {
    {
        const Stream s = WriteFile(String(dir.File("out.bin")));
        ASSERT_TRUE(s);
        WriteLine(s, String("hi \xe9"));
        WriteInt(s, 0x12345678);
        WriteInt(s, -2);
        CloseStream(s);
    }
    const std::vector<uint8_t> bytes = test::ReadBytes(dir.File("out.bin"));
    // The line ends in CR LF, and the integers are four bytes each, low byte first. So -2 is fe ff
    // ff ff.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'h', 'i', ' ', 0xe9, '\r', '\n', 0x78, 0x56, 0x34, 0x12,
                                           0xfe, 0xff, 0xff, 0xff}));
    const Stream s = ReadFile(String(dir.File("out.bin")));
    EXPECT_EQ(ReadLine(s).Bytes(), "hi \xe9");
    // Not at the end yet, because the integers follow the line.
    EXPECT_FALSE(Eof(s));
    EXPECT_EQ(ReadInt(s), 0x12345678);
    EXPECT_EQ(ReadInt(s), -2);
    EXPECT_TRUE(Eof(s));
    EXPECT_THROW(ReadInt(s), TStreamReadException);
}

TEST_F(StreamTest, WriteIntFailsOnlyWhenNothingCanBeWritten) {
    const Stream reading = ReadFile(String(Write("r.txt", "abcd")));
    ASSERT_TRUE(reading);
    try {
        WriteInt(reading, 1);
        ADD_FAILURE() << "writing to a read stream succeeded";
    } catch (const TStreamWriteException& e) {
        EXPECT_STREQ(e.what(), "Error writing to stream");
    }
    const Stream closed = WriteFile(String(dir.File("w.txt")));
    CloseStream(closed);
    // A closed stream is refused in the same way as a read stream.
    EXPECT_THROW(WriteInt(closed, 1), TStreamWriteException);
}

TEST_F(StreamTest, FileTypesAndFailedOpens) {
    Write("f.txt", "x");
    std::filesystem::create_directory(dir.File("d"));
    // FileType gives 1 for a file, 2 for a folder and 0 for anything else, including a device such
    // as /dev/null.
    EXPECT_EQ(FileType(String(dir.File("f.txt"))), 1);
    EXPECT_EQ(FileType(String(dir.File("d"))), 2);
    EXPECT_EQ(FileType(String(dir.File("none"))), 0);
    EXPECT_EQ(FileType(String("/dev/null")), 0);
    // A backslash works as a separator, so the path ending in \f.txt still finds the file.
    EXPECT_EQ(FileType(String(dir.Path().string() + "\\f.txt")), 1);
    EXPECT_FALSE(ReadFile(String(dir.File("none"))));
    EXPECT_FALSE(ReadFile(String(dir.File("d"))));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadFile(String(dir.File("fifo"))));  // must not wait for a writer
    EXPECT_FALSE(ReadFile(String("/dev/zero")));
    EXPECT_FALSE(WriteFile(String(dir.File("none/x.txt"))));
    EXPECT_FALSE(WriteFile(String(dir.File("d"))));
}

TEST_F(StreamTest, WriteFileRefusesAnythingButARegularFileWithoutWaiting) {
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("d"));
    struct Case {
        const char* what;
        std::string path;
        bool withReader;  // a FIFO with a reader would take the bytes and block when full
    };
    const Case cases[] = {{"FIFO without a reader", dir.File("fifo"), false},
                          {"FIFO with a reader", dir.File("fifo"), true},
                          {"device", "/dev/null", false},
                          {"folder", dir.File("d"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reader opens non-blocking, so it does not wait for a writer. It stays open while
        // WriteFile is tried, then is closed.
        const int reader = c.withReader ? ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        EXPECT_FALSE(WriteFile(String(c.path)));
        if (reader >= 0) ::close(reader);
    }
    // A regular file is still emptied and written.
    const std::string path = Write("old.txt", "old contents");
    const Stream s = WriteFile(String(path));
    ASSERT_TRUE(s);
    WriteLine(s, "new");
    CloseStream(s);
    // The old contents are gone, and WriteLine ended the line with CR LF.
    EXPECT_EQ(test::ReadBytes(path), (std::vector<uint8_t>{'n', 'e', 'w', '\r', '\n'}));
}

TEST_F(StreamTest, DataShorterThanTheSizeAtOpeningEndsWhereReadingDoes) {
    struct Case {
        const char* what;
        off_t keep;  // bytes left of "one\ntwo\nthree\n" after opening
        std::vector<std::string> lines;
    };
    // Eof goes by what reading has found, not by the size at opening. In "emptied", one read gives
    // the empty line and only then does Eof hold.
    const Case cases[] = {{"emptied", 0, {""}},
                          {"cut after a line end", 4, {"one", ""}},
                          {"cut inside a line", 6, {"one", "tw"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("cut.txt", "one\ntwo\nthree\n");
        const Stream s = ReadFile(String(path));
        ASSERT_TRUE(s);
        // The file is cut after the stream is open, so the stream starts out expecting the
        // original size.
        ASSERT_EQ(::truncate(path.c_str(), c.keep), 0);
        std::vector<std::string> got;
        // Bounded only so that a fault fails the test instead of hanging it.
        while (!Eof(s) && got.size() < 10)
            got.push_back(ReadLine(s).Bytes());
        EXPECT_EQ(got, c.lines);
        EXPECT_TRUE(Eof(s));
    }
    // A short integer read reaches the end too.
    const std::string path = Write("score.txt", "12345678");
    const Stream s = ReadFile(String(path));
    // Only two of the eight bytes are left, so the four-byte read falls short.
    ASSERT_EQ(::truncate(path.c_str(), 2), 0);
    EXPECT_THROW(ReadInt(s), TStreamReadException);
    EXPECT_TRUE(Eof(s));
}

TEST_F(StreamTest, LoadDirListsEverythingButTheDots) {
    Write("a.txt", "");
    Write(".hidden", "");
    std::filesystem::create_directory(dir.File("sub"));
    Write("sub/inner.txt", "");
    std::vector<std::string> names;
    for (const String& n : LoadDir(String(dir.Path().string())))
        names.push_back(n.Bytes());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.txt", "sub"}));
    // With 0 as the second argument there are 5 entries, two more than the three real ones, so the
    // dot entries are kept then.
    EXPECT_EQ(LoadDir(String(dir.Path().string()), 0).size(), 5u);
    EXPECT_TRUE(LoadDir(String(dir.File("missing"))).empty());
    // A missing folder and a file both give an empty list rather than an error.
    EXPECT_TRUE(LoadDir(String(dir.File("a.txt"))).empty());
}

// The folder's names other than `keep`: any temporary file left behind shows up here.
std::vector<std::string> Others(const test::TempDir& dir, const std::string& keep) {
    // Only the top level of the folder is listed; the file names are compared, not full paths.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename() != keep) names.push_back(e.path().filename().string());
    return names;
}

// Replaces whatever is stored.
bool Replace(const String& path, const std::vector<uint8_t>& bytes) {
    // The guard returns false, so the stored bytes are never kept and the outcome is Written or
    // Failed.
    return ReplaceFileGuarded(path, bytes, [](const std::vector<uint8_t>&) {
               return false;
           }).result == ReplaceResult::Written;
}

TEST_F(StreamTest, AtomicWriteReplacesTheFile) {
    const String path(dir.File("score.txt"));
    ASSERT_TRUE(Replace(path, {1, 2, 3}));
    EXPECT_EQ(test::ReadBytes(dir.File("score.txt")), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(Replace(path, {9}));
    EXPECT_EQ(test::ReadBytes(dir.File("score.txt")), (std::vector<uint8_t>{9}));
    ASSERT_TRUE(Replace(path, {}));
    EXPECT_TRUE(test::ReadBytes(dir.File("score.txt")).empty());
    // No temporary file is left beside the target after three replacements.
    EXPECT_TRUE(Others(dir, "score.txt").empty());
}

TEST_F(StreamTest, FailedAtomicWriteLeavesTheOldContents) {
    // A folder is never replaced by a file.
    std::filesystem::create_directory(dir.File("target"));
    Write("target/old.txt", "old");
    EXPECT_FALSE(Replace(String(dir.File("target")), {1, 2, 3}));
    EXPECT_EQ(test::ReadBytes(dir.File("target/old.txt")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(Others(dir, "target").empty());
    // A folder that does not exist.
    EXPECT_FALSE(Replace(String(dir.File("nowhere/score.txt")), {1}));
}

// Ends the test program when a save waits for ever, rather than letting the run hang.
class HangGuard {
  public:
    // Unless cancelled, SIGALRM ends the process after 30 s by its default action; the destructor
    // cancels it.
    HangGuard() { ::alarm(30); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

TEST_F(StreamTest, SomethingElseAtTheTemporaryNameIsLeftAsItIsWithoutWaiting) {
    namespace fs = std::filesystem;
    const std::string target = dir.File("score.txt");
    // The name the save uses for its temporary file, which each case fills with something else.
    const std::string temp = dir.File(".score.txt.new");
    const std::string other = dir.File("other");
    const std::vector<uint8_t> otherBytes = {'o', 't', 'h', 'e', 'r'};
    enum class Stand { kFifo, kFolder, kLink, kHardLink, kDevice };
    struct Case {
        const char* what;
        Stand stand;
        const char* to;      // what a link names
        bool withReader;     // a FIFO with a reader would open, and take the bytes
        fs::file_type type;  // what stands at the temporary name
        const char* reason;  // when there is no file to rewrite in place; null: there always is
    };
    // reason is the system error text a failed save reports when no file exists yet. The hard link
    // to score.txt itself has no "no file yet" run, because the link needs the file to exist.
    const Case cases[] = {
        {"FIFO without a reader", Stand::kFifo, "", false, fs::file_type::fifo, "Invalid argument"},
        {"FIFO with a reader", Stand::kFifo, "", true, fs::file_type::fifo, "Invalid argument"},
        {"device", Stand::kDevice, "", false, fs::file_type::character, "Invalid argument"},
        {"folder", Stand::kFolder, "", false, fs::file_type::directory, "Is a directory"},
        {"link to nothing", Stand::kLink, "missing", false, fs::file_type::symlink,
         "Too many levels of symbolic links"},
        {"link to another file", Stand::kLink, "other", false, fs::file_type::symlink,
         "Too many levels of symbolic links"},
        {"hard link to another file", Stand::kHardLink, "other", false, fs::file_type::regular,
         "File exists"},
        {"hard link to the file itself", Stand::kHardLink, "score.txt", false,
         fs::file_type::regular, nullptr},
    };
    // Puts what the case names at the temporary name; false when this system may not.
    const auto make = [&](const Case& c) {
        switch (c.stand) {
            case Stand::kFifo:
                return ::mkfifo(temp.c_str(), 0600) == 0;
            case Stand::kDevice:  // the numbers of /dev/null
                return ::mknod(temp.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
            case Stand::kFolder:
                return fs::create_directory(temp);
            case Stand::kLink:
                // The link target is relative, so it resolves inside the test folder; "missing" is
                // never created.
                fs::create_symlink(c.to, temp);
                return true;
            case Stand::kHardLink:
                fs::create_hard_link(dir.File(c.to), temp);
                return true;
        }
        return false;
    };
    for (const Case& c : cases) {
        for (const bool hasFile : {true, false}) {
            // The hard link to the file itself has no run without the file.
            if (!hasFile && c.reason == nullptr) continue;
            SCOPED_TRACE(std::string(c.what) + (hasFile ? ", file there" : ", no file yet"));
            // Each run starts clean: no target, nothing at the temporary name, and fresh contents
            // in other.
            fs::remove_all(target);
            fs::remove_all(temp);
            test::WriteBytes(other, otherBytes);
            if (hasFile) Write("score.txt", "\x01\x02\x03\x04");
            // Only making a device may fail; any other failure stops the test.
            if (!make(c)) {
                // Only root may make a device.
                ASSERT_TRUE(c.stand == Stand::kDevice) << std::strerror(errno);
                continue;
            }
            // Opened non-blocking, so it does not wait for a writer and gives any writer a reader
            // to open against.
            const int reader = c.withReader ? ::open(temp.c_str(), O_RDONLY | O_NONBLOCK) : -1;
            ReplaceOutcome outcome;
            {
                const HangGuard guard;
                outcome = ReplaceFileGuarded(String(target), {5, 6, 7, 8},
                                             [](const std::vector<uint8_t>&) { return false; });
            }
            if (reader >= 0) {
                char byte = 0;
                // A result of 0 or -1 means no bytes arrived.
                EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes went into the FIFO";
                // A reader sees a hang-up once a writer has come and gone.
                pollfd hangUp{reader, POLLIN, 0};
                // With a zero timeout, 0 means no events at all: no hang-up, so no writer ever
                // opened the FIFO.
                EXPECT_EQ(::poll(&hangUp, 1, 0), 0) << "the FIFO was opened for writing";
                ::close(reader);
            }
            // Whatever stood at the temporary name is still there, of the same type.
            EXPECT_EQ(fs::symlink_status(temp).type(), c.type);
            // The save did not follow a link into other.
            EXPECT_EQ(test::ReadBytes(other), otherBytes);
            // The dangling link was not followed to create its target.
            EXPECT_FALSE(fs::exists(dir.File("missing")));
            if (hasFile) {
                // The file takes the new bytes where it stands.
                EXPECT_EQ(outcome.result, ReplaceResult::Written);
                EXPECT_EQ(test::ReadBytes(target), (std::vector<uint8_t>{5, 6, 7, 8}));
                // When the temporary name is a hard link to the target, the count stays at 2, so
                // the file was rewritten in place rather than replaced.
                EXPECT_EQ(fs::hard_link_count(target), c.to == std::string("score.txt") ? 2u : 1u);
            } else {
                EXPECT_EQ(outcome.result, ReplaceResult::Failed);
                // With no file to rewrite, the failure names the temporary path, and the target is
                // not created, not even as a link.
                EXPECT_EQ(outcome.file, temp);
                EXPECT_EQ(outcome.reason, c.reason);
                EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            }
        }
    }
}

TEST_F(StreamTest, OnlyTheStartOfTheStoredFileIsReadHoweverLongItIs) {
    namespace fs = std::filesystem;
    // 1 GiB.
    constexpr uintmax_t kHuge = uintmax_t{1} << 30;
    struct Case {
        const char* what;
        bool folderAtTemp;  // sends the save down the in-place route
        bool keep;
    };
    const Case cases[] = {
        {"replaced through the temporary file", false, false},
        {"kept", false, true},
        {"rewritten in place", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("score.txt", "\x01\x02\x03\x04\x05\x06");
        fs::resize_file(path, kHuge);  // sparse: takes no room
        fs::remove_all(dir.File(".score.txt.new"));
        // A folder at the temporary name, with the file present, sends the save down the in-place
        // route shown in the previous test.
        if (c.folderAtTemp) fs::create_directory(dir.File(".score.txt.new"));
        std::vector<std::vector<uint8_t>> shown;
        const std::optional<long long> before = testsupport::BytesReadByThisThread();
        // Skipped before the save runs, so no count is compared without a baseline.
        if (!before) GTEST_SKIP() << "this kernel does not count the bytes a thread reads";
        const ReplaceOutcome outcome =
            ReplaceFileGuarded(String(path), {9, 9, 9, 9}, [&](const std::vector<uint8_t>& stored) {
                shown.push_back(stored);
                return c.keep;
            });
        const long long read = *testsupport::BytesReadByThisThread() - *before;
        // Only four stored bytes are shown, the length of the new contents, although the file
        // holds 1 GiB.
        EXPECT_EQ(shown, (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4}}));
        // The save reads the four bytes it compares; about a hundred more are this count itself
        // being read. A single buffer's worth would be thousands.
        EXPECT_LT(read, 1024);
        EXPECT_EQ(outcome.result, c.keep ? ReplaceResult::Kept : ReplaceResult::Written);
        // Kept leaves the sparse file at its full size; the other cases leave it at 4 bytes.
        EXPECT_EQ(fs::file_size(path), c.keep ? kHuge : 4u);
    }
}

TEST_F(StreamTest, ChangeToProgramFolderFindsTheExecutable) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // The path given cannot exist, yet the folder changes to the executable's folder shown by
    // /proc/self/exe.
    ChangeToProgramFolder("/nonexistent/program");
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::filesystem::current_path(), exe.parent_path());
    // Restores the working folder so that later tests in the process start where they did.
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace fw
