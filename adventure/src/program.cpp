/*
 * Owns the game's shared state and drives the whole run. Main resets every global, creates the
 * history list, opens the 500 x 200 window, creates the colours and calls Restart. It then loops
 * Frame, Flip and a 60 Hz timer wait until the framework reports a close request. Each Frame
 * samples the mouse and the clock once into globals that the widgets and the console read, then
 * draws the history and the prompt. After that it draws either the keys and edit buttons or the
 * death screen. CreateColors must come before Restart, since the welcome lines take those colours.
 */
#include "program.h"

#include "colors.h"
#include "console.h"
#include "fw/display.h"
#include "fw/draw.h"
#include "fw/input.h"
#include "fw/program.h"
#include "fw/timing.h"
#include "history.h"
#include "keyboard.h"
#include "widgets.h"

namespace adventure {

fw::String line;
int hp = kFullHp;
int mh1 = 0;
int mh2 = 0;
int mx = 0;
int my = 0;
int32_t ms = 0;

namespace {

constexpr double kFrameHertz = 60.0;
constexpr int kWindowDepth = 0;  // a window, not full screen
constexpr int kRefreshHertz = 60;
constexpr int kBackground = 200;  // light grey, all three components

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;

// A button of the two screens: its label and centre.
struct ButtonPlace {
    const char* label;
    int x;
    int y;
};

constexpr ButtonPlace kSpace{"_____", 370, 180};
constexpr ButtonPlace kBackspace{"Backspace", 455, 150};
constexpr ButtonPlace kReturn{"Return", 455, 180};
constexpr ButtonPlace kRestart{"Restart", 255, 180};
constexpr ButtonPlace kQuit{"Quit", 50, 180};

constexpr const char* kDeathText = "You are Dead... again";
constexpr int kDeathTextX = 250;
constexpr int kDeathTextY = 150;

bool Clicked(const ButtonPlace& b) {
    return Button(b.label, b.x, b.y, kButtonWidth, kButtonHeight) == 1;
}

void DeathScreen() {
    DrawCentered(kDeathText, kDeathTextX, kDeathTextY);
    // Restart is tested before Quit in the same frame. The frame in which Restart is clicked still
    // draws the death text, with only Restart's hover frames.
    if (Clicked(kRestart)) Restart();
    if (Clicked(kQuit)) fw::End();
}

void AliveScreen() {
    DrawKeyboard();
    if (Clicked(kSpace)) line = fw::StringConcat(line, " ");
    if (Clicked(kBackspace)) line = fw::StringSlice(line, 0, line.Length() - 1);
    if (Clicked(kReturn)) TConsole::Prozess_eingabe();
}

}  // namespace

void Restart() {
    txtlist->Clear();
    hp = kFullHp;
    TTxt::Addtext("Welcome to text-only Ambervolt.", black);
    TTxt::Addtext("You are in a dark outdoor map.", black);
    TTxt::Addtext("If you don't know what to do, try 'help'", green);
}

void ResetGlobals() {
    txtlist.reset();
    ResetColors();
    line = "";
    hp = kFullHp;
    mh1 = 0;
    mh2 = 0;
    mx = 0;
    my = 0;
    ms = 0;
}

void Frame() {
    fw::Cls();
    mh1 = fw::MouseHit(1);
    mh2 = fw::MouseHit(2);
    mx = fw::MouseX();
    my = fw::MouseY();
    ms = fw::MilliSecs();
    TConsole::Draw();
    // The screen is chosen before any button acts; a change of hp shows from the next frame.
    if (hp <= 0) {
        DeathScreen();
    } else {
        AliveScreen();
    }
}

void Main() {
    // Resetting first means a repeated Main in one process starts from the same values as a fresh
    // start.
    ResetGlobals();
    txtlist = std::make_shared<fw::TList<TTxt>>();
    fw::AppTitle(kCaption);
    if (!fw::Graphics(kWindowWidth, kWindowHeight, kWindowDepth, kRefreshHertz, 0)) {
        fw::RuntimeError("adventure: cannot open the 500 x 200 window: " +
                         fw::LastGraphicsError().Bytes());
    }
    fw::SetClsColor(kBackground, kBackground, kBackground);
    fw::SetColor(0, 0, 0);
    const std::shared_ptr<fw::TTimer> timer = fw::TTimer::Create(kFrameHertz);
    if (!timer) fw::RuntimeError("adventure: cannot create the 60 Hz frame timer");
    CreateColors();
    Restart();

    for (;;) {
        Frame();
        fw::Flip(0);
        timer->Wait();
        // The check comes after Flip and the wait, so the frame that reports a close request is
        // still presented.
        if (fw::AppTerminate()) break;
    }
}

}  // namespace adventure
