// Files, folders and byte streams over stdio and POSIX.
#include "fw/stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "file_open.h"
#include "fw/program.h"

namespace fw {
namespace {

// A path as bytes, backslashes read as slashes.
std::string PathBytes(const String& path) {
    // Each code unit becomes its low byte, as String::Bytes does, so "a\b.txt" reaches the system
    // calls as "a/b.txt".
    std::string bytes = path.Bytes();
    for (char& c : bytes)
        if (c == '\\') c = '/';
    return bytes;
}

// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path) {
    // Examples: "data/maps/one" gives "data/maps", "game" gives ".", and "/game" gives "/" rather
    // than the empty string substr would leave.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

TStream::TStream(std::FILE* file, bool writing, int64_t size)
    : file_(file), writing_(writing), size_(size) {}

TStream::~TStream() {
    Close();
}

// Clearing file_ makes a second Close, or the destructor after CloseStream, do nothing, and makes
// the read and write functions treat the stream as closed.
void TStream::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

// Returns 1 for a regular file, 2 for a folder, and 0 for a missing path or any other kind of
// entry; stat follows symbolic links, so a link to a file gives 1.
int FileType(const String& path) {
    struct stat st {};
    if (::stat(PathBytes(path).c_str(), &st) != 0) return 0;
    if (S_ISREG(st.st_mode)) return 1;
    if (S_ISDIR(st.st_mode)) return 2;
    return 0;
}

// Names come in readdir's order; a folder that cannot be opened gives the same empty list as an
// empty one, and a nonzero skipDots leaves out "." and "..".
std::vector<String> LoadDir(const String& path, int skipDots) {
    std::vector<String> names;
    DIR* dir = ::opendir(PathBytes(path).c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (skipDots != 0 && (name == "." || name == "..")) continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

namespace detail {

Stream OpenForReading(const String& path, OpenRefusal& refusal) {
    struct stat st {};
    bool notRegular = false;
    const int fd = OpenRegular(PathBytes(path), O_RDONLY, &st, &notRegular);
    if (fd < 0) {
        refusal = notRegular ? OpenRefusal::kNotRegularFile : OpenRefusal::kCannotOpen;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // On success the FILE owns the descriptor and the fclose in Close releases it; on failure the
    // descriptor is still open and must be closed here.
    if (file == nullptr) {
        ::close(fd);
        refusal = OpenRefusal::kCannotOpen;
        return nullptr;
    }
    refusal = OpenRefusal::kNone;
    // The size comes from the stat made at opening and is what Eof compares the position with.
    return std::make_shared<TStream>(file, false, static_cast<int64_t>(st.st_size));
}

}  // namespace detail

Stream ReadFile(const String& path) {
    detail::OpenRefusal refusal{};
    return detail::OpenForReading(path, refusal);
}

Stream WriteFile(const String& path) {
    // Like reading: only a regular file is opened, without waiting, and emptied once open.
    const int fd = detail::OpenRegular(PathBytes(path), O_WRONLY | O_CREAT);
    if (fd < 0) return nullptr;
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<TStream>(file, true, 0);
}

// Reads byte by byte: a newline or NUL ends the line and is consumed, and every carriage return is
// dropped, so "ab\r\ncd" gives "ab" and leaves the stream at "cd"; each byte widens to a unit
// 0..255.
String ReadLine(const Stream& stream) {
    if (!stream || stream->File() == nullptr) return String();
    std::u16string units;
    for (;;) {
        const int c = std::fgetc(stream->File());
        if (c == EOF) {
            stream->ReachedEnd();
            break;
        }
        stream->Advance(1);
        if (c == '\n' || c == '\0') break;
        if (c == '\r') continue;
        units.push_back(static_cast<char16_t>(c));
    }
    return String(std::move(units));
}

void WriteLine(const Stream& stream, const String& text) {
    if (!stream || stream->File() == nullptr) return;
    // Lines end with "\r\n", and the position grows by the bytes fwrite reports.
    const std::string bytes = text.Bytes() + "\r\n";
    const size_t n = std::fwrite(bytes.data(), 1, bytes.size(), stream->File());
    stream->Advance(static_cast<int64_t>(n));
}

// Little-endian: bytes 01 02 00 00 give 513. Fewer than four bytes, or a null or closed stream,
// throws TStreamReadException; a non-null stream first advances by the bytes read and is marked at
// its end.
int32_t ReadInt(const Stream& stream) {
    unsigned char b[4] = {};
    size_t n = 0;
    if (stream && stream->File() != nullptr) n = std::fread(b, 1, 4, stream->File());
    if (stream) stream->Advance(static_cast<int64_t>(n));
    if (n < 4) {
        if (stream) stream->ReachedEnd();
        throw TStreamReadException();
    }
    const uint32_t v =
        uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return static_cast<int32_t>(v);
}

void WriteInt(const Stream& stream, int32_t value) {
    // Stored low byte first, the order ReadInt reads back; -1 becomes FF FF FF FF.
    const auto v = static_cast<uint32_t>(value);
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    size_t n = 0;
    if (stream && stream->File() != nullptr) n = std::fwrite(b, 1, 4, stream->File());
    if (stream) stream->Advance(static_cast<int64_t>(n));
    if (n == 0) throw TStreamWriteException();
}

bool Eof(const Stream& stream) {
    if (!stream) return true;
    // The size is the one measured at opening; a file that holds less ends where reading did.
    return stream->AtEnd() || stream->Position() >= stream->Size();
}

void CloseStream(const Stream& stream) {
    if (stream) stream->Close();
}

// /proc/self/exe gives the running executable's path, so a relative start path does not matter;
// argv0 is used only when readlink fails.
void ChangeToProgramFolder(const char* argv0) {
    char exe[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", exe, PATH_MAX);
    std::string path;
    if (n > 0) {
        path.assign(exe, static_cast<size_t>(n));
    } else if (argv0 != nullptr) {
        path = argv0;
    }
    if (path.empty()) return;
    const std::string folder = FolderOf(path);
    if (::chdir(folder.c_str()) != 0) {
        // Nothing better to do: the program keeps the folder it was started in.
    }
}

}  // namespace fw
