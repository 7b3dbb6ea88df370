// Drawing pictures: placeholder until the headless display is available.
#include <gtest/gtest.h>

#include "fw/image.h"

namespace fw {
namespace {

TEST(ImageDraw, DrawingWithoutADisplayDoesNothing) {
    const Image image = CreateImage(4, 4);
    DrawImage(image, 1.5f, 2, 0);
    TileImage(image, 0, 0, 0);
    DrawImage(nullptr, 0, 0, 0);
    DrawImage(image, 0, 0, 3);
    EXPECT_EQ(image->Frames(), 1);
}

}  // namespace
}  // namespace fw
