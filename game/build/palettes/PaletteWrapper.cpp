/*
 * Loads the preview behind each palette card, fits it to its cell and makes the room objects
 * copied from it. Each LoadAsync obtains a preview in its own way, stores it in loadedObject and
 * then waits in Settle, which measures, scales and places it and starts the scale-in. After that
 * IUpdate must run every frame, since it both hides cards outside the grid's visible limits and
 * advances the scale-in. A drag goes through GetNewInstance and a tap through GetNewInstanceOnTap,
 * and both start from Copy, so the preview itself stays in the grid.
 */
#include "game/build/palettes/PaletteWrapper.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SortingLayers.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

namespace {
bool IsUnitScale(engine::Vector3 s) {
    // Compares the squared distance with 1e-10, so a scale within about 0.00001 of one counts as
    // unit size despite rounding.
    const engine::Vector3 d = s - engine::Vector3{1.0f, 1.0f, 1.0f};
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
} // namespace

PaletteWrapper::PaletteWrapper(CreatorContent* content, engine::Transform* column)
    : creatorContent(content), parentTransform(column) {}

void PaletteWrapper::IUpdate() {
    if (!loadedObject)
        return;
    ToggleInsideLimits();
    if (scaling_)
        StepScale();
}

// Compares the preview's world height with the grid's limits, both exclusive, and touches the
// objects only when the answer changes. The wrapper is not a component of the preview, so it keeps
// running while the preview is inactive and can show it again.
void PaletteWrapper::ToggleInsideLimits() {
    IObject* preview = loadedObject.Get();
    if (!preview || !creatorContent)
        return;
    const float y = preview->transform()->position().y;
    const bool inside = y > creatorContent->BotObjectVisibleLimit() && y < creatorContent->TopObjectVisibleLimit();
    if (preview->gameObject()->activeSelf() == inside)
        return;
    preview->gameObject()->SetActive(inside);
    if (engine::Transform* background = card.Get())
        background->gameObject()->SetActive(inside);
}

// A card scrolled out of view is inactive and therefore takes no touch, even if its box lies under
// the point.
bool PaletteWrapper::IsOverlapPoint(engine::Vector2 worldPoint) const {
    IObject* preview = loadedObject.Get();
    return preview && preview->gameObject()->activeInHierarchy() && preview->IsOverlapPoint(worldPoint);
}

void PaletteWrapper::Unload() {
    scaling_ = false;
    if (IObject* preview = loadedObject.Get())
        engine::Destroy(preview->gameObject());
    if (engine::Transform* background = card.Get())
        engine::Destroy(background->gameObject());
    loadedObject = nullptr;
    card = nullptr;
}

// Takes the first step at once, so the preview is not drawn at its full fitted size before the
// animation begins. A new call restarts the animation from zero.
void PaletteWrapper::ScaleObjectCoroutine(engine::Vector3 from, engine::Vector3 to) {
    scaleFrom_ = from;
    scaleTo_ = to;
    scaleT_ = 0.0f;
    scaling_ = true;
    StepScale();
}

void PaletteWrapper::StepScale() {
    IObject* preview = loadedObject.Get();
    if (!scaling_ || !preview) {
        scaling_ = false;
        return;
    }
    // At 60 frames a second each step adds about 0.133, so the seventh reaches 0.93 and the eighth
    // would reach 1.07; the clamp makes it land exactly on scaleTo_.
    scaleT_ = engine::Mathf::Clamp01(scaleT_ + 8.0f * engine::Time::deltaTime());
    preview->SetLocalScale(scaleFrom_ + (scaleTo_ - scaleFrom_) * scaleT_);
    if (scaleT_ >= 1.0f)
        scaling_ = false;
}

// The background is optional: without a column, a card asset or a loaded template the preview
// simply stands alone, and later code checks card before using it.
void PaletteWrapper::MakeCard() {
    engine::Transform* column = parentTransform.Get();
    if (!creatorContent || !column || creatorContent->card.empty())
        return;
    if (engine::GameObject* background = AssetLoader::LoadAssetByGUID<engine::GameObject>(creatorContent->card.guid))
        card = engine::Instantiate(*background, column)->transform();
}

// Expects loadedObject to be set already and returns quietly if it is not. The steps after the
// wait depend on the measured box, so none of them can move ahead of the loop.
engine::Routine PaletteWrapper::Settle(bool paper, const std::string& what) {
    int waited = 0;
    while (true) {
        // Looked up again on each pass because Unload can clear the preview while this routine is
        // suspended between frames.
        IObject* preview = loadedObject.Get();
        if (!preview)
            co_return;
        if (preview->Height() > 0.0f)
            break;
        // One template whose box never gets a height must not hold up every card after it.
        if (++waited > kMaxSizeWaitFrames) {
            engine::Log::Warning("PaletteWrapper: " + what + " got no size in " + std::to_string(kMaxSizeWaitFrames) +
                                 " frames; its card is left out");
            skipped_ = true;
            Unload();
            co_return;
        }
        co_await engine::NextFrame{};
    }
    IObject* preview = loadedObject.Get();
    preview->UpdateSortingGroup(engine::SortingLayers::kNoLighting);
    const float height = preview->Height();
    const float width = preview->Width();
    // Previews are shrunk but not enlarged. A paper is limited by height alone: 4 units high gives
    // 2 / 4 = 0.5. Another object is limited by its longer side: 3.5 wide and 1 high gives 1.75 /
    // 3.5 = 0.5, while 1 by 1 stays at 1.
    scale = 1.0f;
    if (paper) {
        if (height > 2.0f)
            scale = 2.0f / height;
    } else if (height > 1.75f || width > 1.75f) {
        scale = 1.75f / std::max(height, width);
    }
    preview->SetLocalScale({scale, scale, scale});
    engine::Vector2 o;
    if (engine::BoxCollider2D* box = preview->MainCollider())
        o = box->offset;
    // Cancels the collider's offset so that the box, not the pivot, is centred on the row. With
    // yOffset -2, a box offset of 0.4 and scale 0.5, the pivot goes to -2.2 and the box centre to
    // -2.2 + 0.2 = -2.
    LocalPosition.y = yOffset - o.y * scale;
    LocalPosition.z = zOrder;
    if (!paper) {
        LocalPosition.x = -o.x * scale;
        if (engine::Transform* background = card.Get())
            background->SetLocalPosition({0.0f, yOffset, -0.15f});
    }
    preview->SetLocalPosition(LocalPosition);
    const engine::Vector3 from = paper ? engine::Vector3{0.5f, 0.5f, 0.5f} : engine::Vector3{};
    ScaleObjectCoroutine(from, {scale, scale, scale});
    preview->InitAsPaletteObject();
}

// Activates the copy explicitly, because the preview it is made from may have been hidden by
// ToggleInsideLimits. The copy starts at the preview's current scale, which is why the callers
// bring it to full size afterwards.
IObject* PaletteWrapper::Copy(engine::Transform* parent) const {
    IObject* preview = loadedObject.Get();
    if (!preview)
        return nullptr;
    engine::GameObject* made = engine::Instantiate(*preview->gameObject(), parent);
    made->SetActive(true);
    return made->GetComponent<IObject>();
}

// The drag path: the copy joins its room before the palette hook runs, then grows to full size
// while the child holds it. It is not released here, unlike a tapped copy.
IObject* PaletteWrapper::GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* copy = Copy(parent);
    if (!copy)
        return nullptr;
    copy->SetISystem(parent ? parent->gameObject()->GetComponentInParent<InteractiveSystem>() : nullptr);
    copy->IObjectGeneratedFromPalette();
    copy->SetPosition(worldPosition);
    copy->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    return copy;
}

IObject* PaletteWrapper::GetNewInstanceOnTap(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* copy = Copy(parent);
    if (!copy)
        return nullptr;
    copy->SetISystem(parent ? parent->gameObject()->GetComponentInParent<InteractiveSystem>() : nullptr);
    copy->UpdateSortingGroup(engine::SortingLayers::kDefault);
    copy->SetPosition(worldPosition);
    // A copy already at full size needs no tween and is released at once. Otherwise it grows for
    // 0.4 seconds first, so OnReleased finds it at its final size.
    if (IsUnitScale(copy->LocalScale())) {
        copy->OnReleased();
        return copy;
    }
    // The copy can be destroyed while the tween runs, so the callback holds a Ref and checks it
    // instead of keeping a raw pointer.
    engine::Ref<IObject> alive(copy);
    engine::Tweens::Scale(copy->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, 0.4f).OnComplete([alive] {
        if (IObject* one = alive.Get())
            one->OnReleased();
    });
    return copy;
}

engine::Routine EntityPaletteWrapper::LoadAsync() {
    if (loadedObject)
        co_return;
    engine::Transform* column = parentTransform.Get();
    if (!column)
        co_return;
    AssetLoader::LoadedObject found = AssetLoader::LoadObjectByGUID(container.guid);
    IObject* preview = nullptr;
    if (found.object) {
        // A found object is either a ready instance, which is moved under the column and used
        // itself, or a shared template, which must be copied so that the asset stays untouched.
        engine::GameObject* made = found.instance ? found.object : engine::Instantiate(*found.object, column);
        if (found.instance)
            made->transform()->SetParent(column, false);
        preview = made->GetComponent<IObject>();
        if (!preview) {
            engine::Log::Warning("EntityPaletteWrapper: " + container.guid +
                                 " is no room object; its card is left out");
            engine::Destroy(made);
        }
    }
    if (!preview) {
        skipped_ = true;
        co_return;
    }
    // Must be set before Settle, which reads the preview from here and ends at once when there is
    // none.
    loadedObject = preview;
    MakeCard();
    co_await Settle(false, container.path.empty() ? container.guid : container.path);
}

BgPaletteWrapper::BgPaletteWrapper(CreatorContent* content, engine::Transform* column, BgContainer entry,
                                   IOCustomBgPaper* paper)
    : PaletteWrapper(content, column), container(std::move(entry)), templateObject(paper) {
    // Read from the member, since entry has already been moved into it.
    worldName = container.worldName;
}

engine::Routine BgPaletteWrapper::LoadAsync() {
    IOCustomBgPaper* paper = templateObject.Get();
    engine::Transform* column = parentTransform.Get();
    if (!paper || !column || loadedObject)
        co_return;
    bgSprite =
        container.spriteGuid.empty() ? nullptr : AssetLoader::LoadAssetByGUID<engine::Sprite>(container.spriteGuid);
    IOCustomBgPaper* preview = engine::Instantiate(*paper->gameObject(), column)->GetComponent<IOCustomBgPaper>();
    if (!preview)
        co_return;
    // The picture goes on before Settle, so the paper is measured as it will be shown. Papers get
    // no background card.
    preview->UpdateRendererData(bgSprite, container.color, container.spriteGuid);
    loadedObject = preview;
    co_await Settle(true, container.spritePath.empty() ? container.spriteGuid : container.spritePath);
}

// A copy that is not a paper is destroyed before returning null, so nothing stray is left under
// parent.
IObject* BgPaletteWrapper::GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* made = Copy(parent);
    IOCustomBgPaper* copy = dynamic_cast<IOCustomBgPaper*>(made);
    if (!copy) {
        if (made)
            engine::Destroy(made->gameObject());
        return nullptr;
    }
    if (SceneCreatorPalette* palette = creatorContent ? creatorContent->palette.Get() : nullptr) {
        // Colour papers use one brush for both wall and floor, while the other papers get separate
        // ones. Without a palette the copy keeps the brushes it was cloned with.
        if (copy->bgPaperType == IOCustomBgPaper::BgPaperType::ColorPaper) {
            copy->wallBrush = palette->colorBrush;
            copy->floorTile = palette->colorBrush;
        } else {
            copy->wallBrush = palette->wallBrush;
            copy->floorTile = palette->floorTile;
        }
        copy->invalidSprite = palette->warning;
    }
    copy->SetPosition(worldPosition);
    copy->SetISystem(parent ? parent->gameObject()->GetComponentInParent<InteractiveSystem>() : nullptr);
    copy->UpdateRendererData(bgSprite, container.color, container.spriteGuid);
    return copy;
}

engine::Routine CreatorItemPaletteWrapper::LoadAsync() {
    if (loadedObject)
        co_return;
    engine::Transform* column = parentTransform.Get();
    if (!column)
        co_return;
    AssetLoader::LoadedObject found = AssetLoader::LoadObjectByGUID(container.guid);
    IObject* preview = nullptr;
    if (found.object) {
        engine::GameObject* made = found.instance ? found.object : engine::Instantiate(*found.object, column);
        made->transform()->SetParent(column, false);
        preview = made->GetComponent<IObject>();
        if (!preview)
            engine::Destroy(made);
    }
    if (!preview) {
        engine::Log::Warning("CreatorItemPaletteWrapper: " + container.guid + " did not load; its card is left out");
        skipped_ = true;
        co_return;
    }
    loadedObject = preview;
    MakeCard();
    co_await Settle(false, container.guid);
}

IObject* CreatorItemPaletteWrapper::GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* preview = loadedObject.Get();
    IObject* copy = Copy(parent);
    if (!copy)
        return nullptr;
    // Gives the copy the saved object's identity before it joins the room, so the room receives it
    // already tied to the child's own file.
    copy->SetCustomizedGuid(preview ? preview->CustomizedGuid() : container.guid);
    copy->SetISystem(parent ? parent->gameObject()->GetComponentInParent<InteractiveSystem>() : nullptr);
    copy->IObjectGeneratedFromPalette();
    copy->SetPosition(worldPosition);
    copy->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    return copy;
}

// The base version does the placing and growing; this one adds the preview's customized id, so a
// tapped copy is tied to the same saved object as a dragged one.
IObject* CreatorItemPaletteWrapper::GetNewInstanceOnTap(engine::Transform* parent, engine::Vector3 worldPosition) {
    IObject* preview = loadedObject.Get();
    const std::string guid = preview ? preview->CustomizedGuid() : container.guid;
    IObject* copy = PaletteWrapper::GetNewInstanceOnTap(parent, worldPosition);
    if (copy)
        copy->SetCustomizedGuid(guid);
    return copy;
}

} // namespace wobo
