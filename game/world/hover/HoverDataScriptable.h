#pragma once

#include "game/core/util/DataAsset.h"
#include "game/world/hover/HoverID.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
} // namespace engine

namespace wobo {

// One kind a tool acts on, and the particle template that plays over it ("none" for none).
struct InteractorHoverData {
    HoverID id = HoverID::Default;
    std::string particleEffectPath = "none";
};

// One tool kind and everything it acts on.
struct HoverData {
    HoverID interacteeID = HoverID::Default;
    std::vector<InteractorHoverData> interactorHoverData;
};

// The hover-tool table: which kinds each tool acts on, and which particle plays on each.
class HoverDataScriptable : public DataAsset {
public:
    static constexpr const char* kTypeName = "HoverDataScriptable";
    const char* TypeName() const override { return kTypeName; }

    std::vector<HoverData> hoverData;

    // The kinds of the first entry of that tool kind, in order ("none" entries too); empty without one.
    std::vector<int> GetInteractorsID(HoverID interacteeID) const;
    // Kind -> particle template of the first entry of that tool kind, "none" paths left out; a kind
    // listed twice keeps its first path. A path that names no template maps its kind to nullptr.
    std::map<int, engine::ParticleSystem*> GetInteractorVfxData(HoverID id) const;
    // The particle system of the template at that asset path; nullptr (logged) when there is none.
    static engine::ParticleSystem* GetParticleEffect(const std::string& path);

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo

template <> struct engine::FieldTraits<wobo::InteractorHoverData> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::InteractorHoverData& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"id\", \"particleEffectPath\"}";
            return false;
        }
        wobo::InteractorHoverData out;
        if (const Json* id = FindMember(j, "id"); id && !FieldTraits<wobo::HoverID>::Read(*id, out.id, ctx, err))
            return false;
        if (const Json* path = FindMember(j, "particleEffectPath");
            path && !FieldTraits<std::string>::Read(*path, out.particleEffectPath, ctx, err))
            return false;
        v = std::move(out);
        return true;
    }
    static Json Write(const wobo::InteractorHoverData& v) {
        return Json{{"id", FieldTraits<wobo::HoverID>::Write(v.id)}, {"particleEffectPath", v.particleEffectPath}};
    }
};

template <> struct engine::FieldTraits<wobo::HoverData> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::HoverData& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"interacteeID\", \"interactorHoverData\"}";
            return false;
        }
        wobo::HoverData out;
        if (const Json* id = FindMember(j, "interacteeID");
            id && !FieldTraits<wobo::HoverID>::Read(*id, out.interacteeID, ctx, err))
            return false;
        if (const Json* list = FindMember(j, "interactorHoverData");
            list &&
            !FieldTraits<std::vector<wobo::InteractorHoverData>>::Read(*list, out.interactorHoverData, ctx, err))
            return false;
        v = std::move(out);
        return true;
    }
    static Json Write(const wobo::HoverData& v) {
        return Json{
            {"interacteeID", FieldTraits<wobo::HoverID>::Write(v.interacteeID)},
            {"interactorHoverData", FieldTraits<std::vector<wobo::InteractorHoverData>>::Write(v.interactorHoverData)}};
    }
};
