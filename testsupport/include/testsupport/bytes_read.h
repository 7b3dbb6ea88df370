// How much the calling thread has read, as the kernel counts it: shows that reading a file
// stops early, whatever the file's size.
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace testsupport {

// Bytes the calling thread has taken through read() and its kin so far; nothing when the kernel
// does not count them.
inline std::optional<long long> BytesReadByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

}  // namespace testsupport
