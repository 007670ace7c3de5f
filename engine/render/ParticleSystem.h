#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/AssetRef.h"
#include "engine/render/Drawable2D.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {

// Two colours a particle passes between over its life.
struct ParticleGradient {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white();

    Color Evaluate(float t) const { return enabled ? Color::Lerp(start, end, t) : Color::white(); }
};

// Small sprites (or squares, without one) thrown from the object's position upward within a cone,
// falling with gravity, fading through the colour gradient. Particles live in world space, so a
// moving emitter leaves them behind. Random choices come from the shared random source.
class ParticleSystem : public Drawable2D {
public:
    struct Particle {
        Vector3 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color = Color::white();
    };

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    // Emission and shape.
    float emissionRate = 10.0f; // particles a second while emitting
    float shapeAngle = 25.0f;   // degrees either side of the object's up
    float shapeRadius = 0.0f;   // particles start anywhere in this circle
    ParticleGradient colorOverLifetime;
    AssetRef spriteAsset; // empty: squares

    static constexpr float kGravity = 9.81f;

    void Play();
    // Stops emitting; the particles already out live their lives unless clear.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Throws out n particles now, playing or not.
    void Emit(int n);
    // Advances by dt seconds of game time (before simulationSpeed); Update does this each frame.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);

    void Start() override;
    void Update() override;

    Bounds bounds() const override;
    void CollectQuads(std::vector<SpriteQuad>& out) override;
    Texture* mainTexture() const override;

private:
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string resolvedGuid_;
};

} // namespace engine
