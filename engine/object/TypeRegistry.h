/*
 * Describes component types at run time, so that fields can be read and written and methods called
 * by name. Register creates or resets an entry and returns a TypeBuilder, whose chained calls fill
 * that entry directly. Member and method pointers are wrapped in functions that take a plain
 * Component, which lets callers work without knowing the concrete type. Those functions cast
 * without checking, so a description must only be used on objects of the type it was made for.
 */
#pragma once

#include "engine/object/Component.h"
#include "engine/object/FieldTraits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// The functions reach one member of a component passed in by the caller. Code that walks fields
// has to test write and remap before calling them, as StateHash does.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldContext*, std::string&)> read;
    std::function<Json(const Component&)> write;
    // Only for fields that hold references to objects: points them at the copies.
    std::function<void(Component&, const RefRemap&)> remap;
};

// A bindable operation: buttons and animation events call these by name, with no
// argument or one (int, float, bool or string).
struct OperationInfo {
    std::string name;
    std::function<void(Component&, const Json&)> call;
};

struct TypeInfo {
    std::string name;
    // type_index has no default constructor, so void stands in until Add sets the real type.
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;                  // null for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone; // null when not copyable
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

template <typename T> class TypeBuilder;

// Every component type is described once: its name, its editor-set fields and its
// bindable operations. RegisterAllTypes() fills it at start-up.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <typename T> TypeBuilder<T> Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Calls a bindable operation; false (logged) when the type has none of that name.
    bool Call(Component& target, std::string_view operation, const Json& argument = Json()) const;
    bool HasOperation(const Component& target, std::string_view operation) const;
    // Destroys the descriptions, so every TypeInfo pointer and TypeBuilder obtained earlier
    // becomes invalid.
    void Clear() { types_.clear(); }
    int Count() const { return static_cast<int>(types_.size()); }

private:
    TypeInfo& Add(std::string name, std::type_index type);
    // Held by pointer so that a TypeInfo keeps its address when the list grows; builders and
    // callers hold on to that address.
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations of a registered base type.
    template <typename B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The base must already be registered; otherwise nothing is taken over and nothing is
        // reported. The entries are copied, so later changes to the base do not follow.
        if (const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(B)))) {
            // Base entries go in front. Call this before Field or Operation, so that one of the
            // same name replaces the inherited entry in its place.
            info_.fields.insert(info_.fields.begin(), base->fields.begin(), base->fields.end());
            info_.operations.insert(info_.operations.begin(), base->operations.begin(), base->operations.end());
        }
        return *this;
    }

    template <typename C, typename M> TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, FieldContext* ctx, std::string& err) {
            // Read writes straight into the member, so the old value is kept and put back if it
            // fails, for example halfway through a list.
            M value = static_cast<T&>(c).*member;
            if (!FieldTraits<M>::Read(j, static_cast<T&>(c).*member, ctx, err)) {
                static_cast<T&>(c).*member = value;
                return false;
            }
            return true;
        };
        f.write = [member](const Component& c) { return FieldTraits<M>::Write(static_cast<const T&>(c).*member); };
        // For other fields remap stays empty, which is also how StateHash tells references from
        // plain data.
        if constexpr (FieldTraits<M>::isReference)
            f.remap = [member](Component& c, const RefRemap& map) {
                FieldTraits<M>::Remap(static_cast<T&>(c).*member, map);
            };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    template <typename C> TypeBuilder& Operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        AddOperation(std::move(name), [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); });
        return *this;
    }
    template <typename C, typename A> TypeBuilder& Operation(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        AddOperation(std::move(name), [method](Component& c, const Json& j) {
            // Starts as zero, false or empty, which is what the method receives if Read leaves it
            // untouched. No FieldContext exists for such a call, hence the null.
            Arg value{};
            std::string err;
            FieldTraits<Arg>::Read(j, value, nullptr, err);
            (static_cast<T&>(c).*method)(value);
        });
        return *this;
    }

private:
    template <typename I> static void Replace(std::vector<I>& list, I item) {
        // Overwriting in place keeps the entry's position, so names stay unique and the field
        // order, which StateHash depends on, does not shift.
        for (auto& existing : list) {
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        }
        list.push_back(std::move(item));
    }
    void AddOperation(std::string name, std::function<void(Component&, const Json&)> call) {
        Replace(info_.operations, OperationInfo{std::move(name), std::move(call)});
    }

    TypeInfo& info_;
};

template <typename T> TypeBuilder<T> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    // Types that are abstract or lack a default constructor can still be registered; create stays
    // empty, and TypeRegistry::Create returns null for them.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) {
            // Runs T's copy constructor, so that decides what a clone carries: a cloned Transform
            // has the local pose but no parent or children.
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
    return TypeBuilder<T>(info);
}

// Registers the engine's own component types; the game adds its own after this.
void RegisterEngineTypes();

} // namespace engine
