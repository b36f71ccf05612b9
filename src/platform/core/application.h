#pragma once
// Process-wide settings that the game sets and the runner reads.
#include <string>
#include <utility>

namespace qv {

class Application {
public:
    /// Frames per second the runner aims for; 0 or less means as fast as possible.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void targetFrameRate(int fps) { s_targetFrameRate = fps; }
    /// Asks the runner to leave after this frame.
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ClearQuit() { s_quitRequested = false; }
    /// True while the window has focus and is not in the background.
    static bool isFocused() { return s_focused; }
    static void SetFocused(bool f) { s_focused = f; }
    /// The product's name as the application gives it: the first word of every log line.
    static const std::string& name() { return s_name; }
    static void SetName(std::string name) { s_name = std::move(name); }

private:
    static inline int s_targetFrameRate = 60;
    static inline bool s_quitRequested = false;
    static inline bool s_focused = true;
    static inline std::string s_name;
};

}  // namespace qv
