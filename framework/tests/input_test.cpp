// Polled input through scripted headless events: press counts, flushing, pointer, close requests.
#include <gtest/gtest.h>

#include "fw/display.h"
#include "fw/headless.h"
#include "fw/input.h"

namespace {

namespace hl = fw::headless;

void Headless(const std::function<void()>& body) {
    hl::Result result = hl::Run([&] {
        ASSERT_TRUE(fw::Graphics(200, 100));
        body();
    });
    ASSERT_EQ(result.status, 0) << result.message;
}

TEST(MouseHit, CountsPressesSinceThePreviousQueryOfThatButton) {
    Headless([] {
        EXPECT_EQ(fw::MouseHit(1), 0);
        hl::Click(1);
        hl::Click(1);
        hl::Click(2);
        EXPECT_EQ(fw::MouseHit(1), 2) << "presses between two queries add up";
        EXPECT_EQ(fw::MouseHit(1), 0) << "the query resets the count";
        EXPECT_EQ(fw::MouseHit(2), 1) << "another button's query does not reset it";
        EXPECT_EQ(fw::MouseHit(2), 0);
        // A held button counts once; only an up-to-down change counts.
        hl::PressButton(1);
        hl::PressButton(1);
        EXPECT_EQ(fw::MouseHit(1), 1);
        EXPECT_TRUE(fw::MouseDown(1));
        hl::ReleaseButton(1);
        EXPECT_EQ(fw::MouseHit(1), 0);
        EXPECT_FALSE(fw::MouseDown(1));
        hl::Click(3);
        EXPECT_EQ(fw::MouseHit(3), 1);
        EXPECT_EQ(fw::MouseHit(0), 0);
        EXPECT_EQ(fw::MouseHit(9), 0);
    });
}

TEST(KeyHit, CountsEscapePresses) {
    Headless([] {
        hl::TapKey(fw::KEY_ESCAPE);
        hl::TapKey('A');
        hl::PressKey(fw::KEY_ESCAPE);
        EXPECT_EQ(fw::KeyHit(fw::KEY_ESCAPE), 2);
        EXPECT_EQ(fw::KeyHit(fw::KEY_ESCAPE), 0);
        EXPECT_EQ(fw::KeyHit('A'), 1);
        hl::ReleaseKey(fw::KEY_ESCAPE);
        hl::TapKey(fw::KEY_ESCAPE);
        EXPECT_EQ(fw::KeyHit(fw::KEY_ESCAPE), 1);
    });
}

TEST(FlushMouse, TakesInWaitingEventsThenForgetsButtonsButNotThePosition) {
    Headless([] {
        hl::MovePointer(30, 40);
        hl::Click(1);
        hl::PressButton(2);
        fw::FlushMouse();
        EXPECT_EQ(fw::MouseHit(1), 0);
        EXPECT_EQ(fw::MouseHit(2), 0);
        EXPECT_FALSE(fw::MouseDown(2));
        EXPECT_EQ(fw::MouseX(), 30);
        EXPECT_EQ(fw::MouseY(), 40);
        // Presses after the flush count again.
        hl::Click(1);
        EXPECT_EQ(fw::MouseHit(1), 1);
    });
}

TEST(Pointer, PositionComesFromTheLatestMovementAndMoveMouseAtOnce) {
    Headless([] {
        EXPECT_EQ(fw::MouseX(), 0);
        EXPECT_EQ(fw::MouseY(), 0);
        hl::MovePointer(10, 20);
        hl::MovePointer(150, 90);
        EXPECT_EQ(fw::MouseX(), 150);
        EXPECT_EQ(fw::MouseY(), 90);
        // A movement still waiting when MoveMouse runs must not undo it.
        hl::MovePointer(1, 2);
        fw::MoveMouse(100, 50);
        EXPECT_EQ(fw::MouseX(), 100);
        EXPECT_EQ(fw::MouseY(), 50);
        // A click without movement happens where the pointer now is.
        hl::Click(1);
        EXPECT_EQ(fw::MouseHit(1), 1);
        EXPECT_EQ(fw::MouseX(), 100);
        // Outside the drawing area positions pass through unclamped.
        hl::ClickAt(-5, 300, 2);
        EXPECT_EQ(fw::MouseX(), -5);
        EXPECT_EQ(fw::MouseY(), 300);
        EXPECT_EQ(fw::MouseHit(2), 1);
    });
}

TEST(Pointer, MotionOutsideTheWindowLeavesTheLastPositionOverIt) {
    struct Case {
        int x, y;          // a motion in the 200 x 100 window's coordinates
        int seenX, seenY;  // the position afterwards
    };
    // From (150, 90); each motion follows the one before.
    const Case cases[] = {{200, 50, 150, 90},  {-1, 50, 150, 90},     {50, 100, 150, 90},
                          {50, -1, 150, 90},   {0, 0, 0, 0},          {199, 99, 199, 99},
                          {-40, -40, 199, 99}, {1000, 1000, 199, 99}, {60, 70, 60, 70}};
    Headless([&] {
        hl::MovePointer(150, 90);
        EXPECT_EQ(fw::MouseX(), 150);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "motion to " << c.x << ", " << c.y);
            hl::MovePointer(c.x, c.y);
            EXPECT_EQ(fw::MouseX(), c.seenX);
            EXPECT_EQ(fw::MouseY(), c.seenY);
        }
        // A button still reports where it happened, inside or not.
        hl::ClickAt(250, 30, 1);
        EXPECT_EQ(fw::MouseX(), 250);
        EXPECT_EQ(fw::MouseY(), 30);
    });
}

TEST(HideMouse, IsRecorded) {
    Headless([] {
        EXPECT_FALSE(hl::PointerHidden());
        fw::HideMouse();
        EXPECT_TRUE(hl::PointerHidden());
    });
    EXPECT_TRUE(hl::PointerHidden());
    hl::Run([] {});
    EXPECT_FALSE(hl::PointerHidden()) << "a new run starts with the pointer shown";
}

TEST(AppTerminate, TrueOncePerCloseRequest) {
    Headless([] {
        EXPECT_FALSE(fw::AppTerminate());
        // One click of the close box gives a window close event and a quit event.
        hl::RequestClose();
        EXPECT_TRUE(fw::AppTerminate());
        EXPECT_FALSE(fw::AppTerminate());
        hl::RequestClose();
        hl::RequestClose();
        EXPECT_TRUE(fw::AppTerminate());
        EXPECT_TRUE(fw::AppTerminate());
        EXPECT_FALSE(fw::AppTerminate());
    });
}

TEST(ScriptedInput, QueuedBeforeARunReachesItAndLeftoversDoNotReachTheNext) {
    hl::ClickAt(5, 6, 1);
    int hits = -1;
    hl::Run([&] { hits = fw::MouseHit(1); });
    EXPECT_EQ(hits, 1);
    hl::Run([] { hl::Click(1); });
    hl::Run([&] { hits = fw::MouseHit(1); });
    EXPECT_EQ(hits, 0);
}

TEST(ScriptedInput, EachFrameSeesWhatTheHookQueued) {
    // The hook queues a click after frame 1; the program counts hits frame by frame.
    std::vector<int> hitsPerFrame;
    hl::Options options;
    options.onFlip = [](int frame) {
        if (frame == 1) hl::ClickAt(12, 34, 1);
        if (frame == 3) hl::RequestClose();
        return true;
    };
    hl::Result result = hl::Run(
        [&] {
            fw::Graphics(64, 64);
            for (;;) {
                hitsPerFrame.push_back(fw::MouseHit(1));
                fw::Flip(0);
                if (fw::AppTerminate()) return;
            }
        },
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.stoppedByHarness);
    EXPECT_EQ(result.framesPresented, 4);
    EXPECT_EQ(hitsPerFrame, (std::vector<int>{0, 0, 1, 0}));
}

}  // namespace
