#pragma once

#include <string>
#include <string_view>

namespace wobo {

// The folder of the character type the creator last opened; empty until it has opened one in this run.
// Kept here so that characters customised in a room reach it without the creator.
const std::string& CustomCharacterFolder();
void SetCustomCharacterFolder(std::string folder);

// The path a character customised in a room is kept under: the creator's folder followed by a new GUID.
// Without a folder (the creator not opened in this run) there is no path: a bare GUID would key the
// character's record by a file that is never written, so the character keeps its ready-made look and
// key, and this is logged.
std::string NewCustomCharacterPath(std::string_view creatorFolder, std::string_view characterName);

} // namespace wobo
