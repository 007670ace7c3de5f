#pragma once

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace wobo {

class IEBed;

// Someone a bed lays down with the head on its sleep point: a person of any age or a newborn (a pet lies
// in it as it is put there).
class ISleeper {
public:
    virtual ~ISleeper() = default;

    // A person, whom the bed keeps as its character; a newborn it keeps by its family.
    virtual bool IsPerson() const = 0;
    virtual engine::Transform* SleeperHead() const = 0;
    // The figure whose height comes off the sleep point when the sleeper lies across the bed.
    virtual engine::Animator* SleeperFigure() const = 0;
    // The bed lets the sleeper go.
    virtual void OnLeftBed(IEBed& bed) = 0;
};

} // namespace wobo
