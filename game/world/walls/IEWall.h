#pragma once

#include "engine/physics/ContactFilter2D.h"
#include "game/core/util/LerpFunction.h"
#include "game/world/objects/IEntity.h"

namespace wobo {

// The wall behind a room's floor: what is let go over it stays on it when it is wall-mounted, and
// otherwise falls to the first thing below that takes it, or to the wall's bottom line.
class IEWall : public IEntity {
public:
    static constexpr size_t kMaxHits = 25;

    float width = 50.0f;
    float height = 50.0f;
    float depth = 50.0f;
    LerpFunction lerpFunction;
    engine::ContactFilter2D filter2D;

    IEWall() = default;
    IEWall(const IEWall& other) : IEntity(other), width(other.width), height(other.height), depth(other.depth) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    virtual bool HandleGroundBelow(IObject* interactee);
    virtual bool HandleGroundBelow2(IObject* interactee, float bt);

protected:
    // Where the wall puts what it drops: its bottom line and its depth, unless a furniture group
    // standing in front of it gives others.
    struct DropLine {
        float line = 0.0f;
        float z = 0.0f;
    };
    // The downward search from the object: true when something below took it. The line is updated
    // when a furniture group in front of the wall gives one.
    bool SearchBelow(IObject* o, bool firstOnly, DropLine& drop);
    float WallZ() const;
};

// A wall nothing stays on: wall-mounted things fall to its bottom as well.
class IEWallOnly : public IEWall {
public:
    using IEWall::IEWall;
    bool OnHandleInteractee(IObject* interactee) override;
};

// A plain wall with its own kind, for objects whose release filter names obstructing walls.
class IEObstructWall : public IEWall {
public:
    using IEWall::IEWall;
    void Init() override;
};

// The body of a table: what is let go in front of it, below its top, falls to its bottom line. Its
// table tops lie below it in the hierarchy and are saved through it, matched by position.
class IETable : public IEWall {
public:
    float tableHalf = 0.0f;

    IETable() = default;
    IETable(const IETable& other) : IEWall(other), tableHalf(other.tableHalf) {}

    bool OnHandleInteractee(IObject* interactee) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "children"; }
};

} // namespace wobo
