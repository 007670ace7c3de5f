/*
 * Stores type descriptions and looks them up by name or by C++ type, with linear searches through
 * one list. Create and Call build on those lookups, and everything shares the single registry
 * returned by Instance.
 */
#include "engine/object/TypeRegistry.h"

#include "engine/base/Log.h"
#include "engine/object/Transform.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    for (auto& t : types_) {
        // The entry is reset in place, so pointers to the TypeInfo itself stay valid, while
        // pointers to its old fields and operations do not.
        if (t->name == name || t->type == type) {
            // Registering again replaces the description (tests re-register freely).
            *t = TypeInfo{};
            t->name = std::move(name);
            t->type = type;
            return *t;
        }
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name)
            return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type)
            return t.get();
    return nullptr;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    // Null for an unknown name, and also for a known type that cannot be built without arguments.
    if (!info || !info->create)
        return nullptr;
    return info->create();
}

bool TypeRegistry::HasOperation(const Component& target, std::string_view operation) const {
    const TypeInfo* info = Find(std::type_index(typeid(target)));
    return info && info->FindOperation(operation);
}

bool TypeRegistry::Call(Component& target, std::string_view operation, const Json& argument) const {
    // typeid gives the object's actual class, and the match is exact: an unregistered subclass
    // does not fall back to its base.
    const TypeInfo* info = Find(std::type_index(typeid(target)));
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Warning("No operation \"" + std::string(operation) + "\" on " + target.TypeName());
        return false;
    }
    // True means the operation was found and called; it says nothing about whether the argument
    // could be read.
    op->call(target, argument);
    return true;
}

void RegisterEngineTypes() {
    // No fields are described here, so the pose cannot be reached through FieldInfo.
    TypeRegistry::Instance().Register<Transform>("Transform");
}

} // namespace engine
