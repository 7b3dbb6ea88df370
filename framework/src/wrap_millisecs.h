// The millisecond clock's 32-bit wrap, the same for every backend.
#pragma once

#include <cstdint>

namespace fw::detail {

// Wraps a millisecond count to the signed 32-bit clock without overflow.
inline int32_t WrapMilliSecs(uint64_t ms) {
    return static_cast<int32_t>(static_cast<uint32_t>(ms & 0xFFFFFFFFu));
}

}  // namespace fw::detail
