/*
 * Defines the promotion's three app records and how they travel to and from JSON. RecordKeys
 * lists, for each record, the JSON key beside the member it fills, and RecordTraits walks that
 * list at compile time for both reading and writing. The FieldTraits specialisations at the end
 * plug the records into the engine's field system, so a new member needs only an entry in its
 * RecordKeys to be read and written.
 */
#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/FieldTraits.h"

#include <string>
#include <tuple>

namespace wobo {

// An app of the in-room card: the room scene it belongs to, its store link and its picture.
struct MoreAppData {
    std::string moreAppName;
    std::string url;
    engine::AssetRef MoreAppSprite;

    // Declared because the constructor below would otherwise suppress it, and RecordTraits::Read
    // starts from a default-made record.
    MoreAppData() = default;
    // Leaves moreAppName empty; the caller sets it when the entry has to be found by room.
    MoreAppData(std::string url_, engine::AssetRef sprite) : url(std::move(url_)), MoreAppSprite(std::move(sprite)) {}
};

// An app of the cross-promotion page.
struct Test {
    int id = 0;
    std::string gp_url;
    std::string ios_url;
};

// An app of the home screen's rotating card.
struct RotatingMoreAppsData {
    std::string appName;
    std::string gp_url;
    std::string ios_url;
    std::string amazon_url;
};

// A record's editor-set keys, each read and written through the traits of its member's type.
template <typename R> struct RecordKeys;
// The key strings are the JSON format: changing one makes data written under the old key fail as
// unknown.
template <> struct RecordKeys<MoreAppData> {
    static constexpr auto keys =
        std::tuple{std::pair{"moreAppName", &MoreAppData::moreAppName}, std::pair{"url", &MoreAppData::url},
                   std::pair{"MoreAppSprite", &MoreAppData::MoreAppSprite}};
};
template <> struct RecordKeys<Test> {
    static constexpr auto keys = std::tuple{std::pair{"id", &Test::id}, std::pair{"gp_url", &Test::gp_url},
                                            std::pair{"ios_url", &Test::ios_url}};
};
template <> struct RecordKeys<RotatingMoreAppsData> {
    static constexpr auto keys = std::tuple{std::pair{"appName", &RotatingMoreAppsData::appName},
                                            std::pair{"gp_url", &RotatingMoreAppsData::gp_url},
                                            std::pair{"ios_url", &RotatingMoreAppsData::ios_url},
                                            std::pair{"amazon_url", &RotatingMoreAppsData::amazon_url}};
};

// Records read from a JSON object; a key left out keeps its default, an unknown key is an error.
template <typename R> struct RecordTraits {
    static constexpr bool isReference = false;
    static bool Read(const engine::Json& j, R& v, engine::FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object";
            return false;
        }
        // Unknown keys are looked for before any value is read. For a Test, {"id": 7, "url": "x"}
        // fails with unknown key "url", because its keys are id, gp_url and ios_url.
        for (const auto& item : j.items()) {
            bool known = false;
            std::apply([&](const auto&... key) { ((known = known || item.key() == key.first), ...); },
                       RecordKeys<R>::keys);
            if (!known) {
                err = "unknown key \"" + item.key() + "\"";
                return false;
            }
        }
        // Values go into a fresh record that replaces v only when every key was read. A failure
        // therefore leaves v as it was, and a key left out gets the member's default, not v's
        // earlier value.
        R read;
        bool ok = true;
        // Keys are read in the order of RecordKeys. Once ok is false the && skips the rest, so err
        // keeps the first failure.
        std::apply(
            [&](const auto&... key) {
                ((ok =
                      ok && (!j.contains(key.first) || ReadKey(j[key.first], read.*(key.second), ctx, err, key.first))),
                 ...);
            },
            RecordKeys<R>::keys);
        if (ok)
            v = std::move(read);
        return ok;
    }
    static engine::Json Write(const R& v) {
        engine::Json out = engine::Json::object();
        // Every listed key is written, defaults included. The decay strips the const and the
        // reference from the member's type, so that the plain type's traits are picked.
        std::apply(
            [&](const auto&... key) {
                ((out[key.first] =
                      engine::FieldTraits<std::decay_t<decltype(v.*(key.second))>>::Write(v.*(key.second))),
                 ...);
            },
            RecordKeys<R>::keys);
        return out;
    }

private:
    template <typename M>
    static bool ReadKey(const engine::Json& j, M& member, engine::FieldContext* ctx, std::string& err,
                        const char* name) {
        if (engine::FieldTraits<M>::Read(j, member, ctx, err))
            return true;
        // Puts the key in front of the inner message, so the error says which member failed.
        err = std::string(name) + ": " + err;
        return false;
    }
};

} // namespace wobo

namespace engine {
// Each record needs its own line here, seen before its FieldTraits are first used.
template <> struct FieldTraits<wobo::MoreAppData> : wobo::RecordTraits<wobo::MoreAppData> {};
template <> struct FieldTraits<wobo::Test> : wobo::RecordTraits<wobo::Test> {};
template <> struct FieldTraits<wobo::RotatingMoreAppsData> : wobo::RecordTraits<wobo::RotatingMoreAppsData> {};
} // namespace engine
