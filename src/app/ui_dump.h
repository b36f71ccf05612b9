#pragma once
// The interface as a list, for tests and bug reports: every active interface element with its path,
// text, whether it takes presses, its inherited alpha and its rectangle on the screen.
#include <string>

namespace qv::app {

/// A JSON array of objects {"path", "text" (or null), "interactable", "alpha", "rect": [x, y, w, h]},
/// in drawing order; rectangles in screen pixels, origin bottom left.
std::string UiDumpJson();
/// Writes UiDumpJson() to `path`; false with a reason when the file cannot be written.
bool WriteUiDump(const std::string& path, std::string& error);

}  // namespace qv::app
