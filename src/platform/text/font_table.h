#pragma once
// The font files, in one place: game code names a font role, never a file. A desktop build reads
// the system's Noto fonts; a build that bundles its fonts replaces the table with SetFontFiles.
#include <string>
#include <vector>

namespace qv {

/// Fallbacks for characters the script fonts lack come last: symbols, maths, then colour emoji.
enum class FontRole { Latin, Arabic, ArabicAlt, Cjk, Symbols, SymbolsAlt, Math, Emoji };

struct FontFile {
    FontRole role;
    bool bold = false;
    std::string path;
    /// Face index inside a collection (.ttc).
    int faceIndex = 0;
};

/// The table in use (the desktop default unless replaced).
const std::vector<FontFile>& FontFiles();
/// Replaces the table (bundled fonts, tests). Open fonts are closed.
void SetFontFiles(std::vector<FontFile> files);

}  // namespace qv
