/*
 * Checks how a sprite library turns GUIDs into sprites: settings read from a JSON file beside the
 * image, defaults kept where a setting is bad, failures logged once, and scene fields that name a
 * sprite by its GUID. A test hands its files to UseBundle, which writes them, restarts the engine
 * and opens a new library over that engine, giving back the GUIDs that the test then looks up. The
 * library is built from parts of the running engine, so it is dropped before each restart and
 * before teardown. Log lines are part of the result here, as is the number of them. The last two
 * tests also render without a window and read single pixels back.
 */
#include "engine/object/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <cstdlib>

namespace engine::test {
namespace {

// Bundle files are given as strings, so the encoded bytes are copied by range; a copy that stopped
// at the first zero byte would cut the PNG short.
std::string Png(int width, int height, Color color) {
    std::vector<uint8_t> bytes = Image(width, height, color).EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

class SpriteLibraryTest : public HeadlessEngine {
protected:
    void SetUp() override {
        // Set before the base class starts the engine, because SDL reads the variable when its
        // video part starts. The dummy driver needs no display, and the last argument replaces any
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HeadlessEngine::SetUp();
    }
    void TearDown() override {
        // Must come before the base teardown: the library was made from the engine's bundles and
        // file system.
        library.reset();
        HeadlessEngine::TearDown();
    }
    // Writes the bundle, restarts the engine on it and opens a sprite library over it.
    std::vector<std::string> UseBundle(const std::vector<std::pair<std::string, std::string>>& files) {
        // The old library goes before the engine it was made from is restarted.
        library.reset();
        // One GUID comes back for each file, in the order given, settings files included, so a
        // test indexes them by position in its own list.
        std::vector<std::string> guids = WriteBundle("art", files);
        RestartEngine();
        library = std::make_unique<SpriteLibrary>(engine().bundles(), engine().fileSystem());
        return guids;
    }
    // Counts log entries, not occurrences: an entry that holds the fragment twice still adds one.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.message.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Null until UseBundle has run, so a test calls that first.
    std::unique_ptr<SpriteLibrary> library;
};

TEST_F(SpriteLibraryTest, SettingsBesideTheImageApplyAndEachGuidIsReadOnce) {
    std::vector<std::string> guids = UseBundle({
        {"sprites/door.png", Png(8, 4, Color::red())},
        {"sprites/door.sprite.json", R"({"pivot": [0, 0.25], "pixelsPerUnit": 4, "rect": [4, 0, 4, 4],
                                         "border": [1, 2, 1, 0]})"},
        {"sprites/plain.png", Png(512, 256, Color::blue())},
    });
    std::shared_ptr<Sprite> door = library->Get(guids[0]);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->pivot, Vector2(0, 0.25f));
    EXPECT_EQ(door->pixelsPerUnit, 4.0f);
    EXPECT_EQ(door->rect, Rect(4, 0, 4, 4));
    EXPECT_EQ(door->border, Vector4(1, 2, 1, 0));
    // The size comes from the rect and not from the whole image: 4 x 4 pixels at 4 pixels per unit
    // is 1 x 1, where the full 8 x 4 image would give 2 x 1.
    EXPECT_EQ(door->size(), Vector2(1, 1));
    EXPECT_EQ(door->guid, guids[0]);
    // Comparing shared pointers compares addresses, so this holds only if the second lookup gives
    // the very same sprite and not an equal one loaded again.
    EXPECT_EQ(library->Get(guids[0]), door);
    std::string upper = guids[0];
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Letter case in a GUID must not matter, nor lead to a second copy of the sprite.
    EXPECT_EQ(library->Get(upper), door);

    std::shared_ptr<Sprite> plain = library->Get(guids[2]); // [1] is the settings file
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(plain->pixelsPerUnit, Sprite::kDefaultPixelsPerUnit);
    // 512 x 256 pixels at the default of 256 per unit.
    EXPECT_EQ(plain->size(), Vector2(2, 1));
    // With the pivot in the middle, the 2 x 1 sprite reaches from -1 to 1 across and from -0.5 to
    // 0.5 up.
    EXPECT_EQ(plain->bounds().min(), Vector3(-1, -0.5f, 0));
}

TEST_F(SpriteLibraryTest, BadSettingsAreLoggedAndLeaveTheirDefaults) {
    // One settings text, a fragment of the warning it must cause, and the values the sprite must
    // still end up with.
    struct Case {
        const char* settings;
        const char* logged;
        Vector2 pivot;
        float pixelsPerUnit;
        Rect rect;
    };
    const Rect whole(0, 0, 8, 4);
    // A bad setting costs only itself: the third case keeps the default pivot but still takes 8
    // pixels per unit, and the fourth does the reverse. A rect that reaches past the image is cut,
    // not dropped: [4, 0, 100, 4] on an image 8 wide keeps the 4 columns from x = 4. A rect with
    // no width falls back to the whole image.
    const Case cases[] = {
        {"not json at all", "cannot be read", {0.5f, 0.5f}, 256, whole},
        {"[1, 2]", "not a JSON object", {0.5f, 0.5f}, 256, whole},
        {R"({"pivot": "middle", "pixelsPerUnit": 8})", "\"pivot\"", {0.5f, 0.5f}, 8, whole},
        {R"({"pixelsPerUnit": -1, "pivot": [1, 1]})", "\"pixelsPerUnit\"", {1, 1}, 256, whole},
        {R"({"rect": [4, 0, 100, 4]})", "clipped", {0.5f, 0.5f}, 256, Rect(4, 0, 4, 4)},
        {R"({"rect": [0, 0, 0, 4]})", "\"rect\"", {0.5f, 0.5f}, 256, whole},
        {R"({"border": [1, 2]})", "\"border\"", {0.5f, 0.5f}, 256, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::vector<std::string> guids =
            UseBundle({{"s.png", Png(8, 4, Color::white())}, {"s.sprite.json", c.settings}});
        // Every case uses the same file names, so earlier lines are cleared to make sure the
        // warning found below comes from this lookup.
        log.Clear();
        std::shared_ptr<Sprite> sprite = library->Get(guids[0]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
        EXPECT_TRUE(log.Contains("s.sprite.json"));
        EXPECT_EQ(sprite->pivot, c.pivot);
        EXPECT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(sprite->rect, c.rect);
    }
}

TEST_F(SpriteLibraryTest, MissingAndBrokenSpritesAreLoggedOnceAndDrawNothing) {
    // The hex escape ends at the P, so the content opens as a PNG file does but has no image
    // behind it. The file exists and fails on decoding, unlike the GUID below, which belongs to no
    // file.
    std::vector<std::string> guids = UseBundle({{"broken.png", "\x89PNG but not really"}});
    const std::string missing = "0123456789abcdef0123456789abcdef";
    // The failures must be remembered as well: three rounds of lookups may leave one log line for
    // each GUID.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library->Get(missing), nullptr);
        EXPECT_EQ(library->Get(guids[0]), nullptr);
    }
    EXPECT_EQ(Count(missing), 1);
    EXPECT_EQ(Count("broken.png"), 1);

    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(20, 10);
    ASSERT_NE(renderer, nullptr);
    GameObject* cameraObject = GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::black();
    SpriteRenderer* r = GameObject::Create("ghost")->AddComponent<SpriteRenderer>();
    // The renderer has to resolve this GUID itself, through the field, when it draws the frame.
    r->spriteAsset.guid = missing;
    renderer->RenderFrame();
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_EQ(renderer->ReadPixel(10, 5), Color32::From(Color::black()));
    // Still one line: drawing met the failure already remembered and did not report it again.
    EXPECT_EQ(Count(missing), 1);

    // Once this library is gone, fields resolve through the engine's own again.
    library.reset();
    EXPECT_EQ(SpriteLibrary::Current(), &engine().sprites());
    EXPECT_NE(SpriteLibrary::Placeholder(), nullptr);
}

TEST_F(SpriteLibraryTest, ScenesSetTheRenderFieldsByNameAndTheEngineDrawsThem) {
    // The scene text must hold the GUID before UseBundle can return it, so it is spelled out here.
    // This relies on sign.png staying first in the bundle below.
    std::string sprite = "00000000000000000000000000000001"; // the first GUID WriteBundle gives
    // The raw string is closed and reopened around the sprite's GUID. Fields are given as the
    // scene format writes them: enums by name, colours as eight hex digits or as four numbers, and
    // null for no sprite.
    std::string scene = R"({"name": "Room", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -50], "components": [
            {"type": "Camera", "fields": {"orthographicSize": 1, "backgroundColor": "000000FF", "depth": 2,
                                          "clearFlags": "SolidColor"}}]},
        {"name": "Light", "components": [
            {"type": "Light2D", "fields": {"lightType": "Global", "color": "808080FF", "intensity": 1}}]},
        {"name": "Group", "components": [{"type": "SortingGroup", "fields": {"sortingOrder": 4}}], "children": [
            {"name": "Sign", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": ")" +
                        sprite + R"(", "color": "FF0000FF",
                    "drawMode": "Sliced", "size": [4, 4], "sortingLayerName": "Default", "sortingOrder": 3,
                    "maskInteraction": "None", "flipX": true}}]},
            {"name": "Mask", "components": [{"type": "SpriteMask", "fields": {"sprite": null, "alphaCutoff": 0.2}}]}
        ]},
        {"name": "Sparks", "components": [
            {"type": "ParticleSystem", "fields": {"emissionRate": 30, "startColor": [1, 1, 0, 1],
                "playOnAwake": false, "colorOverLifetime": {"start": "FFFFFFFF", "end": "FFFFFF00"},
                "sortingLayerName": "Layer_NoLighting"}}]}
    ]})";
    UseBundle({{"sign.png", Png(4, 4, Color::white())}, {"Room.scene.json", scene}});
    // Needed before LoadScene, which has to find each component by the type name in the JSON.
    RegisterRenderTypes();
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(20, 10);
    ASSERT_NE(renderer, nullptr);
    // The hook refers to the local renderer, so frames may be stepped only while this test body is
    // running.
    engine().SetRenderHook([&renderer] { renderer->RenderFrame(); });
    ASSERT_NE(engine().scenes().LoadScene("Room"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Room"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Room"));

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize, 1.0f);
    EXPECT_EQ(camera->depth, 2.0f);
    Scene* room = engine().scenes().GetActiveScene();
    SpriteRenderer* sign = room->FindComponent<SpriteRenderer>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(sign->size, Vector2(4, 4));
    EXPECT_EQ(sign->sortingOrder, 3);
    EXPECT_TRUE(sign->flipX);
    ASSERT_NE(sign->sprite(), nullptr);
    // The texture is 4 wide like sign.png, so the GUID led to the right file.
    EXPECT_EQ(sign->sprite()->texture->width(), 4);
    EXPECT_EQ(room->FindComponent<SortingGroup>()->sortingOrder, 4);
    EXPECT_EQ(room->FindComponent<SpriteMask>()->alphaCutoff, 0.2f);
    ParticleSystem* sparks = room->FindComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->colorOverLifetime.enabled);
    // The hex digits run red, green, blue, alpha: FFFFFF00 is white with no opacity.
    EXPECT_EQ(sparks->colorOverLifetime.end, Color(1, 1, 1, 0));
    EXPECT_EQ(sparks->sortingLayerName, "Layer_NoLighting");
    EXPECT_EQ(room->FindComponent<Light2D>()->color.r, 128.0f / 255.0f);

    const TypeInfo* info = TypeRegistry::Instance().Find("SpriteRenderer");
    ASSERT_NE(info, nullptr);
    // Writing is the reverse of loading: an enum goes back to its name and a sprite field to its
    // GUID, not to anything about the loaded image.
    EXPECT_EQ(info->FindField("drawMode")->write(*sign), "Sliced");
    EXPECT_EQ(info->FindField("sprite")->write(*sign), sprite);

    // Nothing calls the renderer directly in this test; the step draws through the render hook,
    // which gives the pixel read below.
    Step();
    EXPECT_FALSE(sparks->isPlaying());
    Color32 middle = renderer->ReadPixel(10, 5);
    // Full red of 255 times the light's 128 / 255 gives 128; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(middle.r, 128, 2); // red, under the grey light
    EXPECT_EQ(middle.g, 0);
}

} // namespace
} // namespace engine::test
