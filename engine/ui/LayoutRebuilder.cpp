/*
 * Walks an object tree parent first, so that a group has sized its children before the groups on
 * them read their rects.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void RunGroups(GameObject* go) {
    // An inactive or destroyed object ends the walk for its whole subtree.
    if (!go->activeSelf() || go->IsDestroyed())
        return;
    for (LayoutGroup* group : go->GetComponents<LayoutGroup>())
        if (group->enabled())
            group->SetLayout();
    for (Transform* child : go->transform()->children())
        RunGroups(child->gameObject());
}
} // namespace

void LayoutRebuilder::ForceRebuild(RectTransform* rect) {
    if (!rect)
        return;
    if (rect->gameObject()->activeInHierarchy())
        RunGroups(rect->gameObject());
    rect->ForceUpdateRectTransforms();
}

} // namespace engine
