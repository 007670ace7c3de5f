#include "game/build/BuildTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/build/objectcreator/Mannequin.h"
#include "game/build/palettes/AnimationPalette.h"
#include "game/build/palettes/CharacterPalette.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"

namespace wobo {

void RegisterBuildTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<CharacterPalette>("CharacterPalette")
        .Base<IObject>()
        .Field("camOffsetY", &CharacterPalette::camOffsetY);
    registry.Register<AnimationPalette>("AnimationPalette").Base<IObject>();
    registry.Register<SceneCreatorPalette>("SceneCreatorPalette").Base<IObject>();
    registry.Register<TutorialCreatorPalette>("TutorialCreatorPalette").Base<SceneCreatorPalette>();
    registry.Register<Mannequin>("Mannequin");
    registry.Register<IETrash>("IETrash")
        .Base<IEntity>()
        .Field("snapDistance", &IETrash::snapDistance)
        .Field("hoverEnterDistance", &IETrash::hoverEnterDistance)
        .Field("offsetPos", &IETrash::offsetPos)
        .Field("lid", &IETrash::lid)
        .Field("highlight", &IETrash::highlight)
        .Field("highlightColor", &IETrash::highlightColor)
        .Field("showSound", &IETrash::showSound);
    registry.Register<IESkinnedBG>("IESkinnedBG")
        .Base<IEntity>()
        .Field("spriteGuid", &IESkinnedBG::spriteGuid)
        .Field("customColor", &IESkinnedBG::customColor)
        .Field("whitePaperGuid", &IESkinnedBG::whitePaperGuid)
        .Field("spriteRenderer", &IESkinnedBG::spriteRenderer);
}

} // namespace wobo
