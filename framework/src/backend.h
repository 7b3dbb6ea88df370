// The seam between the framework's operations and where they run: a real SDL window or the
// in-memory frame of the headless mode. Chosen at start-up; the window backend is the default.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "picture_raster.h"

namespace fw::detail {

// What Graphics asks the backend for.
struct DisplayRequest {
    std::string title;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

// A rectangle in drawing-area coordinates, right and bottom not included.
struct PointerArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Opens the display and its renderer; false with the reason in error. The renderer may be
    // null when the backend does not rasterise.
    virtual bool OpenDisplay(const DisplayRequest& request, std::string& error) = 0;
    // Closes the display and everything made on its renderer; safe when none is open.
    virtual void CloseDisplay() = 0;
    virtual bool DisplayOpen() const = 0;
    virtual SDL_Renderer* Renderer() const = 0;
    // True when the drawing area is scaled into a larger output with bars around it.
    virtual bool Letterboxed() const { return false; }
    // True when the backend draws pictures into its frame itself (DrawPicture) rather than
    // through the renderer; such a backend needs no picture textures.
    virtual bool DrawsPictures() const { return false; }
    // Draws a picture into the frame; only called when DrawsPictures().
    virtual void DrawPicture(const PictureDraw&) {}
    // Shows what has been drawn since the previous present.
    virtual void Present() = 0;

    // Hands the waiting system events one by one to the input code.
    virtual void PumpEvents() = 0;
    // Where the window lies in drawing-area coordinates: pointer motion elsewhere (the last
    // report as the pointer leaves) does not move the pointer. Empty when no display is open.
    virtual PointerArea WindowArea() const;
    // Moves the system pointer to drawing-area coordinates.
    virtual void WarpPointer(int x, int y) = 0;
    virtual void SetPointerVisible(bool visible) = 0;

    // Monotonic time in milliseconds with sub-millisecond resolution, for the timers.
    virtual double NowMs() = 0;
    // Taking in events meanwhile, returns once NowMs() has reached deadlineMs.
    virtual void WaitUntil(double deadlineMs) = 0;
    // Milliseconds since the system started, wrapped to 32 bits.
    virtual int32_t MilliSecs() = 0;
};

// The backend in use.
Backend& CurrentBackend();
// Makes backend the one in use (null puts the window backend back); gives the previous one.
Backend* SetBackend(Backend* backend);
// The real-window backend.
Backend& WindowBackend();

}  // namespace fw::detail
