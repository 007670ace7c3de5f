/*
 * Checks how translation tables are parsed and looked up, and how the localiser gets its table
 * when the game starts. Small tables written in the tests go straight into LocalizationManager,
 * which keeps data for the current language and for English and falls back from the first to the
 * second, then to the caller's default. A parse error gives up the whole table, while a missing
 * language or asset only costs a warning. Later cases go through the plugin registry, asset
 * bundles and the shipped scene, and the last ones cover locale names and labels on screen.
 */
#include "game/services/localization/LocalizationManager.h"

#include "engine/data/JsonHelpers.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AssetLoader.h"
#include "game/services/localization/LocalizedText.h"
#include "game/services/localization/SystemLanguage.h"
#include "game/services/plugin/PluginManager.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::LogLevel;

// English and French with two columns each; "hello" is English-only in French's Text, "skip" is
// "####" in French, "frOnly" has no English text.
const std::string kTable = "Language~English~~French~\n"
                           "2~Text~Font~Text~Font\n"
                           "hello~Hello~~~\n"
                           "yes~ \"Yes\" ~~Oui~\n"
                           "skip~Skip~~####~\n"
                           "frOnly~~~Seulement~\n"
                           "   ~ignored~~ignored~\n";

class LocalizationManagerTest : public engine::test::HeadlessEngine {};

struct LookupCase {
    const char* language;
    const char* key;
    const char* expected;
};

TEST_F(LocalizationManagerTest, LooksUpCurrentLanguageThenEnglishThenDefault) {
    // An empty cell and "####" differ: "hello" is empty in French and falls back to the English
    // "Hello", while "skip" holds "####" and goes straight to the default although English has
    // "Skip". English has nothing to fall back to, so "frOnly" gives the default there. Language
    // names match in any case.
    const LookupCase cases[] = {
        {"French", "yes", "Oui"},          {"French", "hello", "Hello"},     {"French", "skip", "default"},
        {"French", "frOnly", "Seulement"}, {"French", "absent", "default"},  {"English", "yes", "Yes"},
        {"English", "skip", "Skip"},       {"English", "frOnly", "default"}, {"english", "yes", "Yes"},
        {"FRENCH", "yes", "Oui"},          {"French", "", "default"},
    };
    for (const LookupCase& c : cases) {
        LocalizationManager texts(kTable, c.language);
        ASSERT_TRUE(texts.isReady()) << c.language;
        EXPECT_EQ(texts.GetText(c.key, "default"), c.expected) << c.language << " / " << c.key;
    }
}

TEST_F(LocalizationManagerTest, EnglishDeviceSharesOneTable) {
    LocalizationManager english(kTable, "English");
    // The pointers are compared, not the contents: with English as the current language the table
    // is held once and serves as its own fallback.
    EXPECT_EQ(english.currentData(), english.englishData());
    LocalizationManager french(kTable, "French");
    ASSERT_NE(french.currentData(), nullptr);
    EXPECT_NE(french.currentData(), french.englishData());
    // The index counts languages, not cells. With two columns each, French starts at cell 1 + (2 -
    // 1) * 2 = 3 of the line but is language 2.
    EXPECT_EQ(french.currentData()->languageIndex(), 2);
    EXPECT_EQ(french.englishData()->languageIndex(), 1);
}

TEST_F(LocalizationManagerTest, LoadDataSwitchesLanguage) {
    LocalizationManager texts(kTable, "French");
    EXPECT_EQ(texts.GetText("yes", "d"), "Oui");
    // Loading again on the same object replaces the French data, and current and fallback become
    // the same table once more.
    texts.LoadData(kTable, "English");
    EXPECT_EQ(texts.GetText("yes", "d"), "Yes");
    EXPECT_EQ(texts.currentData(), texts.englishData());
}

TEST_F(LocalizationManagerTest, EmptyKeyLinesAreSkippedAndCellsTrimmedOfSpacesAndQuotesOnly) {
    // The quoted column name is trimmed like any cell, which is why it is found as "Text" below.
    // The last line has an empty key.
    const std::string table = "L~English\n1~ \"Text\" \nyes~ \"Yes\" \nno~No\r\n~orphan\n";
    LocalizationManager texts(table, "English");
    ASSERT_TRUE(texts.isReady());
    EXPECT_EQ(texts.GetText("yes", "d"), "Yes");
    // A carriage return is not trimmed: the table is split on line feeds only.
    EXPECT_EQ(texts.GetText("no", "d"), "No\r");
    // Only "yes" and "no" are stored; the line with the empty key adds no entry.
    EXPECT_EQ(texts.currentData()->data.at("Text").size(), 2u);
}

struct BadTable {
    const char* what;
    const char* table;
};

TEST_F(LocalizationManagerTest, AnyParseErrorLeavesEveryLookupAtItsDefault) {
    // Nearly every table holds a usable "yes" line, and still none of it is served: one bad line
    // refuses the whole table, for the English fallback as well. In the short key line only the
    // French cell is missing, yet the English "Yes" is not returned either. A repeated key is an
    // error even where its cells are empty.
    const BadTable cases[] = {
        {"count not an integer", "L~English~French\nx~Text~Text\nyes~Yes~Oui\n"},
        {"count with trailing text", "L~English~French\n1a~Text~Text\nyes~Yes~Oui\n"},
        {"column named twice", "L~English\n2~Text~Text\nyes~Yes~Yes\n"},
        {"too few column names", "L~English\n2~Text\nyes~Yes~Yes\n"},
        {"short key line", "L~English~French\n1~Text~Text\nyes~Yes\n"},
        {"key twice", "L~English~French\n1~Text~Text\nyes~Yes~Oui\nyes~Yes~Oui\n"},
        {"key twice with empty cells", "L~English~French\n1~Text~Text\nno~~\nno~~\nyes~Yes~Oui\n"},
        {"no column line", "L~English~French"},
    };
    for (const BadTable& c : cases) {
        // The rows expect the same message, so one left from the row before would hide a missing
        // error.
        log.Clear();
        LocalizationManager texts(std::string(c.table), "French");
        EXPECT_FALSE(texts.isReady()) << c.what;
        EXPECT_EQ(texts.GetText("yes", "default"), "default") << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "exception while parsing the translation table")) << c.what;
    }
}

TEST_F(LocalizationManagerTest, ShortLineNamesTheLineAndCounts) {
    LocalizationManager texts(std::string("L~English~French\n1~Text~Text\nyes~Yes~Oui\nno~No\n"), "French");
    EXPECT_FALSE(texts.isReady());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 4 (\"no\") has 2 cells, French needs 3"));
}

TEST_F(LocalizationManagerTest, MissingLanguageIsLoggedAndReadsTheFirstLanguage) {
    LocalizationManager texts(kTable, "German");
    ASSERT_TRUE(texts.isReady());
    // The index stays at -1 to show that the language was not found, even though the texts are
    // read from the first one.
    EXPECT_EQ(texts.currentData()->languageIndex(), -1);
    EXPECT_EQ(texts.GetText("yes", "d"), "Yes");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the table has no language \"German\"; reading its first language"));

    // Without an English column the fallback reads the first language too, and says so.
    log.Clear();
    LocalizationManager noEnglish(std::string("L~French~German\n1~Text~Text\nyes~Oui~Ja\n"), "German");
    // German is the second language here and is read normally; the warning comes from the English
    // fallback alone.
    EXPECT_EQ(noEnglish.GetText("yes", "d"), "Ja");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no language \"English\""));
}

TEST_F(LocalizationManagerTest, MissingTableLeavesDefaults) {
    // No table at all is a warning, unlike a table that cannot be parsed, which is logged as an
    // error. Lookups give their defaults in both cases.
    LocalizationManager texts(std::nullopt);
    EXPECT_FALSE(texts.isReady());
    EXPECT_EQ(texts.GetText("yes", "Yes!"), "Yes!");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no translation table"));
}

TEST_F(LocalizationManagerTest, FontAndSpriteCellsThatCannotBeLoadedAreMissing) {
    const std::string table = "L~English~French\n2~Font~Sprite~Font~Sprite\nlogo~NoSuchFont~nosuch~NoSuchFont~nosuch\n";
    LocalizationManager texts(table, "French");
    // An asset that cannot be loaded is not a parse error: the table stays usable and the caller
    // gets the fallback it passed in.
    ASSERT_TRUE(texts.isReady());
    EXPECT_EQ(texts.GetFont("logo", LocalizedFont{"Fallback"}).name, "Fallback");
    EXPECT_EQ(texts.GetSprite("logo", nullptr), nullptr);
    EXPECT_EQ(texts.GetText("logo", "d"), "d");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no packaged font \"NoSuchFont\""));
}

TEST_F(LocalizationManagerTest, PackagedFontCellIsFound) {
    // The file goes in before the engine restarts, and its content is no real font, so the cell is
    // matched by the font's name without reading the file as one.
    WriteContent("fonts/Round.ttf", "not really a font, but there");
    RestartEngine();
    // The French cell for "title" is empty, so "Round" is reached through the English fallback,
    // just as with texts.
    const std::string table = "L~English~French\n1~Font~Font\ntitle~Round~\n";
    LocalizationManager texts(table, "French");
    EXPECT_EQ(texts.GetFont("title", LocalizedFont{"Fallback"}).name, "Round");
    EXPECT_EQ(texts.GetFont("other", LocalizedFont{"Fallback"}).name, "Fallback");
}

// Sets one environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again rather than left empty, which is why the
    // old value is optional.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive this
    // object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(LocalizationManagerTest, TheRegistryStartsTheLocaliserOnTheTableItsResourcesName) {
    // The ids come back in the order of the entries: 0 is the good table, 1 the broken one, 2 the
    // picture.
    const std::vector<std::string> guids = WriteBundle(
        "texts", {{"Localization.txt", kTable}, {"Broken.txt", "L~English\nx~Text\n"}, {"Flag.png", "not text"}},
        false);
    RestartEngine();
    // The registry is given no language, so the locale has to make it French; otherwise "yes"
    // would not give "Oui". It is set before the first registry is created and restored when the
    // test ends.
    ScopedEnv locale("LC_ALL", "fr_FR.UTF-8");
    struct Case {
        const char* what;
        bool resources;
        std::string table;
        bool ready;
        // Part of a message expected in the log; an empty one means that nothing is checked.
        const char* logged;
    };
    const Case cases[] = {
        {"the table", true, guids[0], true, ""},
        {"no resources", false, "", false, "has no resources, so no translation table"},
        {"resources naming no table", true, "", false, "no translation table"},
        {"a table no bundle holds", true, "0000000000000000000000000000beef", false,
         "No loaded asset bundle holds the asset 0000000000000000000000000000beef"},
        {"a picture for a table", true, guids[2], false, "is not a text"},
        {"a table that does not parse", true, guids[1], false, "exception while parsing the translation table"},
    };
    engine::GameObject* holder = engine::GameObject::Create("GameManager");
    PluginResources* resources = holder->AddComponent<PluginResources>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        resources->Localization = {c.table};
        auto registry = PluginManager::CreateDefault();
        registry->Init(nullptr, c.resources ? resources : nullptr);
        // A localiser exists in every row, even without resources or a table, so callers can ask
        // it for texts and get their defaults.
        ASSERT_NE(registry->Localization, nullptr);
        EXPECT_EQ(registry->Localization->isReady(), c.ready);
        EXPECT_EQ(registry->Localization->GetText("yes", "d"), c.ready ? "Oui" : "d");
        EXPECT_EQ(registry->Localization->GetText("hello", "d"), c.ready ? "Hello" : "d");
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(LocalizationManagerTest, TheShippedTableIsTheOneTheFirstScenesResourcesNameAndParsesInEveryLanguage) {
    // The shipped content has to be chosen before the restart, so that the engine comes up with
    // the real bundles.
    UseSourceContent();
    RestartEngine();
    std::optional<std::string> path = engine().bundles().FindByName("core", "First.scene.json");
    ASSERT_TRUE(path);
    std::optional<std::string> scene = engine().fileSystem().ReadText(*path);
    ASSERT_TRUE(scene);
    // The resources component's reference, wherever the scene keeps it.
    std::string reference;
    // Held in a std::function because the lambda calls itself by name, which it captures by
    // reference. It visits the whole tree, so if the scene had several such components the last
    // one visited would give the reference.
    std::function<void(const engine::Json&)> find = [&](const engine::Json& node) {
        if (node.is_object() && node.value("type", "") == "PluginResources")
            reference = node["fields"].value("Localization", "");
        // Only objects and arrays have children to visit; a plain value ends the recursion here.
        if (node.is_structured())
            for (const engine::Json& child : node)
                find(child);
    };
    find(engine::ParseJson(*scene).value());
    ASSERT_FALSE(reference.empty());
    std::shared_ptr<TextAsset> table = AssetLoader::LoadReferencedAsset<TextAsset>({reference});
    ASSERT_NE(table, nullptr);
    // The same text is parsed once per language, since each load checks the lines only as far as
    // its own languages need.
    LocalizationManager english(table->text, "English");
    LocalizationManager french(table->text, "French");
    ASSERT_TRUE(english.isReady());
    ASSERT_TRUE(french.isReady());
    EXPECT_EQ(english.GetText("yes", "d"), "Yes");
    EXPECT_EQ(french.GetText("yes", "d"), "Oui");
    EXPECT_EQ(french.currentData()->languageIndex(), 2);
}

TEST(SystemLanguageTest, MapsLocalesToEnglishNames) {
    // The region, the encoding after the dot and the part after "@" do not affect the name. "C",
    // "POSIX" and an empty locale count as English, while a language code that is not known gives
    // "Unknown" instead.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"}, {"de_DE", "German"}, {"en_GB.UTF-8", "English"},   {"C", "English"},
        {"POSIX", "English"},      {"", "English"},     {"pt_BR@euro", "Portuguese"}, {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(SystemLanguage::FromLocale(locale), name) << locale;
}

} // namespace
} // namespace wobo

namespace wobo {
namespace {

TEST_F(LocalizationManagerTest, ALocalizedLabelTakesItsTranslationOrKeepsItsAuthoredText) {
    auto registry = PluginManager::CreateDefault();
    registry->Init(nullptr, nullptr);
    // Init without resources leaves a localiser that has no table, so it is replaced here, before
    // any label exists to ask it.
    registry->Localization = std::make_unique<LocalizationManager>(std::optional<std::string>(kTable), "French");

    struct Case {
        const char* key;
        const char* authored;
        const char* shown;
    };
    for (const Case c : {Case{"yes", "Yes", "Oui"}, Case{"absent", "As authored", "As authored"}}) {
        engine::GameObject* label = engine::GameObject::Create(std::string("Label ") + c.key);
        label->AddComponent<engine::Text>()->text = c.authored;
        // The key and the authored text are both in place before the first step, after which the
        // label shows its final text. "absent" is in neither language, so the authored text has to
        // survive as the default.
        label->AddComponent<LocalizedText>()->textId = c.key;
        Step(1);
        EXPECT_EQ(label->GetComponent<engine::Text>()->text, c.shown) << c.key;
    }
}

} // namespace
} // namespace wobo
