/*
 * Supplies the names PersistentSingletonComponent uses when it makes an instance: a short one for
 * the log line and a full one for the new game object. The short name comes from the type
 * registry, or else is cut from the full one.
 */
#include "game/core/util/PersistentSingletonComponent.h"

#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace wobo::detail {

std::string SingletonFullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SingletonTypeName(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(std::type_index(type)))
        return info->name;
    std::string full = SingletonFullTypeName(type);
    // Template arguments may hold "::" too; only cut before them.
    std::string::size_type end = full.find('<');
    std::string::size_type cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
    // For "a::Pool<b::Item>" the cut is at 1, and skipping the two colons leaves "Pool<b::Item>".
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

void LogCreatingSingleton(const std::string& typeName) {
    engine::Log::Info("Creating singleton instance of " + typeName);
}

} // namespace wobo::detail
