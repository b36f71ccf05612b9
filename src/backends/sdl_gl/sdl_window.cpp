/*
 * Owns the window and its OpenGL context, starts and stops the renderer, and turns SDL events into
 * calls to InputFeed, Screen and Lifecycle. Open builds these in order and Close takes them down
 * in reverse, also when Open fails halfway. Afterwards PumpEvents feeds the queued events to
 * Handle, Render draws into the back buffer and Present shows it. The drawable size kept by
 * SyncSize is shared by drawing and pointer conversion, so both work in the same pixels.
 */
#include "backends/sdl_gl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#ifdef QV_SANITIZE
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/device/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"

namespace qv {

namespace {

#ifdef QV_SANITIZE
// The GL driver, its compiler and the desktop bus keep a few allocations to the end of the process and
// are unloaded before the leak check runs, which then cannot name them. Under the sanitizers they stay
// loaded, so the suppression file can name them and every other leak is still reported.
void KeepDriverLibrariesLoaded() {
    // RTLD_NOLOAD finds a library only if it is already loaded, and RTLD_NODELETE then pins it;
    // the returned handle is not needed for that. Returning 0 lets the walk go on to the next
    // library.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name && !std::strstr(name, "libSDL2") &&
                (std::strstr(name, "_dri") || std::strstr(name, "LLVM") || std::strstr(name, "libGL") ||
                 std::strstr(name, "gallium") || std::strstr(name, "dbus") || std::strstr(name, "libglapi"))) {
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
#endif

// Letters and digits are cast directly, so KeyCode must give them their ASCII values as SDL does.
// Keys without a match give None, which Handle ignores.
KeyCode ToKeyCode(SDL_Keycode k) {
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        default: break;
    }
    // Works only while both enums number F1 to F12 without gaps: F5 is F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// SDL counts left, middle, right, but here right is 1 and middle 2. Other buttons give -1, which
// Handle drops.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& o, std::string& error) {
    // The back button arrives as a key (SDLK_AC_BACK); Input decides whether it leaves the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = Format("no video: %s", SDL_GetError());
        return false;
    }
    // These must be set before the window is created, since they influence the pixel format and
    // context it gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    int w = o.width, h = o.height;
    SDL_Rect usable;
    if (!o.exactSize && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Keep the landscape shape, leave room for the window frame.
        float s = std::min({1.f, usable.w * 0.95f / w, usable.h * 0.9f / h});
        // A wanted 1920x1080 on a usable 1280x720 gives s = min(1, 0.633, 0.6) = 0.6, so about
        // 1152x648. With s capped at 1, a large screen does not enlarge the window.
        w = std::max(16, static_cast<int>(w * s));
        h = std::max(16, static_cast<int>(h * s));
    }
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = Format("cannot open a window: %s", SDL_GetError());
        // Close returns at once without a window, so the subsystem is given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = Format("no %s context: %s", gl::kEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        Close();
        return false;
    }
    // gl::Load, the swap interval and the renderer all work on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(window_, context_);
    const char* missing = nullptr;
    if (!gl::Load(&missing)) {
        error = Format("the OpenGL driver lacks %s", missing);
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
#ifdef QV_SANITIZE
    // Called once the context exists, because only libraries loaded by now can be pinned.
    KeepDriverLibrariesLoaded();
#endif
    if (!renderer_.Init(error)) {
        Close();
        return false;
    }
    QV_LOG_INFO("window %dx%d, %s", w, h, reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)));
    // On high-density screens the drawable can be larger than w x h, so the real size is asked
    // for.
    SyncSize();
    return true;
}

// Does nothing once window_ is null, so the destructor may follow a failed Open or an earlier
// Close. The renderer shuts down first, while its context still exists.
void SdlWindow::Close() {
    if (!window_) return;
    if (context_) {
        renderer_.Shutdown();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Must run after a change of the window's size or mode, since Render and ToScreen use the stored
// size.
void SdlWindow::SyncSize() {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    Screen::SetSize(drawW_, drawH_);
    Screen::fullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

Vec2 SdlWindow::ToScreen(float x, float y) const {
    // Window points to drawable pixels, origin at the bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With an 800x600 window and a 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    float sx = static_cast<float>(drawW_) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(drawH_) / static_cast<float>(std::max(wh, 1));
    return {x * sx, static_cast<float>(drawH_) - y * sy};
}

void SdlWindow::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Saved on the way into fullscreen, while the window still has its own size, and put back on
    // the way out.
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        QV_LOG_WARN("fullscreen switch refused: %s", SDL_GetError());
    else if (full && windowedW_ > 0 && windowedH_ > 0)
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SyncSize();
}

// Sends a made-up press and release straight to Handle, past the SDL queue, so they take the same
// path as real keys. True means that SDL knows the name, even if ToKeyCode has no match for it.
bool SdlWindow::PressKey(const std::string& name) {
    SDL_Keycode k = SDL_GetKeyFromName(name == "Back" ? "AC Back" : name.c_str());
    if (k == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    e.key.windowID = SDL_GetWindowID(window_);
    Handle(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Handle(e);
    return true;
}

void SdlWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        // Phones: the system moves the app to the background and back.
        case SDL_APP_WILLENTERBACKGROUND:
            Lifecycle::EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Lifecycle::EnterForeground();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: SyncSize(); break;
                // The desktop's background is a minimized window.
                case SDL_WINDOWEVENT_MINIMIZED:
                    InputFeed::ReleaseAll();
                    Lifecycle::EnterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    Lifecycle::EnterForeground();
                    SyncSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go while another window has the focus are not reported here, so
                    // held input is ended now.
                    InputFeed::ReleaseAll();
                    Lifecycle::Focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Lifecycle::Focus(true); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat would otherwise switch fullscreen back and forth while F11 is held.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            else if (e.key.keysym.sym == SDLK_AC_BACK) InputFeed::BackButton();
            else if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None) InputFeed::KeyDown(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = ToKeyCode(e.key.keysym.sym); k != KeyCode::None) InputFeed::KeyUp(k);
            break;
        // Input derives the mouse from the first finger and touch 0 from the mouse itself, so SDL's
        // own stand-ins are dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && MouseButton(e.button.button) >= 0)
                InputFeed::MouseDown(MouseButton(e.button.button), ToScreen(float(e.button.x), float(e.button.y)),
                                     e.button.clicks);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && MouseButton(e.button.button) >= 0)
                InputFeed::MouseUp(MouseButton(e.button.button), ToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) InputFeed::MouseMove(ToScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its amounts with the opposite sign; multiplying by -1
                // restores the usual direction.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                InputFeed::Wheel(Vec2(e.wheel.preciseX, e.wheel.preciseY) * dir);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger positions come as 0..1 of the window with y down: y = 0.25 on a drawable 800
            // high gives 600.
            Vec2 p(e.tfinger.x * drawW_, (1 - e.tfinger.y) * drawH_);
            // Finger ids are 64-bit and arbitrary; the game sees small numbers.
            auto id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) InputFeed::TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION) InputFeed::TouchMove(id, p);
            else InputFeed::TouchUp(id, p);
            break;
        }
        default: break;
    }
}

// Empties the queue even when a quit event is in it; the result is false once Handle has seen
// SDL_QUIT.
bool SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
}

// Draws at the size last stored by SyncSize, so a resize takes effect once its event has been
// handled.
void SdlWindow::Render() {
    if (!window_) return;
    renderer_.Render(drawW_, drawH_);
}

void SdlWindow::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Call between Render and Present: after the swap the content of the back buffer is undefined.
bool SdlWindow::Screenshot(const std::string& path) {
    PixelImage img;
    if (!renderer_.ReadPixels(img)) {
        QV_LOG_ERROR("screenshot %s: cannot read the frame", Quote(path, kLogPathBytes).c_str());
        return false;
    }
    return WritePng(path, img);
}

}  // namespace qv
