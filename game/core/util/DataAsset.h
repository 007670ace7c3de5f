#pragma once

// Data assets: the editor-authored tables of the game, as JSON files in the bundles.
//
//   *.asset.json = {
//     "type": "GameSceneDataScriptable",   the asset class; must match the class loading it
//     "name": "GameSceneData",             optional, for messages (default: the file name)
//     "fields": {"name": VALUE, ...}        optional; fields left out keep their defaults
//   }
//
// VALUE is read by the engine's field traits, as for component fields in scene files: numbers,
// texts, booleans, [x, y(, z)], colours, enumeration names, arrays of these, plus
//   - another data asset by its GUID: "<32 hex digits>" (or null for none), see DataAssetRef;
//   - a dictionary: a JSON object {"key": VALUE, ...} for a std::map<std::string, V> field.
// An unknown field or a bad value is logged with the file and skipped; the rest still loads.

#include "engine/base/Statics.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/FieldTraits.h"
#include "engine/routine/Routine.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace wobo {

class WorldAssetManager;

// What an asset class tells about its fields: the same description reads and writes them.
class DataAssetFields {
public:
    enum class Mode { Read, Write };

    DataAssetFields(Mode mode, const engine::Json* source, std::string file);

    // A field read and written through the engine's field traits.
    template <typename M> void Field(std::string_view name, M& member);
    // A field the asset class reads by hand: the raw JSON value (left alone when absent).
    void Node(std::string_view name, engine::Json& member);

    Mode mode() const { return mode_; }
    const engine::Json& written() const { return written_; }
    // Logs every key of the source that no Field or Node named.
    void ReportUnknown(const std::string& typeName) const;

private:
    const engine::Json* Find(std::string_view name);
    void LogBadValue(std::string_view name, const std::string& error) const;

    Mode mode_;
    const engine::Json* source_;
    std::string file_;
    std::vector<std::string> known_;
    engine::Json written_ = engine::Json::object();
};

// Base of the game's data assets. Loaded once per GUID and shared: what one holder changes
// (a visited list, say) the others see, for the rest of the run.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The class name that files give as "type".
    virtual const char* TypeName() const = 0;

    const std::string& guid() const { return guid_; }
    const std::string& name() const { return name_; }

    // Fills the fields from an asset document; false (logged) when the document is no object or is
    // another type's. Bad fields are logged and skipped and do not make it fail.
    bool FromJson(const engine::Json& document, const std::string& file);
    // The asset as a document of the layout above.
    engine::Json ToJson() const;

    // Preparation step of the content tools; the game has nothing to prepare.
    virtual engine::Routine PreBuildForExport(WorldAssetManager* worldAssetManager);

    // The asset of that GUID from the loaded bundles, read on first use; nullptr (logged) when no
    // bundle names it, it is not JSON, or it is not a T.
    template <typename T> static std::shared_ptr<T> Load(std::string_view guid);

protected:
    virtual void DescribeFields(DataAssetFields& fields) = 0;

private:
    static std::shared_ptr<DataAsset> Cached(const std::string& guid);
    static void Cache(const std::string& guid, std::shared_ptr<DataAsset> asset);
    // The document of that GUID, and the file it came from; nothing (logged) when unusable.
    static std::optional<engine::Json> ReadDocument(const std::string& guid, std::string& file);
    static std::string NormalisedGuid(std::string_view guid);
    static void LogWrongType(const std::string& guid, const DataAsset& found, const char* wanted);

    std::string guid_;
    std::string name_;
};

// A field naming another data asset by GUID, loaded when first asked for. A holder may also be
// given an asset made in code.
template <typename T> class DataAssetRef {
public:
    DataAssetRef() = default;
    explicit DataAssetRef(std::string guid) : guid(std::move(guid)) {}
    explicit DataAssetRef(std::shared_ptr<T> asset) : held_(std::move(asset)) {}

    std::string guid;

    std::shared_ptr<T> Get() const {
        if (held_)
            return held_;
        return guid.empty() ? nullptr : DataAsset::Load<T>(guid);
    }
    // The asset as a U, for a field typed with a base its own layer knows.
    template <typename U> std::shared_ptr<U> GetAs() const {
        if (held_)
            return std::dynamic_pointer_cast<U>(held_);
        return guid.empty() ? nullptr : DataAsset::Load<U>(guid);
    }
    bool empty() const { return !held_ && guid.empty(); }
    bool operator==(const DataAssetRef& other) const { return guid == other.guid && held_ == other.held_; }

private:
    std::shared_ptr<T> held_;
};

template <typename M> void DataAssetFields::Field(std::string_view name, M& member) {
    if (mode_ == Mode::Write) {
        written_[std::string(name)] = engine::FieldTraits<M>::Write(member);
        return;
    }
    const engine::Json* value = Find(name);
    if (!value)
        return;
    M before = member;
    std::string error;
    if (!engine::FieldTraits<M>::Read(*value, member, nullptr, error)) {
        member = std::move(before);
        LogBadValue(name, error);
    }
}

template <typename T> std::shared_ptr<T> DataAsset::Load(std::string_view guid) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    const std::string key = NormalisedGuid(guid);
    if (std::shared_ptr<DataAsset> cached = Cached(key)) {
        if (auto typed = std::dynamic_pointer_cast<T>(cached))
            return typed;
        LogWrongType(key, *cached, T::kTypeName);
        return nullptr;
    }
    std::string file;
    std::optional<engine::Json> document = ReadDocument(key, file);
    if (!document)
        return nullptr;
    auto asset = std::make_shared<T>();
    asset->guid_ = key;
    if (!asset->FromJson(*document, file))
        return nullptr;
    Cache(key, asset);
    return asset;
}

} // namespace wobo

// Another data asset by GUID: "<guid>", {"guid": "<guid>"} or null.
template <typename T> struct engine::FieldTraits<wobo::DataAssetRef<T>> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::DataAssetRef<T>& v, FieldContext* ctx, std::string& err) {
        AssetRef ref;
        if (!FieldTraits<AssetRef>::Read(j, ref, ctx, err))
            return false;
        v = wobo::DataAssetRef<T>(ref.guid);
        return true;
    }
    static Json Write(const wobo::DataAssetRef<T>& v) { return v.guid.empty() ? Json() : Json(v.guid); }
};

// Dictionaries of data assets as JSON objects.
template <typename V> struct engine::FieldTraits<std::map<std::string, V>> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, std::map<std::string, V>& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object of entries";
            return false;
        }
        std::map<std::string, V> read;
        for (const auto& [key, value] : j.items()) {
            if (!FieldTraits<V>::Read(value, read[key], ctx, err)) {
                err = "entry \"" + key + "\": " + err;
                return false;
            }
        }
        v = std::move(read);
        return true;
    }
    static Json Write(const std::map<std::string, V>& v) {
        Json out = Json::object();
        for (const auto& [key, value] : v)
            out[key] = FieldTraits<V>::Write(value);
        return out;
    }
};
