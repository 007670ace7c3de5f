/*
 * Applies the saved features of a character's look to its sprite renderers and keeps the JSON node
 * they are saved in up to date. On load, FromJSON first stores the node through the base, then
 * shows the sprites and colours it names. The Apply methods go the other way: they change the
 * renderers and write the GUID or colour into the same node. Mouth, eyes and eyebrows also
 * remember their saved sprite, so an expression can be undone. The drawing helpers skip a renderer
 * reference that resolves to nothing.
 */
#include "game/characters/looks/SkinHandler.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/looks/LookColor.h"
#include "game/core/assets/AssetLoader.h"
#include "game/characters/wear/WearableAssets.h"

namespace wobo {

namespace {
// Saved skin colours with an alpha under this are ignored on load: "FFCC997F" has 127 / 255 =
// 0.498 and is dropped, "FFCC9980" has 128 / 255 = 0.502 and is used.
constexpr float kMinSkinAlpha = 0.5f;

engine::Json& Put(engine::Json& node, const char* key, std::string value) {
    node[key] = std::move(value);
    return node;
}

void SetActive(const LookRenderer& renderer, bool active) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->gameObject()->SetActive(active);
}

std::shared_ptr<engine::Sprite> Present(const LookRenderer& renderer) {
    engine::SpriteRenderer* r = renderer.Get();
    return r ? r->sprite() : nullptr;
}
} // namespace

// --- the base -------------------------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> SkinHandler::FindSprite(const std::string& guid) {
    return AssetLoader::LoadAssetByGUID<engine::Sprite>(guid, nullptr);
}

std::shared_ptr<engine::Sprite> SkinHandler::FindSprite(const engine::Json& node, const char* key) {
    const std::optional<std::string> guid = engine::GetString(node, key);
    return guid ? FindSprite(*guid) : nullptr;
}

void SkinHandler::Show(const LookRenderer& renderer, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->SetSprite(std::move(sprite));
}

void SkinHandler::Tint(const LookRenderer& renderer, engine::Color color) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->color = color;
}

// FromJSON leaves null here when the character has no node for the feature. Anything that is not
// an object is replaced by an empty one so that a key can be written; an existing object keeps its
// other keys.
engine::Json& SkinHandler::EditableNode() {
    if (!customizedData.is_object())
        customizedData = engine::Json::object();
    return customizedData;
}

// Tells a key that is present from a missing one, whatever its value. NodeColor gives nothing both
// for a missing colour and for a broken one, and only the broken one gets a fallback tint.
bool SkinHandler::Has(const char* key) const {
    return engine::FindMember(customizedData, key) != nullptr;
}

std::optional<engine::Color> SkinHandler::NodeColor() const {
    const std::optional<std::string> text = engine::GetString(customizedData, "color");
    return text ? ParseLookColor(*text) : std::nullopt;
}

// --- hair -----------------------------------------------------------------------------------------------

void HairHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto back = FindSprite(customizedData, "backHair"))
        Show(hairWearBack, back);
    if (auto front = FindSprite(customizedData, "foreHair"))
        Show(hairWear, front);
    if (Has("color")) {
        // A colour that does not parse shows as red, so a broken look is seen rather than hidden.
        Tint(hairWear, engine::Color::red());
        // Only a parsed colour reaches the back hair; a broken one leaves it as it was.
        if (const std::optional<engine::Color> color = NodeColor()) {
            Tint(hairWear, *color);
            Tint(hairWearBack, *color);
        }
    }
}

// A GUID that finds no sprite hides that half of the hair, and is recorded all the same. The new
// style takes the colour the front renderer has now, which is then saved with it.
void HairHandler::Apply(const HairAsset& asset) {
    for (auto [renderer, guid] : {std::pair{&hairWearBack, &asset.backHairGuid}, {&hairWear, &asset.foreHairGuid}}) {
        std::shared_ptr<engine::Sprite> sprite = FindSprite(*guid);
        SetActive(*renderer, sprite != nullptr);
        Show(*renderer, std::move(sprite));
    }
    hairColor = GetHairColor();
    engine::Json& node = EditableNode();
    Put(node, "backHair", asset.backHairGuid);
    Put(node, "foreHair", asset.foreHairGuid);
    Put(node, "color", LookColorText(hairColor));
}

// Apply overwrites hairColor with the front renderer's tint, so the chosen colour is put aside
// first and set again afterwards, on both renderers and in the node.
void HairHandler::ApplyStyle(const HairStyle& style) {
    const engine::Color kept = hairColor;
    Apply(style);
    SetHairColor(kept);
}

void HairHandler::Apply(engine::Color color) {
    SetHairColor(color);
}

void HairHandler::SetHairColor(engine::Color color) {
    hairColor = color;
    Tint(hairWear, color);
    Tint(hairWearBack, color);
    Put(EditableNode(), "color", LookColorText(color));
}

engine::Color HairHandler::GetHairColor() const {
    engine::SpriteRenderer* front = hairWear.Get();
    return front ? front->color : engine::Color::white();
}

// --- skin colour ----------------------------------------------------------------------------------------

void BodyColorHandler::Init(PaletteObject* owner) {
    SkinHandler::Init(owner);
    AddAllElements();
    // SetDefaultBodyColor later fades back to the tint read here, so it is the template's own only
    // if Init runs before a saved colour is applied.
    if (engine::SpriteRenderer* body = UpperBody.Get())
        trueSkinColor = body->color;
}

// Rebuilds the list from the references that resolve, so parts the template lacks are left out.
void BodyColorHandler::AddAllElements() {
    skinList.clear();
    for (const LookRenderer* r : {&RightHand, &LeftHand, &UpperBody, &RightLeg, &LeftLeg, &Head, &Nose, &REar, &LEar})
        if (r->Get())
            skinList.push_back(*r);
}

void BodyColorHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    const std::optional<engine::Color> color = NodeColor();
    if (!color || color->a < kMinSkinAlpha)
        return;
    // The list is empty when Init has not run yet, so it is filled on first use; the virtual call
    // gives a baby its shorter list.
    if (skinList.empty())
        AddAllElements();
    for (const LookRenderer& r : skinList)
        Tint(r, *color);
}

void BodyColorHandler::Apply(engine::Color color) {
    if (skinList.empty())
        AddAllElements();
    for (const LookRenderer& r : skinList)
        Tint(r, color);
    Put(EditableNode(), "color", LookColorText(color));
}

void BodyColorHandler::SetBodySkinColor(engine::Color color) {
    bodySkinColor = color;
    Apply(color);
}

void BodyColorHandler::SetDefaultBodyColor(PaletteObject* ch) {
    ApplyFade(trueSkinColor, ch);
}

// Starts one routine for each skin part, all from the same colour so that the parts stay alike
// during the fade. Without a nose the start is trueSkinColor. The node gets the final colour at
// once, not when the fade ends; with a null ch only the node changes.
void BodyColorHandler::ApplyFade(engine::Color color, PaletteObject* ch) {
    engine::SpriteRenderer* nose = Nose.Get();
    const engine::Color from = nose ? nose->color : trueSkinColor;
    if (ch)
        for (const LookRenderer& r : skinList)
            ch->StartRoutine(Fade(r, from, color));
    Put(EditableNode(), "color", LookColorText(color));
}

// Takes the reference and colours by value, because the routine outlives the call and skinList may
// be rebuilt while it waits.
engine::Routine BodyColorHandler::Fade(LookRenderer renderer, engine::Color from, engine::Color to) {
    float t = 0.1f;
    while (true) {
        const float k = engine::Mathf::Clamp01(t);
        // Written out, this is from + (to - from) * k. For a channel going from 0.2 to 1.0, the
        // first pass has k = 0.1 and gives 0.28; once t reaches 1, k stays 1 and the tint is the
        // target.
        Tint(renderer, from + (to + from * -1.0f) * k);
        t += engine::Time::deltaTime();
        co_await engine::WaitSeconds{0.1f};
        if (t >= 5.0f)
            co_return;
    }
}

// Calls SkinHandler::Init and not BodyColorHandler's, since a baby's reference colour comes from
// the head instead of the upper body.
void NewBornBodyColorHandler::Init(PaletteObject* owner) {
    SkinHandler::Init(owner);
    AddAllElements();
    if (engine::SpriteRenderer* head = Head.Get())
        trueSkinColor = head->color;
}

void NewBornBodyColorHandler::AddAllElements() {
    skinList.clear();
    for (const LookRenderer* r : {&Head, &Nose, &REar, &LEar})
        if (r->Get())
            skinList.push_back(*r);
}

// --- the features the expressions swap ------------------------------------------------------------------

void ExpressionFeatureHandler::Init(PaletteObject* owner) {
    SkinHandler::Init(owner);
    currentSprite = Present(Renderer());
}

void ExpressionFeatureHandler::ApplyExpressionSprites(const std::string& expression) {
    // An expression without this feature gives the saved look back.
    std::shared_ptr<engine::Sprite> sprite = FindSprite(expression);
    Show(Renderer(), sprite ? sprite : currentSprite);
}

// A found sprite is both shown and remembered; otherwise the next expression without a mouth would
// bring the old one back.
void MouthHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "mouth")) {
        Show(mouth, sprite);
        currentSprite = sprite;
    }
}

// The GUID is written even when it finds no sprite; the picture and the remembered sprite then
// stay as they are. The eyebrow does the same.
void MouthHandler::Apply(const std::string& mouthGuid) {
    if (auto sprite = FindSprite(mouthGuid)) {
        Show(mouth, sprite);
        currentSprite = sprite;
    }
    Put(EditableNode(), "mouth", mouthGuid);
}

void EyeHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    std::shared_ptr<engine::Sprite> sprite = FindSprite(customizedData, "eyeBall");
    // With no saved eyeball, the one on the renderer becomes the sprite expressions fall back to.
    if (!sprite)
        sprite = Present(eyeBall);
    Show(eyeBall, sprite);
    currentSprite = sprite;
}

void EyebrowHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "eyebrow")) {
        Show(eyebrow, sprite);
        currentSprite = sprite;
    }
    if (const std::optional<engine::Color> color = NodeColor())
        Tint(eyebrow, *color);
}

void EyebrowHandler::Apply(const std::string& eyebrowGuid) {
    if (auto sprite = FindSprite(eyebrowGuid)) {
        Show(eyebrow, sprite);
        currentSprite = sprite;
    }
    Put(EditableNode(), "eyebrow", eyebrowGuid);
}

// --- the other features ---------------------------------------------------------------------------------

void NoseHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "nose"))
        Show(nose, sprite);
    // A colour key that does not parse leaves the nose grey; without the key the tint is
    // untouched.
    if (Has("color")) {
        Tint(nose, engine::Color::gray());
        if (const std::optional<engine::Color> color = NodeColor())
            Tint(nose, *color);
    }
}

void NoseHandler::Apply(const std::string& noseGuid) {
    if (auto sprite = FindSprite(noseGuid))
        Show(nose, sprite);
    Put(EditableNode(), "nose", noseGuid);
}

void NoseHandler::Apply(engine::Color color) {
    Tint(nose, color);
    Put(EditableNode(), "color", LookColorText(color));
}

void BeardHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "beard")) {
        Show(beard, sprite);
        // Apply switches the object off when a GUID finds no sprite, so a found one has to switch
        // it on again.
        SetActive(beard, true);
    }
    if (Has("color")) {
        Tint(beard, engine::Color::gray());
        if (const std::optional<engine::Color> color = NodeColor())
            Tint(beard, *color);
    }
}

void BeardHandler::Apply(const std::string& beardGuid) {
    std::shared_ptr<engine::Sprite> sprite = FindSprite(beardGuid);
    SetActive(beard, sprite != nullptr);
    Show(beard, std::move(sprite));
    engine::SpriteRenderer* r = beard.Get();
    Put(EditableNode(), "beard", beardGuid);
    // EditableNode has just made customizedData an object, so it can be written directly. The
    // renderer's present tint is saved along with the beard.
    Put(customizedData, "color", LookColorText(r ? r->color : engine::Color::white()));
}

void BeardHandler::Apply(const std::string& beardGuid, engine::Color color) {
    // The GUID has to go first: that call saves the renderer's old tint, and the colour call then
    // replaces it.
    Apply(beardGuid);
    Apply(color);
}

void BeardHandler::Apply(engine::Color color) {
    Tint(beard, color);
    Put(EditableNode(), "color", LookColorText(color));
}

void FaceHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "face"))
        Show(face, sprite);
    if (const std::optional<engine::Color> color = NodeColor())
        Tint(face, *color);
}

void FaceHandler::Apply(const std::string& faceGuid) {
    if (auto sprite = FindSprite(faceGuid))
        Show(face, sprite);
    Put(EditableNode(), "face", faceGuid);
}

void EarHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "ear")) {
        Show(lEar, sprite);
        Show(rEar, sprite);
    }
    if (const std::optional<engine::Color> color = NodeColor()) {
        Tint(lEar, *color);
        Tint(rEar, *color);
    }
}

// The ears keep no saved sprite, so an expression that names none leaves whatever they show now.
void EarHandler::ApplyExpressionSprites(const std::string& expression) {
    if (auto sprite = FindSprite(expression)) {
        Show(lEar, sprite);
        Show(rEar, sprite);
    }
}

void TailHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "tail"))
        Show(tail, sprite);
}

void TailHandler::Apply(const std::string& tailGuid) {
    if (auto sprite = FindSprite(tailGuid))
        Show(tail, sprite);
    Put(EditableNode(), "tail", tailGuid);
}

void HornHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    // The horn follows its node: a node naming no horn takes the horn away.
    if (horn.Get() && customizedData.is_object())
        Show(horn, FindSprite(customizedData, "horn"));
}

// Unlike the tail or the nose, the horn is cleared by a GUID that finds no sprite.
void HornHandler::Apply(const std::string& hornGuid) {
    if (horn.Get())
        Show(horn, FindSprite(hornGuid));
    Put(EditableNode(), "horn", hornGuid);
}

void WingHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "wing")) {
        Show(leftWing, sprite);
        Show(rightWing, sprite);
    }
}

void WingHandler::Apply(const std::string& wingGuid) {
    if (auto sprite = FindSprite(wingGuid)) {
        Show(leftWing, sprite);
        Show(rightWing, sprite);
    }
    Put(EditableNode(), "wing", wingGuid);
}

void FaceTattoHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "faceTattoo")) {
        Show(faceTattoo, sprite);
        SetActive(faceTattoo, true);
    }
}

void FaceTattoHandler::Apply(const std::string& faceTattooGuid) {
    std::shared_ptr<engine::Sprite> sprite = FindSprite(faceTattooGuid);
    SetActive(faceTattoo, sprite != nullptr);
    Show(faceTattoo, std::move(sprite));
    Put(EditableNode(), "faceTattoo", faceTattooGuid);
}

void NewBornBodyHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "body"))
        Show(body, sprite);
}

void NewBornBodyHandler::Apply(const std::string& bodyGuid) {
    if (auto sprite = FindSprite(bodyGuid))
        Show(body, sprite);
    Put(EditableNode(), "body", bodyGuid);
}

void PetBodyHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    for (auto [key, renderer] : {std::pair{"idle", &bodyIdle},
                                 {"sit", &bodySit},
                                 {"lBackLeg", &leftBackLeg},
                                 {"lForeLeg", &leftForeLeg},
                                 {"rForeLeg", &rightForeLeg}})
        if (auto sprite = FindSprite(customizedData, key))
            Show(*renderer, sprite);
}

void ScarfHandler::Init(PaletteObject* owner) {
    SkinHandler::Init(owner);
    // Starts as the scarf already on the renderer; FromJSON replaces it when the node's GUID finds
    // a sprite.
    currentScarf = Present(scarfRenderer);
}

void ScarfHandler::FromJSON(const engine::Json* node) {
    SkinHandler::FromJSON(node);
    if (auto sprite = FindSprite(customizedData, "guid")) {
        Show(scarfRenderer, sprite);
        currentScarf = sprite;
    }
}

} // namespace wobo
