/*
 * Replaces two entities with a third when the room's merge table lists their kinds. CanMerge and
 * OnMergerSystem both decide through Match, so a merge reported as possible can fail only because
 * its template does not load. OnMergerSystem creates the result first and then detaches and
 * deactivates the two inputs.
 */
#include "game/world/merger/MergerSystem.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/merger/MergerScriptable.h"
#include "game/world/objects/IObject.h"

namespace wobo {

namespace {
constexpr float kPoofLifetime = 2.0f;
} // namespace

InteractiveSystem* MergerSystem::ISystem() const {
    return iSystem.Get();
}

void MergerSystem::Init(InteractiveSystem* interactiveSystem) {
    iSystem = interactiveSystem;
    if (interactiveSystem)
        interactiveSystem->AddPart(*this);
}

std::shared_ptr<MergerScriptable> MergerSystem::Table() const {
    InteractiveSystem* room = iSystem.Get();
    return room ? room->MergerTable() : nullptr;
}

// The table is handed back with the item because the item points into it; the caller's shared
// pointer keeps both alive. An entity never merges with itself.
const MergeItems* MergerSystem::Match(IEntity* interactee, IEntity* interactor,
                                      std::shared_ptr<MergerScriptable>& table) const {
    if (!interactee || !interactor || interactee == interactor)
        return nullptr;
    table = Table();
    return table ? table->Find(interactee->MergeId, interactor->MergeId) : nullptr;
}

bool MergerSystem::CanMerge(IEntity* interactee, IEntity* interactor) const {
    std::shared_ptr<MergerScriptable> table;
    return Match(interactee, interactor, table) != nullptr;
}

void MergerSystem::Merge(std::string a, std::string b, std::string c) {
    MergeCondition condition;
    condition.A = std::move(a);
    condition.B = std::move(b);
    condition.C = std::move(c);
    mergeConditions.push_back(std::move(condition));
}

// The input is switched off, not destroyed. It is held weakly because it may be gone once
// detaching has run.
void MergerSystem::TakeOut(IEntity* input) {
    engine::Ref<IEntity> kept(input);
    if (input->Parent())
        input->SetParent(nullptr, nullptr);
    if (IEntity* still = kept.Get())
        still->gameObject()->SetActive(false);
}

IEntity* MergerSystem::OnMergerSystem(IObject* interactee, IEntity* interactor) {
    std::shared_ptr<MergerScriptable> table;
    const MergeItems* item = Match(interactee, interactor, table);
    if (!item)
        return nullptr;
    // Loaded before anything is changed, so a missing template, or one without an entity, leaves
    // both inputs as they were.
    engine::GameObject* resultTemplate =
        AssetLoader::LoadAssetByPath<engine::GameObject>(item->path, AssetLoader::Missing::Quiet);
    if (!resultTemplate || !resultTemplate->GetComponent<IEntity>()) {
        engine::Log::Warning("MergerSystem: the template of the merge result was not found: " + item->path);
        return nullptr;
    }
    InteractiveSystem* room = interactor->ISystem();
    // The result belongs to this system's own room, or to the interactor's when there is none,
    // while its transform goes under the interactor's room first.
    InteractiveSystem* own = iSystem.Get() ? iSystem.Get() : room;
    engine::Transform* under = room ? room->transform() : (own ? own->transform() : nullptr);
    // The result and the puff both appear where the interactor stands.
    const engine::Vector3 at = interactor->transform()->position();
    engine::GameObject* made = engine::Instantiate(*resultTemplate, at, engine::Quaternion::identity(), under);
    made->SetName(resultTemplate->name());
    auto* result = made->GetComponent<IEntity>();
    if (!table->poofParticle.empty())
        if (engine::GameObject* poof = AssetLoader::LoadAssetByGUID<engine::GameObject>(table->poofParticle.guid)) {
            // The puff is a child of the result, so it moves along with it during its two seconds.
            engine::GameObject* copy =
                engine::Instantiate(*poof, at, engine::Quaternion::identity(), made->transform());
            copy->SetActive(true);
            if (auto* particles = copy->GetComponent<engine::ParticleSystem>())
                particles->Play();
            engine::Destroy(copy, kPoofLifetime);
        }
    result->SetISystem(own);
    TakeOut(interactee);
    TakeOut(interactor);
    engine::Log::Info(made->name() + " merged");
    return result;
}

} // namespace wobo
