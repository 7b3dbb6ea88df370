// Replacing a small file that matters (a best score) so that it is never cut short, never
// replaced by less than it holds, and never bypassed through a symbolic link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fw/string.h"

namespace fw {

// How a replacement ended.
enum class ReplaceResult {
    Written,  // the file now holds the new bytes
    Kept,     // the stored bytes were worth keeping; nothing was written
    Failed,   // nothing could be written; reason says why
};

struct ReplaceOutcome {
    ReplaceResult result = ReplaceResult::Failed;
    std::string reason;  // the system's words for a failure
    std::string file;    // what failed: the path as given, or the temporary file in its way
};

// Says whether the stored bytes should stay rather than be replaced; asked under the lock that
// two savers of the same file take turns on. It is shown the start of the stored file, at most
// as many bytes as the replacement has, however long the file is.
using KeepStored = std::function<bool(const std::vector<uint8_t>& stored)>;

// Replaces the file at path (followed through symbolic links) with bytes: written to
// ".<name>.new" beside it, synced and renamed over it. When that folder takes no new file, or
// something other than a regular file of one name stands at the temporary name, the existing
// file is rewritten in place and what stands there is left as it is. Only regular files are
// opened, none of them in a way that can wait. A file the user may not write is left as it is.
ReplaceOutcome ReplaceFileGuarded(const String& path, const std::vector<uint8_t>& bytes,
                                  const KeepStored& keep);

}  // namespace fw
