#pragma once
// The interface's localization component: a label that holds its words in the three languages and
// shows the ones of the current language, set by name ("Chinese", "English", "Arabic"). Arabic
// labels run right to left. Labels whose words are made by code (numbers, the level title) carry it
// with no words of their own and only follow the reading direction. An element of a row (a toggle
// beside its label) can mirror its place too, so that right-to-left rows read from the right.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace qv {

class Text;

class LocalizedText : public Component {
public:
    std::string chinese, english, arabic;
    /// The text shown; defaults to the Text on the same object.
    Ref<Text> target;
    /// The element's rectangle swaps sides (anchors, pivot and position across the parent's middle)
    /// while the language reads right to left.
    bool mirrorLayout = false;

    /// Sets the current language by name and re-labels every live label at once (inactive ones
    /// too). An unknown name is refused with one log line and the language stays.
    static bool SetCurrentLanguage(std::string_view name);
    /// "Chinese", "English" or "Arabic"; "English" until set.
    static const std::string& CurrentLanguage();
    /// True while the current language reads right to left.
    static bool RightToLeft();

    void Awake() override;
    void OnEnable() override;
    /// Shows the words of the current language (if the label has any) and its reading direction.
    void Apply();
    /// Sets the three versions and shows the current one.
    void Set(std::string zh, std::string en, std::string ar);

private:
    static std::string& Current();
    void MirrorTo(bool rightToLeft);
    bool mirrored_ = false;
};

}  // namespace qv
