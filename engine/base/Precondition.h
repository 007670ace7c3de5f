#pragma once

#include <source_location>
#include <string_view>

namespace engine {

// True where a broken precondition aborts (the sanitizer build); elsewhere it is logged and refused.
#ifdef WOBO_FATAL_PRECONDITIONS
inline constexpr bool kFatalPreconditions = true;
#else
inline constexpr bool kFatalPreconditions = false;
#endif

// For coding mistakes, not for bad content or save files (those log and continue with a default).
// Returns `condition`; when it is false, logs an error naming `what` and the caller's file and line,
// and in the sanitizer build aborts there. Use as `if (!Expect(world, "a world")) return;`.
bool Expect(bool condition, std::string_view what, std::source_location where = std::source_location::current());

} // namespace engine
