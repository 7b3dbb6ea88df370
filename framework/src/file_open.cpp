// Opening files that must be regular files, without ever waiting on something else at the name.
#include "file_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace fw::detail {

int NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return EISDIR;
    if (S_ISLNK(mode)) return ELOOP;
    return EINVAL;
}

int OpenRegular(const std::string& path, int flags, struct stat* st, bool* notRegular) {
    // Callers that pass no `st` still get a place to write, so every later step can store status
    // through `st` without checking for null.
    struct stat seen {};
    if (st == nullptr) st = &seen;
    if (notRegular != nullptr) *notRegular = false;
    const auto refuse = [&](mode_t mode) {
        if (notRegular != nullptr) *notRegular = true;
        return NotRegular(mode);
    };
    const int looked =
        (flags & O_NOFOLLOW) != 0 ? ::lstat(path.c_str(), st) : ::stat(path.c_str(), st);
    // A missing name goes on to the open only with O_CREAT set; any other failure of the look
    // returns with the look's own errno.
    if (looked != 0 && (errno != ENOENT || (flags & O_CREAT) == 0)) return -1;
    if (looked == 0 && !S_ISREG(st->st_mode)) {
        errno = refuse(st->st_mode);
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    int err = 0;
    // The look above was by name, so the descriptor is checked again; errno is set only after
    // close so close cannot change it.
    if (::fstat(fd, st) != 0) {
        err = errno;
    } else if (!S_ISREG(st->st_mode)) {
        err = refuse(st->st_mode);
    }
    if (err == 0) return fd;
    ::close(fd);
    errno = err;
    return -1;
}

}  // namespace fw::detail
