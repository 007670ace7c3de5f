/*
 * Switches the sprites of a person's face and remembers which expression was left on it. Show
 * stores the person's own sprites before its first change, and those are what the face falls back
 * on later. Keep and FromJSON change only the record and draw nothing, so a restored expression
 * appears once ShowKept is called. ToJSON writes the name and the three sprite GUIDs of the kept
 * expression, and FromJSON reads the same four keys back.
 */
#include "game/characters/expressions/CharacterExpression.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/core/assets/AssetLoader.h"

#include <optional>

namespace wobo {

namespace {
engine::SpriteRenderer* FirstSpriteBelow(engine::Transform* head, const char* name) {
    engine::Transform* holder = head ? head->Find(name) : nullptr;
    return holder ? holder->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

void ShowOne(engine::SpriteRenderer* renderer, const std::string& guid, const std::shared_ptr<engine::Sprite>& own) {
    if (!renderer)
        return;
    std::shared_ptr<engine::Sprite> found = AssetLoader::LoadAssetByGUID<engine::Sprite>(guid, nullptr);
    renderer->SetSprite(found ? found : own);
}

// A missing or null member gives empty text and is fine; a value of another type, such as the
// number 5, clears usable. The flag is never set back to true, so one flag can gather the outcome
// of several calls.
std::string TextOr(const engine::Json& node, const char* key, bool& usable) {
    const engine::Json* value = engine::FindMember(node, key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string()) {
        usable = false;
        return {};
    }
    return value->get<std::string>();
}
} // namespace

FaceRenderers FindFaceRenderers(CharacterBehaviour& person) {
    FaceRenderers face;
    engine::Transform* head = person.headTransform.Get();
    face.eyes = FirstSpriteBelow(head, "Eyes");
    face.eyebrows = FirstSpriteBelow(head, "Eyebrows");
    // The first mouth part that has a renderer wins; a mouth part without one is passed over and
    // the search goes on.
    for (const engine::Ref<CharacterPart>& ref : person.parts)
        if (auto* mouth = dynamic_cast<CharacterMouth*>(ref.Get()))
            if (engine::SpriteRenderer* renderer = mouth->characterMouth.Get()) {
                face.mouth = renderer;
                break;
            }
    return face;
}

// Runs once per object, because on later calls the face may already wear an expression, which
// would then be taken for the person's own. A renderer missing on that first call leaves its own
// sprite empty for good.
void CharacterExpression::TakeOwnFace(const FaceRenderers& face) {
    if (ownTaken_)
        return;
    ownTaken_ = true;
    if (face.eyes)
        ownEyes_ = face.eyes->sprite();
    if (face.eyebrows)
        ownEyebrows_ = face.eyebrows->sprite();
    if (face.mouth)
        ownMouth_ = face.mouth->sprite();
}

void CharacterExpression::Show(CharacterBehaviour& person, const AnimationInfo& info) {
    // The renderers are looked up on each call and not stored, so no pointer to a replaced face
    // part is held between calls.
    const FaceRenderers face = FindFaceRenderers(person);
    // This must come before the ShowOne calls, which overwrite the sprites it stores.
    TakeOwnFace(face);
    ShowOne(face.eyes, info.eyeSpriteGuid, ownEyes_);
    ShowOne(face.eyebrows, info.eyebrowSpriteGuid, ownEyebrows_);
    ShowOne(face.mouth, info.mouthSpriteGuid, ownMouth_);
}

// With nothing kept, a default AnimationInfo is shown: it names no sprites, so the eyes, eyebrows
// and mouth fall back to the person's own.
void CharacterExpression::ShowKept(CharacterBehaviour& person) {
    if (hasKept_) {
        Show(person, kept_);
        return;
    }
    // Nothing was ever shown: the face is still the person's own.
    if (ownTaken_)
        Show(person, AnimationInfo{});
}

bool CharacterExpression::Keep(const AnimationInfo& info) {
    // An expression that names no sprite is the person's own face: nothing is kept.
    if (info.eyeSpriteGuid.empty() && info.eyebrowSpriteGuid.empty() && info.mouthSpriteGuid.empty()) {
        // Read before the reset below: clearing a kept expression counts as a change, clearing
        // again does not.
        const bool changed = hasKept_;
        hasKept_ = false;
        kept_ = AnimationInfo{};
        return changed;
    }
    // The name and the three sprites decide, the same four values that ToJSON saves. The same
    // sprites under another name count as a change; a different thumbnail or sound alone does not,
    // though kept_ still takes it over.
    const bool changed =
        !hasKept_ || kept_.animationName != info.animationName || kept_.eyeSpriteGuid != info.eyeSpriteGuid ||
        kept_.eyebrowSpriteGuid != info.eyebrowSpriteGuid || kept_.mouthSpriteGuid != info.mouthSpriteGuid;
    kept_ = info;
    hasKept_ = true;
    return changed;
}

engine::Json CharacterExpression::ToJSON() const {
    if (!hasKept_)
        return nullptr;
    // The thumbnail, particle path and sound are not written, so an expression read back has those
    // at their defaults.
    return {{"name", kept_.animationName},
            {"eyeSpriteGuid", kept_.eyeSpriteGuid},
            {"eyebrowSpriteGuid", kept_.eyebrowSpriteGuid},
            {"mouthSpriteGuid", kept_.mouthSpriteGuid}};
}

void CharacterExpression::FromJSON(const engine::Json* node, const std::string& who) {
    // The old record is dropped first, so each early return below leaves no expression kept.
    hasKept_ = false;
    kept_ = AnimationInfo{};
    if (!node || node->is_null())
        return;
    if (!node->is_object()) {
        engine::Log::Warning("CharacterExpression: the saved expression of " + who +
                             " is not an object; the face stays as drawn");
        return;
    }
    bool usable = true;
    // The values go into a local first, so a bad node is refused whole: a good name beside a
    // number for the mouth leaves nothing kept, not half an expression.
    AnimationInfo read;
    read.animationName = TextOr(*node, "name", usable);
    read.eyeSpriteGuid = TextOr(*node, "eyeSpriteGuid", usable);
    read.eyebrowSpriteGuid = TextOr(*node, "eyebrowSpriteGuid", usable);
    read.mouthSpriteGuid = TextOr(*node, "mouthSpriteGuid", usable);
    if (!usable) {
        engine::Log::Warning("CharacterExpression: the saved expression of " + who +
                             " holds a value that is no text; the face stays as drawn");
        return;
    }
    kept_ = std::move(read);
    hasKept_ = true;
}

} // namespace wobo
