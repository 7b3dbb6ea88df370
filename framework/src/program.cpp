// The one exit path of End and RuntimeError, and running a game's main function as the process.
#include "fw/program.h"

#include <SDL.h>

#include <cstdio>

#include "fw/display.h"
#include "fw/stream.h"

namespace fw {

void End() {
    throw ProgramExit{0, {}};
}

void RuntimeError(const std::string& message) {
    throw ProgramExit{-1, message};
}

namespace {

void WriteError(const std::string& message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int RunMain(int argc, char** argv, const std::function<void()>& main) {
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) ChangeToProgramFolder(argv[0]);
    int status = 0;
    try {
        main();
    } catch (const ProgramExit& exit) {
        status = exit.status;
        if (status != 0) WriteError(exit.message);
    } catch (const RuntimeException& error) {
        status = -1;
        WriteError(error.what());
    }
    EndGraphics();
    SDL_Quit();
    return status;
}

}  // namespace fw
