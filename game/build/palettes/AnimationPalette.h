#pragma once

// The expression palette lives with the characters' expressions.
#include "game/characters/expressions/AnimationPalette.h"
