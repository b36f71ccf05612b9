#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 on phones). It turns SDL's events
// into the engine's input, screen size and life-cycle notices, and owns the renderer.
//
// What any backend supplies to the engine (an Android or other port does the same):
//   - Screen::SetSize with the drawable's pixels, again whenever it changes; Screen::fullScreen.
//   - Device input through InputFeed (mouse, wheel, touches with finger ids, keys, the back button),
//     positions in pixels with the origin at the bottom left.
//   - Life-cycle notices through Lifecycle (background, foreground, focus, quit).
//   - A frame drawn from Camera::allCameras() and the interface draw list, and screenshots of it.
#include <string>

#include "backends/sdl_gl/gl_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace qv {

struct WindowOptions {
    std::string title;
    /// Wanted drawable size; without `exactSize` it is scaled down to fit the desktop.
    int width = 1920, height = 1080;
    bool exactSize = false;
    /// Wait for the display's refresh on every swap.
    bool vsync = true;
};

class SdlWindow {
public:
    ~SdlWindow();
    /// Opens the window and GL context; false with a one-line reason.
    bool Open(const WindowOptions& opts, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// Handles every pending event; false once the user closed the window.
    bool PumpEvents();
    /// Draws the frame into the back buffer.
    void Render();
    /// Shows the back buffer.
    void Present();
    /// Writes the back buffer (as last rendered) to a PNG file.
    bool Screenshot(const std::string& path);
    void ToggleFullscreen();
    /// Does what the key does when pressed on the keyboard (F11 toggles fullscreen); keys are SDL
    /// key names ("F11", "Escape", "Space", "A").
    bool PressKey(const std::string& name);
    GlRenderer& renderer() { return renderer_; }

private:
    void Handle(const SDL_Event& e);
    void SyncSize();
    Vec2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlRenderer renderer_;
    int drawW_ = 1, drawH_ = 1;
    // The window's size before fullscreen, given back on leaving it (without a window manager X
    // keeps the fullscreen size otherwise).
    int windowedW_ = 0, windowedH_ = 0;
    bool quit_ = false;
};

}  // namespace qv
