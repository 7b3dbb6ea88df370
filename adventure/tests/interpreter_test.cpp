// Every answer of the command interpreter, from the freshly restarted state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colors.h"
#include "console.h"
#include "fw/program.h"
#include "history.h"
#include "program.h"

namespace adventure {
namespace {

using Colour = const std::shared_ptr<TColor>*;

// One expected history row. The colour is held as the address of a global colour handle and is
// only read through it after CreateColors has run for the case.
struct Line {
    std::string text;
    Colour colour;
};

// One command and its outcome: typed is the whole input line, appended the history rows the answer
// adds after the welcome, hpAfter the hit points left, and ends whether the command leaves through
// fw::ProgramExit.
struct Case {
    std::string typed;
    std::vector<Line> appended;
    int hpAfter;
    bool ends;
};

const Line kOk{"OK.", &green};
const std::vector<Line> kWelcome{{"Welcome to text-only Ambervolt.", &black},
                                 {"You are in a dark outdoor map.", &black},
                                 {"If you don't know what to do, try 'help'", &green}};
const Line kUnknown{"I don't understand", &red};
const Line kTooMany{"Only One or Two Words, thank you.", &red};
const Line kHelp1{"One or Two Words per sentences; LOOK, SHOOT, GO, DEFUSE...", &green};
const Line kHelp2{"...and many more :D", &cyan};
const Line kBanned{"Gardo: You have been banned!", &red};
const Line kRun{"You run like a headless chicken, and soon you are headless.", &red};
// Shared by WAIT, CAMP and KNEEL DOWN; like the deadly movement answers it starts with the green
// OK row.
const std::vector<Line> kWait{kOk,
                              {"You sit down, and wait a little while.", &black},
                              {"It's a fun Game, is it not?", &black}};
const Line kBunny{"You never figured out how to do THAT.", &black};
const Line kLookWhat{"Look at... what?", &red};
const Line kLookMe{"You are a Counter-Terrorist, equipped with an M16, 100 HP", &magenta};
const std::vector<Line> kLookTeam{{"You did not kill them - better than usual.", &black},
                                  {"There are some Terrorists left.", &black}};
const Line kLookOther{"I don't see anything like that.", &red};
const Line kShot{"Great shot! You have shown it to this barrel!", &blue};
const std::vector<Line> kFireMe{
    kOk, {"You managed to hit yourself. The other players laugh at you.", &red}};
const Line kNobody{"There is nobody around.", &blue};
const Line kDirection{"In wich direction?", &blue};
const std::vector<Line> kNorth{kOk, {"You have been pwned by a grue.", &red}};
const std::vector<Line> kSouth{kOk, {"You have been Shot in the back.", &red}};
const std::vector<Line> kEast{kOk, {"Someone faster than you knifed you.", &red}};
const std::vector<Line> kWest{kOk, {"The last thing you hear is intense gunfire.", &red}};

// kAlive is the hit points the cases expect after Restart when the command does not kill; kDead is
// what every killing answer leaves.
constexpr int kAlive = 100;
constexpr int kDead = 0;

// Each case starts from its own restart, so their order does not matter. Input is split at single
// spaces: "GO  NORTH" becomes three words with an empty middle one and is refused as too many,
// while " LOOK" makes an empty first word that matches nothing. Words compare case-insensitively,
// but punctuation makes a word unknown, as in "HELP." and "LOOK ME.".
const std::vector<Case> kCases{
    // Splitting at single spaces, and words that match nothing.
    {"", {kUnknown}, kAlive, false},
    {" ", {kUnknown}, kAlive, false},
    {"GO  NORTH", {kTooMany}, kAlive, false},
    {"LOOK AT ME", {kTooMany}, kAlive, false},
    {"QUIT THE GAME", {kTooMany}, kAlive, false},
    {" LOOK", {kUnknown}, kAlive, false},
    {"XYZZY", {kUnknown}, kAlive, false},
    {"NORTH", {kUnknown}, kAlive, false},
    {"ME", {kUnknown}, kAlive, false},
    {"HELP.", {kUnknown}, kAlive, false},
    {"HELP'", {kUnknown}, kAlive, false},
    // First-word table, with case folding and ignored second words.
    {"'HELP'",
     {{"You are not the sharpest sword in the armory, are you?", &magenta}},
     kAlive,
     false},
    {"'help'",
     {{"You are not the sharpest sword in the armory, are you?", &magenta}},
     kAlive,
     false},
    {"HELP", {kHelp1, kHelp2}, kAlive, false},
    {"help", {kHelp1, kHelp2}, kAlive, false},
    {"hElP", {kHelp1, kHelp2}, kAlive, false},
    {"HELP ME", {kHelp1, kHelp2}, kAlive, false},
    {"HELP ", {kHelp1, kHelp2}, kAlive, false},
    {"END", {}, kAlive, true},
    {"QUIT", {}, kAlive, true},
    {"quit", {}, kAlive, true},
    {"QUIT NOW", {}, kAlive, true},
    {"End game", {}, kAlive, true},
    {"CHEAT", {kBanned}, kDead, false},
    {"WALLHACK", {kBanned}, kDead, false},
    {"aimbot", {kBanned}, kDead, false},
    {"RUN", {kRun}, kDead, false},
    {"RUN AWAY", {kRun}, kDead, false},
    {"WAIT", kWait, kAlive, false},
    {"CAMP", kWait, kAlive, false},
    {"KNEEL DOWN", kWait, kAlive, false},
    {"BUNNYJUMP", {kBunny}, kAlive, false},
    {"BUNNYHOP", {kBunny}, kAlive, false},
    {"JUMP",
     {kOk, {"You Jump and...", &black}, {"... a Sniper saw you for a brief moment.", &red}},
     kDead,
     false},
    {"THROW",
     {{"You throw away your Weapon.", &black}, {"Hu, what's that? A tin can?", &red}},
     kDead,
     false},
    {"SAY", {{"You don't have anything to say.", &black}}, kAlive, false},
    {"DEFUSE", {{"There is no Bomb around.", &black}}, kAlive, false},
    {"DEFUSE BOMB", {{"There is no Bomb around.", &black}}, kAlive, false},
    // LOOK and its second words.
    {"LOOK", {kLookWhat}, kAlive, false},
    {"LOOK ME", {kLookMe}, kAlive, false},
    {"look self", {kLookMe}, kAlive, false},
    {"LOOK AROUND", {{"The new graphics card was totally worth it!", &black}}, kAlive, false},
    {"LOOK MAP", {{"It's PASK_3_de", &black}}, kAlive, false},
    {"LOOK TEAM", kLookTeam, kAlive, false},
    {"LOOK TEAMS", kLookTeam, kAlive, false},
    {"LOOK ", {kLookOther}, kAlive, false},
    {"LOOK DOOR", {kLookOther}, kAlive, false},
    {"LOOK ME.", {kLookOther}, kAlive, false},
    // FIRE / SHOOT; a second word the table lacks answers like the command alone.
    {"FIRE", {kShot}, kAlive, false},
    {"SHOOT", {kShot}, kAlive, false},
    {"FIRE ME", kFireMe, kDead, false},
    {"shoot self", kFireMe, kDead, false},
    {"FIRE TERRORIST", {kNobody}, kAlive, false},
    {"SHOOT TERRORISTS", {kNobody}, kAlive, false},
    {"FIRE BARREL", {kShot}, kAlive, false},
    {"SHOOT ", {kShot}, kAlive, false},
    // GO / MOVE.
    {"GO", {kDirection}, kAlive, false},
    {"MOVE", {kDirection}, kAlive, false},
    {"GO N", kNorth, kDead, false},
    {"MOVE NORTH", kNorth, kDead, false},
    {"GO S", kSouth, kDead, false},
    {"go south", kSouth, kDead, false},
    {"MOVE E", kEast, kDead, false},
    {"GO EAST", kEast, kDead, false},
    {"GO W", kWest, kDead, false},
    {"Move West", kWest, kDead, false},
    {"GO NORTH.", {kDirection}, kAlive, false},
    {"GO UP", {kDirection}, kAlive, false},
    {"MOVE ", {kDirection}, kAlive, false},
};

// Formats a colour handle for failure messages as its r,g,b values, or null for an empty handle,
// so a mismatch shows colours instead of pointer values.
std::string Describe(const std::shared_ptr<TColor>& c) {
    if (!c) return "null";
    return std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b);
}

TEST(Interpreter, AnswersEveryCommandFromTheRestartedState) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        // The order builds a clean restarted state: globals reset, an empty history list, fresh
        // colours, then Restart, which leaves the three welcome rows; the input line is set last
        // so it is exactly what the interpreter reads.
        ResetGlobals();
        txtlist = std::make_shared<fw::TList<TTxt>>();
        CreateColors();
        Restart();
        line = fw::String(c.typed);

        bool ended = false;
        // Ending commands leave the interpreter by throwing fw::ProgramExit; catching it records
        // the end, checks status 0, and lets the remaining expectations run for this case too.
        try {
            TConsole::Prozess_eingabe();
        } catch (const fw::ProgramExit& exit) {
            ended = true;
            EXPECT_EQ(exit.status, 0);
        }

        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(hp, c.hpAfter);
        // Every command, ending or not, consumes the input line.
        EXPECT_TRUE(line.Empty()) << "line left as \"" << line.Bytes() << "\"";

        // The welcome lines followed by the answer, the oldest dropped beyond five.
        std::vector<Line> expected = kWelcome;
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        // The history holds at most five rows. Example: JUMP appends three rows to the three
        // welcome rows, six in all, so the first welcome row is dropped and the list starts with
        // "You are in a dark outdoor map."; HELP appends two, giving exactly five, and nothing is
        // dropped.
        if (expected.size() > 5) expected.erase(expected.begin(), expected.end() - 5);

        // ASSERT rather than EXPECT, so the loop below never indexes past the end of expected.
        ASSERT_EQ(txtlist->Count(), static_cast<int>(expected.size()));
        size_t i = 0;
        for (const std::shared_ptr<TTxt>& txt : *txtlist) {
            EXPECT_EQ(txt->t.Bytes(), expected[i].text) << "history line " << i;
            // Compares the shared pointers themselves, so the row must carry the very handle of
            // that colour global, not merely one with equal components.
            EXPECT_EQ(txt->color, *expected[i].colour)
                << "history line " << i << " drawn in " << Describe(txt->color) << " instead of "
                << Describe(*expected[i].colour);
            ++i;
        }
    }
}

}  // namespace
}  // namespace adventure
