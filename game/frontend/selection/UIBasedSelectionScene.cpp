/*
 * Runs a horizontal strip of panels with category buttons and a cross-fading background, and opens
 * the scenes chosen there. Shortly after Start the stored panel is scrolled to, while Update finds
 * the panel nearest the viewport's middle in each frame. That result, currentIndex, decides which
 * button is lit, moves the background on when it changes, and is what the Load methods store for
 * the next visit. Each Load method fills a config node, hands it to GameManager::LoadScene and
 * then stores the index. Delayed calls and tweens hold Refs and check them, because their targets
 * may be gone by the time they run.
 */
#include "game/frontend/selection/UIBasedSelectionScene.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/util/EnumText.h"
#include "game/frontend/selection/TownType.h"
#include "game/frontend/selection/UIButton.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

#include <cmath>
#include <limits>

namespace wobo {

namespace {

// Null stands for an unset reference as well as for a missing library; Paint takes it as leaving
// the image alone.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& sprite) {
    if (sprite.empty())
        return nullptr;
    engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
    return sprites ? sprites->Get(sprite.guid) : nullptr;
}

// The image beside the inner Button component wins; the one on the UIButton's own object is used
// only when that is missing.
engine::UiImage* BackgroundOf(const UIButton* button) {
    if (!button)
        return nullptr;
    if (engine::Button* target = button->Button.Get())
        if (engine::UiImage* image = target->gameObject()->GetComponent<engine::UiImage>())
            return image;
    return button->gameObject()->GetComponent<engine::UiImage>();
}

// Reached in each frame through DetectFocusedPanel, so a sprite already shown is not set again.
void Paint(engine::UiImage* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image && sprite && image->sprite() != sprite)
        image->SetSprite(sprite);
}

// The match is exact and case-sensitive: "Toddler" gives Toddler, while "toddler" or an empty text
// falls through to Adult.
CharacterType CharacterTypeOf(const std::string& text) {
    static constexpr std::pair<const char*, CharacterType> kTypes[] = {
        {"Adult", CharacterType::Adult},
        {"Toddler", CharacterType::Toddler},
        {"NewBorn", CharacterType::NewBorn},
        {"AnimalAdult", CharacterType::AnimalAdult},
        {"AnimalToddler", CharacterType::AnimalToddler},
        {"AnimalNewBorn", CharacterType::AnimalNewBorn},
        {"Pet", CharacterType::Pet},
    };
    for (const auto& [name, type] : kTypes)
        if (text == name)
            return type;
    return CharacterType::Adult;
}

} // namespace

void UIBasedSelectionScene::Start() {
    // The call comes a second later, so it goes through a Ref and does nothing if the component
    // has been destroyed by then.
    engine::Ref<UIBasedSelectionScene> self(this);
    Invoke(
        [self] {
            if (UIBasedSelectionScene* scene = self.Get())
                scene->StartWithDelay();
        },
        kStartDelay);
}

void UIBasedSelectionScene::Update() {
    DetectFocusedPanel();
}

void UIBasedSelectionScene::StartWithDelay() {
    // Zero is also the default of the setting, so a first visit scrolls to panel 0.
    int stored = 0;
    if (engine::Engine* running = engine::Engine::Current())
        stored = running->settings().GetInt(scrollIndexKey, 0);
    // currentIndex starts at -1 and can be stored that way when no panel was ever focused; the
    // strip then stays where it is.
    if (stored < 0)
        return;
    // The strip has not moved yet, so the next Update may set this back to the panel now in the
    // middle until the scroll arrives.
    currentIndex = stored;
    ScrollToIndex(stored);
}

float UIBasedSelectionScene::ScrollTarget(float x, float w, float viewportWidth, float contentWidth) {
    const float room = contentWidth - viewportWidth;
    // Written as a negation so that a NaN width also ends here instead of reaching the division.
    if (!(room > 0.0f))
        return 0.0f;
    // Subtracting half the free width centres the panel. With x 1000, w 600, a viewport of 800 and
    // content of 3000, this is (1000 - 100) / 2200, about 0.41. A first panel at x 50 would give a
    // negative value and is clamped to 0.
    return engine::Mathf::Clamp01((x - (viewportWidth - w) / 2.0f) / room);
}

// Sums the panels before index: with a left margin of 40, spacing of 20 and panels 600 wide, index
// 2 starts at 40 + 620 + 620 = 1280. A panel that no longer exists adds neither width nor spacing,
// and without a layout group margin and spacing are both 0.
float UIBasedSelectionScene::PanelLeft(int index) const {
    float x = 0.0f;
    float spacing = 0.0f;
    if (engine::RectTransform* strip = content.Get())
        if (auto* layout = strip->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
            x = layout->padding.left;
            spacing = layout->spacing;
        }
    for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
        if (engine::RectTransform* panel = items[static_cast<std::size_t>(i)].Get())
            x += panel->rect().width + spacing;
    return x;
}

void UIBasedSelectionScene::ScrollToIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    engine::RectTransform* panel = items[static_cast<std::size_t>(index)].Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!panel || !scroll)
        return;
    // A missing viewport or content counts as width 0; without content there is no room to scroll
    // and the target becomes 0.
    const float viewWidth = viewport.Get() ? viewport->rect().width : 0.0f;
    const float contentWidth = content.Get() ? content->rect().width : 0.0f;
    const float target = ScrollTarget(PanelLeft(index), panel->rect().width, viewWidth, contentWidth);
    // An earlier jump still under way would keep writing the same scroll position or a panel's
    // scale, so both tweens end before new ones start.
    scrollTween_.Kill();
    popTween_.Kill();
    engine::Ref<engine::ScrollRect> view(scroll);
    engine::Ref<engine::RectTransform> popped(panel);
    engine::Ref<UIBasedSelectionScene> self(this);
    scrollTween_ =
        engine::Tweens::To<float>([view] { return view.Get() ? view->horizontalNormalizedPosition() : 0.0f; },
                                  [view](float value) {
                                      if (engine::ScrollRect* s = view.Get())
                                          s->SetHorizontalNormalizedPosition(value);
                                  },
                                  target, kScrollDuration, scroll)
            .SetEase(ease)
            .OnComplete([self, popped] {
                UIBasedSelectionScene* scene = self.Get();
                engine::RectTransform* rect = popped.Get();
                if (!scene || !rect)
                    return;
                // When the scroll arrives, the panel grows to 1.05 and then returns to 1.0, each
                // in 0.2 s. Both stages are kept in popTween_, so a new jump can stop whichever is
                // running.
                scene->popTween_ =
                    engine::Tweens::Scale(rect, 1.05f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([self, popped] {
                        UIBasedSelectionScene* again = self.Get();
                        if (again && popped.Get())
                            again->popTween_ = engine::Tweens::Scale(popped.Get(), 1.0f, 0.2f);
                    });
            });
}

engine::Vector3 UIBasedSelectionScene::GetWorldCenter(const engine::RectTransform* rectTransform) {
    if (!rectTransform)
        return {};
    engine::Vector3 corners[4];
    rectTransform->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (0, 0) and (4, 2)
    // give (2, 1).
    return (corners[0] + corners[2]) * 0.5f;
}

void UIBasedSelectionScene::DetectFocusedPanel() {
    engine::RectTransform* strip = content.Get();
    engine::RectTransform* view = viewport.Get();
    if (!strip || !view)
        return;
    const engine::Vector3 middle = GetWorldCenter(view);
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    // The index found here is a child position in content, whereas ScrollToIndex and PanelLeft
    // index items, so items must list the panels in child order. Children that are no
    // RectTransform are skipped but still use up an index.
    const int count = strip->childCount();
    for (int i = 0; i < count; ++i) {
        const auto* child = dynamic_cast<const engine::RectTransform*>(strip->GetChild(i));
        if (!child)
            continue;
        const float distance = engine::Vector3::Distance(GetWorldCenter(child), middle);
        // The strict comparison leaves a tie with the panel of the lower index.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    // With no panel found, the earlier focus stays. Because currentIndex starts at -1, the first
    // panel found can count as a move too and advance the background.
    if (nearest >= 0 && nearest != currentIndex) {
        currentIndex = nearest;
        engine::Log::Info("Focused Panel Index: " + std::to_string(currentIndex));
        ChangeBackground();
    }
    // Worked out in each frame, not only when the focus moves, so the buttons follow the strip
    // even after a click has lit another one. If no button stands for the panel, lit stays null
    // and all of them are painted unselected.
    engine::UiImage* lit = nullptr;
    for (const engine::Ref<UIButton>& entry : categoryButtons)
        if (UIButton* button = entry.Get(); button && button->panelIndex == currentIndex)
            lit = BackgroundOf(button);
    PaintCategoryButtons(lit);
}

void UIBasedSelectionScene::PaintCategoryButtons(engine::UiImage* lit) {
    const std::shared_ptr<engine::Sprite> off = SpriteOf(unselectedSprite);
    const std::shared_ptr<engine::Sprite> on = SpriteOf(selectedSprite);
    // The lit image is left out of this pass; otherwise it would switch to the unselected sprite
    // and back in each frame.
    for (const engine::Ref<UIButton>& entry : categoryButtons)
        if (engine::UiImage* image = BackgroundOf(entry.Get()); image && image != lit)
            Paint(image, off);
    Paint(lit, on);
}

// Neither scrolls nor changes currentIndex, so the next Update lights the focused panel's button
// again unless the strip moves to the clicked one.
void UIBasedSelectionScene::CategoryButtonClicked(engine::UiImage* buttonImage) {
    PaintCategoryButtons(buttonImage);
    ChangeBackground();
}

void UIBasedSelectionScene::CategoryButtonClickedFor(int panelIndex) {
    for (const engine::Ref<UIButton>& entry : categoryButtons)
        if (UIButton* button = entry.Get(); button && button->panelIndex == panelIndex) {
            // The first button with that index is used, and the warning below is reached only when
            // there is none.
            CategoryButtonClicked(BackgroundOf(button));
            return;
        }
    engine::Log::Warning("UIBasedSelectionScene: no category button stands for panel " + std::to_string(panelIndex));
}

void UIBasedSelectionScene::ChangeBackground() {
    // A change asked for during a fade is dropped, not queued, so the background may advance fewer
    // times than the focus moves.
    if (bgSprites.empty() || isBgFading)
        return;
    engine::UiImage* shown = isShowingA ? bgImageA.Get() : bgImageB.Get();
    engine::UiImage* hidden = isShowingA ? bgImageB.Get() : bgImageA.Get();
    if (!shown || !hidden)
        return;
    // Set only after both images are known to exist, since the completion of the fade-out below is
    // what clears it.
    isBgFading = true;
    // Wraps round at the end: with three pictures, index 2 is followed by 0. The count starts at
    // 0, so the first change shows the second picture.
    currentBgIndex = (currentBgIndex + 1) % static_cast<int>(bgSprites.size());
    // If the picture cannot be resolved, the hidden image keeps its old sprite and the fade still
    // runs.
    if (std::shared_ptr<engine::Sprite> picture = SpriteOf(bgSprites[static_cast<std::size_t>(currentBgIndex)]))
        hidden->SetSprite(std::move(picture));
    // Made transparent before the fade begins, so the new picture does not flash up at full
    // strength.
    hidden->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    engine::Ref<engine::UiImage> in(hidden);
    engine::Ref<engine::UiImage> out(shown);
    engine::Tweens::Fade([in] { return in.Get() ? in->color : engine::Color::white(); },
                         [in](engine::Color c) {
                             if (engine::UiImage* image = in.Get())
                                 image->color = c;
                         },
                         1.0f, kFadeDuration, hidden);
    engine::Ref<UIBasedSelectionScene> self(this);
    engine::Tweens::Fade([out] { return out.Get() ? out->color : engine::Color::white(); },
                         [out](engine::Color c) {
                             if (engine::UiImage* image = out.Get())
                                 image->color = c;
                         },
                         0.0f, kFadeDuration, shown)
        .OnComplete([self] {
            // The images trade roles only once the fade-out is complete, so the next change paints
            // the one that has become invisible.
            if (UIBasedSelectionScene* scene = self.Get()) {
                scene->isBgFading = false;
                scene->isShowingA = !scene->isShowingA;
            }
        });
}

void UIBasedSelectionScene::SendAnalytics(const std::string& data) {
    AnalyticsManager::Builder(EventName::SceneOpened).Add(ParameterName::SceneName, data).Send();
}

void UIBasedSelectionScene::StoreIndex() {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->settings().SetInt(scrollIndexKey, currentIndex);
        // Saved at once, so the index does not depend on a later save of the settings.
        running->settings().Save();
    }
}

void UIBasedSelectionScene::SaveLastIndex() {
    StoreIndex();
}

void UIBasedSelectionScene::LoadScene(std::string sceneName) {
    SendAnalytics(kFlowPrefix + sceneName);
    ConfigNode node = NewConfigNode();
    engine::Json& json = *node;
    json["playMode"] = true;
    json["onlyPlayScene"] = false;
    // The slot id is the prefix of the save id, so a scene named "Apartment" gets
    // "premade_rooms/Apartment", while GameManager::LoadScene below still receives the bare name.
    json[FW_JSONHelper::sceneId] = TownType::PremadeTown + sceneName;
    json[FW_JSONHelper::bundleName] = "Bundle_1";
    // The world name is written only when the scene name is also an IslandNames value; for other
    // scenes the key stays absent.
    if (std::optional<IslandNames> island = EnumFromString<IslandNames>(sceneName))
        json[FW_JSONHelper::worldName] = wobo::ToString(*island);
    json[FW_JSONHelper::slotID] = TownType::PremadeTown;
    json[FW_JSONHelper::nextSceneType] = wobo::ToString(SceneType::GAME_SCENE);
    GameManager::LoadScene(sceneName, node);
    StoreIndex();
}

void UIBasedSelectionScene::LoadLevelSelectionScene(std::string sceneName) {
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = sceneName;
    FW_JSONHelper::SetNextSceneType(*node, SceneType::SCENE_SELECTION);
    GameManager::LoadScene(sceneName, node);
    StoreIndex();
    SendAnalytics(kFlowPrefix + sceneName);
}

// Sends no analytics event, unlike the other Load methods.
void UIBasedSelectionScene::LoadMainRoomCraft() {
    // The town map is one scene; its first tab shares the tab's id.
    static constexpr const char* kTownMap = "LevelSelectionScene";
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*node, SceneType::SCENE_SELECTION);
    (*node)[FW_JSONHelper::sceneId] = kTownMap;
    GameManager::LoadScene(kTownMap, node);
    StoreIndex();
}

void UIBasedSelectionScene::LoadCharacterCreatorScene(std::string characterTypeString) {
    const CharacterType type = CharacterTypeOf(characterTypeString);
    // The event carries the parsed type, so an unknown text is reported as Adult. The std::string
    // is needed because two plain character pointers cannot be added.
    SendAnalytics(std::string(kFlowPrefix) + "CC_" + wobo::ToString(type));
    // Set before the load is requested, so the chosen type is already in the manager when the
    // creator scene opens.
    if (GameManager* manager = GameManager::instance.Get())
        manager->SetCharacterType(type);
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "CharacterCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::CHARACTER_CREATOR);
    (*node)["CharacterCreator"] = true;
    GameManager::LoadScene("CharacterCreator", node);
    StoreIndex();
}

void UIBasedSelectionScene::LoadObjectCreatorScene() {
    SendAnalytics(std::string(kFlowPrefix) + "OC_" + wobo::ToString(SceneType::OBJECTCREATOR));
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "ObjectCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::OBJECTCREATOR);
    GameManager::LoadScene("ObjectCreator", node);
    StoreIndex();
}

// Interpolates from the position at the start: from 0.2 to 0.8 over 2 s, the value at 0.5 s is
// 0.35. It does not stop scrollTween_, so it should not overlap a scroll begun by ScrollToIndex,
// which writes the same position.
engine::Routine UIBasedSelectionScene::SmoothScrollTo(float targetPosition, float duration) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll)
        co_return;
    engine::Ref<engine::ScrollRect> view(scroll);
    const float start = scroll->horizontalNormalizedPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Checked again in each frame because the view may be destroyed while the routine is
        // suspended.
        if (engine::ScrollRect* s = view.Get())
            s->SetHorizontalNormalizedPosition(start +
                                               engine::Mathf::Clamp01(elapsed / duration) * (targetPosition - start));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target, and is the only step that runs when duration is zero or
    // negative.
    if (engine::ScrollRect* s = view.Get())
        s->SetHorizontalNormalizedPosition(targetPosition);
}

} // namespace wobo
