#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/object/Ref.h"

#include <array>
#include <string>
#include <utility>

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

class CharacterBehaviour;
class PaletteObject;
struct AnimationInfo;

// One feature of a character's look (hair, skin, eyes, ...). It reads its own node of the "skin" and
// writes back the very node it was given, so keys it does not know survive a load and a save.
class SkinHandler {
public:
    virtual ~SkinHandler() = default;

    PaletteObject* character = nullptr;
    engine::Json customizedData;

    const engine::Json& CustomizedData() const { return customizedData; }
    void SetCustomizedData(engine::Json value) { customizedData = std::move(value); }

    // --- in slot order ---------------------------------------------------------------------------------
    virtual void Init(PaletteObject* owner) { character = owner; }
    virtual void ApplyExpressionSprites(const std::string& expression) { (void)expression; }
    virtual engine::Json ToJSON() { return customizedData; }
    // A missing node reads as JSON null.
    virtual void FromJSON(const engine::Json* node) { customizedData = node ? *node : engine::Json(); }

protected:
    SkinHandler() = default;
    SkinHandler(const SkinHandler&) = default;
    SkinHandler& operator=(const SkinHandler&) = default;
};

// The hair, front and back; its colour is stored as eight hexadecimal digits under "color".
class HairHandler : public SkinHandler {
public:
    engine::Ref<engine::SpriteRenderer> hairWear;
    engine::Ref<engine::SpriteRenderer> hairWearBack;

    void SetHairColor(engine::Color color);
    engine::Color GetHairColor() const;
};

class BodyColorHandler : public SkinHandler {};
class MouthHandler : public SkinHandler {};
class EyeHandler : public SkinHandler {};
class NoseHandler : public SkinHandler {};
class EyebrowHandler : public SkinHandler {};
class BeardHandler : public SkinHandler {};
class FaceHandler : public SkinHandler {};
class EarHandler : public SkinHandler {};
class TailHandler : public SkinHandler {};
class HornHandler : public SkinHandler {};
class WingHandler : public SkinHandler {};
class FaceTattoHandler : public SkinHandler {};

// A person's look: one handler per feature, written under the handler's name in the "skin" node.
class SkinData {
public:
    engine::Color hairColor = engine::Color::white();
    engine::Color skinColor = engine::Color::white();
    HairHandler hairHandler;
    BodyColorHandler bodyColorHandler;
    MouthHandler mouthHandler;
    EyeHandler eyeHandler;
    NoseHandler noseHandler;
    EyebrowHandler eyebrowHandler;
    BeardHandler beardHandler;
    FaceHandler faceHandler;
    EarHandler earHandler;
    TailHandler tailHandler;
    HornHandler hornHandler;
    WingHandler wingHandler;
    // Neither written nor read.
    FaceTattoHandler faceTattoHandler;
    CharacterBehaviour* character = nullptr;

    // Body colour, eyes, mouth, eyebrows.
    void Init(CharacterBehaviour* owner);
    engine::Json ToJSON();
    void FromJSON(const engine::Json* node);
    // The expression's eye, eyebrow and mouth sprites.
    void ChangeExpressionSprites(const AnimationInfo& info);

private:
    // The saved handlers by their key, in the order the "skin" node lists them.
    std::array<std::pair<const char*, SkinHandler*>, 12> Handlers();
};

class NewBornBodyColorHandler : public SkinHandler {};
class NewBornBodyHandler : public SkinHandler {};
class PetBodyHandler : public SkinHandler {};
// A pet's scarf: its node is {"guid": the scarf's sprite}.
class ScarfHandler : public SkinHandler {};

// A newborn's look, written under the handlers' names in the "skin" node.
class NewBornSkinData {
public:
    engine::Color hairColor = engine::Color::white();
    engine::Color skinColor = engine::Color::white();
    HairHandler hairHandler;
    NewBornBodyColorHandler bodyColorHandler;
    MouthHandler mouthHandler;
    EyeHandler eyeHandler;
    NoseHandler noseHandler;
    EyebrowHandler eyebrowHandler;
    NewBornBodyHandler bodyWearHandler;
    TailHandler tailHandler;
    HornHandler hornHandler;
    PaletteObject* character = nullptr;

    // Body colour, eyes, mouth, eyebrows.
    void Init(PaletteObject* baby);
    engine::Json ToJSON();
    void FromJSON(const engine::Json* node);

private:
    std::array<std::pair<const char*, SkinHandler*>, 9> Handlers();
};

// A pet's look, written under the handlers' names in the "skin" node.
class PetSkinData {
public:
    FaceHandler faceHandler;
    MouthHandler mouthHandler;
    EyeHandler eyeHandler;
    NoseHandler noseHandler;
    EyebrowHandler eyebrowHandler;
    EarHandler earHandler;
    PetBodyHandler bodyHandler;
    TailHandler tailHandler;
    PaletteObject* petBehaviour = nullptr;

    // Face, mouth, eyes, nose, eyebrows, ears, tail, body.
    void Init(PaletteObject* pet);
    engine::Json ToJSON();
    void FromJSON(const engine::Json* node);

private:
    std::array<std::pair<const char*, SkinHandler*>, 8> Handlers();
};

} // namespace wobo
