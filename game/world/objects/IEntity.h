#pragma once

#include "engine/base/Json.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/routine/Routine.h"
#include "game/world/room/ID.h"
#include "game/world/room/IFilter.h"

#include <functional>
#include <string>
#include <string_view>

namespace wobo {

class InteractiveSystem;
class IObject;

// The base of everything placed in a room. The room registers it by the instance id of its main box,
// runs its Init once, its mode initialisation at every registration, and hands it dropped objects.
class IEntity : public engine::Component {
public:
    static constexpr int EMPTY = -999;
    inline static const engine::Vector3 VECTORZERO{0, 0, 0};
    inline static const engine::Vector3 VECTORONE{1, 1, 1};

    std::string prefabGuid;
    std::string path;
    int id = 0;
    std::string customizedGuid;
    MergeID MergeId = MergeID::DEFAULT;
    IFilter onReleaseFilter;

    const std::string& PrefabGuid() const { return prefabGuid; }
    const std::string& AssetPath() const { return path; }
    const std::string& CustomizedGuid() const { return customizedGuid; }
    void SetCustomizedGuid(std::string guid) { customizedGuid = std::move(guid); }
    IEntity* Parent() const { return parent.Get(); }
    // The entity's own system, else the one of the current scene.
    InteractiveSystem* ISystem() const;
    InteractiveSystem* OwnSystem() const;

    // The box of the main collider, read afresh every time; zero without one.
    float Left() const;
    float Right() const;
    float Top() const;
    float Bottom() const;
    float Width() const;
    float Height() const;

    // --- the entity's virtual contract, in slot order -----------------------------------------
    virtual std::string PreferredGuid() const;
    virtual engine::BoxCollider2D* MainCollider();
    virtual void IEUpdate() {}
    virtual void Init() = 0;
    virtual void InitAsPaletteObject() {}
    virtual void InitInCreateMode() {}
    virtual void InitInPlayMode() {}
    virtual void OnRegistered() {}
    virtual void OnUnRegistered() {}
    virtual bool OnHandleInteractee(IObject* /*interactee*/) { return false; }
    virtual bool OnObstructInteractee(IObject* /*interactee*/) { return false; }
    virtual void SetParent(IEntity* newParent, engine::Transform* parentTransform);
    virtual bool IsOverlapAABB(IEntity& other);
    virtual engine::Vector3 PositionAfterSettingBottom(float bottomInWorld);
    virtual engine::Vector3 PositionAfterSettingTop(float topInWorld);
    virtual engine::Vector3 PositionAfterSettingBottom(float bottomInWorld, float scale);
    virtual engine::Vector3 PositionAfterSettingTop(float topInWorld, float scale);
    virtual void OnChildAttached(IEntity* /*child*/) {}
    virtual void OnChildRemoved(IEntity* /*child*/) {}
    virtual engine::Json ToJSON(engine::Json node) { return node; }
    virtual void FromJSON(const engine::Json* /*node*/) {}
    // The key of the save node under which FromJSON restores what the entity holds ("children", "child",
    // "stacked child"); empty for one that holds nothing.
    virtual std::string_view HeldKey() const { return {}; }
    virtual bool HandleEntityOnSceneLoad(IObject* /*interactee*/, const engine::Json* /*node*/) { return false; }
    virtual std::string GetPrefabGuidForStaticObject();
    virtual bool IsReadyToUnload();

    // --- plain operations ----------------------------------------------------------------------
    void SetISystem(InteractiveSystem* system);
    // The system on this object or its nearest ancestor that has one.
    void SetISystem();
    // The registry key: the main box's instance id (the component's own when it has no box).
    int GetInstanceID();
    bool IsOverlapPoint(engine::Vector2 worldPoint);
    engine::Vector3 PositionAfterSettingLeft(float leftInWorld);
    engine::Vector3 PositionAfterSettingRight(float rightInWorld);
    engine::Vector3 PositionAfterSettingLeft(float leftInWorld, float scale);
    engine::Vector3 PositionAfterSettingRight(float rightInWorld, float scale);
    engine::RoutineHandle LateExec(std::function<void()> action, float seconds);
    // Name and class, for log lines.
    std::string ToString() const;

    // Equal bounds give c rather than a division by zero.
    static float RemapValue(float a, float b, float c, float d, float value);
    static float RemapValueClamped(float a, float b, float c, float d, float value);
    static engine::Vector3 QuadraticLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t);
    static engine::Vector3 CubicLerp(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                     float t);
    static std::string ChangeObjectName(std::string_view name);
    static std::string GetParentName(IEntity* entity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    IEntity() = default;
    // A copy takes the authored settings; the room, the box and the holder are the copy's own.
    IEntity(const IEntity& other)
        : Component(other), prefabGuid(other.prefabGuid), path(other.path), id(other.id),
          customizedGuid(other.customizedGuid), MergeId(other.MergeId), onReleaseFilter(other.onReleaseFilter) {}

    engine::Ref<InteractiveSystem> iSystem;
    engine::Ref<engine::BoxCollider2D> mainCollider;
    engine::Ref<IEntity> parent;

private:
    engine::Routine LateExecRoutine(std::function<void()> action, float seconds);
    // The box's world bounds; false without a main collider.
    bool Box(engine::Vector2& centre, engine::Vector2& extents);
};

} // namespace wobo
