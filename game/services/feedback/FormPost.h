#pragma once

#include "engine/platform/WebRequests.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace wobo {

// Posts a form and waits for the answer, which lands in answer. A routine dropped while it waits
// cancels its request.
engine::Routine PostFormAndWait(std::string url, engine::WebRequests::FormFields fields,
                                std::shared_ptr<engine::WebResponse> answer);
// "Form upload complete!" on success, else why it failed.
void LogPostResult(const engine::WebResponse& answer);

} // namespace wobo
