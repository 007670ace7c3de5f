/*
 * Draws at once on whatever renderer is current. Both Blit overloads check the renderer and the
 * source, resolve the source to a backend handle and pass it to BlitHandle, which switches the
 * target, draws one quad over all of it and switches back. DrawTexture hands its work to the
 * renderer.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Log.h"
#include "engine/base/Precondition.h"
#include "engine/base/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

bool gNoRendererLogged = false;

// One flag serves every caller: once Blit has warned, DrawTexture without a renderer stays silent
// until the registered callback clears the flag.
Renderer* RendererOrLog(const char* what) {
    if (Renderer* r = Renderer::Current())
        return r;
    if (!gNoRendererLogged) {
        gNoRendererLogged = true;
        Statics::Register(&gNoRendererLogged, [] { gNoRendererLogged = false; });
        Log::Warning(std::string("Graphics.") + what + " ignored: there is no renderer");
    }
    return nullptr;
}

// source is what gets drawn; sourceTexture is only what the effect sees, and is null when a render
// texture is the source.
void BlitHandle(RenderBackend& backend, TextureHandle source, int sourceW, int sourceH, Texture* sourceTexture,
                RenderTexture* target, const Material* material) {
    TextureHandle previous = backend.target();
    TextureHandle targetHandle = target ? target->Handle(backend) : 0;
    // Handle 0 selects the screen, so a target that yields no handle must stop here or the copy
    // would land on the screen.
    if ((target && targetHandle == 0) || !backend.SetTarget(targetHandle))
        return;
    EffectContext fx;
    fx.material = material;
    fx.texture = sourceTexture;
    fx.blend = BlendMode::None;
    if (material)
        RenderEffects::Apply(material->shaderName(), fx);
    // A skipping effect leaves the target's pixels alone, but the previous target must still be
    // restored below.
    if (!fx.skip) {
        TextureQuad q;
        q.texture = source;
        q.source = RectInt{0, 0, sourceW, sourceH};
        // A replacement brings its own size, since the source rectangle counts pixels of the
        // texture drawn.
        if (fx.replacement) {
            q.texture = fx.replacement->Handle(backend);
            q.source = RectInt{0, 0, fx.replacement->width(), fx.replacement->height()};
        }
        // Read after SetTarget, so this is the size of the new target.
        q.dest = Rect(0, 0, static_cast<float>(backend.targetWidth()), static_cast<float>(backend.targetHeight()));
        q.tint = fx.tint;
        q.blend = fx.blend;
        backend.DrawTexture(q);
    }
    backend.SetTarget(previous);
}

} // namespace

void Graphics::Blit(Texture* source, RenderTexture* target, const Material* material) {
    Renderer* r = RendererOrLog("Blit");
    if (!r)
        return;
    if (!Expect(source != nullptr, "a source texture to blit"))
        return;
    TextureHandle handle = source->Handle(r->backend());
    if (handle != 0)
        BlitHandle(r->backend(), handle, source->width(), source->height(), source, target, material);
}

void Graphics::Blit(RenderTexture* source, RenderTexture* target, const Material* material) {
    Renderer* r = RendererOrLog("Blit");
    if (!r)
        return;
    if (!Expect(source != nullptr && source != target, "a blit source other than its target"))
        return;
    TextureHandle handle = source->Handle(r->backend());
    if (handle != 0)
        BlitHandle(r->backend(), handle, source->width(), source->height(), nullptr, target, material);
}

void Graphics::DrawTexture(Rect rect, Texture& texture, Color tint, const Material* material) {
    if (Renderer* r = RendererOrLog("DrawTexture"))
        r->DrawTexture(texture, Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
                       rect, tint, 0.0f, material);
}

} // namespace engine
