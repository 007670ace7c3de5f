/*
 * Places each layer at its share of the camera's x plus a recorded offset, and moves wide layers
 * on by their width. Init must run first: it records the offsets IUpdate works from, and layers
 * appended later are not moved.
 */
#include "game/catalogue/parallax/ParallaxEffectController.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

float ParallaxEffectController::Amount(size_t index) const {
    return index < parallaxAmounts.size() ? parallaxAmounts[index] : 0.5f;
}

float ParallaxEffectController::CameraX() const {
    InteractiveSystem* room = room_.Get();
    return room ? room->CameraPosition().x : 0.0f;
}

void ParallaxEffectController::Init(InteractiveSystem* room) {
    // Must be set before CameraX, which reads the camera through it and gives 0 without a room.
    room_ = room;
    recorded_.assign(layers.size(), Layer{});
    const float cameraX = CameraX();
    for (size_t i = 0; i < layers.size(); ++i) {
        engine::GameObject* layer = layers[i].Get();
        if (!layer)
            continue;
        if (engine::BoxCollider2D* box = layer->GetComponent<engine::BoxCollider2D>())
            recorded_[i].width = box->bounds().size().x;
        const float x = layer->transform()->position().x;
        recorded_[i].startOffset = x - cameraX;
        // At camera 10, share 0.5 and x 12 this is 7, so IUpdate gives 5 + 7 = 12 and the layer
        // does not jump on the first update.
        recorded_[i].parallaxOffset = x - cameraX * Amount(i);
    }
}

void ParallaxEffectController::IUpdate() {
    const float cameraX = CameraX();
    for (size_t i = 0; i < layers.size() && i < recorded_.size(); ++i) {
        engine::GameObject* layer = layers[i].Get();
        if (!layer)
            continue;
        Layer& r = recorded_[i];
        // A wide layer repeats: once the view has gone a width past its start, the start moves along.
        if (r.width > 0.0f) {
            const float travelled = cameraX * (1.0f - Amount(i));
            float shift = 0.0f;
            // One width at most per call, so a camera jump of several widths takes several calls
            // to catch up.
            if (travelled > r.startOffset + r.width)
                shift = r.width;
            else if (travelled < r.startOffset - r.width)
                shift = -r.width;
            r.startOffset += shift;
            r.parallaxOffset += shift;
        }
        engine::Vector3 p = layer->transform()->position();
        p.x = cameraX * Amount(i) + r.parallaxOffset;
        layer->transform()->SetPosition(p);
    }
}

} // namespace wobo
