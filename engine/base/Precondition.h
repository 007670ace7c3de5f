#pragma once

#include <string_view>

namespace engine {

// True where a broken precondition aborts (the sanitizer build); elsewhere it is logged and refused.
#ifdef WOBO_FATAL_PRECONDITIONS
inline constexpr bool kFatalPreconditions = true;
#else
inline constexpr bool kFatalPreconditions = false;
#endif

// Where in the code a call was made. The builtins, unlike std::source_location, also work with the
// clang of the fuzz build; as default arguments they name the caller's place.
struct CodePlace {
    const char* file = "";
    int line = 0;
    const char* function = "";

    static constexpr CodePlace Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                    const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

// For coding mistakes, not for bad content or save files (those log and continue with a default).
// Returns `condition`; when it is false, logs an error naming `what` and the caller's file and line,
// and in the sanitizer build aborts there. Use as `if (!Expect(world, "a world")) return;`.
bool Expect(bool condition, std::string_view what, CodePlace where = CodePlace::Here());

} // namespace engine
