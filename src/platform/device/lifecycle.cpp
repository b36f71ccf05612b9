/*
 * Turns system notices into engine messages, using two flags to drop repeats. Each flag is set
 * before its messages go out, so a handler that calls the same method again sends nothing twice.
 */
#include "platform/device/lifecycle.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace qv {

namespace {
bool background = false;
bool quitSent = false;
}  // namespace

void Lifecycle::EnterBackground() {
    if (background) return;
    background = true;
    Application::SetFocused(false);
    Engine::Get().SendApplicationFocus(false);
    Engine::Get().SendApplicationPause(true);
}

void Lifecycle::EnterForeground() {
    if (!background) return;
    background = false;
    Engine::Get().SendApplicationPause(false);
    Application::SetFocused(true);
    Engine::Get().SendApplicationFocus(true);
}

void Lifecycle::Focus(bool focused) {
    // Focus changes in the background are dropped; EnterForeground reports the focus itself.
    if (background || Application::isFocused() == focused) return;
    Application::SetFocused(focused);
    Engine::Get().SendApplicationFocus(focused);
}

void Lifecycle::Quit() {
    if (quitSent) return;
    quitSent = true;
    Engine::Get().SendApplicationQuit();
}

bool Lifecycle::inBackground() { return background; }

// Sends no messages, and lets Quit send its notice again.
void Lifecycle::Reset() {
    background = false;
    quitSent = false;
    Application::SetFocused(true);
}

}  // namespace qv
