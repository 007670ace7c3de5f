#pragma once

#include "engine/base/Log.h"
#include "game/core/game/ObjectType.h"
#include "game/world/objects/IObject.h"

namespace wobo {

// The first card of the made-objects lists: tapping it opens the object creator for its type. Until
// the object creator is there, a tap is only logged.
class ObjectCreatorPaletteButton : public IObject {
public:
    ObjectType objectType = ObjectType::Hat;

    void Init() override {
        IObject::Init();
        isStatic = true;
        id = ID::CREATOROBJECT;
    }
    void InitAsPaletteObject() override { id = ID::CREATOROBJECT; }
    bool OnTap(engine::Vector2, int) override {
        engine::Log::Info("ObjectCreatorPaletteButton: the object creator is not in this build yet");
        return true;
    }
};

} // namespace wobo
