// Running a save in a child process: as the unprivileged user, with a time limit, or traced and
// killed at a chosen system call.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shooter::test {

// Runs save in a forked child that has dropped to the user nobody; gives what the child wrote to
// standard error, or nothing when it could not drop its privileges.
std::optional<std::string> RunAsNobody(const std::function<void()>& save);

// Runs save in a forked child given `seconds` to finish; gives what the child wrote to standard
// error, or nothing when it was still saving at the end of that time.
std::optional<std::string> SavedWithin(const std::function<void()>& save, unsigned seconds);

// Runs save in a forked, traced child and kills it as it enters its n-th system call (from 0);
// false when save finished before making that many calls.
bool KilledAtCall(const std::function<void()>& save, int n);

}  // namespace shooter::test
