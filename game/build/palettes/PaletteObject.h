#pragma once

// The palette object is a character's base and lives with the characters.
#include "game/characters/behaviour/PaletteObject.h"
