#pragma once
// The application's life-cycle notices, as the system sends them, passed on to every component
// (OnApplicationFocus, OnApplicationPause, OnApplicationQuit) in the usual order.
namespace qv {

class Lifecycle {
public:
    /// The app goes to the background: focus lost, then pause. Repeats are ignored.
    static void EnterBackground();
    /// The app comes back: unpause, then focus. Ignored unless in the background.
    static void EnterForeground();
    /// The window gained or lost focus without leaving the foreground (desktop).
    static void Focus(bool focused);
    /// The app is quitting: sent once.
    static void Quit();
    static bool inBackground();
    /// Clears the state (tests).
    static void Reset();
};

}  // namespace qv
