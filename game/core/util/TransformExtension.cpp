/*
 * Finds transforms by name below a parent and copies a local pose to and from JSON. The deep
 * searches recurse through the children and use Transform::Find at each node, while
 * FindByHierarchy descends one level per name with an exact comparison. ToJSON and FromJSON share
 * the same three keys, so renaming one means changing both.
 */
#include "game/core/util/TransformExtension.h"

namespace wobo {

engine::Transform* TransformExtension::FindDeepChild(const engine::Transform& parent, std::string_view name) {
    // Asking this node before recursing lets a direct child win over a deeper match under an
    // earlier sibling.
    if (engine::Transform* found = parent.Find(name))
        return found;
    for (engine::Transform* child : parent.children())
        if (engine::Transform* found = FindDeepChild(*child, name))
            return found;
    return nullptr;
}

std::vector<engine::Transform*> TransformExtension::FindAllDeepChildren(const engine::Transform& parent,
                                                                        std::string_view name) {
    std::vector<engine::Transform*> out;
    // Find yields at most one transform per node, so of several siblings with the same name just
    // one is collected.
    if (engine::Transform* found = parent.Find(name))
        out.push_back(found);
    for (engine::Transform* child : parent.children()) {
        std::vector<engine::Transform*> below = FindAllDeepChildren(*child, name);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

engine::Transform* TransformExtension::FindChildIncludingInactive(const engine::Transform& parent,
                                                                  std::string_view name) {
    // The name is compared whole, so "a/b" means a child with that very name and not a path.
    for (engine::Transform* child : parent.children())
        if (child->gameObject()->name() == name)
            return child;
    return nullptr;
}

engine::Transform* TransformExtension::FindByHierarchy(engine::Transform& parent,
                                                       const std::vector<std::string>& names) {
    engine::Transform* current = &parent;
    for (const std::string& name : names) {
        // The first match is final, with no backtracking: if two children are named "A" and only
        // the second holds "B", the names {"A", "B"} give nullptr.
        current = FindChildIncludingInactive(*current, name);
        if (!current)
            return nullptr;
    }
    return current;
}

engine::Json& TransformExtension::ToJSON(const engine::Transform& transform, engine::Json& node) {
    // A null node is accepted and filled like an empty object; an object keeps its other keys.
    if (!node.is_object() && !node.is_null()) {
        engine::Log::Warning("TransformExtension.ToJSON: the node of \"" + transform.gameObject()->name() +
                             "\" is no object; left unchanged");
        return node;
    }
    node["localPosition"] = engine::ToJson(transform.localPosition());
    node["localScale"] = engine::ToJson(transform.localScale());
    node["localRotation"] = engine::ToJson(transform.localRotation());
    return node;
}

engine::Json TransformExtension::ToJSON(const engine::Transform& transform) {
    engine::Json node = engine::Json::object();
    ToJSON(transform, node);
    return node;
}

void TransformExtension::FromJSON(engine::Transform& transform, const engine::Json& node) {
    std::string bad;
    // Notes an absent key and returns null, which skips that key's block below. A key that is
    // present but malformed is noted in the block's else branch, so none is listed twice.
    const auto member = [&](const char* key) {
        const engine::Json* value = engine::FindMember(node, key);
        if (!value)
            bad += (bad.empty() ? "" : ", ") + std::string(key);
        return value;
    };
    const auto noteBad = [&bad](const char* key) { bad += (bad.empty() ? "" : ", ") + std::string(key); };

    // The three parts are applied independently and at once: a good position is set even when the
    // scale after it turns out to be malformed.
    if (const engine::Json* p = member("localPosition")) {
        if (auto v = engine::Vector3FromJson(*p))
            transform.SetLocalPosition(*v);
        else
            noteBad("localPosition");
    }
    if (const engine::Json* s = member("localScale")) {
        if (auto v = engine::Vector3FromJson(*s))
            transform.SetLocalScale(*v);
        else
            noteBad("localScale");
    }
    if (const engine::Json* r = member("localRotation")) {
        if (auto q = engine::QuaternionFromJson(*r))
            transform.SetLocalRotation(*q);
        else
            noteBad("localRotation");
    }
    // One warning covers all the failures: a missing scale and a malformed rotation are listed as
    // "localScale, localRotation".
    if (!bad.empty())
        engine::Log::Warning("TransformExtension.FromJSON: no usable " + bad + " for \"" +
                             transform.gameObject()->name() + "\"; kept as it was");
}

} // namespace wobo
