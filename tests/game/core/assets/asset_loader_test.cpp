/*
 * Checks how asset GUIDs and paths turn into assets, from manifests on disk to the objects callers
 * get. Tests that need a loader write their bundle files first and then start it, because the
 * tables are filled in a frame after Init and lookups before that find nothing. The static
 * AssetLoader calls then go through the loaded tables to a template, sprite, clip, data asset or
 * text. Two tests work on WorldAssetManager alone, which holds one bundle's entries in groups and
 * builds its GUID table. Many checks also read the log, since a null result by itself does not
 * tell which step gave up.
 */
#include "tests/game/core/assets/AssetTest.h"

#include "engine/render/Image.h"
#include "game/core/assets/WorldAssetManager.h"
#include "game/core/audio/SoundDataScriptable.h"
#include "tests/engine/audio/WavBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace wobo {
namespace {

using test::Doll;
using ::testing::ElementsAre;

class AssetLoaderTest : public test::AssetTest {};

// The merged table is checked together with the loader's own lists, so that both the lookups and
// the bookkeeping agree on which bundles count.
TEST_F(AssetLoaderTest, TablesOfTheRequiredBundlesMergeAndTheEarlierBundleKeepsAGuid) {
    const std::string chair = Guid(1), lamp = Guid(2), rug = Guid(3);
    WriteTableBundle("furniture", {{chair, "Chair.template.json", Template("Doll", "furniture chair")},
                                   {lamp, "Lamp.template.json", Template("Doll", "lamp")}});
    // The chair's GUID is listed here again under another path and label, so the answers below
    // show which bundle's entry was kept.
    WriteTableBundle("extras", {{chair, "OtherChair.template.json", Template("Doll", "extras chair")},
                                {rug, "Rug.template.json", Template("Doll", "rug")}});
    // This manifest is written by hand because WriteTableBundle always sets "scenes" to false. Its
    // one GUID must not turn up in the merged table.
    WriteContent("bundles/rooms/manifest.json",
                 engine::DumpJson(
                     engine::Json{{"name", "rooms"}, {"scenes", true}, {"assets", {{Guid(9), "Kitchen.scene.json"}}}}));
    WriteContent("bundles/rooms/Kitchen.scene.json", SceneText("Kitchen", {"Root"}));

    // StartLoader is not used here because it steps the engine itself, which would hide the state
    // between Init and the first frame.
    engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
    AssetLoader* loader = go->AddComponent<AssetLoader>();
    // Six entries give two managers. The empty name adds nothing, "missing" has no files and costs
    // an error without stopping "extras" behind it, the second "furniture" is dropped, and "rooms"
    // is a scene bundle.
    loader->requiredAssetBundles = {"furniture", "", "missing", "extras", "furniture", "rooms"};
    loader->Init();
    // Nothing is known before the bundle routine's frame: every GUID would fall through to user-made files.
    EXPECT_FALSE(loader->AllBundlesLoaded());
    EXPECT_EQ(AssetLoader::GetPathByGuid(lamp), "");
    Step();
    ASSERT_TRUE(loader->AllBundlesLoaded());

    EXPECT_EQ(AssetLoader::GetPathByGuid(chair), "Chair.template.json");
    EXPECT_EQ(AssetLoader::GetPathByGuid(rug), "Rug.template.json");
    // Guid() prints lower-case hex, so the table holds "fe00...02" while the question is
    // "FE00...02". The lookup has to ignore case.
    std::string upper = lamp;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(AssetLoader::GetPathByGuid(upper), "Lamp.template.json");
    EXPECT_EQ(AssetLoader::GetPathByGuid(Guid(9)), "") << "scene bundles carry no table";

    ASSERT_EQ(loader->managers.size(), 2u) << "a bundle listed twice is loaded once";
    EXPECT_EQ(loader->managers[0].name, "furniture");
    EXPECT_EQ(loader->managers[1].name, "extras");
    EXPECT_THAT(loader->loadedAssetBundles, ElementsAre("furniture", "extras"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load assetbundle missing"));
    EXPECT_TRUE(log.Contains("manager added: furniture"));
    // A GUID shared by two bundles is settled silently by order. The "Duplicate key" warning
    // belongs to a GUID repeated within one bundle's table.
    EXPECT_FALSE(log.Contains("Duplicate key : "));

    Doll* doll = AssetLoader::LoadAssetByGUID<Doll>(chair);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->label, "furniture chair");
    EXPECT_TRUE(doll->gameObject()->dormant()) << "a table GUID gives the template, not a copy";
    // Asking for the object and asking for its component must lead to one and the same template,
    // not to two readings of the file.
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<engine::GameObject>(rug),
              AssetLoader::LoadAssetByGUID<Doll>(rug)->gameObject());
}

// A GUID has to select the bundle as well as the path, since the path alone is ambiguous here.
TEST_F(AssetLoaderTest, SamePathInTwoBundlesStillGivesEachGuidItsOwnTemplate) {
    WriteTableBundle("town", {{Guid(1), "Chair.template.json", Template("Doll", "town chair")}});
    WriteTableBundle("farm", {{Guid(2), "Chair.template.json", Template("Doll", "farm chair")}});
    StartLoader({"town", "farm"});

    // The farm chair is asked for first. If the GUID were reduced to its path, "town" would
    // answer, being registered earlier, and the label would be wrong.
    ASSERT_NE(AssetLoader::LoadAssetByGUID<Doll>(Guid(2)), nullptr);
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(Guid(2))->label, "farm chair");
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(Guid(1))->label, "town chair");
    // By path alone the first registered bundle that holds it answers.
    EXPECT_EQ(AssetLoader::LoadAssetFromPath<Doll>("Chair.template.json")->label, "town chair");
}

// With no names given, the loader must still find "core", which this test never passes to it.
TEST_F(AssetLoaderTest, AnEmptyBundleListMeansTheEnginesBundles) {
    std::vector<std::string> guids =
        WriteBundle("core", {{"Doll.template.json", Template("Doll", "core doll")}}, false);
    // The restart comes after the bundle is written, so the new engine starts with it in place.
    // The types are registered again before the loader has to read a template.
    RestartEngine();
    RegisterTypes();
    StartLoader({});
    ASSERT_NE(AssetLoader::LoadAssetByGUID<Doll>(guids[0]), nullptr);
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(guids[0])->label, "core doll");
}

// Covers the two ways a table entry can be the wrong kind, and what the optional default does in
// each failure.
TEST_F(AssetLoaderTest, WrongKindsAndUnknownGuidsGiveNothingOrTheDefault) {
    WriteTableBundle("misc", {{Guid(1), "Plain.template.json", Template("Plain", "plain")},
                              {Guid(2), "Table.asset.json", R"({"type":"X"})"},
                              {Guid(3), "Doll.template.json", Template("Doll", "fallback")}});
    StartLoader({"misc"});
    Doll* fallback = AssetLoader::LoadAssetByGUID<Doll>(Guid(3));
    ASSERT_NE(fallback, nullptr);

    // Guid(1) is a template, only without a Doll on it, while Guid(2) is no template at all. The
    // two log lines keep these failures apart.
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(Guid(1)), nullptr);
    EXPECT_TRUE(log.Contains("has no component of the kind asked for"));
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<engine::GameObject>(Guid(2)), nullptr);
    EXPECT_TRUE(log.Contains("is not a template"));
    // The default is returned both when the asset exists but is of the wrong kind and when no
    // asset has the GUID. Without a default the result is null.
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(Guid(1), fallback), fallback);
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(Guid(77), fallback), fallback);
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(""), nullptr);
}

// Whether the kind T came back by the asset's GUID and by its path.
template <class T> std::pair<bool, bool> Found(const std::string& guid, const std::string& path) {
    return {AssetLoader::LoadAssetByGUID<T>(guid) != nullptr, AssetLoader::LoadAssetByPath<T>(path) != nullptr};
}

// Each kind is tried on each file, both by GUID and by path: 6 kinds on 5 files make 30
// combinations.
TEST_F(AssetLoaderTest, EveryKindOfAssetComesThroughTheSameLookupsAndAnotherKindGivesNothing) {
    engine::test::WavFormat format;
    const std::vector<uint8_t> wav = engine::test::MakeWav(format, 441);
    const std::vector<uint8_t> png = engine::Image(4, 2, engine::Color::white()).EncodePng();
    // The clip path inside this table is the path the same bundle lists for the sound, but the
    // table keeps it as plain text and GetSoundPath returns it unchanged.
    const engine::Json table = {{"type", "SoundDataScriptable"},
                                {"fields", {{"soundData", {{{"clipName", "pop"}, {"clipPath", "sfx/Pop.wav"}}}}}}};
    // The order of these rows matters: the numbers in Kind::fits are positions in this list, so
    // moving or inserting a row means renumbering them.
    const std::vector<std::vector<std::string>> files = {
        {Guid(1), "Doll.template.json", Template("Doll", "doll")},
        {Guid(2), "art/Sun.png", std::string(png.begin(), png.end())},
        {Guid(3), "sfx/Pop.wav", std::string(wav.begin(), wav.end())},
        {Guid(4), "Sounds.asset.json", engine::DumpJson(table)},
        {Guid(5), "text/Words.txt", "hello~bonjour\n"},
    };
    WriteTableBundle("things", files);
    StartLoader({"things"});

    struct Kind {
        const char* name;
        // A plain function pointer lets the instantiations of Found for different types sit in one
        // array.
        std::pair<bool, bool> (*found)(const std::string&, const std::string&);
        std::set<size_t> fits; // the files above this kind is had from
    };
    const Kind kinds[] = {
        {"template", &Found<engine::GameObject>, {0}},
        {"component", &Found<Doll>, {0}},
        {"sprite", &Found<engine::Sprite>, {1}},
        {"clip", &Found<engine::AudioClip>, {2}},
        {"data asset", &Found<SoundDataScriptable>, {3}},
        // Any file that is not a picture or a sound reads as text.
        {"text", &Found<TextAsset>, {0, 3, 4}},
    };
    for (const Kind& kind : kinds)
        for (size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(testing::Message() << kind.name << " from " << files[i][1]);
            const bool fits = kind.fits.count(i) > 0;
            // Both lookups must agree. For "text", row 3 (Sounds.asset.json) is in {0, 3, 4} and
            // expects {true, true}, while row 1 (art/Sun.png) expects {false, false}.
            EXPECT_EQ(kind.found(files[i][0], files[i][1]), std::make_pair(fits, fits));
        }
    // These warnings were left by the mismatched pairs of the loop above, so the log must not be
    // cleared in between.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The asset sfx/Pop.wav of bundle \"things\" is not a sprite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The asset art/Sun.png of bundle \"things\" is not a text"));

    std::shared_ptr<engine::Sprite> sun = AssetLoader::LoadAssetByGUID<engine::Sprite>(Guid(2));
    ASSERT_NE(sun, nullptr);
    // The image was encoded 4 wide and 2 high, so the width shows that the picture was really
    // decoded.
    EXPECT_EQ(sun->rect.width, 4.0f);
    EXPECT_EQ(AssetLoader::LoadAssetByPath<engine::AudioClip>("sfx/Pop.wav"),
              AssetLoader::LoadAssetByGUID<engine::AudioClip>(Guid(3)))
        << "one clip, however it is asked for";
    std::shared_ptr<SoundDataScriptable> sounds =
        AssetLoader::LoadAssetByPath<SoundDataScriptable>("Sounds.asset.json");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->GetSoundPath("pop"), "sfx/Pop.wav");
    std::shared_ptr<TextAsset> words = AssetLoader::LoadAssetByGUID<TextAsset>(Guid(5));
    ASSERT_NE(words, nullptr);
    // The name is the file name without folder and extension: "text/Words.txt" gives "Words".
    EXPECT_EQ(words->name, "Words");
    EXPECT_EQ(words->text, "hello~bonjour\n");

    // Only templates go on to user-made files; any other kind names a table's asset or nothing.
    WriteUserFile("BodyWear/shirt", {{"PrefabGuid", Guid(1)}});
    // The file exists and names a real template, so the kind asked for is the only reason nothing
    // comes back.
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<engine::Sprite>("BodyWear/shirt"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No bundle table lists the asset BodyWear/shirt"));
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<TextAsset>("none", words), words);
    EXPECT_EQ(AssetLoader::LoadAssetByPath<engine::Sprite>("art/Moon.png"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No loaded asset bundle holds art/Moon.png"));
}

TEST_F(AssetLoaderTest, NoneAndEmptyGiveTheDefaultWithoutAnyLookup) {
    WriteTableBundle("dolls", {{Guid(1), "Doll.template.json", Template("Doll", "doll")}});
    StartLoader({"dolls"});
    // Were "none" looked up, this file would make a doll.
    WriteUserFile("none", {{"PrefabGuid", Guid(1)}});
    // The fallback is loaded before the count and the log are reset, so that reading its template
    // does not show up in the checks.
    Doll* fallback = AssetLoader::LoadAssetByGUID<Doll>(Guid(1));
    const int before = LiveObjects();
    log.Clear();

    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>("none", fallback), fallback);
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>("", fallback), fallback);
    EXPECT_EQ(LiveObjects(), before);
    // A lookup that missed would have logged something, so an empty log shows that none was tried.
    EXPECT_TRUE(log.entries().empty());
}

// The handlers are filled by hand, so the table is built without a loader or any file.
TEST_F(AssetLoaderTest, OneTableKeepsTheFirstOfADuplicatedGuid) {
    WorldAssetManager manager;
    manager.prefabHandler.assetContainers = {{"Chair", Guid(1), "Chair.template.json"}};
    manager.spriteHandler.assetContainers = {{"Chair", Guid(1), "Chair.png"}, {"Sun", Guid(2), "Sun.png"}};
    manager.miscHandler = AssetHandler{"misc", {{"Nameless", "", "Nameless.asset.json"}}};

    auto table = manager.GetGuidToPathLookDictionary();
    // Four entries go in and two come out. The chair's sprite repeats a GUID the prefab group
    // already gave, and the nameless entry has no GUID. "Sun" is kept, so one bad entry does not
    // cost its group the rest.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table[Guid(1)], "Chair.template.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Duplicate key : " + Guid(1)));
}

// Grouping goes by file name. The texts of Sky.png and Pop.wav are no picture or sound, yet both
// entries are sorted as such.
TEST_F(AssetLoaderTest, ManifestEntriesAreSortedIntoGroups) {
    WriteTableBundle("mixed", {{Guid(1), "props/Chair.template.json", Template("Doll", "chair")},
                               {Guid(2), "Sky.png", "not a picture"},
                               {Guid(3), "Pop.wav", "not a sound"},
                               {Guid(4), "GameData.asset.json", "{}"}});
    std::optional<WorldAssetManager> manager = WorldAssetManager::FromBundle("mixed");
    ASSERT_TRUE(manager.has_value());
    ASSERT_EQ(manager->prefabHandler.assetContainers.size(), 1u);
    // The name drops both the folder and the whole ".template.json" ending, while the path stays
    // as the manifest has it.
    EXPECT_EQ(manager->prefabHandler.assetContainers[0].name, "Chair");
    EXPECT_EQ(manager->prefabHandler.assetContainers[0].path, "props/Chair.template.json");
    EXPECT_EQ(manager->spriteHandler.assetContainers.size(), 1u);
    EXPECT_EQ(manager->soundHandler.assetContainers.size(), 1u);
    // miscHandler is optional, so it is asserted before it is dereferenced. FromBundle reports a
    // bundle it cannot find the same way, with an empty optional.
    ASSERT_TRUE(manager->miscHandler.has_value());
    EXPECT_EQ(manager->miscHandler->assetContainers.at(0).path, "GameData.asset.json");
    EXPECT_FALSE(WorldAssetManager::FromBundle("nowhere").has_value());
}

TEST_F(AssetLoaderTest, ALaterLoaderRemovesItselfAndNoneOutlivesTheEngine) {
    AssetLoader* first = StartLoader({});
    engine::GameObject* copyObject = engine::GameObject::Create("SecondBuilder");
    // The second Init must leave the first loader in place and destroy its own whole object, not
    // just the component.
    copyObject->AddComponent<AssetLoader>()->Init();
    EXPECT_EQ(AssetLoader::instance, first);
    EXPECT_TRUE(copyObject->IsDestroyed());

    // After this, first points at an object of the old engine and must not be used. The static
    // instances have to be null, and GetPathByGuid must still answer, with an empty path, when
    // there is no loader.
    RestartEngine();
    EXPECT_EQ(AssetLoader::instance, nullptr);
    EXPECT_EQ(CustomAssetManager::instance, nullptr);
    EXPECT_EQ(AssetLoader::GetPathByGuid(Guid(1)), "");
}

} // namespace
} // namespace wobo
