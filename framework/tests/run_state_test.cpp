// A headless run starts from the framework's start state, whatever the run before it left.
#include <gtest/gtest.h>

#include <vector>

#include "fw/display.h"
#include "fw/draw.h"
#include "fw/headless.h"
#include "fw/image.h"
#include "fw/input.h"
#include "fw/timing.h"

namespace {

namespace hl = fw::headless;

// The first four Rnd values, compared across runs to show that the generator starts again.
std::vector<double> FirstDraws() {
    std::vector<double> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(fw::Rnd(0, 1));
    return draws;
}

TEST(HeadlessRun, StartsFreshWhateverThePreviousRunLeft) {
    fw::ResetRnd();
    const std::vector<double> startSequence = FirstDraws();

    // A run that leaves every kind of per-run state changed.
    hl::Result left = hl::Run([] {
        fw::AppTitle("left over");
        // A failing ASSERT here ends only this lambda, not the test.
        ASSERT_TRUE(fw::Graphics(40, 30));
        fw::SetColor(1, 2, 3);
        fw::SetAlpha(0.25);
        fw::SetBlend(fw::LIGHTBLEND);
        fw::SetScale(2, 3);
        fw::AutoMidHandle(true);
        EXPECT_FALSE(fw::LoadImage("/nonexistent/picture.png"));
        fw::HideMouse();
        FirstDraws();
        hl::MovePointer(11, 12);
        hl::PressButton(1);
        hl::PressKey('A');
        hl::RequestClose();
        fw::PollSystem();  // taken in, never queried
        // A failed Graphics call, so anything it records as an error must be gone in the next run.
        EXPECT_FALSE(fw::Graphics(0, 0));
    });
    ASSERT_EQ(left.status, 0) << left.message;

    hl::Result fresh = hl::Run([&] {
        EXPECT_EQ(fw::AppTitle().Bytes(), fw::kDefaultAppTitle);
        EXPECT_EQ(fw::LastGraphicsError().Bytes(), "");
        EXPECT_EQ(fw::LastLoadFailure().Bytes(), "");
        EXPECT_EQ(fw::GraphicsWidth(), 0);
        int r = 0, g = 0, b = 0;
        fw::GetColor(r, g, b);
        // The sum is 765 only when all three channels are 255, that is, when the colour is back to
        // white.
        EXPECT_EQ(r + g + b, 3 * 255);
        EXPECT_EQ(fw::GetAlpha(), 1.0);
        EXPECT_EQ(fw::GetBlend(), fw::ALPHABLEND);
        float sx = 0, sy = 0;
        fw::GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(sy, 1.0f);
        fw::Image image = fw::CreateImage(8, 8);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->HandleX(), 0.0f) << "mid-handles are off again";
        EXPECT_EQ(fw::MouseX(), 0);
        EXPECT_EQ(fw::MouseY(), 0);
        EXPECT_FALSE(fw::MouseDown(1));
        EXPECT_EQ(fw::MouseHit(1), 0);
        EXPECT_EQ(fw::KeyHit('A'), 0);
        EXPECT_FALSE(fw::AppTerminate());
        // Equal to the sequence right after ResetRnd, although the first run drew values.
        EXPECT_EQ(FirstDraws(), startSequence);
    });
    ASSERT_EQ(fresh.status, 0) << fresh.message;
    // Checked after the run: the pointer the first run hid must be shown again.
    EXPECT_FALSE(hl::PointerHidden());
}

}  // namespace
