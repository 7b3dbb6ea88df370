// Test expectations about how a child process ended; for test executables, which link
// GoogleTest themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testsupport/process.h"

namespace testsupport {

// It exited by itself with status 0 and wrote nothing to standard error.
inline void ExpectCleanExit(const ProcessResult& r) {
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
}

// It stopped by itself with status 255, and `message` ends its standard error, with no line
// end after it. System libraries may complain first.
inline void ExpectStopWithMessage(const ProcessResult& r, const std::string& message) {
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 255);
    const size_t at = r.err.find(message);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n', at), std::string::npos) << r.err;
}

}  // namespace testsupport
