/*
 * Logs a failed check with the caller's place, then aborts or returns false depending on a
 * compile-time constant, so callers still have to handle false.
 */
#include "engine/base/Precondition.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine {

bool Expect(bool condition, std::string_view what, CodePlace where) {
    if (condition)
        return true;
    std::string file = where.file;
    // Repository-relative paths read better in the log than the build machine's own prefix.
    std::size_t start = std::string::npos;
    for (std::string_view root : {"/engine/", "/sdk/", "/game/", "/app/", "/tests/", "/bench/", "/fuzz/"}) {
        // The earliest match wins: /src/game/engine/a.cpp becomes game/engine/a.cpp. npos is the
        // largest size_t, so the first hit replaces it.
        if (auto at = file.find(root); at < start)
            start = at;
    }
    if (start != std::string::npos)
        file.erase(0, start + 1);
    Log::Error("Precondition failed: " + std::string(what) + " (" + file + ":" + std::to_string(where.line) + ", " +
               where.function + ")");
    if constexpr (kFatalPreconditions)
        std::abort();
    return false;
}

} // namespace engine
