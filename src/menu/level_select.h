#pragma once
// One button of the level ladder, named by its level number; the buttons are siblings, level 1 first.
// An open level hides its lock visuals (children 0 and 2), shows the not-won mark (child 3) until
// won, and fills the hub's level details when chosen.
#include <string>

#include "language/localization.h"
#include "platform/core/component.h"

namespace qv {

class LevelSelect : public Component {
public:
    float masterRecords = 0;
    float clearanceRecord = 0;
    /// The level is open (the one before it has been won).
    bool isSelect = false;
    bool isWin = false;
    int result = 0;

    void Start() override;
    /// Click handler of an open level: fills and shows the level details.
    void Select();
    /// Click handler of the details' battle button: plays this level.
    void Selected();
};

}  // namespace qv
