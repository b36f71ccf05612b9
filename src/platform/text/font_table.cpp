/*
 * Holds the list of font files that FontSet searches, starting with the desktop default and
 * replaceable as a whole. Order matters within a role and weight, since FontSet takes the first
 * entry that opens.
 */
#include "platform/text/font_table.h"

#include "platform/text/font_set.h"

namespace qv {
namespace {

// Debian's Noto fonts (fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji). Face 2 of the CJK
// collection is the Simplified Chinese one.
std::vector<FontFile> DesktopTable() {
    const std::string core = "/usr/share/fonts/truetype/noto/";
    const std::string cjk = "/usr/share/fonts/opentype/noto/";
    // Symbols, Math and Emoji have no bold entry; a bold request for them ends at the regular file
    // through FontSet's second pass.
    return {
        {FontRole::Latin, false, core + "NotoSans-Regular.ttf", 0},
        {FontRole::Latin, true, core + "NotoSans-Bold.ttf", 0},
        {FontRole::Arabic, false, core + "NotoSansArabic-Regular.ttf", 0},
        {FontRole::Arabic, true, core + "NotoSansArabic-Bold.ttf", 0},
        {FontRole::ArabicAlt, false, core + "NotoNaskhArabic-Regular.ttf", 0},
        {FontRole::ArabicAlt, true, core + "NotoNaskhArabic-Bold.ttf", 0},
        {FontRole::Cjk, false, cjk + "NotoSansCJK-Regular.ttc", 2},
        {FontRole::Cjk, true, cjk + "NotoSansCJK-Bold.ttc", 2},
        {FontRole::Symbols, false, core + "NotoSansSymbols2-Regular.ttf", 0},
        {FontRole::SymbolsAlt, false, core + "NotoSansSymbols-Regular.ttf", 0},
        {FontRole::SymbolsAlt, true, core + "NotoSansSymbols-Bold.ttf", 0},
        {FontRole::Math, false, core + "NotoSansMath-Regular.ttf", 0},
        {FontRole::Emoji, false, core + "NotoColorEmoji.ttf", 0},
    };
}

std::vector<FontFile>& Table() {
    static std::vector<FontFile> table = DesktopTable();
    return table;
}

}  // namespace

const std::vector<FontFile>& FontFiles() { return Table(); }

void SetFontFiles(std::vector<FontFile> files) {
    // Reset follows because open fonts may come from the old table. It also forgets the paths that
    // failed, so a file listed again gets another try. Font pointers obtained earlier are dead
    // after this.
    Table() = std::move(files);
    FontSet::Get().Reset();
}

}  // namespace qv
