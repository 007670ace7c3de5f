/*
 * Moves particles and turns them into quads. Update passes the frame time to Simulate, which ages
 * and moves the live particles, drops the expired ones and then asks Emit for new ones;
 * CollectQuads and bounds read the list that results. emitting_ says whether new particles are due
 * by rate, while playing_ outlasts it until a step finds the list empty.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::shared_ptr<Sprite>& ParticleSystem::sprite() const {
    // Looks the sprite up again only when the guid has changed, so assigning spriteAsset directly
    // is enough. The result is kept even if null, and not retried for the same guid.
    if (resolvedGuid_ != spriteAsset.guid) {
        resolvedGuid_ = spriteAsset.guid;
        sprite_ = ResolveSprite(spriteAsset);
    }
    return sprite_;
}

void ParticleSystem::SetSprite(std::shared_ptr<Sprite> sprite) {
    spriteAsset.guid = sprite ? sprite->guid : std::string();
    // Marks the guid as already resolved, so sprite() hands back this very object instead of
    // looking one up.
    resolvedGuid_ = spriteAsset.guid;
    sprite_ = std::move(sprite);
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_)
        Play();
}

void ParticleSystem::Play() {
    // Playing again while still emitting does not restart the clock. After a Stop it starts from
    // zero, with particles still in flight left alone.
    if (!emitting_) {
        time_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        particles_.clear();
    playing_ = !particles_.empty();
}

void ParticleSystem::Emit(int n) {
    Random& random = Random::Shared();
    Vector3 origin = transform()->position();
    // Angle 0 points along x, so 90 degrees are added to make the cone open around the object's
    // up.
    float baseAngle = transform()->rotation().eulerZ() + 90.0f;
    // The limit counts every live particle, not just this batch; a negative limit acts as zero.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
        Particle p;
        Vector2 offset = shapeRadius > 0.0f ? random.InsideUnitCircle() * shapeRadius : Vector2::zero();
        p.position = origin + Vector3(offset.x, offset.y, 0.0f);
        float angle = (baseAngle + random.Range(-shapeAngle, shapeAngle)) * Mathf::Deg2Rad;
        p.velocity = Vector2(std::cos(angle), std::sin(angle)) * startSpeed;
        // Kept above zero because CollectQuads divides the age by it.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    float step = dt * std::max(simulationSpeed, 0.0f);
    if (step <= 0.0f)
        return;
    Vector2 gravity(0.0f, -kGravity * gravityModifier);
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity += gravity * step;
        p.position += Vector3(p.velocity.x, p.velocity.y, 0.0f) * step;
    }
    // Done before emission, so the dead free their places under maxParticles and new particles
    // start at age 0, not moved by this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float emitTime = step;
        time_ += step;
        if (!looping && time_ >= duration) {
            // Only the part of the step before the end emits: with duration 5, going from 4.9 by
            // 0.3 reaches 5.2 and leaves 0.1 to emit in.
            emitTime -= time_ - duration;
            emitting_ = false;
        } else if (looping && duration > 0.0f) {
            time_ = std::fmod(time_, duration);
        }
        // Carries the fraction between steps; at 10 a second and 60 steps a second each adds about
        // 0.17, which would otherwise round to nothing. Whole particles are taken off even if Emit
        // meets the limit, so refused ones do not burst out later.
        emitCarry_ += std::max(emissionRate, 0.0f) * std::max(emitTime, 0.0f);
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    Vector3 origin = transform()->position();
    if (particles_.empty())
        return Bounds(origin, Vector3::zero());
    // Grown from the first particle, not the origin, since a moving emitter may be far from what
    // it left behind.
    Bounds b(particles_.front().position, Vector3::zero());
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        b.Encapsulate(p.position - Vector3(h, h, 0.0f));
        b.Encapsulate(p.position + Vector3(h, h, 0.0f));
    }
    b.center.z = origin.z;
    b.extents.z = 0.0f;
    return b;
}

Texture* ParticleSystem::mainTexture() const {
    const std::shared_ptr<Sprite>& s = sprite();
    return s ? s->texture.get() : nullptr;
}

void ParticleSystem::CollectQuads(std::vector<SpriteQuad>& out) {
    const std::shared_ptr<Sprite>& s = sprite();
    float z = transform()->position().z;
    for (const Particle& p : particles_) {
        SpriteQuad q;
        q.texture = s ? s->texture.get() : nullptr;
        q.source = s ? s->rect : Rect();
        // Depth comes from the object as it is now, so all its particles share one z.
        q.pivot = Vector3(p.position.x, p.position.y, z);
        q.local = Rect(-p.size * 0.5f, -p.size * 0.5f, p.size, p.size);
        q.color = p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
        out.push_back(q);
    }
}

} // namespace engine
