#pragma once
// Inside the text library: what script a character belongs to, and which font of the table draws it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_table.h"

namespace qv {

enum class Script { Common, Latin, Arabic, Cjk, Mark, Control };

Script Classify(char32_t c);
bool IsCjk(char32_t c);
bool IsSpace(char32_t c);
/// CJK punctuation that must not start a line.
bool NoLineStart(char32_t c);
/// Fonts to try for a character of a script, best first.
const std::vector<FontRole>& Candidates(Script s);
bool Provides(FontRole role, bool bold, int size, char32_t c);
/// Chooses the font of a character given the one before it; false when no font has it.
bool ChooseRole(char32_t c, const FontRole* prev, bool bold, int size, FontRole& out);
/// The OpenType script tag HarfBuzz shapes a run of this font with.
const char* ScriptTag(FontRole r);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace qv
