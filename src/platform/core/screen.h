#pragma once
// The drawable surface's size in pixels (the window, or the headless screen).
namespace qv {

class Screen {
public:
    static int width() { return s_w; }
    static int height() { return s_h; }
    static void SetSize(int w, int h) {
        s_w = w > 0 ? w : 1;
        s_h = h > 0 ? h : 1;
    }
    static bool fullScreen() { return s_full; }
    static void fullScreen(bool on) { s_full = on; }

private:
    static inline int s_w = 1920, s_h = 1080;
    static inline bool s_full = false;
};

}  // namespace qv
