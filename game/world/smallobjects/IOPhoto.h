#pragma once

#include "engine/base/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/objects/IOSimple.h"

#include <memory>
#include <string>

namespace wobo {

// A photo taken in the room: it shows its picture and opens it large when tapped.
class IOPhoto : public IOSimple {
public:
    // The picture's file, relative to the storage folder.
    std::string photoUrl;
    engine::Ref<engine::SpriteRenderer> photoRenderer;
    std::string sfxPhotoGui = "sfx_photo on GUI";

    IOPhoto() = default;
    IOPhoto(const IOPhoto& other)
        : IOSimple(other), photoUrl(other.photoUrl), photoRenderer(other.photoRenderer),
          sfxPhotoGui(other.sfxPhotoGui) {}

    engine::SpriteRenderer* PhotoRenderer() const { return photoRenderer.Get(); }

    void Init() override;
    void SetPhotoData(const std::string& url, std::shared_ptr<engine::Texture> photoTex, engine::Rect rect);
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

    // A name that stays inside the storage folder: relative, no "..", ".", empty parts or backslashes.
    static bool IsStorageFileName(const std::string& path);

private:
    void Show(std::shared_ptr<engine::Sprite> sprite);
};

} // namespace wobo
