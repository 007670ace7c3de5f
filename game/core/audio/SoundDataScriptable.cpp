/*
 * Finds a clip's path by scanning the sound table's rows in order, and describes those rows as a
 * data field.
 */
#include "game/core/audio/SoundDataScriptable.h"

namespace wobo {

std::string SoundDataScriptable::GetSoundPath(std::string_view key) const {
    for (const SoundContainer& row : soundData)
        if (row.clipName == key)
            return row.clipPath;
    return "";
}

void SoundDataScriptable::DescribeFields(DataAssetFields& fields) {
    fields.Field("soundData", soundData);
}

} // namespace wobo
