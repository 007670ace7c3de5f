/*
 * Finds the merge for two kinds by scanning the list in order, and names the fields the table
 * asset carries.
 */
#include "game/world/merger/MergerScriptable.h"

namespace wobo {

const MergeItems* MergerScriptable::Find(MergeID a, MergeID b) const {
    if (a == MergeID::DEFAULT || b == MergeID::DEFAULT)
        return nullptr;
    // The result points into mergerItems, so the caller must keep the table alive while using it.
    for (const MergeItems& item : mergerItems)
        if ((item.A == a && item.B == b) || (item.B == a && item.A == b))
            return &item;
    return nullptr;
}

void MergerScriptable::DescribeFields(DataAssetFields& fields) {
    fields.Field("mergerItems", mergerItems);
    fields.Field("poofParticle", poofParticle);
}

} // namespace wobo
