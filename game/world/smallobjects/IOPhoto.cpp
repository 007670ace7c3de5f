/*
 * Keeps a photo's file name and its displayed sprite together. A new photo arrives through
 * SetPhotoData with its texture in hand, while a restored one brings only a name, which FromJSON
 * checks before reading the picture from storage. Both ways end in Show, and a tap hands the
 * renderer's current sprite to the photo window. Saving writes the name alone, not the picture.
 */
#include "game/world/smallobjects/IOPhoto.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/roles/IPhotoViewer.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// A picture 512 pixels wide therefore spans 2 units before scaling.
constexpr float kPixelsPerUnit = 256.0f;
} // namespace

void IOPhoto::Init() {
    IOSimple::Init();
    onReleaseFilter.AddInteractors({ID::STICKYBOARD});
}

void IOPhoto::Show(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::SpriteRenderer* renderer = photoRenderer.Get())
        renderer->SetSprite(std::move(sprite));
}

void IOPhoto::SetPhotoData(const std::string& url, std::shared_ptr<engine::Texture> photoTex, engine::Rect rect) {
    photoUrl = url;
    // Without a texture a null sprite is passed on, which clears the previous picture while the
    // new name is still stored.
    Show(photoTex ? engine::Sprite::Create(std::move(photoTex), rect, {0.5f, 0.5f}, kPixelsPerUnit) : nullptr);
}

bool IOPhoto::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    InteractiveSystem* system = ISystem();
    if (SoundManager* sounds = system ? system->Audio() : nullptr)
        sounds->PlayOneShot(sfxPhotoGui, 1.0f);
    UIScreen* window = ScreenManager::LoadScreen("PhotoWindowScreen");
    // The cast also yields null when no screen was loaded; the window is then left unset, yet the
    // tap still counts as handled.
    if (auto* viewer = dynamic_cast<IPhotoViewer*>(window)) {
        engine::SpriteRenderer* renderer = photoRenderer.Get();
        viewer->SetPhoto(renderer ? renderer->sprite() : nullptr);
        ScreenManager::SetScreen(window);
    }
    return true;
}

engine::Json IOPhoto::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    if (node.is_object())
        node["spritePath"] = photoUrl;
    return node;
}

bool IOPhoto::IsStorageFileName(const std::string& path) {
    // Besides absolute paths and backslashes this turns away colons, as in drive letters, and
    // embedded null characters, which could end the name early in C file calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is noticed: "a/" yields "a" and
    // then an empty part, and is refused. "a/b.png" yields "a" and "b.png" and passes.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void IOPhoto::FromJSON(const engine::Json* node) {
    IOSimple::FromJSON(node);
    if (!node || !node->is_object())
        return;
    const engine::Json* spritePath = engine::FindMember(*node, "spritePath");
    if (!spritePath)
        return;
    if (!spritePath->is_string()) {
        engine::Log::Warning("IOPhoto: " + gameObject()->name() + " has a \"spritePath\" of " + spritePath->dump() +
                             "; it shows no picture");
        return;
    }
    const std::string& url = spritePath->get_ref<const std::string&>();
    if (url.empty())
        return;
    if (!IsStorageFileName(url)) {
        // The name comes from a file anyone can edit: nothing outside the storage folder is read.
        engine::Log::Warning("IOPhoto: refusing the \"spritePath\" \"" + url + "\" of " + gameObject()->name() +
                             ": a photo is a file name inside the storage folder; it shows no picture");
        // The refused name is dropped, so the next save writes an empty one instead of carrying it
        // along.
        photoUrl.clear();
        return;
    }
    // Stored before the read is tried, so a picture that cannot be read now keeps its name through
    // the next save.
    photoUrl = url;
    std::string error;
    std::optional<engine::Image> image = StorageManager::ReadPictureNow(url, &error);
    if (!image) {
        engine::Log::Warning("IOPhoto: the picture \"" + url + "\" cannot be shown (" + error + "); " +
                             gameObject()->name() + " shows none");
        return;
    }
    Show(engine::Sprite::Create(engine::Texture::Create(std::move(*image), url), {}, {0.5f, 0.5f}, kPixelsPerUnit));
}

} // namespace wobo
