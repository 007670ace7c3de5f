/*
 * Supplies mannequin tests with a bundle of plain coloured pictures, worn-item templates and
 * ready-made figures. SetUp writes the files in two passes, first placeholders to obtain GUIDs and
 * then contents that use those GUIDs, and ends with Launch, which starts the engine and loads the
 * bundle. The map guids ties the two passes together, and the template builders and Picture look
 * names up in it. The Make methods build figures directly in the running scene, so they need a
 * launched engine. Tests can call Launch again to see what survives on disk, and read saved files
 * back with ReadStored.
 */
#pragma once

#include "engine/data/JsonHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/mannequins/AnimalMannequin.h"
#include "game/creator/mannequins/CharacterMannequin.h"
#include "game/creator/mannequins/NewBornMannequin.h"
#include "game/creator/mannequins/PetMannequin.h"
#include "tests/game/world/WorldTest.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wobo::test {

// Pictures for every part, a hat with a 2 x 1 main box, a hat whose box has no size, glasses and shoes
// as worn-object templates, and mannequins of every family built in code the way their templates are.
class CreatorTest : public WorldTest {
protected:
    // Names double as file names and as keys of guids. The position decides the colour, so
    // inserting a name shifts the shades of the pictures after it.
    static inline const std::vector<std::string> kPictures = {
        "face_a",     "face_b",    "eyes_a",   "eyes_b",   "brow_a",    "mouth_a",   "nose_a",    "hair_back",
        "hair_front", "beard",     "sleeve_l", "sleeve_r", "torso",     "leg_l",     "leg_r",     "lower",
        "drape",      "folded",    "shoe_l",   "shoe_r",   "hat",       "glasses",   "ear",       "horn",
        "tail",       "baby_body", "pet_idle", "pet_sit",  "pet_leg_a", "pet_leg_b", "pet_leg_c", "scarf"};

    void SetUp() override {
        WorldTest::SetUp();
        std::vector<std::pair<std::string, std::string>> files;
        for (size_t i = 0; i < kPictures.size(); ++i) {
            // Spreads the shades evenly and keeps clear of 0 and 1: with 32 pictures the first
            // gets 1/33 and the last 32/33. Red rises as blue falls, so no two pictures look the
            // same.
            const float shade = static_cast<float>(i + 1) / static_cast<float>(kPictures.size() + 1);
            const std::vector<uint8_t> png =
                engine::Image(8, 8, engine::Color{shade, 0.5f, 1.0f - shade, 1}).EncodePng();
            // Built from a range of bytes, because PNG data contains zeros that would cut short a
            // string made from a C pointer.
            files.emplace_back(kPictures[i] + ".png", std::string(png.begin(), png.end()));
        }
        const std::vector<std::string> templates = {"Hat", "FlatHat", "ChildHat", "Glasses", "Shoes", "Mannequin"};
        for (const std::string& name : templates)
            files.emplace_back(name + ".template.json", "{}");
        // Asked for once and used twice: the paths now, to get GUIDs, and the texts after guids is
        // filled.
        const std::vector<std::pair<std::string, std::string>> extra = ExtraFiles();
        for (const auto& [path, text] : extra)
            files.emplace_back(path, "{}");
        const std::vector<std::string> made = WriteBundle("creator", files, false);
        // The key is the path up to its first dot, so "Hat.template.json" becomes "Hat" and
        // "hat.png" becomes "hat", two separate keys because case counts. An extra file with the
        // same key as an earlier one would replace its GUID.
        for (size_t i = 0; i < files.size(); ++i)
            guids[files[i].first.substr(0, files[i].first.find('.'))] = made[i];
        // A text may mention any file of the bundle, even one later in the list, since the whole
        // map is complete by now.
        for (const auto& [path, text] : extra)
            WriteContent("bundles/creator/" + path, WithGuids(text));

        WriteTemplate("Hat", HeadWearRoot("Hat", "HeadWear", {2.0f, 1.0f}, {0.4f, -0.2f}, "hat"));
        WriteTemplate("FlatHat", HeadWearRoot("FlatHat", "HeadWear", {0.0f, 0.0f}, {0.0f, 0.0f}, "hat"));
        // As the game's worn things are made: the picture on a child the worn object names.
        engine::Json childHat = HeadWearRoot("ChildHat", "HeadWear", {2.0f, 1.0f}, {0.0f, 0.0f}, "hat");
        childHat["id"] = 1;
        // HeadWearRoot puts the box at index 0, the worn component at 1 and the picture at 2.
        // Dropping index 2 leaves the root without a picture, and the worn component is pointed at
        // the child with id 2 instead.
        childHat["components"].erase(2);
        childHat["components"][1]["fields"]["renderer"] = {{"ref", 2}};
        childHat["children"] = engine::Json::array({PictureChild(2, "Sprite", "hat")});
        WriteTemplate("ChildHat", childHat);
        WriteTemplate("Glasses", HeadWearRoot("Glasses", "EyeWear", {1.0f, 0.4f}, {0.0f, 0.0f}, "glasses"));
        engine::Json shoes = HeadWearRoot("Shoes", "FootWear", {1.0f, 0.4f}, {0.0f, 0.0f}, "shoe_l");
        shoes["id"] = 1;
        // The numbers are the ids given to the two children below: 2 for the right shoe, 3 for the
        // left. The ids have to agree, or the references lead nowhere.
        shoes["components"][1]["fields"]["RFoot"] = {{"ref", 2}};
        shoes["components"][1]["fields"]["LFoot"] = {{"ref", 3}};
        shoes["children"] = engine::Json::array({PictureChild(2, "R", "shoe_r"), PictureChild(3, "L", "shoe_l")});
        WriteTemplate("Shoes", shoes);
        WriteTemplate("Mannequin", MannequinRoot());
        // Comes last, since the bundle must be complete on disk before the engine loads it.
        Launch();
    }

    // A fresh engine on the same folders with the same seed, ready as SetUp left the first: a relaunch.
    void Launch() {
        // The files and the guids map are left alone, so a test that calls this again sees what
        // was saved earlier. Pointers to objects from before the restart must not be used
        // afterwards.
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = go->AddComponent<AssetLoader>();
        loader->requiredAssetBundles = {"creator"};
        loader->Init();
        go->AddComponent<CustomAssetManager>();
        Step(2);
        // A failed ASSERT only returns from this method. Within SetUp that is enough, as
        // GoogleTest then skips the test body, but a test that relaunches by itself carries on.
        ASSERT_TRUE(loader->AllBundlesLoaded());
        // The path is set through a static method, so it is put back to the adult folder at each
        // launch and a test that changed it does not affect the next.
        CharacterCreatorInteractiveSystem::SetCustomCharacterPath("CustomAdultCharacters/");
    }

    // Further files of the bundle; "{name}" in their text becomes the GUID of that file.
    virtual std::vector<std::pair<std::string, std::string>> ExtraFiles() { return {}; }

    std::string WithGuids(std::string text) const {
        // Each hit is replaced and the search starts again from the front, until no "{name}" is
        // left; this ends because a GUID does not contain the marker. The 2 covers the braces, so
        // "{hat}" loses 5 characters. Braces around anything that is not a known name, such as
        // those of the JSON itself, stay as they are.
        for (const auto& [name, guid] : guids)
            for (size_t at = text.find("{" + name + "}"); at != std::string::npos; at = text.find("{" + name + "}"))
                text.replace(at, name.size() + 2, guid);
        return text;
    }

    // --- content -------------------------------------------------------------------------------------------

    void WriteTemplate(const std::string& name, engine::Json root) {
        WriteContent("bundles/creator/" + name + ".template.json", engine::DumpJson(engine::Json{{"root", root}}, 2));
    }

    engine::Json HeadWearRoot(const std::string& name, const std::string& type, engine::Vector2 size,
                              engine::Vector2 offset, const std::string& picture) {
        // The order of the components matters, since SetUp edits some of these roots by index.
        // Both the name and the picture must be in guids; at() throws for an unknown one.
        return {{"name", name},
                {"components",
                 engine::Json::array({{{"type", "BoxCollider2D"},
                                       {"fields",
                                        {{"size", engine::Json::array({size.x, size.y})},
                                         {"offset", engine::Json::array({offset.x, offset.y})}}}},
                                      {{"type", type}, {"fields", {{"prefabGuid", guids.at(name)}}}},
                                      {{"type", "SpriteRenderer"}, {"fields", {{"sprite", guids.at(picture)}}}}})}};
    }

    engine::Json PictureChild(int id, const std::string& name, const std::string& picture) {
        return {{"id", id},
                {"name", name},
                {"components",
                 engine::Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sprite", guids.at(picture)}}}}})}};
    }

    // A pet figure as a template, so saved files can come back through the core's loader.
    engine::Json MannequinRoot() {
        engine::Json children = engine::Json::array();
        // The figure carries the GUID of its own template, so a file saved from it leads back to
        // this template.
        engine::Json fields = {{"characterType", "Pet"}, {"mannequinGuid", guids.at("Mannequin")}};
        const std::vector<std::string> parts = {
            "eyeBallSwitchable", "faceSwitchable",    "mouthSwitchable",    "noseSwitchable",     "lEarSwitchable",
            "rEarSwitchable",    "eyebrowSwitchable", "lBackLegSwitchable", "lForeLegSwitchable", "rForeLegSwitchable",
            "bodySwitchable",    "tailSwitchable",    "headWear",           "neckWear",           "eyeWear"};
        // Part ids run from 10 to 24 for the 15 names, clear of the root's id 1. Each name serves
        // as the child's name and as the PetMannequin field that refers to it, so it must match
        // the field exactly. MakePet fills the same fields.
        int id = 10;
        for (const std::string& part : parts) {
            children.push_back(
                {{"id", id}, {"name", part}, {"components", engine::Json::array({{{"type", "SpriteRenderer"}}})}});
            fields[part] = {{"ref", id}};
            ++id;
        }
        return {{"id", 1},
                {"name", "Mannequin"},
                {"components", engine::Json::array({{{"type", "PetMannequin"}, {"fields", fields}}})},
                {"children", children}};
    }

    std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        // Goes through the loader, so it works only after Launch has loaded the bundle.
        return AssetLoader::LoadAssetByGUID<engine::Sprite>(guids.at(name));
    }

    // --- figures -------------------------------------------------------------------------------------------

    static engine::SpriteRenderer* Part(engine::GameObject* figure, const std::string& name) {
        return engine::GameObject::CreateChild(name, figure->transform())->AddComponent<engine::SpriteRenderer>();
    }

    template <class T> T* MakeFigure(const std::string& name, CharacterType type) {
        engine::GameObject* go = engine::GameObject::Create(name);
        T* figure = go->AddComponent<T>();
        figure->characterType = type;
        // Fixed values that are not taken from guids, so tests can compare them without looking
        // anything up. A figure that must come back through the loader uses the Mannequin template
        // instead.
        figure->mannequinGuid = "feedfacefeedfacefeedfacefeedface";
        figure->prefabGuid = "0123456789abcdef0123456789abcdef";
        return figure;
    }

    CharacterMannequin* MakePerson(CharacterType type = CharacterType::Adult) {
        return Dress(MakeFigure<CharacterMannequin>("Person", type));
    }
    AnimalMannequin* MakeAnimal(CharacterType type = CharacterType::AnimalAdult) {
        // Dress comes first: it creates the lower body used below and fills skinRenderers, which
        // this method then replaces.
        AnimalMannequin* a = Dress(MakeFigure<AnimalMannequin>("Animal", type));
        engine::GameObject* go = a->gameObject();
        a->lEarSwitchable = Part(go, "EarL");
        a->rEarSwitchable = Part(go, "EarR");
        a->hornSwitchable = Part(go, "Horn");
        a->tailSwitchable = Part(go, "Tail");
        // An animal's face takes a tint of its own, so the skin leaves it alone.
        a->skinRenderers = {a->lowerBodySwitchable};
        return a;
    }

    // The clothes template a clothed family's template names.
    static constexpr const char* kOwnClothes = "c1075c1075c1075c1075c1075c1075c1";

    template <class T> T* Dress(T* m) {
        // Works for any figure type with these fields, here the person and the animal. Each part
        // is a new child with a renderer that has not been given a picture.
        engine::GameObject* go = m->gameObject();
        m->bodyWearPrefabGuid = kOwnClothes;
        m->rHandSwitchable = Part(go, "SleeveR");
        m->lHandSwitchable = Part(go, "SleeveL");
        m->shirtSwitchable = Part(go, "Torso");
        m->lowerBodySwitchable = Part(go, "Lower");
        m->drapeSwitchable = Part(go, "Drape");
        m->rLegSwitchable = Part(go, "LegR");
        m->lLegSwitchable = Part(go, "LegL");
        m->lShoe = Part(go, "ShoeL");
        m->rShoe = Part(go, "ShoeR");
        m->headWear = Part(go, "HeadWear");
        m->eyeWear = Part(go, "EyeWear");
        m->backHair = Part(go, "HairBack");
        m->frontHair = Part(go, "HairFront");
        m->eyeBallSwitchable = Part(go, "Eyes");
        m->faceSwitchable = Part(go, "Face");
        m->mouthSwitchable = Part(go, "Mouth");
        m->noseSwitchable = Part(go, "Nose");
        m->beardSwitchable = Part(go, "Beard");
        m->eyebrowSwitchable = Part(go, "Eyebrows");
        // The hands have no field of their own; this list is the only way a figure refers to them.
        // With the face they are the parts that take the skin colour.
        m->skinRenderers = {m->faceSwitchable, Part(go, "Hands")};
        return m;
    }

    template <class T> T* MakeBaby(CharacterType type) {
        T* b = MakeFigure<T>("Baby", type);
        engine::GameObject* go = b->gameObject();
        b->backHair = Part(go, "HairBack");
        b->frontHair = Part(go, "HairFront");
        b->eyeBallSwitchable = Part(go, "Eyes");
        b->faceSwitchable = Part(go, "Face");
        b->mouthSwitchable = Part(go, "Mouth");
        b->noseSwitchable = Part(go, "Nose");
        b->eyebrowSwitchable = Part(go, "Eyebrows");
        b->bodySwitchable = Part(go, "Body");
        b->headWear = Part(go, "HeadWear");
        b->skinRenderers = {b->faceSwitchable};
        // Decided at compile time, so the ears and the horn are compiled only for the animal baby
        // and T needs no such fields otherwise.
        if constexpr (std::is_same_v<T, AnimalNewBornMannequin>) {
            b->lEarSwitchable = Part(go, "EarL");
            b->rEarSwitchable = Part(go, "EarR");
            b->hornSwitchable = Part(go, "Horn");
        }
        return b;
    }

    PetMannequin* MakePet() {
        PetMannequin* p = MakeFigure<PetMannequin>("Pet", CharacterType::Pet);
        engine::GameObject* go = p->gameObject();
        p->eyeBallSwitchable = Part(go, "Eyes");
        p->faceSwitchable = Part(go, "Face");
        p->mouthSwitchable = Part(go, "Mouth");
        p->noseSwitchable = Part(go, "Nose");
        p->lEarSwitchable = Part(go, "EarL");
        p->rEarSwitchable = Part(go, "EarR");
        p->eyebrowSwitchable = Part(go, "Eyebrows");
        p->lBackLegSwitchable = Part(go, "LegBL");
        p->lForeLegSwitchable = Part(go, "LegFL");
        p->rForeLegSwitchable = Part(go, "LegFR");
        p->bodySwitchable = Part(go, "Body");
        p->tailSwitchable = Part(go, "Tail");
        p->headWear = Part(go, "HeadWear");
        p->neckWear = Part(go, "Scarf");
        p->eyeWear = Part(go, "EyeWear");
        return p;
    }

    // --- files ---------------------------------------------------------------------------------------------

    std::string StoragePath(const std::string& relative) const { return StorageManager::ExternalLocation() + relative; }

    // No stored text and text that does not parse both give null, so a test that must tell them
    // apart has to check for the file itself.
    engine::Json ReadStored(const std::string& relative) {
        std::optional<std::string> text = StorageManager::ReadNow(relative);
        if (!text)
            return nullptr;
        return engine::ParseJson(*text).value_or(engine::Json());
    }

    // Keys come in the order in which the object iterates them, so a comparison with a list checks
    // that order too.
    static std::vector<std::string> Keys(const engine::Json& node) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : node.items())
            keys.push_back(key);
        return keys;
    }

    // Filled once in SetUp and kept across relaunches, as the files keep their GUIDs on disk.
    std::map<std::string, std::string> guids;
};

} // namespace wobo::test
