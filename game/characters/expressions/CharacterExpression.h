#pragma once

#include "engine/base/Json.h"
#include "game/characters/expressions/AnimationInfo.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace wobo {

class CharacterBehaviour;

// The renderers of a face that an expression switches: eyes, eyebrows and mouth (each may be missing).
struct FaceRenderers {
    engine::SpriteRenderer* eyes = nullptr;
    engine::SpriteRenderer* eyebrows = nullptr;
    engine::SpriteRenderer* mouth = nullptr;
};

// Where a person's face is drawn: the mouth part's sprite, and under the head the first sprite below
// "Eyes" and below "Eyebrows".
FaceRenderers FindFaceRenderers(CharacterBehaviour& person);

// A person's face beyond its look: the expression the child left on it, which the character record
// keeps under "expression", and the person's own face sprites to go back to.
class CharacterExpression {
public:
    // Shows an expression: a sprite GUID that finds a sprite shows it, any other shows the person's own
    // sprite again, so an expression without eyebrows keeps the person's.
    void Show(CharacterBehaviour& person, const AnimationInfo& info);
    // Back to the kept expression, or to the person's own face when none is kept.
    void ShowKept(CharacterBehaviour& person);
    // The child left this expression on the face; true when it is another than the one kept.
    bool Keep(const AnimationInfo& info);
    bool HasKept() const { return hasKept_; }
    const AnimationInfo& Kept() const { return kept_; }

    // {"name", "eyeSpriteGuid", "eyebrowSpriteGuid", "mouthSpriteGuid"}, or null when none is kept.
    engine::Json ToJSON() const;
    // Takes the kept expression from a record (null or missing: none); a node it cannot use is logged
    // and leaves the person's own face.
    void FromJSON(const engine::Json* node, const std::string& who);

private:
    void TakeOwnFace(const FaceRenderers& face);

    AnimationInfo kept_;
    bool hasKept_ = false;
    bool ownTaken_ = false;
    std::shared_ptr<engine::Sprite> ownEyes_;
    std::shared_ptr<engine::Sprite> ownEyebrows_;
    std::shared_ptr<engine::Sprite> ownMouth_;
};

} // namespace wobo
