/*
 * Reduces live objects to one 64-bit number in two passes over the hierarchy. The first pass
 * numbers the live objects and components; the second feeds names, poses and registered fields to
 * a running hash, with a reference replaced by its target's number. The numbering has to be
 * complete before the second pass starts, because a field may point at an object that comes later
 * in the walk. The tags and the order of the tokens shape the result, so changing them stops new
 * hashes from matching ones saved earlier.
 */
#include "engine/object/StateHash.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace engine {

namespace {

// FNV-1a over a stream of tagged, length-prefixed tokens, so that no two different walks feed the
// same bytes ("ab" + "c" is not "a" + "bc").
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    void Tag(char tag) { Bytes(&tag, 1); }
    void U64(uint64_t v) {
        unsigned char b[8];
        // Lowest byte first: 0x0102 goes in as 02, 01 and then six zero bytes.
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i)); // the same bytes on any byte order
        Bytes(b, 8);
    }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void Bool(bool v) { Tag(v ? 'T' : 'F'); }
    void Text(std::string_view s) {
        Tag('s');
        U64(s.size());
        Bytes(s.data(), s.size());
    }
    // By value: both zeros alike, every NaN alike; floats and the doubles they widen to alike.
    void Number(double v) {
        Tag('d');
        // NaNs can differ in their bits, so one fixed pattern stands for them; -0 compares equal
        // to 0.0 and so loses its sign.
        if (std::isnan(v))
            U64(0x7ff8000000000000ull);
        else
            U64(std::bit_cast<uint64_t>(v == 0.0 ? 0.0 : v));
    }
    void Vector(Vector3 v) {
        Number(v.x);
        Number(v.y);
        Number(v.z);
    }

    // A last mix, so hashes of nearly equal states differ in every digit.
    uint64_t Result() const {
        // Each step is reversible (xor with a shifted copy, multiplication by an odd number), so
        // two different running hashes stay different here.
        uint64_t z = hash_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Where an object or component stands in the walk: its object's place depth first, and the
// component's place on it (-1 for the object itself).
struct Place {
    int64_t object = 0;
    int64_t component = -1;
};

// Index must have run on every root before Object runs on the first. Instance ids are only keys
// into places_ and never reach the hash.
class Walker {
public:
    void Index(const GameObject& go) {
        if (go.IsDestroyed())
            return;
        // A root with two live components and one child gives the root (0,-1), its components
        // (0,0) and (0,1), and the child (1,-1). Destroyed ones use up no number, and next_ runs
        // on across roots and scenes.
        const int64_t object = next_++;
        places_[go.GetInstanceID()] = Place{object, -1};
        int64_t index = 0;
        for (const auto& c : go.components())
            if (!c->IsDestroyed())
                places_[c->GetInstanceID()] = Place{object, index++};
        for (const Transform* child : go.transform()->children())
            Index(*child->gameObject());
    }

    void Object(const GameObject& go) {
        if (go.IsDestroyed())
            return;
        const Transform& t = *go.transform();
        h_.Tag('O');
        h_.Text(go.name());
        h_.Text(go.tag());
        h_.I64(go.layer());
        h_.Bool(go.activeSelf());
        h_.Vector(t.localPosition());
        const Quaternion q = t.localRotation();
        h_.Number(q.x);
        h_.Number(q.y);
        h_.Number(q.z);
        h_.Number(q.w);
        h_.Vector(t.localScale());
        for (const auto& c : go.components())
            if (!c->IsDestroyed())
                Component(*c);
        // The brackets record depth: without them, a child and a grandchild would feed the same
        // tokens as two children.
        h_.Tag('[');
        for (const Transform* child : t.children())
            Object(*child->gameObject());
        h_.Tag(']');
    }

    uint64_t Result() const { return h_.Result(); }
    Hasher& hasher() { return h_; }

private:
    void Component(const engine::Component& c) {
        h_.Tag('C');
        h_.Text(c.TypeName());
        h_.Bool(c.enabled());
        const TypeInfo* info = c.typeInfo();
        // Without a type description, only the type name and the enabled flag count.
        if (!info)
            return;
        for (const FieldInfo& f : info->fields) {
            if (!f.write)
                continue;
            h_.Text(f.name);
            // remap is set only on reference fields, so a plain field that happens to hold {"ref":
            // 5} is hashed as ordinary data.
            Value(f.write(c), static_cast<bool>(f.remap));
        }
    }

    void Value(const Json& j, bool references) {
        // If id 42 is the first component of the second object, {"ref": 42} becomes 'R', 1, 0.
        // This has to come before the switch, which would otherwise hash the raw id as part of an
        // object.
        if (references && j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_number_integer()) {
            auto it = places_.find(j["ref"].get<int>());
            if (it == places_.end()) {
                h_.Tag('X'); // outside the loaded scenes
                return;
            }
            h_.Tag('R');
            h_.I64(it->second.object);
            h_.I64(it->second.component);
            return;
        }
        // The tag tells the kinds apart, so a signed 5 and an unsigned 5 hash differently.
        switch (j.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            h_.Tag('n');
            break;
        case Json::value_t::boolean:
            h_.Bool(j.get<bool>());
            break;
        case Json::value_t::number_integer:
            h_.Tag('i');
            h_.I64(j.get<int64_t>());
            break;
        case Json::value_t::number_unsigned:
            h_.Tag('u');
            h_.U64(j.get<uint64_t>());
            break;
        case Json::value_t::number_float:
            h_.Number(j.get<double>());
            break;
        case Json::value_t::string:
            h_.Text(j.get_ref<const std::string&>());
            break;
        case Json::value_t::binary:
            h_.Tag('b');
            h_.U64(j.get_binary().size());
            h_.Bytes(j.get_binary().data(), j.get_binary().size());
            break;
        case Json::value_t::array:
            h_.Tag('a');
            h_.U64(j.size());
            for (const Json& e : j)
                Value(e, references);
            break;
        case Json::value_t::object:
            // Written in the registry's (insertion) order, so the order is part of the state.
            h_.Tag('o');
            h_.U64(j.size());
            for (const auto& [key, value] : j.items()) {
                h_.Text(key);
                Value(value, references);
            }
            break;
        }
    }

    Hasher h_;
    std::map<int, Place> places_;
    int64_t next_ = 0;
};

} // namespace

uint64_t StateHash::Of(const ObjectWorld& world) {
    const std::vector<Scene*> scenes = world.scenes();
    Walker walker;
    for (const Scene* scene : scenes)
        for (const GameObject* go : scene->rootObjects())
            walker.Index(*go);
    const Scene* active = world.activeScene();
    for (const Scene* scene : scenes) {
        walker.hasher().Tag('S');
        walker.hasher().Text(scene->name());
        walker.hasher().Bool(scene == active);
        for (const GameObject* go : scene->rootObjects())
            walker.Object(*go);
        walker.hasher().Tag('E');
    }
    return walker.Result();
}

// References leading out of this subtree all hash as 'X', whatever they point at. A destroyed root
// feeds nothing, so all such roots give the same hash.
uint64_t StateHash::Of(const GameObject& root) {
    Walker walker;
    walker.Index(root);
    walker.Object(root);
    return walker.Result();
}

std::string StateHash::ToHex(uint64_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, four bits at a time; 0x2f gives fourteen zeros and then "2f".
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kDigits[hash & 0xf];
        hash >>= 4;
    }
    return out;
}

bool StateHash::FromHex(std::string_view text, uint64_t& hash) {
    if (text.empty() || text.size() > 16)
        return false;
    uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Parsing stops at the first character that is no hex digit, so "12g" and "0x12" fail here.
    // hash is written only on success.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return false;
    hash = value;
    return true;
}

} // namespace engine
