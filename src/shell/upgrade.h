#pragma once
// A building kind's model in the home territory: its object name is the kind's upgrade key, its
// children are the decorations its levels show (the last child a marker), and as the scene starts it
// shows the decorations of the stored level.
#include "platform/core/component.h"
#include "progress/territory.h"

namespace qv {

class Transform;

class Upgrade : public Component {
public:
    void Start() override;
};

/// Shows children 0 to level + 1 of a model (the decorations a level has).
void ShowDecorations(Transform* model, int level);
/// Hides the children that a kind's rule hides again at `level`.
void ApplyDecorationRule(Transform* model, territory::Kind kind, int level);
/// The top level a model holds: its child count less three.
int ModelTopLevel(const Transform* model);

}  // namespace qv
