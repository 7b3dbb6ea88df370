// The frame loop's measure of time.
#include "frame_time.h"

#include "fw/fw.h"
#include "integers.h"

namespace shooter {

FrameTimes frameTimeGlobals;

void MeasureFrameTime() {
    frameTime = static_cast<float>(WrapSub(fw::MilliSecs(), lastFrameTime));
    lastFrameTime = fw::MilliSecs();
}

}  // namespace shooter
