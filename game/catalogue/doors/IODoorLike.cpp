/*
 * Runs the two-state cycle that doors and drawers share. A tap or a saved state sets currentState
 * and goes through UpdateState, which plays the animation and swaps the touch shape at once,
 * leaves the slots to one delayed step and then reports the change. Subclasses that stop drops ask
 * Guards first, and only after it returns true do GuardedBottom and GuardedDepth describe a real
 * guard.
 */
#include "game/catalogue/doors/IODoorLike.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/world/containers/IOWrapper.h"

#include <charconv>

namespace wobo {

void IODoorLike::Init() {
    IOSimple::Init();
    isStatic = true;
    if (!animator)
        animator = GetComponent<engine::Animator>();
}

bool IODoorLike::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    // Leaves the wrapping to UpdateState: an open door goes from 1 to 2, and 2 % 2 = 0 closes it.
    ++currentState;
    UpdateState();
    return true;
}

void IODoorLike::UpdateState() {
    // Adding 2 keeps a negative value in range: -1 gives (-1 + 2) % 2 = 1.
    currentState = ((currentState % 2) + 2) % 2;
    if (engine::Animator* anim = animator.Get())
        anim->Play("anim" + std::to_string(currentState));
    // The steps still waiting belong to the state before: run late, they would show what a closed door hides.
    pending_.Cancel(*this);
    const bool open = IsOpen();
    doorslots::TakeShape(TouchCollider(), open ? openDoorTouchCollider.Get() : ClosedTouchShape());
    // One step for the whole door, so a drawer with several slots moves its drawing order once.
    engine::Ref<IODoorLike> self(this);
    pending_.Add(LateExec(
        [self, open] {
            // The delay can outlast the door, so it is looked up again here.
            IODoorLike* door = self.Get();
            if (!door)
                return;
            open ? door->OnOpenedStep() : door->OnClosedStep();
            for (const engine::Ref<engine::GameObject>& s : door->slot)
                open ? doorslots::Open(s.Get()) : doorslots::Close(s.Get());
        },
        open ? openDuration : closeDuration));
    // Comes last, so listeners already see the new state through IsOpen. FromJSON also ends up
    // here, so they hear of a restored state just as they do of a tap.
    RaiseTapped();
}

bool IODoorLike::IsOverlappingEntity(IEntity& entity) {
    return entity.Left() > Left() && entity.Right() < Right() && entity.Top() < Top() && entity.Bottom() > Bottom();
}

float IODoorLike::GuardedBottom() const {
    engine::BoxCollider2D* guard = obstructCollider.Get();
    return guard ? guard->bounds().min().y : 0.0f;
}

float IODoorLike::GuardedDepth() const {
    engine::BoxCollider2D* guard = obstructCollider.Get();
    return guard ? guard->transform()->position().z - 0.1f : 0.0f;
}

bool IODoorLike::Guards(IObject* interactee) {
    // The guard has to be checked before the height: without one GuardedBottom returns 0, and the
    // object would be compared with that.
    if (!interactee || !obstructCollider)
        return false;
    if (interactee->Bottom() < GuardedBottom())
        return false;
    if (dynamic_cast<IOWrapper*>(interactee))
        return false;
    return ObstructHandle && !IsOpen();
}

engine::Json IODoorLike::ToJSON(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    node = IOSimple::ToJSON(std::move(node));
    if (!node.is_object())
        node = engine::Json::object();
    // Written after the base class has run, so these two values stand whatever it stored under the
    // same keys. The state goes out as text, and FromJSON reads text or an integer.
    node["name"] = gameObject()->name();
    node["state"] = std::to_string(currentState);
    return node;
}

void IODoorLike::FromJSON(const engine::Json* node) {
    if (const engine::Json* state = node ? engine::FindMember(*node, "state") : nullptr) {
        int value = 0;
        bool read = false;
        if (state->is_string()) {
            const std::string& text = state->get_ref<const std::string&>();
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character that does not belong to the number, so the
            // end must be checked too: "1x" yields 1 but is refused, and so is an empty text.
            read = !text.empty() && error == std::errc() && end == text.data() + text.size();
        } else if (state->is_number_integer()) {
            const std::optional<int> number = engine::IntFromJson(*state);
            value = number.value_or(0);
            read = number.has_value();
        }
        // A saved value is not wrapped as a tapped one is: 3 would become 1 in UpdateState, but
        // here it leaves the door as it was and logs a warning.
        if (read && (value == 0 || value == 1)) {
            currentState = value;
            UpdateState();
        } else {
            engine::Log::Warning(gameObject()->name() + ": a saved door \"state\" of " + state->dump() +
                                 " is neither closed nor open; it stays " + (IsOpen() ? "open" : "closed"));
        }
    }
    IOSimple::FromJSON(node);
}

} // namespace wobo
