// A tiny program for the real-window and process-exit tests. With no argument it opens a
// 320 x 200 window (full screen with that logical size given "full") and reports clicks on
// standard output until it is asked to close; end, error, throw and cwd exercise the exit paths.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fw/fw.h"

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void WindowLoop(bool fullScreen) {
    fw::AppTitle("fw probe window");
    if (!fw::Graphics(320, 200, fullScreen ? 32 : 0)) {
        fw::RuntimeError("no window: " + fw::LastGraphicsError().Bytes());
    }
    if (fullScreen) fw::HideMouse();
    auto timer = fw::TTimer::Create(60);
    int closes = 0;
    bool presented = false;
    int framesAfterClose = 0;
    for (;;) {
        int left = fw::MouseHit(1), right = fw::MouseHit(2);
        if (left || right) {
            Say("hit " + std::to_string(left) + " " + std::to_string(right) + " at " +
                std::to_string(fw::MouseX()) + " " + std::to_string(fw::MouseY()));
        }
        if (right) {
            fw::MoveMouse(200, 150);
            Say("moved " + std::to_string(fw::MouseX()) + " " + std::to_string(fw::MouseY()));
        }
        if (fw::KeyHit(fw::KEY_ESCAPE)) Say("escape");
        fw::SetClsColor(0, 128, 0);
        fw::Cls();
        fw::SetColor(255, 0, 0);
        fw::DrawRect(10, 10, 50, 40);
        fw::Flip(0);
        // Only a presented frame is on the screen: a window that was never presented reads black.
        if (!presented) Say("ready");
        presented = true;
        timer->Wait();
        if (fw::AppTerminate()) ++closes;
        // Keep going a little after the first request: a second true would be a fault.
        if (closes > 0 && ++framesAfterClose > 20) break;
    }
    Say("closes " + std::to_string(closes));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    return fw::RunMain(argc, argv, [&] {
        if (mode == "end") {
            Say("ending");
            fw::End();
        } else if (mode == "error") {
            fw::RuntimeError("failed to read patterns");
        } else if (mode == "throw") {
            throw fw::TStreamReadException();
        } else if (mode == "cwd") {
            char buffer[4096];
            if (getcwd(buffer, sizeof buffer)) Say(buffer);
        } else {
            WindowLoop(mode == "full");
        }
        Say("returned");
    });
}
