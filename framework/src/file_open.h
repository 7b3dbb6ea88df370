// Opening files that must be regular files, without ever waiting on something else at the name.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "fw/stream.h"

namespace fw::detail {

// What stands at a name instead of a regular file, as an error: EISDIR for a folder, ELOOP for
// a symbolic link (seen only with O_NOFOLLOW), EINVAL for anything else.
int NotRegular(mode_t mode);

// Opens a regular file, looking before it opens: opening a device may act on it, and a FIFO or
// a device would hold the open, or the writes, for ever. A missing name is created only with
// O_CREAT; with O_NOFOLLOW the name itself is looked at, not what it links to. Something put in
// the file's place meanwhile is still opened without waiting and refused; O_NONBLOCK changes
// nothing for a regular file, so it stays set. `st`, when given, gets the open file's status.
// -1 with errno set; `notRegular`, when given, says whether something other than a regular file
// stood there.
int OpenRegular(const std::string& path, int flags, struct stat* st = nullptr,
                bool* notRegular = nullptr);

enum class OpenRefusal { kNone, kCannotOpen, kNotRegularFile };

// ReadFile's stream, or null with the refusal set.
Stream OpenForReading(const String& path, OpenRefusal& refusal);

}  // namespace fw::detail
