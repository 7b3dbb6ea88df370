// Guarded replacement of a small file: a lock, a fresh look at what is stored, a fixed temporary
// name beside the real file, and rewriting in place where no new file may be made.
#include "fw/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "file_open.h"

namespace fw {
namespace {

using detail::OpenRegular;

// Symbolic links a path may pass through before we give up, as the kernel does.
constexpr int kMaxLinks = 40;

ReplaceOutcome Failed(int err, const std::string& file) {
    return {ReplaceResult::Failed, std::strerror(err), file};
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<name>.new" in the file's own folder, written as the file's path is.
std::string TempFor(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, at) + "." + path.substr(at) + ".new";
}

// The file a path finally names; relative link targets count from the link's own folder.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof target)) return path;
        std::string next(target, static_cast<size_t>(n));
        if (next[0] != '/') next = FolderOf(path) + "/" + next;
        path = next;
    }
    return path;
}

// The first `limit` bytes of the file (fewer when it is shorter), or false when it cannot be
// read. What follows them is never read: the file may be of any size.
bool ReadStored(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
    const int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) return false;
    out.assign(limit, 0);
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::pread(fd, out.data() + done, limit - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return true;
}

// Writes bytes from offset 0; false with errno set on failure.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename in the folder durable.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The existing file rewritten where it stands: the new bytes over the old, then the rest cut.
// Failures name `named`, the path as the caller gave it.
ReplaceOutcome RewriteInPlace(const std::string& target, const std::string& named,
                              const std::vector<uint8_t>& bytes, const KeepStored& keep) {
    const int fd = OpenRegular(target, O_WRONLY);
    if (fd < 0) return Failed(errno, named);
    ReplaceOutcome outcome{ReplaceResult::Written, {}, {}};
    std::vector<uint8_t> stored;
    struct stat held {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) {
        outcome = Failed(errno, named);
    } else if (ReadStored(target, bytes.size(), stored) && keep(stored)) {
        outcome = {ReplaceResult::Kept, {}, {}};
    } else if (!WriteAll(fd, bytes) ||
               (held.st_size > static_cast<off_t>(bytes.size()) &&
                ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) ||
               ::fsync(fd) != 0) {
        outcome = Failed(errno, named);
    }
    if (::close(fd) != 0 && outcome.result == ReplaceResult::Written) {
        outcome = Failed(errno, named);
    }
    return outcome;
}

}  // namespace

ReplaceOutcome ReplaceFileGuarded(const String& path, const std::vector<uint8_t>& bytes,
                                  const KeepStored& keep) {
    std::string named = path.Bytes();
    for (char& c : named)
        if (c == '\\') c = '/';
    const std::string target = FollowLinks(named);
    const std::string folder = FolderOf(target);
    if (NameOf(target).empty()) return Failed(EISDIR, named);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return Failed(detail::NotRegular(old.st_mode), named);
    // A file the user may not write stays as it is, as a plain write would leave it.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return Failed(errno, named);
    }

    const std::string temp = TempFor(target);
    for (;;) {
        // A regular file at the temporary name is a leftover of an earlier save; anything else
        // there (a FIFO, a device, a folder, a link) is not ours to use.
        const int fd = OpenRegular(temp, O_WRONLY | O_CREAT | O_NOFOLLOW);
        if (fd < 0) {
            const int err = errno;
            if (exists) return RewriteInPlace(target, named, bytes, keep);
            // Whatever stands at the temporary name is in the way, not the folder.
            struct stat there {};
            return Failed(err, ::lstat(temp.c_str(), &there) == 0 ? temp : named);
        }
        struct stat held {};
        struct stat current {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) {
            const int err = errno;
            ::close(fd);
            return Failed(err, temp);
        }
        // Another saver may have renamed the file away while we waited: start again.
        if (::lstat(temp.c_str(), &current) != 0 || current.st_ino != held.st_ino ||
            current.st_dev != held.st_dev) {
            ::close(fd);
            continue;
        }
        // A file with a second name is someone else's (the real file, even): emptying it or
        // changing its mode would do that to the other name too. Asked only now that the file
        // is known to be no leftover another saver has just renamed or removed.
        if (held.st_nlink != 1) {
            ::close(fd);
            if (exists) return RewriteInPlace(target, named, bytes, keep);
            return Failed(EEXIST, temp);
        }
        std::vector<uint8_t> stored;
        if (ReadStored(target, bytes.size(), stored) && keep(stored)) {
            ::unlink(temp.c_str());
            ::close(fd);
            return {ReplaceResult::Kept, {}, {}};
        }
        struct stat now {};
        mode_t mode = 0;
        if (::stat(target.c_str(), &now) == 0) {
            mode = now.st_mode & 07777;
        } else {
            mode = ::umask(0);
            ::umask(mode);
            mode = 0666 & ~mode;
        }
        // A leftover of another user's keeps its mode; that is no reason to fail.
        (void)::fchmod(fd, mode);
        bool ok = ::ftruncate(fd, 0) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        const int err = errno;
        if (!ok) ::unlink(temp.c_str());
        ::close(fd);
        // A full disk has no room for a second copy, but the old file's own blocks still take
        // the new bytes.
        if (!ok && exists && (err == ENOSPC || err == EDQUOT)) {
            return RewriteInPlace(target, named, bytes, keep);
        }
        if (!ok) return Failed(err, named);
        SyncFolder(folder);
        return {ReplaceResult::Written, {}, {}};
    }
}

}  // namespace fw
