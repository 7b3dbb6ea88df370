// The real frame loop, headless: scripted clicks on the keyboard and buttons, and the pixels of
// the frames presented.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "play.h"

namespace adventure {
namespace {

using namespace test;

// One expected history row: its text and its 0xRRGGBB colour.
struct Row {
    std::string text;
    uint32_t rgb;
};

const std::vector<Row> kWelcome{{"Welcome to text-only Ambervolt.", kBlack},
                                {"You are in a dark outdoor map.", kBlack},
                                {"If you don't know what to do, try 'help'", kGreen}};

// The history rows and the prompt above the keyboard, as this frame must show them.
void ExpectTop(const Played& p, size_t frame, const std::vector<Row>& rows,
               const std::string& typed) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_LT(frame, p.frames.size());
    std::vector<TextAt> texts;
    // This uses the layout TConsole::Draw uses: rows from y 10, 15 apart. The fifth row lands at
    // 70 and the prompt at 85.
    int y = 10;
    for (const Row& r : rows) {
        texts.push_back({r.text, 10, y, r.rgb});
        y += 15;
    }
    // The cursor is decided from the ms that Frame sampled for that frame, as recorded in its
    // state, not from the time of this check.
    const bool cursor = p.states[frame].ms % 1000 > 500;
    texts.push_back({"> " + typed + (cursor ? "|" : ""), 10, 85, kBlack});
    // Only rows 0 to 100 are compared, so the keyboard and buttons below are left out of the
    // reference.
    EXPECT_EQ(p.frames[frame].Differences(DrawTexts(texts), 0, 0, 500, 101), "");
}

bool KeyboardShown(const Capture& f) {
    // This is the top-left outline corner of the Q key: its centre (28, 128) minus half of the
    // 24-pixel key size.
    return f.At(16, 116) == kBlack;
}
bool DeathTextShown(const Capture& f) {
    // The reference text sits where DrawCentered puts the death text for (250, 150). Only its box
    // from 160 to 340 by 140 to 160 is compared.
    return f.Differences(DrawTexts({{"You are Dead... again", 166, 142, kBlack}}), 160, 140, 340,
                         160) == "";
}

TEST(Game, FirstFrameShowsTheWelcomeTheKeyboardAndTheButtons) {
    const Played p = Play({});
    ASSERT_EQ(p.frames.size(), 1u);
    const Capture& f = p.frames[0];
    EXPECT_EQ(p.caption, "http://www.example.com/ambervolt");
    ASSERT_EQ(f.width, 500);
    ASSERT_EQ(f.height, 200);
    // The corners and two open spots between the history, the prompt and the widgets must show
    // plain background.
    for (auto [x, y] : {std::pair{0, 0}, {499, 0}, {0, 199}, {499, 199}, {250, 105}, {400, 60}}) {
        EXPECT_EQ(f.At(x, y), kGrey) << x << "," << y;
    }
    // The colours by their row bands, then the rows exactly.
    EXPECT_GT(f.Count(kBlack, 10, 10, 500, 26), 0);
    EXPECT_GT(f.Count(kBlack, 10, 25, 500, 41), 0);
    EXPECT_GT(f.Count(kGreen, 10, 40, 500, 56), 0);
    // Green outside the third row's band would mean some other line was drawn in green.
    EXPECT_EQ(f.Count(kGreen, 0, 0, 500, 40) + f.Count(kGreen, 0, 56, 500, 200), 0);
    EXPECT_GT(f.Count(kBlack, 10, 85, 26, 101), 0) << "no prompt";
    ExpectTop(p, 0, kWelcome, "");
    // Only black and the grey anywhere.
    EXPECT_EQ(f.Count(kBlack, 0, 0, 500, 200) + f.Count(kGrey, 0, 0, 500, 200) +
                  f.Count(kGreen, 0, 0, 500, 200),
              500 * 200);

    // Every key's outline corners, with the background just outside them.
    for (char key : std::string("QWERTYUIOPASDFGHJKL'ZXCVBNM,.-")) {
        const auto [x, y] = KeyCentre(key);
        SCOPED_TRACE(std::string("key ") + key);
        // Keys are 24 pixels square, so their outline corners sit 12 from the centre. (x + 11, y)
        // stays grey because hover frames are drawn only under the pointer.
        for (auto [dx, dy] : {std::pair{-12, -12}, {12, -12}, {-12, 12}, {12, 12}, {0, -12}}) {
            EXPECT_EQ(f.At(x + dx, y + dy), kBlack) << dx << "," << dy;
        }
        EXPECT_EQ(f.At(x - 13, y), kGrey);
        EXPECT_EQ(f.At(x + 11, y), kGrey) << "hover frame drawn";
        EXPECT_EQ(f.At(x, y - 13), kGrey);
    }
    for (auto [x, y] : {std::pair{370, 180}, {455, 150}, {455, 180}}) {
        SCOPED_TRACE("button at " + std::to_string(x) + "," + std::to_string(y));
        // An 80 x 28 button has its outline corners at plus or minus 40 and 14 from its centre.
        for (auto [dx, dy] : {std::pair{-40, -14}, {40, -14}, {-40, 14}, {40, 14}}) {
            EXPECT_EQ(f.At(x + dx, y + dy), kBlack) << dx << "," << dy;
        }
        EXPECT_EQ(f.At(x - 41, y), kGrey);
    }
    EXPECT_EQ(f.Differences(DrawTexts({{"Backspace", 419, 142, kBlack}}), 416, 140, 494, 160), "");
    EXPECT_EQ(f.Differences(DrawTexts({{"_____", 350, 172, kBlack}}), 331, 168, 409, 193), "");
    EXPECT_FALSE(DeathTextShown(f));
}

TEST(Game, HelpAnswersFromTheFrameAfterReturn) {
    // Four key acts, Return and one idle act give seven frames, counting the first frame, which
    // comes before any act.
    const Played p = Play(Then(Type("help"), {Return(), Nothing()}));
    ASSERT_EQ(p.frames.size(), 7u);
    // A typed character shows from the next frame.
    EXPECT_EQ(p.states[1].line, "h");
    ExpectTop(p, 1, kWelcome, "");
    ExpectTop(p, 2, kWelcome, "h");
    ExpectTop(p, 4, kWelcome, "hel");
    // The Return frame still shows the typed line and the old history.
    ExpectTop(p, 5, kWelcome, "help");
    EXPECT_EQ(p.states[5].line, "");
    // The history already holds five lines in the Return frame: the three welcome lines plus the
    // two HELP replies. The frame itself still shows the old three, because it was drawn before
    // the command ran.
    EXPECT_EQ(p.states[5].history.size(), 5u);

    const Capture& f = p.frames[6];
    EXPECT_GT(f.Count(kGreen, 10, 55, 500, 71), 0);
    EXPECT_GT(f.Count(kCyan, 10, 70, 500, 86), 0);
    EXPECT_EQ(f.Count(kCyan, 0, 0, 500, 70), 0);
    // The cyan line must stay inside the fifth row's band, from 70 to 85.
    const auto [top, bottom] = f.RowsOf(kCyan, 0, 500);
    EXPECT_GE(top, 70);
    EXPECT_LT(bottom, 86);
    ExpectTop(p, 6,
              {kWelcome[0],
               kWelcome[1],
               kWelcome[2],
               {"One or Two Words per sentences; LOOK, SHOOT, GO, DEFUSE...", kGreen},
               {"...and many more :D", kCyan}},
              "");
    EXPECT_TRUE(KeyboardShown(f));
}

TEST(Game, JumpShowsTheDeathScreenAndRestartBringsBackTheKeyboard) {
    const Played p =
        Play(Then(Type("jump"), {Return(), Nothing(), RestartButton(), Nothing(), Nothing()}));
    ASSERT_EQ(p.frames.size(), 10u);
    // Three welcome lines plus three JUMP replies make six, so the cap drops the first welcome
    // line.
    const std::vector<Row> dying{kWelcome[1],
                                 kWelcome[2],
                                 {"OK.", kGreen},
                                 {"You Jump and...", kBlack},
                                 {"... a Sniper saw you for a brief moment.", kRed}};
    // The Return frame is still the alive screen; death shows from the next one.
    EXPECT_EQ(p.states[5].hp, 0);
    EXPECT_TRUE(KeyboardShown(p.frames[5]));
    EXPECT_FALSE(DeathTextShown(p.frames[5]));

    for (size_t i : {6u, 7u}) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Capture& f = p.frames[i];
        ExpectTop(p, i, dying, "");
        EXPECT_TRUE(DeathTextShown(f));
        EXPECT_FALSE(KeyboardShown(f));
        // Rows 110 to 139 hold the top key row on the alive screen. On the death screen they must
        // stay grey.
        EXPECT_EQ(f.Count(kBlack, 0, 110, 500, 140), 0) << "keys on the death screen";
        EXPECT_EQ(f.At(10, 166), kBlack) << "Quit outline";
        EXPECT_EQ(f.At(90, 194), kBlack) << "Quit outline";
    }
    // The Restart frame: old history, and Restart shows only its hover frames.
    const Capture& clicked = p.frames[7];
    // Restart's 80 x 28 outline corner at (215, 166) stays grey in its click frame. The 78 x 26
    // hover frame's corner at (216, 167) and the 72 x 20 one's at (219, 170) are black.
    EXPECT_EQ(clicked.At(215, 166), kGrey);
    EXPECT_EQ(clicked.At(216, 167), kBlack);
    EXPECT_EQ(clicked.At(219, 170), kBlack);
    EXPECT_EQ(clicked.Count(kBlack, 220, 171, 291, 190), 0) << "Restart label in its click frame";
    EXPECT_EQ(p.frames[6].At(215, 166), kBlack);
    // hp is already back to 100 after the click frame, yet that frame showed the death screen,
    // because the screen was chosen before the click.
    EXPECT_EQ(p.states[7].hp, 100);

    const Capture& back = p.frames[8];
    ExpectTop(p, 8, kWelcome, "");
    EXPECT_TRUE(KeyboardShown(back));
    EXPECT_FALSE(DeathTextShown(back));
    EXPECT_EQ(p.states[8].hp, 100);
}

TEST(Game, EndsWithStatusZeroEachWayOut) {
    struct Case {
        std::string what;
        std::vector<Act> acts;
        int presented;
    };
    const std::vector<Case> cases{
        // Quit and the commands end in the middle of the frame, which is never presented.
        {"Quit after jump", Then(Type("jump"), {Return(), Nothing(), QuitButton()}), 7},
        {"quit typed", Then(Type("quit"), {Return()}), 5},
        {"END typed with capitals", Then(Type("END"), {Return()}), 4},
        {"quit with a second word", Then(Type("quit now"), {Return()}), 9},
        // A close request ends the loop after the frame that reports it.
        {"close while alive", {Nothing(), Close()}, 2},
        {"close while dead", Then(Type("run"), {Return(), Nothing(), Close()}), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = Play(c.acts);
        EXPECT_EQ(p.result.status, 0) << p.result.message;
        EXPECT_FALSE(p.result.stoppedByHarness);
        EXPECT_EQ(p.result.framesPresented, c.presented);
    }
}

TEST(Game, SamplesEachFramesPressesOnce) {
    const auto [qx, qy] = KeyCentre('q');
    struct Case {
        std::string what;
        std::vector<Act> acts;
        std::string line;
        int hp;
        std::string lastLine;
    };
    const std::string welcomeLast = kWelcome[2].text;
    // A right press types through the upper-case branch. Two presses in one frame give a hit count
    // of 2, which KeyButton ignores because it types only on exactly 1. Button accepts any count,
    // so Return still runs a single command.
    const std::vector<Case> cases{
        {"right click types a capital", {Tap(qx, qy, 2)}, "Q", 100, welcomeLast},
        {"left and right in one frame", {TapBoth(qx, qy)}, "qQ", 100, welcomeLast},
        {"two left presses type nothing", {TapTwice(qx, qy)}, "", 100, welcomeLast},
        {"backspace drops the last character", Then(Type("ab"), {Backspace()}), "a", 100,
         welcomeLast},
        {"backspace on an empty line", {Backspace(), Backspace()}, "", 100, welcomeLast},
        {"space on an empty line and after a space", Type("  g"), "  g", 100, welcomeLast},
        {"apostrophe, comma, full stop, hyphen", Type("',.-"), "',.-", 100, welcomeLast},
        {"presses away from every widget are lost",
         {Tap(400, 60), [qx, qy] { fw::headless::MovePointer(qx, qy); }, Nothing()},
         "",
         100,
         welcomeLast},
        {"left and right on Return run one command", Then(Type("wait"), {TapBoth(455, 180)}), "",
         100, "It's a fun Game, is it not?"},
        {"several presses on Return run one command",
         Then(Type("say"), {TapTwice(455, 180), Nothing()}), "", 100,
         "You don't have anything to say."},
        {"return on an empty line", {Return()}, "", 100, "I don't understand"},
        {"keys and Return do nothing while dead",
         Then(Type("run"), {Return(), Tap(qx, qy), Return(), TapBoth(370, 180)}), "", 0,
         "You run like a headless chicken, and soon you are headless."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = Play(c.acts);
        // There is one frame per act plus the first frame.
        ASSERT_EQ(p.frames.size(), c.acts.size() + 1);
        const FrameState& last = p.states.back();
        EXPECT_EQ(last.line, c.line);
        EXPECT_EQ(last.hp, c.hp);
        ASSERT_FALSE(last.history.empty());
        EXPECT_EQ(last.history.back(), c.lastLine);
    }
}

TEST(Game, CursorBlinksWithTheFrameClock) {
    // Ninety idle frames at 16 ms each span 1440 ms, which covers both halves of at least one
    // blink.
    std::vector<Act> idle(90, Nothing());
    const Played p = Play(idle);
    int shown = 0;
    for (size_t i = 0; i < p.frames.size(); ++i) {
        const bool cursor = p.states[i].ms % 1000 > 500;
        shown += cursor ? 1 : 0;
        // Columns 26 to 33 on the prompt row are where the cursor follows "> " when the line is
        // empty.
        EXPECT_EQ(p.frames[i].Count(kBlack, 26, 85, 34, 101) > 0, cursor) << "frame " << i;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(p.frames.size()));
    // The loop waits one 16 ms tick per frame.
    EXPECT_EQ(p.states[1].ms - p.states[0].ms, 16);
}

}  // namespace
}  // namespace adventure
