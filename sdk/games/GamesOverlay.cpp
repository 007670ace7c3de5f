/*
 * Builds the full-screen cards from engine UI objects and carries the player's answer back to
 * whoever opened them. The three openers go through OpenRoot, which closes the screen already up,
 * creates the root with its canvas, backdrop and card, and records the new overlay in the shared
 * State; the opener then sets the handler and fills the card. Buttons and the back key all end in
 * Close, which marks the overlay closed, clears the record, destroys the objects and runs the
 * handler last. State also keeps the frame of the last back-key close, so TakesBackKey can still
 * claim that press.
 */
#include "sdk/games/GamesOverlay.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/ServicesConfig.h"

#include <algorithm>
#include <typeindex>

namespace sdk {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Text that does not parse as a colour gives white instead of failing, so a mistyped constant
// shows up on screen.
Color Hex(const char* rrggbbaa) {
    return Color::FromHtmlString(rrggbbaa).value_or(Color::white());
}

// The look of the game's dialogs (docs/CONTENT.md): cocoa text, a warm dimmed backdrop, a red close.
const Color kCocoa = Hex("5B3A29FF");
const Color kBackdrop = Hex("3B2314B0");
const Color kCream = Hex("FFF7E6FF");
const Color kCloseRed = Hex("E8604CFF");
const Color kGoGreen = Hex("7BC950FF");
const Color kHoney = Hex("F2B544FF");
const Color kSand = Hex("F3DFBDFF");

// Every position and size below is in units of this canvas, which the scaler fits to the real
// screen.
constexpr Vector2 kReference{1280.0f, 720.0f};
// Three columns of five: the fifth line sits at y = 176 - 4 * 88 = -176 in the list, and a sixth
// at -264 would run past the bottom of the 600-high card.
constexpr std::size_t kMostRows = 15;

// The frame starts at -1 so that it matches no real frame before the first back-key close.
struct State {
    engine::Ref<GamesOverlay> open;
    int backClosedFrame = -1;
};

// The callback handed to Statics assigns a fresh State, so the open reference and the remembered
// frame are cleared together.
State& TheState() {
    static State state;
    engine::Statics::Register(&state, [] { state = State{}; });
    return state;
}

// OpenRoot calls this for each screen, so the lookup keeps the type from being registered a second
// time.
void RegisterType() {
    auto& registry = engine::TypeRegistry::Instance();
    if (!registry.Find(std::type_index(typeid(GamesOverlay))))
        registry.Register<GamesOverlay>("GamesOverlay");
}

// The picture the setting names, or none (the image then draws its colour).
std::string Picture(const char* name) {
    // For example, "trophy" reads the setting "gamesServices.ui.trophy".
    return ServicesConfig::Get().String(std::string("gamesServices.ui.") + name);
}

// The centre is an offset from the parent's middle with y pointing up, which the half-size sums
// for the close button depend on.
RectTransform* Placed(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = RectTransform::CreateChild(name, parent);
    rt->gameObject()->SetLayer("UI");
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

// With the anchors on opposite corners and no extra size, the rectangle follows its parent at any
// screen shape.
RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    RectTransform* rt = RectTransform::CreateChild(name, parent);
    rt->gameObject()->SetLayer("UI");
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

// The tint colours a configured picture, while the fallback is the plain shape's colour when there
// is none. Pointer hits start switched off, so decorations take no presses; callers switch them on
// for buttons and the card.
engine::UiImage* AddImage(RectTransform* rt, const char* picture, Color tint, Color fallback) {
    auto* image = rt->gameObject()->AddComponent<engine::UiImage>();
    image->spriteAsset.guid = Picture(picture);
    image->color = image->spriteAsset.empty() ? fallback : tint;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Labels take no pointer hits, which leaves a press on a button's text to the image beneath. The
// label is returned so that a caller can change its alignment or colour.
engine::Text* AddText(RectTransform* rt, const std::string& text, int size, bool bold, Color colour) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = colour;
    label->raycastTarget = false;
    return label;
}

// A round red button with the white cross, at the card's top-right corner.
void AddCloseButton(GamesOverlay* overlay, RectTransform* card, Vector2 cardSize) {
    // On the 760 x 400 card the centre is (340, 160). The button is 112 wide, so it reaches 396
    // and overhangs the card's edge at 380 by 16 units, and the same at the top.
    RectTransform* rt = Placed("CloseButton", card, {cardSize.x / 2 - 40.0f, cardSize.y / 2 - 40.0f}, {112, 112});
    AddImage(rt, "roundButton", kCloseRed, kCloseRed)->raycastTarget = true;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The cross answers false, so on the sign-in screen it counts as a refusal.
    button->onClick.AddListener(overlay, [overlay] { overlay->Close(false); });
    AddImage(Placed("Icon", rt, {0, 4}, {64, 64}), "closeIcon", Color::white(), Color::white());
}

// Hands the card back through the last parameter for the caller to fill. The overlay has no
// handler yet; the caller sets onClose_ afterwards.
GamesOverlay* OpenRoot(const char* rootName, Vector2 cardSize, const char* cardPicture, RectTransform*& card) {
    State& s = TheState();
    // The earlier screen is closed as refused before the new root exists, and its handler runs
    // inside this call.
    if (GamesOverlay* open = s.open.Get())
        open->Close(false);
    RegisterType();
    engine::GameObject* root = engine::GameObject::Create(rootName);
    root->SetLayer("UI");
    // Keeps the screen, and the answer still owed, through a scene change.
    engine::DontDestroyOnLoad(root);
    RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = GamesOverlay::kSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* overlay = root->AddComponent<GamesOverlay>();
    s.open = overlay;

    // Takes every press, so nothing under the screen is touched while it is up.
    auto* backdrop = Stretched("Backdrop", root->transform())->gameObject()->AddComponent<engine::UiImage>();
    backdrop->color = kBackdrop;
    backdrop->raycastTarget = true;

    card = Placed("Card", root->transform(), {0, 0}, cardSize);
    engine::UiImage* cardImage = AddImage(card, cardPicture, Color::white(), kCream);
    // The card picture stretches to the exact card size, since the contents are placed by that
    // size.
    cardImage->preserveAspect = false;
    cardImage->raycastTarget = true;
    return overlay;
}

} // namespace

// The handler gets true from the sign-in button, and false from the cross, the back key or another
// overlay taking this one's place.
GamesOverlay* GamesOverlay::OpenSignIn(std::function<void(bool)> onAnswer) {
    const Vector2 size{760, 400};
    RectTransform* card = nullptr;
    GamesOverlay* overlay = OpenRoot(kSignInRoot, size, "signInCard", card);
    overlay->onClose_ = std::move(onAnswer);

    AddImage(Placed("Trophy", card, {-230, 20}, {200, 200}), "trophy", Color::white(), kHoney);
    AddText(Placed("Title", card, {90, 110}, {420, 80}), "Trophies", 56, true, kCocoa);
    AddText(Placed("Message", card, {90, 20}, {420, 90}), "Sign in to keep them!", 36, false, kCocoa);

    RectTransform* pill = Placed("SignInButton", card, {90, -100}, {320, 112});
    AddImage(pill, "pillButton", kGoGreen, kGoGreen)->raycastTarget = true;
    auto* button = pill->gameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener(overlay, [overlay] { overlay->Close(true); });
    AddImage(Placed("Icon", pill, {-100, 4}, {64, 64}), "checkIcon", Color::white(), Color::white());
    AddText(Placed("Label", pill, {30, 4}, {200, 80}), "Sign in", 44, true, Color::white());

    AddCloseButton(overlay, card, size);
    return overlay;
}

GamesOverlay* GamesOverlay::OpenAchievements(const std::vector<Row>& rows, std::function<void()> onClosed) {
    const Vector2 size{900, 600};
    RectTransform* card = nullptr;
    GamesOverlay* overlay = OpenRoot(kAchievementsRoot, size, "trophiesCard", card);
    // Adapts a handler without arguments to onClose_. An empty one is not wrapped, because calling
    // an empty std::function throws.
    if (onClosed)
        overlay->onClose_ = [onClosed = std::move(onClosed)](bool) { onClosed(); };

    AddText(Placed("Title", card, {0, 230}, {600, 80}), "My Trophies", 56, true, kCocoa);
    if (rows.size() > kMostRows)
        engine::Log::Warning("Games services: " + std::to_string(rows.size()) + " achievements, the screen shows " +
                             std::to_string(kMostRows));
    RectTransform* list = Placed("Rows", card, {0, -40}, {840, 460});
    for (std::size_t i = 0; i < rows.size() && i < kMostRows; ++i) {
        const Row& row = rows[i];
        const float x = (static_cast<float>(i % 3) - 1.0f) * 276.0f;
        const float y = 176.0f - static_cast<float>(i / 3) * 88.0f;
        // The cell carries the achievement's id so a script can find it; an empty id becomes "_".
        RectTransform* rt = Placed(row.id.empty() ? std::string("_") : row.id, list, {x, y}, {264, 80});
        // The fainter tint for a locked row affects the picture alone; without one both kinds of
        // row are sand.
        AddImage(rt, "rowBackground", row.completed ? Color::white() : Color(1, 1, 1, 0.6f), kSand)->preserveAspect =
            false;
        AddImage(Placed("Trophy", rt, {-90, 0}, {68, 68}), row.completed ? "trophy" : "trophyLocked", Color::white(),
                 row.completed ? kHoney : Hex("D9C7A8FF"));
        engine::Text* name = AddText(Placed("Name", rt, {36, 0}, {180, 72}), row.name, 32, row.completed, kCocoa);
        name->alignment = engine::TextAnchor::MiddleLeft;
        if (!row.completed)
            name->color = Color(kCocoa.r, kCocoa.g, kCocoa.b, 0.55f);
    }
    if (rows.empty())
        AddText(Placed("Empty", card, {0, 0}, {700, 120}), "Play to win trophies!", 40, false, kCocoa);

    AddCloseButton(overlay, card, size);
    return overlay;
}

// Sets no handler, so closing the note reports to nobody.
GamesOverlay* GamesOverlay::OpenOfflineNote() {
    const Vector2 size{760, 400};
    RectTransform* card = nullptr;
    GamesOverlay* overlay = OpenRoot(kOfflineRoot, size, "signInCard", card);
    AddImage(Placed("Trophy", card, {-230, 0}, {180, 180}), "trophyLocked", Color::white(), kSand);
    AddText(Placed("Title", card, {90, 60}, {420, 80}), "No internet", 52, true, kCocoa);
    AddText(Placed("Message", card, {90, -30}, {420, 90}), "Try again later!", 36, false, kCocoa);
    AddCloseButton(overlay, card, size);
    return overlay;
}

GamesOverlay* GamesOverlay::Current() {
    GamesOverlay* open = TheState().open.Get();
    return open && !open->closed_ ? open : nullptr;
}

// The answer does not depend on whether the game asks before or after Update in that frame:
// before, the overlay is still open; after, the frame number matches. Closed in frame 120, it
// gives true in 120 and false in 121 unless another overlay is up.
bool GamesOverlay::TakesBackKey() {
    return Current() || TheState().backClosedFrame == engine::Time::frameCount();
}

void GamesOverlay::Update() {
    if (!closed_ && engine::Input::GetBackKeyDown()) {
        // Noted before Close, so a handler that asks TakesBackKey already gets true.
        TheState().backClosedFrame = engine::Time::frameCount();
        Close(false);
    }
}

void GamesOverlay::Close(bool accepted) {
    if (closed_)
        return;
    // Set before anything else runs, so a handler that calls Close again returns at once and the
    // answer is given once.
    closed_ = true;
    State& s = TheState();
    // The comparison keeps a different overlay's entry from being cleared.
    if (s.open.Get() == this)
        s.open.Reset();
    engine::Destroy(gameObject());
    // The handler is moved into a local, so it does not live in the component being destroyed
    // while it runs. It comes last, when State is already clear, so it may open another overlay.
    if (std::function<void(bool)> answer = std::move(onClose_))
        answer(accepted);
}

} // namespace sdk
