#pragma once

#include "engine/base/DateTime.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/game/GameHooks.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/routine/Routine.h"
#include "game/core/game/State.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Camera;
class GameObject;
class RawImage;
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

class InteractiveSystem;
class IODayNight;

// The game-wide photo button: it renders the whole room at 4096 pixels wide by a camera of its own,
// shows the photo in a preview that zooms in, and saves it into the player's pictures ("Wobo" album)
// or discards it. Its camera's background follows the room's day and night.
class ScreenShotCamera : public IPhotoCamera {
public:
    // The game manager's photo button shows and hides with play mode's controls (at type registration).
    static void FollowPlayMode();

    static constexpr int ScreenShotWidth = 4096;
    static constexpr const char* kAlbum = "Wobo";
    // The photo camera's view height in world units: the photo is ScreenShotWidth / (room width / this) high.
    static constexpr float kViewHeight = 11.52f;
    static constexpr float kCameraZ = -36.0f;

    // Authored.
    engine::Ref<engine::Button> cameraButton;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> ssBg;
    engine::Ref<engine::GameObject> alphaBg;
    engine::Ref<engine::RawImage> displayImage;
    engine::Ref<engine::UiImage> cameraFlashImage;

    engine::Ref<engine::Camera> screenshotCamera;
    bool takeScreenShot = false;
    std::shared_ptr<engine::RenderTexture> rt;
    State isShowing = State::Hidden;
    float visibility = 0.0f;
    std::optional<engine::Image> tex;
    engine::Ref<InteractiveSystem> iSystem;

    ScreenShotCamera() = default;
    ScreenShotCamera(const ScreenShotCamera& other)
        : IPhotoCamera(other), cameraButton(other.cameraButton), rectTransform(other.rectTransform),
          ssBg(other.ssBg), alphaBg(other.alphaBg), displayImage(other.displayImage),
          cameraFlashImage(other.cameraFlashImage), isShowing(other.isShowing) {}

    void Init() override {}
    void UIUpdate() override;
    // Discards a photo the preview shows and answers true; false otherwise.
    bool OnBack() override;
    bool IsShowing() const override { return isShowing == State::Visible; }
    void ToggleButtonVisibility(State newState) override;
    void ToggleCameraButtonInteraction(bool interactable);
    void SetUpScreenShotCamera(IRoom* room) override;
    void OnSceneUnload() override;
    // The photo camera's world position.
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position);

    void TakeScreenShot();
    void SaveImageToDevice();
    void DiscardImage();

    bool IsCapturing() const { return capture_ && IsRunning(*capture_); }
    bool IsPreviewShown() const;
    bool IsClosing() const { return closing_ && IsRunning(*closing_); }
    // The album folder: <pictures>/Wobo.
    static std::string AlbumFolder();
    // "ss_MM-dd-yyyy_HH-mm-ss.png" for that moment; a name already in the album gets "_2", "_3", ...
    static std::string FileNameFor(engine::DateTime when, int attempt = 1);
    // Where the last saved photo went; empty before the first.
    const std::string& LastSavedPath() const { return lastSaved_; }

    void OnDestroy() override;

private:
    engine::Routine Capture();
    engine::Routine Flash();
    engine::Routine ScalePreview(float from, float to, float seconds);
    engine::Routine ClosePreview();
    void FollowLight(int state, float t);
    void Unsubscribe();

    std::optional<engine::RoutineHandle> capture_;
    std::optional<engine::RoutineHandle> closing_;
    engine::Ref<IODayNight> dayNight_;
    std::optional<engine::EventToken> lightToken_;
    std::shared_ptr<engine::Texture> shown_;
    std::string lastSaved_;
    std::optional<engine::Vector2> displayBox_;
    bool flashing_ = false;
};

} // namespace wobo
