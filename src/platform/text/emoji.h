#pragma once
// Icons from the colour emoji font: one glyph (a diamond, a shield, a castle...) as an RGBA picture.
#include <string_view>

#include "platform/text/text_image.h"

namespace qv {

/// One emoji (a UTF-8 sequence such as "\U0001F48E", variation selectors allowed) scaled to fit a
/// square of `pixelSize`. A glyph the font lacks: an empty image and one log line.
TextImage RenderEmoji(std::string_view utf8, int pixelSize);

/// A run of emoji scaled to a given height (inline icons in a line of text).
TextImage RenderEmojiRun(std::string_view utf8, int height);

}  // namespace qv
