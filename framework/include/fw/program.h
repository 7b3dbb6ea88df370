// Program control: the one exit path of End and RuntimeError, and running a game's Main.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace fw {

// Thrown by End and RuntimeError; RunMain turns it into the process exit, a test harness
// catches it and reads the status and message.
struct ProgramExit {
    int status = 0;
    std::string message;  // what RuntimeError wrote to standard error, without a line end
};

// An error that a game may raise and nothing needs to catch: left uncaught, it ends the program
// like RuntimeError with its text.
class RuntimeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The stream read error: "Error reading from stream".
class TStreamReadException : public RuntimeException {
public:
    TStreamReadException() : RuntimeException("Error reading from stream") {}
};
// The stream write error: "Error writing to stream".
class TStreamWriteException : public RuntimeException {
public:
    TStreamWriteException() : RuntimeException("Error writing to stream") {}
};

// Ends the program at once with exit status 0.
[[noreturn]] void End();
// Writes the message to standard error without a line end and ends with exit status -1.
[[noreturn]] void RuntimeError(const std::string& message);

// Runs a game's main function as the process: makes the executable's folder the current
// directory, opens nothing, runs main, closes the display and gives the exit status.
int RunMain(int argc, char** argv, const std::function<void()>& main);

}  // namespace fw
