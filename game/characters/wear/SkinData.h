#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "game/characters/looks/SkinHandler.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace wobo {

class CharacterBehaviour;
class PaletteObject;
struct AnimationInfo;

// The saved handlers of a look by their key, in the order the "skin" node lists them.
using SkinHandlerList = std::vector<std::pair<const char*, SkinHandler*>>;

// Writes each handler's node under its key and reads them back in the same order.
engine::Json SkinNodeOf(const SkinHandlerList& handlers);
void ReadSkinNode(const SkinHandlerList& handlers, const engine::Json* node);

// A person's look: one handler per feature, written under the handler's name in the "skin" node.
class SkinData {
public:
    static constexpr bool kEditorRecord = true;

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
    // A character the creator makes afresh starts with no saved look.
    void OnInstantiatedByCreator();

    SkinHandlerList Handlers();

    template <class V> void VisitFields(V& v) {
        v("hairHandler", hairHandler);
        v("bodyColorHandler", bodyColorHandler);
        v("mouthHandler", mouthHandler);
        v("eyeHandler", eyeHandler);
        v("noseHandler", noseHandler);
        v("eyebrowHandler", eyebrowHandler);
        v("beardHandler", beardHandler);
        v("faceHandler", faceHandler);
        v("earHandler", earHandler);
        v("tailHandler", tailHandler);
        v("hornHandler", hornHandler);
        v("wingHandler", wingHandler);
        v("faceTattoHandler", faceTattoHandler);
    }
};

// A newborn baby's look.
class NewBornSkinData {
public:
    static constexpr bool kEditorRecord = true;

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
    void ChangeExpressionSprites(const AnimationInfo& info);

    SkinHandlerList Handlers();

    template <class V> void VisitFields(V& v) {
        v("hairHandler", hairHandler);
        v("bodyColorHandler", bodyColorHandler);
        v("mouthHandler", mouthHandler);
        v("eyeHandler", eyeHandler);
        v("noseHandler", noseHandler);
        v("eyebrowHandler", eyebrowHandler);
        v("bodyHandler", bodyWearHandler);
        v("tailHandler", tailHandler);
        v("hornHandler", hornHandler);
    }
};

// A pet's look.
class PetSkinData {
public:
    static constexpr bool kEditorRecord = true;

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

    SkinHandlerList Handlers();

    template <class V> void VisitFields(V& v) {
        v("faceHandler", faceHandler);
        v("mouthHandler", mouthHandler);
        v("eyeHandler", eyeHandler);
        v("noseHandler", noseHandler);
        v("eyebrowHandler", eyebrowHandler);
        v("earHandler", earHandler);
        v("bodyHandler", bodyHandler);
        v("tailHandler", tailHandler);
    }
};

} // namespace wobo
