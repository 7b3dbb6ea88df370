// Test expectations about how a child process ended; for test executables, which link
// GoogleTest themselves.
#pragma once

#include <gtest/gtest.h>

#include "testsupport/process.h"

namespace testsupport {

// It exited by itself with status 0 and wrote nothing to standard error.
inline void ExpectCleanExit(const ProcessResult& r) {
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
}

}  // namespace testsupport
