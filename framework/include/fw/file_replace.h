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
};

// Says whether the stored bytes should stay rather than be replaced; asked under the lock that
// two savers of the same file take turns on.
using KeepStored = std::function<bool(const std::vector<uint8_t>& stored)>;

// Replaces the file at path (followed through symbolic links) with bytes: written to
// ".<name>.new" beside it, synced and renamed over it. When that folder takes no new file, the
// existing file is rewritten in place. A file the user may not write is left as it is.
ReplaceOutcome ReplaceFileGuarded(const String& path, const std::vector<uint8_t>& bytes,
                                  const KeepStored& keep);

}  // namespace fw
