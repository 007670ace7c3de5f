#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/characters/looks/EditorRecord.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace wobo {

class PaletteObject;
using LookRenderer = engine::Ref<engine::SpriteRenderer>;

// One feature of a character's look (hair, skin, eyes, ...). It reads its own node of the "skin" and
// writes back the very node it was given, so keys it does not know survive a load and a save.
class SkinHandler {
public:
    static constexpr bool kEditorRecord = true;
    virtual ~SkinHandler() = default;

    PaletteObject* character = nullptr;
    engine::Json customizedData;

    const engine::Json& CustomizedData() const { return customizedData; }
    void SetCustomizedData(engine::Json value) { customizedData = std::move(value); }

    // --- in slot order ---------------------------------------------------------------------------------
    virtual void Init(PaletteObject* owner) { character = owner; }
    virtual void ApplyExpressionSprites(const std::string& expression) { (void)expression; }
    virtual engine::Json ToJSON() { return customizedData; }
    // A missing node reads as JSON null and changes nothing.
    virtual void FromJSON(const engine::Json* node) { customizedData = node ? *node : engine::Json(); }

    template <class V> void VisitFields(V&) {}

    // The sprite a GUID names; nothing for "", "none" or a GUID no bundle knows.
    static std::shared_ptr<engine::Sprite> FindSprite(const std::string& guid);
    // The sprite the node's text under key names; nothing when the key is missing or not a text.
    static std::shared_ptr<engine::Sprite> FindSprite(const engine::Json& node, const char* key);
    static void Show(const LookRenderer& renderer, std::shared_ptr<engine::Sprite> sprite);
    static void Tint(const LookRenderer& renderer, engine::Color color);

protected:
    SkinHandler() = default;
    SkinHandler(const SkinHandler&) = default;
    SkinHandler& operator=(const SkinHandler&) = default;

    // The node the creator operations write into, made an object first.
    engine::Json& EditableNode();
    bool Has(const char* key) const;
    // The colour under "color" when it is there and parses.
    std::optional<engine::Color> NodeColor() const;
};

// The creator's hair record (game/creator/assets).
class HairAsset;
using HairStyle = HairAsset;

// The hair, front and back.
class HairHandler : public SkinHandler {
public:
    LookRenderer hairWear;
    LookRenderer hairWearBack;
    engine::Color hairColor = engine::Color::white();

    void FromJSON(const engine::Json* node) override;
    void Apply(const HairAsset& asset);
    void ApplyStyle(const HairStyle& style);
    void Apply(engine::Color color);
    void SetHairColor(engine::Color color);
    engine::Color GetHairColor() const;

    template <class V> void VisitFields(V& v) {
        v("hairWear", hairWear);
        v("hairWearBack", hairWearBack);
    }
};

// The skin colour of the limbs, body and, when the template has them, head, nose and ears.
class BodyColorHandler : public SkinHandler {
public:
    LookRenderer RightHand;
    LookRenderer LeftHand;
    LookRenderer UpperBody;
    LookRenderer RightLeg;
    LookRenderer LeftLeg;
    LookRenderer Head;
    LookRenderer Nose;
    LookRenderer REar;
    LookRenderer LEar;
    std::vector<LookRenderer> skinList;
    engine::Color trueSkinColor = engine::Color::white();
    engine::Color bodySkinColor = engine::Color::white();

    void Init(PaletteObject* owner) override;
    void FromJSON(const engine::Json* node) override;
    virtual void AddAllElements();
    void Apply(engine::Color color);
    void SetBodySkinColor(engine::Color color);
    void SetDefaultBodyColor(PaletteObject* ch);
    // Fades every skin renderer from the nose's present colour to color, in routines owned by ch.
    void ApplyFade(engine::Color color, PaletteObject* ch);

    template <class V> void VisitFields(V& v) {
        v("RightHand", RightHand);
        v("LeftHand", LeftHand);
        v("UpperBody", UpperBody);
        v("RightLeg", RightLeg);
        v("LeftLeg", LeftLeg);
        v("Head", Head);
        v("Nose", Nose);
        v("REar", REar);
        v("LEar", LEar);
    }

protected:
    static engine::Routine Fade(LookRenderer renderer, engine::Color from, engine::Color to);
};

// A baby's skin: head, nose and ears only.
class NewBornBodyColorHandler : public BodyColorHandler {
public:
    void Init(PaletteObject* owner) override;
    void AddAllElements() override;

    template <class V> void VisitFields(V& v) {
        v("Head", Head);
        v("Nose", Nose);
        v("REar", REar);
        v("LEar", LEar);
    }
};

// A feature with one renderer whose sprite the expressions swap and the saved look restores.
class ExpressionFeatureHandler : public SkinHandler {
public:
    std::shared_ptr<engine::Sprite> currentSprite;

    void Init(PaletteObject* owner) override;
    void ApplyExpressionSprites(const std::string& expression) override;

protected:
    virtual const LookRenderer& Renderer() const = 0;
};

class MouthHandler : public ExpressionFeatureHandler {
public:
    LookRenderer mouth;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& mouthGuid);
    template <class V> void VisitFields(V& v) { v("mouth", mouth); }

protected:
    const LookRenderer& Renderer() const override { return mouth; }
};

class EyeHandler : public ExpressionFeatureHandler {
public:
    LookRenderer eyeBall;
    void FromJSON(const engine::Json* node) override;
    template <class V> void VisitFields(V& v) { v("eyeBall", eyeBall); }

protected:
    const LookRenderer& Renderer() const override { return eyeBall; }
};

class EyebrowHandler : public ExpressionFeatureHandler {
public:
    LookRenderer eyebrow;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& eyebrowGuid);
    template <class V> void VisitFields(V& v) { v("eyebrow", eyebrow); }

protected:
    const LookRenderer& Renderer() const override { return eyebrow; }
};

class NoseHandler : public SkinHandler {
public:
    LookRenderer nose;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& noseGuid);
    void Apply(engine::Color color);
    template <class V> void VisitFields(V& v) { v("nose", nose); }
};

class BeardHandler : public SkinHandler {
public:
    LookRenderer beard;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& beardGuid);
    void Apply(const std::string& beardGuid, engine::Color color);
    void Apply(engine::Color color);
    template <class V> void VisitFields(V& v) { v("beard", beard); }
};

class FaceHandler : public SkinHandler {
public:
    LookRenderer face;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& faceGuid);
    template <class V> void VisitFields(V& v) { v("face", face); }
};

class EarHandler : public SkinHandler {
public:
    LookRenderer lEar;
    LookRenderer rEar;
    void FromJSON(const engine::Json* node) override;
    void ApplyExpressionSprites(const std::string& expression) override;
    template <class V> void VisitFields(V& v) {
        v("lEar", lEar);
        v("rEar", rEar);
    }
};

class TailHandler : public SkinHandler {
public:
    LookRenderer tail;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& tailGuid);
    template <class V> void VisitFields(V& v) { v("tail", tail); }
};

class HornHandler : public SkinHandler {
public:
    LookRenderer horn;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& hornGuid);
    template <class V> void VisitFields(V& v) { v("horn", horn); }
};

class WingHandler : public SkinHandler {
public:
    LookRenderer leftWing;
    LookRenderer rightWing;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& wingGuid);
    template <class V> void VisitFields(V& v) {
        v("leftWing", leftWing);
        v("rightWing", rightWing);
    }
};

class FaceTattoHandler : public SkinHandler {
public:
    LookRenderer faceTattoo;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& faceTattooGuid);
    template <class V> void VisitFields(V& v) { v("faceTattoo", faceTattoo); }
};

// A baby's body picture.
class NewBornBodyHandler : public SkinHandler {
public:
    LookRenderer body;
    void FromJSON(const engine::Json* node) override;
    void Apply(const std::string& bodyGuid);
    template <class V> void VisitFields(V& v) { v("body", body); }
};

// A pet's body in its two poses and its legs; each sprite not found keeps the one shown.
class PetBodyHandler : public SkinHandler {
public:
    LookRenderer bodyIdle;
    LookRenderer bodySit;
    LookRenderer leftBackLeg;
    LookRenderer leftForeLeg;
    LookRenderer rightForeLeg;
    void FromJSON(const engine::Json* node) override;
    template <class V> void VisitFields(V& v) {
        v("bodyIdle", bodyIdle);
        v("bodySit", bodySit);
        v("leftBackLeg", leftBackLeg);
        v("leftForeLeg", leftForeLeg);
        v("rightForeLeg", rightForeLeg);
    }
};

// A pet's scarf, kept as a look: {"guid": sprite GUID}.
class ScarfHandler : public SkinHandler {
public:
    LookRenderer scarfRenderer;
    std::shared_ptr<engine::Sprite> currentScarf;
    void Init(PaletteObject* owner) override;
    void FromJSON(const engine::Json* node) override;
    template <class V> void VisitFields(V& v) { v("scarfRenderer", scarfRenderer); }
};

} // namespace wobo
