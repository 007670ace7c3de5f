#pragma once

#include "engine/routine/Routine.h"
#include "game/core/util/DataAsset.h"

namespace wobo {

// Base of the service plug-in's modules: data assets that start not ready every run and run
// their own start-up as a routine of the host the registry gives them.
class Module : public DataAsset {
public:
    bool IsReady = false;

    virtual engine::Routine Init() = 0;
};

} // namespace wobo
