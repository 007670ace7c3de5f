/*
 * Takes a photo of the whole room with a camera of its own, shows it in a preview and saves or
 * discards it. SetUpScreenShotCamera must run for a room first, and OnSceneUnload drops what it
 * made. TakeScreenShot starts Capture, which runs Flash beside it, reads the picture back into tex
 * and zooms the preview in. SaveImageToDevice and DiscardImage both end in ClosePreview, which
 * zooms out and releases the picture. The active flag of ssBg tells whether a preview is up, and
 * the routine handles keep a capture or a closing from starting twice.
 */
#include "game/frontend/photo/ScreenShotCamera.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/FileSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/core/game/GameManager.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

#include <cmath>
#include <cstdio>

namespace wobo {

void ScreenShotCamera::FollowPlayMode() {
    // The function-local static subscribes once, however often this method is called. The handler
    // looks the manager up at each event, so it holds no pointer to a camera that may have been
    // replaced since.
    static const engine::EventToken following = GameSystemHandler::OnControlsShown().Add([](State shown) {
        GameManager* manager = GameManager::Instance();
        if (IPhotoCamera* photo = manager ? manager->screenShotCamera.Get() : nullptr)
            photo->ToggleButtonVisibility(shown);
    });
    (void)following;
}

namespace {

// Scale of the preview frame where its zoom in starts and its zoom out ends; full size is 1.
constexpr float kPreviewSmall = 0.075f;
// Seconds for each zoom, in or out.
constexpr float kPreviewTime = 0.5f;

void SetScale(engine::GameObject* object, float scale) {
    if (object)
        object->transform()->SetLocalScale({scale, scale, 1.0f});
}

void SetBackButtonInteraction(bool value) {
    if (GameManager* manager = GameManager::Instance())
        manager->ToggleBackButtonInteraction(value);
}

} // namespace

// Slides the button towards its target by a share of the remaining distance each frame, so it
// starts fast and settles softly. With a target of 1 and a frame of 0.025 s the share is 0.2:
// visibility goes from 0 to 0.2 and x from -100 to -60. At visibility 1 x is 100.
void ScreenShotCamera::UIUpdate() {
    const float target = static_cast<float>(static_cast<int>(isShowing));
    // The clamp matters for frames longer than 0.125 s, where the share would pass 1 and the
    // button would overshoot.
    visibility += (target - visibility) * engine::Mathf::Clamp01(8.0f * engine::Time::deltaTime());
    if (engine::RectTransform* rect = rectTransform.Get()) {
        const engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({visibility * 200.0f - 100.0f, at.y});
    }
}

void ScreenShotCamera::ToggleButtonVisibility(State newState) {
    // While the tutorial runs the button slides out whatever state is asked for.
    isShowing = TutorialSystem::IsRunning() ? State::Hidden : newState;
    ToggleCameraButtonInteraction(newState == State::Visible);
}

void ScreenShotCamera::ToggleCameraButtonInteraction(bool interactable) {
    if (engine::Button* button = cameraButton.Get())
        button->interactable = interactable;
}

void ScreenShotCamera::SetUpScreenShotCamera(IRoom* room) {
    // The previous room's light handler goes first; otherwise the token would be overwritten below
    // and that handler could no longer be removed.
    Unsubscribe();
    InteractiveSystem* system = dynamic_cast<InteractiveSystem*>(room);
    // Also stored when the cast fails: a null iSystem is what makes TakeScreenShot refuse in such
    // a room.
    iSystem = system;
    if (!system) {
        engine::Log::Warning("ScreenShotCamera: a room was set up without its interactive system; no photos in it");
        return;
    }
    if (IODayNight* dayNight = system->Part<IODayNight>()) {
        dayNight_ = dayNight;
        // The token is kept because Unsubscribe needs it to remove exactly this handler.
        lightToken_ = dayNight->OnUpdatingGlobalLightEvent.Add(this, [this](int state, float t) { FollowLight(state, t); });
    }
    // The camera is centred on the room's collider, not on the scroller's origin: a scroller at x
    // 2 with a collider offset of 0.5 gives 2.5. Without a scroller or a collider x stays 0.
    float x = 0.0f;
    if (IOScrollingObject* scroller = system->Scroller())
        if (engine::BoxCollider2D* box = scroller->MainCollider())
            x = scroller->transform()->position().x + box->offset.get().x;
    const float y = system->CameraPosition().y;
    engine::GameObject* holder = engine::GameObject::CreateChild("ScreenShotCamera", system->transform());
    holder->transform()->SetPosition({x, y, kCameraZ});
    engine::Camera* camera = holder->AddComponent<engine::Camera>();
    // The orthographic size is half the view height, so 11.52 units give 5.76.
    camera->orthographicSize = kViewHeight / 2.0f;
    if (engine::Camera* room = system->Camera())
        camera->backgroundColor = room->backgroundColor;
    // Day and night have the last word on the background; the room camera's colour stays only in a
    // room without them.
    if (IODayNight* dayNight = dayNight_.Get())
        camera->backgroundColor = dayNight->IsDay() ? dayNight->BgDayColor : dayNight->BgNightColor;
    // Disabled, the camera draws nothing by itself each frame; Capture calls Render when a photo
    // is wanted.
    camera->SetEnabled(false);
    screenshotCamera = camera;
}

// State 1 means the day colour and any other value the night colour. The colour switches at once,
// as the progress value is not used.
void ScreenShotCamera::FollowLight(int state, float /*t*/) {
    IODayNight* dayNight = dayNight_.Get();
    if (engine::Camera* camera = screenshotCamera.Get(); camera && dayNight)
        camera->backgroundColor = state == 1 ? dayNight->BgDayColor : dayNight->BgNightColor;
}

// Can be called repeatedly: once the token is reset, further calls change nothing. The reference
// is checked as well, since the day-night object may be gone before this component.
void ScreenShotCamera::Unsubscribe() {
    if (lightToken_)
        if (IODayNight* dayNight = dayNight_.Get())
            dayNight->OnUpdatingGlobalLightEvent.Remove(*lightToken_);
    lightToken_.reset();
    dayNight_ = nullptr;
}

void ScreenShotCamera::OnSceneUnload() {
    Unsubscribe();
    // A photo still in the preview goes with the room it shows.
    if (IsPreviewShown())
        DiscardImage();
    // With both references cleared, TakeScreenShot refuses until the next room is set up.
    iSystem = nullptr;
    screenshotCamera = nullptr;
}

void ScreenShotCamera::OnDestroy() {
    Unsubscribe();
}

// Gives the zero vector while no room is set up, which callers can't tell from a camera standing
// at the origin.
engine::Vector3 ScreenShotCamera::Position() const {
    const engine::Camera* camera = screenshotCamera.Get();
    return camera ? camera->transform()->position() : engine::Vector3{};
}

void ScreenShotCamera::SetPosition(engine::Vector3 position) {
    if (engine::Camera* camera = screenshotCamera.Get())
        camera->transform()->SetPosition(position);
}

bool ScreenShotCamera::IsPreviewShown() const {
    const engine::GameObject* frame = ssBg.Get();
    return frame && frame->activeSelf();
}

// One photo at a time: nothing happens during a capture, during the tutorial or until an earlier
// preview has fully closed.
void ScreenShotCamera::TakeScreenShot() {
    if (IsCapturing() || TutorialSystem::IsRunning() || IsPreviewShown())
        return;
    if (!screenshotCamera || !iSystem) {
        engine::Log::Warning("ScreenShotCamera: there is no room to take a photo of");
        return;
    }
    // Back is blocked for the length of the capture. Capture turns it on again on both of its ways
    // out, and a new exit there must do the same.
    SetBackButtonInteraction(false);
    takeScreenShot = true;
    capture_ = StartRoutine(Capture());
}

// Runs beside Capture, which polls flashing_ to learn when it has ended. The image goes to white
// in 0.1 s and then fades to transparent in 0.25 s. It stays active afterwards; Capture switches
// it off.
engine::Routine ScreenShotCamera::Flash() {
    flashing_ = true;
    engine::UiImage* flash = cameraFlashImage.Get();
    if (flash) {
        flash->gameObject()->SetActive(true);
        const engine::Color start = flash->color;
        // The reference is tested again after each wait because the image may be destroyed between
        // frames, which would leave the raw pointer dangling.
        for (float t = 0.0f; t < 0.1f && cameraFlashImage; t += engine::Time::deltaTime()) {
            flash->color = engine::Color::Lerp(start, engine::Color::white(), t / 0.1f);
            co_await engine::NextFrame{};
        }
        for (float t = 0.0f; t < 0.25f && cameraFlashImage; t += engine::Time::deltaTime()) {
            flash->color = engine::Color::Lerp(engine::Color::white(), {1, 1, 1, 0}, t / 0.25f);
            co_await engine::NextFrame{};
        }
        if (cameraFlashImage)
            flash->color = {1, 1, 1, 0};
    }
    // Cleared even when there is no flash image, or Capture would wait for ever.
    flashing_ = false;
}

// Moves linearly between the two scales: from 0.075 to 1 in 0.5 s, the scale at 0.25 s is 0.5375.
// The frame is looked up anew at each step, so one that disappears midway is skipped.
engine::Routine ScreenShotCamera::ScalePreview(float from, float to, float seconds) {
    for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
        SetScale(ssBg.Get(), from + (to - from) * engine::Mathf::Clamp01(t / seconds));
        co_await engine::NextFrame{};
    }
    // The loop ends before it draws the last step, so the exact end value is set here. A duration
    // of zero comes straight here.
    SetScale(ssBg.Get(), to);
}

engine::Routine ScreenShotCamera::Capture() {
    StartRoutine(Flash());
    InteractiveSystem* room = iSystem.Get();
    engine::Camera* camera = screenshotCamera.Get();
    float roomWidth = 0.0f;
    if (IOScrollingObject* scroller = room ? room->Scroller() : nullptr)
        if (engine::BoxCollider2D* box = scroller->MainCollider())
            roomWidth = std::fabs(box->size.get().x);
    if (!camera || roomWidth <= 0.0f) {
        // A room of no width has no picture: 4096 / (0 / 11.52) would be no height at all.
        engine::Log::Warning("ScreenShotCamera: the room has no width; no photo is taken");
        SetBackButtonInteraction(true);
        takeScreenShot = false;
        capture_.reset();
        co_return;
    }
    if (!rt) {
        // The height follows the room's shape: a room 23.04 units wide is twice the view height,
        // so 4096 / 2 gives 2048 pixels. Rooms narrower than 2.88 units are capped at 16384
        // pixels.
        const int height = std::max(1, static_cast<int>(ScreenShotWidth / (roomWidth / kViewHeight)));
        rt = engine::RenderTexture::Create(ScreenShotWidth, std::min(height, ScreenShotWidth * 4), "ScreenShot");
        camera->targetTexture = rt;
        camera->SetEnabled(false);
    }
    // A headless run draws only when asked; its renderer is made on the first such ask.
    if (!engine::Renderer::Current())
        if (engine::Engine* running = engine::Engine::Current())
            running->renderer();
    // The camera is disabled, so it has to be told to draw; the pixels are read only after the end
    // of the frame.
    camera->Render();
    co_await engine::EndOfFrame{};
    engine::Image image = rt->ReadPixels();
    // The photo is opaque: 8-bit RGB.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            engine::Color32 c = image.GetPixel32(x, y);
            c.a = 255;
            image.SetPixel32(x, y, c);
        }
    // This copy in main memory is what saving encodes later; the texture made from it below serves
    // only the display.
    tex = std::move(image);
    // The camera is fetched again because the room may have been unloaded during the wait. It lets
    // go of the render texture before rt does, and the next photo creates one that fits its own
    // room.
    if (engine::Camera* still = screenshotCamera.Get())
        still->targetTexture = nullptr;
    rt.reset();
    takeScreenShot = false;
    // The preview waits for the flash to fade, so the zoom doesn't play beneath it.
    while (flashing_)
        co_await engine::NextFrame{};
    if (engine::UiImage* flash = cameraFlashImage.Get())
        flash->gameObject()->SetActive(false);
    co_await engine::NextFrame{};

    // Shrunk while the frame is still inactive, so it never appears at full size before the zoom.
    SetScale(ssBg.Get(), kPreviewSmall);
    shown_ = engine::Texture::Create(*tex, "ScreenShot");
    if (engine::RawImage* display = displayImage.Get()) {
        display->SetTexture(shown_);
        // The photo keeps its shape inside the frame the preview gives it.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(display->transform())) {
            // Remembered only the first time: the size is overwritten below, and measuring it
            // again would fit each photo into the previous photo's size.
            if (!displayBox_)
                displayBox_ = rect->sizeDelta();
            const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
            const engine::Vector2 box = *displayBox_;
            // The photo fills the box on its tighter side. In a box of 800 by 600 a photo of 4096
            // by 2048 becomes 800 by 400, and a square one 600 by 600.
            rect->SetSizeDelta(box.x / box.y > aspect ? engine::Vector2{box.y * aspect, box.y}
                                                       : engine::Vector2{box.x, box.x / aspect});
        }
    }
    if (engine::GameObject* dim = alphaBg.Get())
        dim->SetActive(true);
    if (engine::GameObject* frame = ssBg.Get())
        frame->SetActive(true);
    co_await ScalePreview(kPreviewSmall, 1.0f, kPreviewTime);
    SetBackButtonInteraction(true);
    // The handle is held through the zoom, so saving is refused until the preview stands at full
    // size.
    capture_.reset();
}

std::string ScreenShotCamera::AlbumFolder() {
    return engine::Application::picturesPath() + "/" + kAlbum;
}

std::string ScreenShotCamera::FileNameFor(engine::DateTime when, int attempt) {
    char name[64];
    // Month comes before day, and short numbers are padded, so 7 becomes 07.
    std::snprintf(name, sizeof name, "ss_%02d-%02d-%04d_%02d-%02d-%02d", when.month, when.day, when.year, when.hour,
                  when.minute, when.second);
    std::string file = name;
    if (attempt > 1)
        file += "_" + std::to_string(attempt);
    return file + ".png";
}

// Refused while the preview still zooms in or already zooms out, so a second press can't save the
// same photo twice.
void ScreenShotCamera::SaveImageToDevice() {
    if (!tex || !IsPreviewShown() || IsCapturing() || IsClosing())
        return;
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string folder = AlbumFolder();
    const engine::DateTime now = engine::Time::Now();
    // Stays empty if all 999 names are taken, which counts as a failure below.
    std::string path;
    // Two photos in the same second keep both.
    for (int attempt = 1; attempt < 1000 && path.empty(); ++attempt) {
        const std::string candidate = folder + "/" + FileNameFor(now, attempt);
        if (!files || !files->Exists(candidate))
            path = candidate;
    }
    const std::vector<uint8_t> png = tex->EncodePng();
    std::string error;
    // The checks run left to right and stop at the first failure, so the folder exists before the
    // file is written. lastSaved_ changes only after a successful write.
    if (!files || path.empty() || png.empty() || !files->CreateDirectories(folder) ||
        !files->WriteBytes(path, png, &error))
        engine::Log::Error("ScreenShotCamera: the photo could not be saved in " + folder + (error.empty() ? "" : ": ") +
                           error);
    else {
        lastSaved_ = path;
        engine::Log::Info("ScreenShotCamera: photo saved as " + path);
    }
    AnalyticsManager::Builder(EventName::ScreenShot).Add(ParameterName::Feedback, "Pass").Send();
    closing_ = StartRoutine(ClosePreview());
}

void ScreenShotCamera::DiscardImage() {
    if (!IsPreviewShown() || IsClosing())
        return;
    AnalyticsManager::Builder(EventName::ScreenShot).Add(ParameterName::Feedback, "Fail").Send();
    closing_ = StartRoutine(ClosePreview());
}

// The frame stays active until the zoom out ends, so IsPreviewShown holds and no new photo can
// start meanwhile. The display drops the texture before it is released here.
engine::Routine ScreenShotCamera::ClosePreview() {
    co_await ScalePreview(1.0f, kPreviewSmall, kPreviewTime);
    if (engine::GameObject* frame = ssBg.Get())
        frame->SetActive(false);
    if (engine::GameObject* dim = alphaBg.Get())
        dim->SetActive(false);
    if (engine::RawImage* display = displayImage.Get())
        display->SetTexture(nullptr);
    shown_.reset();
    tex.reset();
    closing_.reset();
}

bool ScreenShotCamera::OnBack() {
    if (!IsPreviewShown())
        return false;
    // During the closing zoom this does nothing, yet back is still used up and doesn't reach
    // whatever lies behind the preview.
    DiscardImage();
    return true;
}

} // namespace wobo
