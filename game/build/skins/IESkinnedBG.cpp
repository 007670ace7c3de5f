/*
 * Paints a room's wall or floor through one shader property block that holds the present paper
 * and, inside a round mask, a paper being tried or laid. A held paper previews through the
 * four-argument UpdateShader. On release ApplyCustomPaper starts the Reveal routine, which widens
 * the mask frame by frame and then commits with the two-argument UpdateShader. The paper's name
 * and tint sit in customPaperGuid and mainColor, which ToJSON writes and FromJSON restores, with
 * white standing in for a picture that cannot be had. While revealing_ is set, no second paper is
 * accepted.
 */
#include "game/build/skins/IESkinnedBG.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/storage/StorageManager.h"

#include <cctype>
#include <sstream>

namespace wobo {

namespace {
std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->texture : nullptr;
}

std::string ColourText(engine::Color c) {
    std::ostringstream out;
    out << c.r << " " << c.g << " " << c.b << " " << c.a;
    return out.str();
}
} // namespace

// Looks the renderer up on the object at first need and keeps it in bgRenderer. The result is null
// when the object has no SpriteRenderer, so callers test it before drawing.
engine::SpriteRenderer* IESkinnedBG::Renderer() {
    engine::SpriteRenderer* renderer = bgRenderer.Get();
    if (!renderer) {
        renderer = GetComponent<engine::SpriteRenderer>();
        bgRenderer = renderer;
    }
    // The surface always draws through the reveal, which shows only its own paper while no mask is open.
    if (renderer && renderer->materialName != engine::RenderEffects::kRevealShader)
        renderer->materialName = engine::RenderEffects::kRevealShader;
    return renderer;
}

void IESkinnedBG::Awake() {
    IEntity::Awake();
    InteractiveSystem::JoinRoom(*this);
}

// The id becomes the BgType number, 6101 for a wall and 6102 for a floor. IOCustomBgPaper::Init
// puts the same numbers in its release filter, so the two must stay in step.
void IESkinnedBG::Init() {
    id = static_cast<int>(bgType);
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->GetPropertyBlock(mpb);
}

// Outside Simple mode the renderer's own size sets the drawn width, otherwise the sprite's does: a
// width of 12 gives 24 either way. Without a renderer or a sprite the result is 0, and Reveal then
// skips its growth loop and commits at once.
float IESkinnedBG::SpriteTileSize() {
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer)
        return 0.0f;
    if (renderer->drawMode != engine::SpriteDrawMode::Simple)
        return renderer->size.x * 2.0f;
    const std::shared_ptr<engine::Sprite>& sprite = renderer->sprite();
    return sprite ? sprite->size().x * 2.0f : 0.0f;
}

void IESkinnedBG::UpdateShader(float maskSize, const std::shared_ptr<engine::Sprite>& newSprite,
                               engine::Color customColor, engine::Vector3 pos) {
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer)
        return;
    // The block is read back before it is changed, so entries not set here, such as the _MainTex
    // of the last commit, are handed back with it.
    renderer->GetPropertyBlock(mpb);
    // The mask centre is passed in the renderer's local space, so the world point is converted
    // first.
    const engine::Vector3 local = renderer->transform()->InverseTransformPoint(pos);
    mpb.SetTexture("_NewTex", TextureOf(newSprite));
    mpb.SetColor("_Color_NewTex", customColor);
    mpb.SetVector("_MaskPos", {local.x, local.y, local.z, 0.0f});
    mpb.SetFloat("_MaskSize", maskSize);
    renderer->SetPropertyBlock(mpb);
}

// Closing the mask and swapping the main paper go out in a single SetPropertyBlock, so no frame
// shows the mask shut over the old paper.
void IESkinnedBG::UpdateShader(const std::shared_ptr<engine::Sprite>& mainSprite, engine::Color color) {
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer)
        return;
    renderer->GetPropertyBlock(mpb);
    mpb.SetFloat("_MaskSize", 0.0f);
    mpb.SetVector("_MaskPos", {0.0f, 0.0f, 0.0f, 0.0f});
    mpb.SetTexture("_MainTex", TextureOf(mainSprite));
    mpb.SetColor("_Color_MainTex", color);
    renderer->SetPropertyBlock(mpb);
}

// Takes over a paper let go on this surface. While an earlier reveal still runs, the newcomer is
// destroyed and the running one goes on undisturbed.
void IESkinnedBG::ApplyCustomPaper(IOCustomBgPaper* paper) {
    if (!paper)
        return;
    if (revealing_) {
        engine::Destroy(paper->gameObject());
        return;
    }
    revealing_ = true;
    // Mask size, picture, tint, position and name are read from the paper here, before it is moved
    // away below. Read later, the position would be the parking place and the reveal would open
    // from there.
    StartRoutine(Reveal(engine::Ref<IOCustomBgPaper>(paper), paper->maskSize, paper->CustomPaperSprite(),
                        paper->textureColor, paper->Position(), paper->bgPaperGuid));
    // Parked out of sight, and off the room at once: the surface saves the paper from the reveal's first
    // frame, so a save meanwhile must not find it lying in the room as well. The surface keeps its last
    // two papers alive.
    paper->transform()->SetParent(nullptr, true);
    paper->transform()->SetPosition({-40.0f, 0.0f, 0.0f});
    // The paper hid its own renderer in OnHoverEnter; this turns it on again.
    if (engine::SpriteRenderer* drawn = paper->paperRenderer.Get())
        drawn->SetEnabled(true);
}

// Grows the mask from the size the preview had reached up to SpriteTileSize, then commits. With a
// drawn width of 10 the limit is 20, so a mask starting at 1.5 and growing 40 a second needs about
// 0.46 seconds. The arguments are taken by value because the routine outlives the call that
// started it.
engine::Routine IESkinnedBG::Reveal(engine::Ref<IOCustomBgPaper> paper, float maskSize,
                                    std::shared_ptr<engine::Sprite> sprite, engine::Color tint, engine::Vector3 pos,
                                    std::string guid) {
    // The destructor clears revealing_ however the routine ends, also when its frame is destroyed
    // while suspended. Without it the surface could stay locked and destroy the papers dropped on
    // it.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{revealing_};
    // Saved from the first frame on, so leaving mid-reveal keeps the new paper.
    customPaperGuid = guid;
    mainColor = tint;
    UpdateShader(maskSize, sprite, tint, pos);
    while (maskSize < SpriteTileSize()) {
        maskSize += engine::Time::deltaTime() * maskingSpeed;
        UpdateShader(maskSize, sprite, tint, pos);
        co_await engine::NextFrame{};
    }
    // The commit comes after the loop, when the mask has reached full size, so moving the new
    // paper to _MainTex and closing the mask should not be seen as a jump. The renderer's sprite
    // is then set to match, which SpriteTileSize measures in Simple mode.
    UpdateShader(sprite, tint);
    if (engine::SpriteRenderer* renderer = Renderer(); renderer && sprite)
        renderer->SetSprite(sprite);
    engine::Log::Info(std::to_string(maskSize) + " " + (sprite ? sprite->name : std::string()) + " " +
                      ColourText(tint) + " " + std::to_string(pos.x) + "," + std::to_string(pos.y) + " " + guid);
    co_await engine::EndOfFrame{};
    // The kept papers shift along by one. After A, B and C have been laid in turn, laying C
    // destroys A and leaves B as previous and C as current.
    if (IOCustomBgPaper* old = prevBgPaper.Get())
        engine::Destroy(old->gameObject());
    prevBgPaper = currBgPaper;
    currBgPaper = paper;
    if (IOCustomBgPaper* laid = paper.Get())
        if (InteractiveSystem* room = laid->ISystem())
            room->UnRegisterIEntity(laid);
}

// Writes the two text fields that FromJSON reads back. A surface that never got a paper writes an
// empty name, which loads as the white paper.
engine::Json IESkinnedBG::ToJSON(engine::Json) {
    return {{"spriteGuid", customPaperGuid}, {"customColor", engine::ColorToRecordString(mainColor)}};
}

// Accepts the prefix, one or more digits and the suffix, with a total length of 15 to 40, which
// leaves room for 26 digits. "Wallpaper_7.png" has 15 characters and passes; "Wallpaper_.png" has
// 14 and fails.
bool IESkinnedBG::IsMadeWallpaperName(const std::string& fileName) {
    static constexpr std::string_view prefix = "Wallpaper_";
    static constexpr std::string_view suffix = ".png";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.size() > 40)
        return false;
    if (fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // Allowing digits alone also keeps out slashes and dots, so the name cannot lead to another
    // folder. The cast is needed because isdigit is undefined for negative char values.
    for (size_t i = prefix.size(); i < fileName.size() - suffix.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(fileName[i])))
            return false;
    return true;
}

std::shared_ptr<engine::Sprite> IESkinnedBG::GetCustomPaperSprite(const std::string& fileName) {
    // The name comes from the room file: only a made wallpaper's own picture, directly in the storage folder.
    if (!IsMadeWallpaperName(fileName)) {
        engine::Log::Warning("IESkinnedBG: \"" + fileName + "\" is not a made wallpaper's picture; it is not read");
        return nullptr;
    }
    std::string error;
    std::optional<engine::Image> image = StorageManager::ReadPictureNow(fileName, &error);
    if (!image) {
        engine::Log::Warning("IESkinnedBG: the wallpaper picture " + fileName + " cannot be shown: " + error);
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(engine::Texture::Create(std::move(*image), fileName), {}, {0.5f, 0.5f});
    // The file name becomes the sprite's name, which IOCustomBgPaper::OnReleased reports as the
    // analytics category.
    sprite->name = fileName;
    return sprite;
}

std::shared_ptr<engine::Sprite> IESkinnedBG::WhiteSprite() {
    engine::AssetRef white;
    white.guid = kWhiteSpriteGuid;
    if (std::shared_ptr<engine::Sprite> sprite = engine::ResolveSprite(white))
        return sprite;
    // A weak pointer shares one plain picture among its users without keeping it alive. Once the
    // last of them lets go, the next call makes a new one.
    static std::weak_ptr<engine::Sprite> plain;
    if (std::shared_ptr<engine::Sprite> kept = plain.lock())
        return kept;
    std::shared_ptr<engine::Sprite> made =
        engine::Sprite::Create(engine::Texture::Solid(4, 4, engine::Color::white()), {}, {0.5f, 0.5f}, 4.0f);
    made->name = "white";
    plain = made;
    return made;
}

// Without an entry for this object the method returns before changing anything. With one, the tint
// starts from white, so a missing or unreadable colour does not leave the earlier tint in place.
void IESkinnedBG::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    const auto entry = node->find(gameObject()->name());
    if (entry == node->end())
        return;
    mainColor = engine::Color::white();
    // Gives an empty string for a missing key, a value that is not text or an entry that is not an
    // object, so a malformed record ends up as white paper instead of a JSON type error.
    auto text = [&](const char* key) {
        if (!entry->is_object())
            return std::string();
        const auto it = entry->find(key);
        return it != entry->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string guid = text("spriteGuid");
    const std::string colour = text("customColor");
    engine::Log::Info(" SSSSSSS " + guid + " SSSSSSSSSSS " + colour + "  ");
    if (guid.empty())
        guid = kWhiteSpriteGuid;
    if (!colour.empty()) {
        if (std::optional<engine::Color> read = engine::ColorFromRecordString(colour))
            mainColor = *read;
        else
            engine::Log::Warning("IESkinnedBG: \"customColor\" of " + gameObject()->name() +
                                 " is not a colour; it is shown white");
    }
    std::shared_ptr<engine::Sprite> sprite;
    // The name alone tells the two kinds of paper apart: one containing "png" is a picture file,
    // and the rest are looked up as catalogue GUIDs.
    if (guid.find("png") != std::string::npos) {
        if (!IsMadeWallpaperName(guid)) {
            // Anything else would name a file anywhere in the storage folder, straight from the room file.
            engine::Log::Warning("IESkinnedBG: the paper \"" + guid + "\" of " + gameObject()->name() +
                                 " is no made wallpaper; it is papered white");
            // Here the name itself is replaced, so the next save records the white paper. A
            // well-formed name whose picture cannot be read is kept instead.
            guid = kWhiteSpriteGuid;
        } else {
            sprite = GetCustomPaperSprite(guid);
        }
    } else {
        engine::AssetRef ref;
        ref.guid = guid;
        sprite = engine::ResolveSprite(ref);
        if (!sprite)
            engine::Log::Warning("IESkinnedBG: no paper " + guid + " for " + gameObject()->name() +
                                 "; it is shown white");
    }
    // A picture that cannot be had shows white, but the surface keeps its paper's name for the next save.
    if (!sprite)
        sprite = WhiteSprite();
    UpdateShader(sprite, mainColor);
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->SetSprite(sprite);
    customPaperGuid = guid;
}

// Tests x and y against the polygon and ignores z. Without a collider no point counts as inside,
// so such a ground takes no paper.
bool IESkinnedGround::IsInsideArea(engine::Vector3 pos) {
    engine::PolygonCollider2D* shape = shapeCollider.Get();
    return shape && shape->OverlapPoint({pos.x, pos.y});
}

} // namespace wobo
