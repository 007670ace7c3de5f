/*
 * Chooses and runs the routine that adjusts a draw for its shader name. Apply tries the registered
 * effects first, then the built-in reveal, and otherwise multiplies the tint by a colour. The
 * routines report back by changing the EffectContext, whose getters let the renderer's own values
 * win over the material's. Registered effects and the names already warned about share one state.
 */
#include "engine/render/RenderEffects.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <map>
#include <set>

namespace engine {

namespace {

// std::less<> lets both be searched with a string_view, without building a string for each draw.
struct EffectState {
    std::map<std::string, RenderEffect, std::less<>> effects;
    std::set<std::string, std::less<>> reported;
};

EffectState& State() {
    // Built on first use, so an effect registered during static initialisation finds it ready.
    static EffectState state;
    return state;
}

// The way in for writers: it hands Statics the callback that empties the state before anything is
// put there. Plain lookups use State.
EffectState& Changing() {
    Statics::Register(&State(), [] { State() = EffectState{}; });
    return State();
}

} // namespace

Color EffectContext::GetColor(std::string_view name, Color fallback) const {
    // A block that lacks the name falls through to the material just as a missing block does.
    if (const Color* c = properties ? properties->FindColor(name) : nullptr)
        return *c;
    if (const Color* c = material ? material->properties().FindColor(name) : nullptr)
        return *c;
    return Shader::FindGlobalColor(name).value_or(fallback);
}

float EffectContext::GetFloat(std::string_view name, float fallback) const {
    if (const float* f = properties ? properties->FindFloat(name) : nullptr)
        return *f;
    if (const float* f = material ? material->properties().FindFloat(name) : nullptr)
        return *f;
    return Shader::FindGlobalFloat(name).value_or(fallback);
}

Vector4 EffectContext::GetVector(std::string_view name, Vector4 fallback) const {
    if (const Vector4* v = properties ? properties->FindVector(name) : nullptr)
        return *v;
    if (const Vector4* v = material ? material->properties().FindVector(name) : nullptr)
        return *v;
    return fallback;
}

std::shared_ptr<Texture> EffectContext::GetTexture(std::string_view name) const {
    // An entry that is found ends the search even if it holds a null texture.
    if (const auto* t = properties ? properties->FindTexture(name) : nullptr)
        return *t;
    if (const auto* t = material ? material->properties().FindTexture(name) : nullptr)
        return *t;
    return nullptr;
}

void RenderEffects::Register(std::string shaderName, RenderEffect effect) {
    // A second registration under the same name replaces the first. As Apply looks here first,
    // registering a built-in name overrides that effect.
    Changing().effects[std::move(shaderName)] = std::move(effect);
}

bool RenderEffects::IsRegistered(std::string_view shaderName) {
    return shaderName == Material::kDefaultShader || shaderName == kRevealShader ||
           State().effects.contains(shaderName);
}

void RenderEffects::Apply(std::string_view shaderName, EffectContext& context) {
    EffectState& s = State();
    if (auto it = s.effects.find(shaderName); it != s.effects.end()) {
        it->second(context);
        return;
    }
    if (shaderName == kRevealShader) {
        Reveal(context);
        return;
    }
    // An empty name quietly gets the default. Other unknown names are noted before the warning, so
    // drawing every frame does not repeat it.
    if (shaderName != Material::kDefaultShader && !shaderName.empty() && !s.reported.contains(shaderName)) {
        Changing().reported.insert(std::string(shaderName));
        Log::Warning("No draw effect for the shader \"" + std::string(shaderName) + "\"; drawing it as \"" +
                     Material::kDefaultShader + "\"");
    }
    TintByColor(context);
}

void RenderEffects::TintByColor(EffectContext& context) {
    context.tint = context.tint * context.GetColor("_Color", Color::white());
}

void RenderEffects::Reveal(EffectContext& context) {
    // With no such texture the replacement stays as it was, and the draw keeps its own picture.
    if (std::shared_ptr<Texture> main = context.GetTexture("_MainTex"))
        context.replacement = std::move(main);
    context.tint = context.tint * context.GetColor("_Color_MainTex", Color::white());
    const float size = context.GetFloat("_MaskSize", 0.0f);
    std::shared_ptr<Texture> fresh = context.GetTexture("_NewTex");
    // The main picture's texture and tint are already set by now, so leaving here drops just the
    // window. A NaN size also ends here.
    if (!(size > 0.0f) || !fresh)
        return;
    const Vector4 at = context.GetVector("_MaskPos", Vector4{});
    context.reveal =
        RevealWindow{std::move(fresh), context.GetColor("_Color_NewTex", Color::white()), {at.x, at.y}, size};
}

} // namespace engine
