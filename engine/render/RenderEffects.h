#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Vector4.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Material;
class MaterialPropertyBlock;
class Texture;

// A second picture laid over a draw inside a round window about a point of the drawable's own
// space: the same quads drawn again with this texture in place of the main one, kept only within
// radius of center.
struct RevealWindow {
    std::shared_ptr<Texture> texture;
    Color tint = Color::white();
    Vector2 center;      // the drawable's local space
    float radius = 0.0f; // local units; nothing shows at 0 or less
};

// One draw as an effect sees it, and what it may change: the tint, the texture drawn, the blend,
// or whether to draw at all.
struct EffectContext {
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr; // the renderer's own, may be null
    Texture* texture = nullptr;                        // the main texture, may be null
    std::shared_ptr<Texture> replacement;              // drawn instead of texture when set
    Color tint = Color::white();
    BlendMode blend = BlendMode::Alpha;
    bool skip = false;
    std::optional<RevealWindow> reveal;

    // Looked up in the renderer's block, then the material, then the globals.
    Color GetColor(std::string_view name, Color fallback) const;
    float GetFloat(std::string_view name, float fallback) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
};

using RenderEffect = std::function<void(EffectContext&)>;

// The draw effects by shader name: small routines that adjust a draw from its material values.
// Unknown shader names draw with the default effect (logged once per name).
class RenderEffects {
public:
    // The built-in reveal: "_MainTex" (else the sprite's own picture) tinted by "_Color_MainTex", and
    // "_NewTex" tinted by "_Color_NewTex" inside a circle of radius "_MaskSize" about "_MaskPos"
    // (x and y, in the renderer's local space). A "_MaskSize" of 0 shows only the main picture.
    static constexpr const char* kRevealShader = "Sprites/Reveal";

    static void Register(std::string shaderName, RenderEffect effect);
    static bool IsRegistered(std::string_view shaderName);
    static void Apply(std::string_view shaderName, EffectContext& context);

    // The default: multiplies the tint by "_Color".
    static void TintByColor(EffectContext& context);
    static void Reveal(EffectContext& context);
};

} // namespace engine
