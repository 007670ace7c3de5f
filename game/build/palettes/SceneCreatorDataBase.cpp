/*
 * Turns a palette category or theme into the ordered list of cards for the grid. The constructor
 * takes the catalogue entries and scans storage for the child's own hats and wallpapers.
 * GetWrappers then picks one of three sources: those saved objects, a paper list with its
 * template, or one or more object lists, joined across the catalogue entries. The matching
 * GenerateWrappers overload makes one wrapper per item and deals them out to the palette's columns
 * in turn. Previews are not loaded here; that waits for each wrapper's LoadAsync.
 */
#include "game/build/palettes/SceneCreatorDataBase.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/EnumText.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace wobo {

namespace {
using ObjectList = std::vector<IEntityContainer> SceneCreatorPaletteData::*;
using D = SceneCreatorPaletteData;

// The index a made object's file carries after its last "_" ("Hat_12.json" → 12); files without one
// go last, by name.
long IndexOf(const std::string& file) {
    // Reads digits from just after the last underscore up to the first other character, so the
    // extension needs no special handling. "Hat_.json" has no digit there and sorts with the
    // unnumbered files.
    const std::size_t under = file.rfind('_');
    if (under == std::string::npos)
        return LONG_MAX;
    long value = 0;
    bool any = false;
    for (std::size_t i = under + 1; i < file.size() && std::isdigit(static_cast<unsigned char>(file[i])); ++i) {
        // Stops adding digits before the multiplication could overflow, so a very long number
        // keeps its leading digits. It still counts as an index because any is set either way.
        if (value < LONG_MAX / 10)
            value = value * 10 + (file[i] - '0');
        any = true;
    }
    return any ? value : LONG_MAX;
}

// Deals cards out row by row: with three columns, cards 0, 1 and 2 fill the first row and card 3
// returns to the first column. The empty check also keeps the remainder from dividing by zero.
engine::Transform* Column(const std::vector<engine::Ref<engine::Transform>>& columns, std::size_t k) {
    return columns.empty() ? nullptr : columns[k % columns.size()].Get();
}
} // namespace

// Delegates to the constructor below; a null palette stands for an empty catalogue, so the saved
// objects are still listed.
SceneCreatorDataBase::SceneCreatorDataBase(SceneCreatorPalette* palette)
    : SceneCreatorDataBase(palette, palette ? palette->LoadedCatalogue()
                                            : std::vector<std::shared_ptr<SceneCreatorPaletteData>>{}) {}

SceneCreatorDataBase::SceneCreatorDataBase(SceneCreatorPalette* palette,
                                           std::vector<std::shared_ptr<SceneCreatorPaletteData>> data)
    : sceneCreatorPalette(palette), sceneCreatorPaletteData(std::move(data)) {
    // The folders are scanned here, and GetWrappers reuses the stored lists without looking at the
    // disk again.
    for (std::string& path : LoadObjectCreatorItems(ObjectType::Hat))
        hatItemContainers.push_back({std::move(path)});
    for (std::string& path : LoadObjectCreatorItems(ObjectType::Wallpaper))
        wallpaperItemContainers.push_back({std::move(path)});
}

// Gives paths relative to the storage root, such as "ObjectCreator/Hat/Hat_12.json", in creation
// order. No file system, no root or no folder each give an empty list without a warning.
std::vector<std::string> SceneCreatorDataBase::LoadObjectCreatorItems(ObjectType type) {
    std::vector<std::string> found;
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string& root = StorageManager::ExternalLocation();
    if (!files || root.empty())
        return found;
    const std::string relative = "ObjectCreator/" + ToString(type);
    // No separator is added between the two parts, so the root has to end with one.
    const std::string folder = root + relative;
    try {
        if (!files->DirectoryExists(folder))
            return found;
        // Keeps just the file name, whether the listing gives full paths or bare names: without a
        // slash rfind returns npos, npos + 1 wraps to 0, and the whole name is kept.
        for (const std::string& file : files->ListFiles(folder + "/"))
            found.push_back(relative + "/" + file.substr(file.rfind('/') + 1));
    } catch (const std::exception& error) {
        engine::Log::Warning("SceneCreatorDataBase: listing " + relative + " failed: " + error.what() +
                             "; the objects listed so far are shown");
    }
    // Listings come in the file system's order; the child's objects go in the order they were made.
    std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        // Compares by number, so "Hat_2.json" comes before "Hat_10.json", which plain text order
        // would reverse. Equal numbers, and files without one, fall back to the name, which keeps
        // the order the same on every run.
        const long ia = IndexOf(a);
        const long ib = IndexOf(b);
        return ia != ib ? ia < ib : a < b;
    });
    return found;
}

// Answers with pointers to members rather than lists, so the caller can apply the same choice to
// each catalogue entry. The order within the braces is the order on screen, and one list may serve
// several categories: shelves appear under both Cupboard and Shelf. A category without a case
// gives no lists and so an empty grid.
std::vector<ObjectList> SceneCreatorDataBase::ObjectListsOf(subCategoryName sub) {
    switch (sub) {
    case subCategoryName::Bed:
        return {&D::bedContainers};
    case subCategoryName::Cupboard:
        return {&D::shelfContainers, &D::cupboardContainers};
    case subCategoryName::Light:
        return {&D::lightContainers};
    case subCategoryName::BedroomExtra:
        return {&D::wallDecorContainers, &D::floorDecorContainers};
    case subCategoryName::Table:
        return {&D::tableContainers};
    case subCategoryName::Chair:
        return {&D::chairContainers};
    case subCategoryName::Shelf:
        return {&D::shelfContainers};
    case subCategoryName::InteriorExtra:
        return {&D::interiorExtraContainers};
    case subCategoryName::Electronics:
        return {&D::electronicContainers};
    case subCategoryName::Fridge:
        return {&D::fridgeContainers};
    case subCategoryName::Stove:
        return {&D::stoveContainers};
    case subCategoryName::Utensils:
        return {&D::crockeryContainers, &D::kitchenExtraContainers};
    case subCategoryName::KitchenExtra:
        return {&D::kitchenExtraContainers};
    case subCategoryName::BathTub:
        return {&D::bathTubContainers};
    case subCategoryName::Basin:
        return {&D::basinContainers};
    case subCategoryName::Toilet:
        return {&D::toiletContainers};
    case subCategoryName::BathroomExtra:
        return {&D::bathroomExtraContainers};
    case subCategoryName::FloorDecor:
        return {&D::floorDecorContainers, &D::interiorExtraContainers};
    case subCategoryName::WallDecor:
        return {&D::wallDecorContainers};
    case subCategoryName::Window:
        return {&D::windowContainers};
    case subCategoryName::Toy:
        return {&D::toyContainers};
    case subCategoryName::Cloth:
        return {&D::clothContainers};
    case subCategoryName::Food:
        return {&D::foodContainers};
    case subCategoryName::OutDoorItem:
        return {&D::outdoorItemContainers};
    case subCategoryName::Plant:
        return {&D::plantContainers};
    case subCategoryName::Vehicle:
        return {&D::vehicleContainers};
    case subCategoryName::Animal:
        return {&D::animalContainers};
    default:
        return {};
    }
}

// Null means that the category is not a paper, which is how GetWrappers decides to go on to the
// object lists. A new paper category needs a case here and, if it has its own template, in
// PaperTemplateOf too.
std::vector<BgContainer> SceneCreatorPaletteData::*SceneCreatorDataBase::PaperListOf(subCategoryName sub) {
    switch (sub) {
    case subCategoryName::WallPaper:
        return &D::wallpaperContainers;
    case subCategoryName::FloorPaper:
        return &D::floorPaperContainers;
    case subCategoryName::ColorPaper:
        return &D::flatPaperConatiners;
    case subCategoryName::GlitterPaper:
        return &D::glitterPaperContainers;
    default:
        return nullptr;
    }
}

std::string SceneCreatorDataBase::PaperTemplateOf(subCategoryName sub) const {
    // A room's own entry comes first and may list only its things: the papers' templates are the first
    // that an entry names, so such an entry never leaves the room without papers.
    for (const std::shared_ptr<SceneCreatorPaletteData>& entry : sceneCreatorPaletteData) {
        if (!entry)
            continue;
        const std::string& guid = sub == subCategoryName::WallPaper    ? entry->wallPaperTemplateGuid
                                  : sub == subCategoryName::ColorPaper ? entry->colorPaperTemplateGuid
                                                                       // Glitter papers are floor papers.
                                                                       : entry->floorPaperTemplateGuid;
        if (!guid.empty())
            return guid;
    }
    // With no template named anywhere, GenerateWrappers logs a warning and its cards are made
    // without a paper to copy.
    return {};
}

// The two creator categories are checked first because their cards come from saved files, not from
// the catalogue entries.
std::vector<std::unique_ptr<PaletteWrapper>> SceneCreatorDataBase::GetWrappers(subCategoryName sub) {
    if (sub == subCategoryName::HatCreator)
        return GenerateWrappers(hatItemContainers, ObjectType::Hat);
    if (sub == subCategoryName::WallpaperCreator)
        return GenerateWrappers(wallpaperItemContainers, ObjectType::Wallpaper);
    if (auto list = PaperListOf(sub)) {
        std::vector<BgContainer> papers;
        // Papers from all entries are joined in entry order, yet they share the single template
        // chosen by PaperTemplateOf.
        for (const std::shared_ptr<SceneCreatorPaletteData>& entry : sceneCreatorPaletteData)
            if (entry)
                papers.insert(papers.end(), ((*entry).*list).begin(), ((*entry).*list).end());
        return GenerateWrappers(papers, PaperTemplateOf(sub));
    }
    std::vector<IEntityContainer> objects;
    const std::vector<ObjectList> lists = ObjectListsOf(sub);
    // Entries form the outer loop, so one entry's lists stay together. For Cupboard with entries A
    // and B the order is A's shelves, A's cupboards, B's shelves, B's cupboards. Items present in
    // two entries are not merged and give two cards.
    for (const std::shared_ptr<SceneCreatorPaletteData>& entry : sceneCreatorPaletteData)
        for (ObjectList list : lists)
            if (entry)
                objects.insert(objects.end(), ((*entry).*list).begin(), ((*entry).*list).end());
    return GenerateWrappers(objects);
}

// Uses the theme's own palette data instead of the entries held here, and takes every item without
// sorting by category. A null theme, or references that give nothing, add no cards.
std::vector<std::unique_ptr<PaletteWrapper>> SceneCreatorDataBase::GetThemedWrappers(const Themes* theme) {
    std::vector<IEntityContainer> objects;
    if (theme)
        for (const DataAssetRef<SceneCreatorPaletteData>& ref : theme->paletteData)
            if (std::shared_ptr<SceneCreatorPaletteData> entry = ref.Get())
                objects.insert(objects.end(), entry->allItemContainers.begin(), entry->allItemContainers.end());
    return GenerateWrappers(objects);
}

std::vector<std::unique_ptr<PaletteWrapper>>
SceneCreatorDataBase::GenerateWrappers(const std::vector<IEntityContainer>& containers) {
    std::vector<std::unique_ptr<PaletteWrapper>> out;
    CreatorContent* content = sceneCreatorPalette ? sceneCreatorPalette->content.Get() : nullptr;
    // Static so that the reference below stays valid when there is no palette; Column then answers
    // null for each card and its LoadAsync ends early.
    static const std::vector<engine::Ref<engine::Transform>> none;
    const auto& columns = sceneCreatorPalette ? sceneCreatorPalette->ChildContents : none;
    for (std::size_t k = 0; k < containers.size(); ++k)
        out.push_back(std::make_unique<EntityPaletteWrapper>(content, Column(columns, k), containers[k]));
    return out;
}

// Wrappers are made even when the template is missing, so the list keeps one entry per paper;
// their LoadAsync returns before making a preview.
std::vector<std::unique_ptr<PaletteWrapper>>
SceneCreatorDataBase::GenerateWrappers(const std::vector<BgContainer>& containers, const std::string& templateGuid) {
    std::vector<std::unique_ptr<PaletteWrapper>> out;
    IOCustomBgPaper* paper =
        templateGuid.empty() ? nullptr : AssetLoader::LoadAssetByGUID<IOCustomBgPaper>(templateGuid);
    if (!paper && !containers.empty())
        engine::Log::Warning("SceneCreatorDataBase: no paper template " + templateGuid + "; its " +
                             std::to_string(containers.size()) + " paper cards stay empty");
    CreatorContent* content = sceneCreatorPalette ? sceneCreatorPalette->content.Get() : nullptr;
    static const std::vector<engine::Ref<engine::Transform>> none;
    // The column set follows the loaded template's type, not the requested category. Colour papers
    // go to their own narrower columns, and a missing template falls back to the normal ones.
    const bool colour = paper && paper->bgPaperType == IOCustomBgPaper::BgPaperType::ColorPaper;
    const auto& columns = !sceneCreatorPalette ? none
                          : colour             ? sceneCreatorPalette->colorChildContents
                                               : sceneCreatorPalette->ChildContents;
    for (std::size_t k = 0; k < containers.size(); ++k)
        out.push_back(std::make_unique<BgPaletteWrapper>(content, Column(columns, k), containers[k], paper));
    return out;
}

std::vector<std::unique_ptr<PaletteWrapper>>
SceneCreatorDataBase::GenerateWrappers(const std::vector<CreatorItemContainer>& containers, ObjectType type) {
    std::vector<std::unique_ptr<PaletteWrapper>> out;
    CreatorContent* content = sceneCreatorPalette ? sceneCreatorPalette->content.Get() : nullptr;
    static const std::vector<engine::Ref<engine::Transform>> none;
    const auto& columns = sceneCreatorPalette ? sceneCreatorPalette->ChildContents : none;
    // The leading card opens the creator, so its template depends on which kind of object this
    // list holds.
    const char* entryGuid = type == ObjectType::Wallpaper ? kWallpaperCreatorGuid : kObjectCreatorGuid;
    // Loaded like an ordinary catalogue object, and added even when the child has made nothing
    // yet, so the list has at least this card.
    out.push_back(std::make_unique<EntityPaletteWrapper>(content, Column(columns, 0), IEntityContainer{"", entryGuid}));
    for (std::size_t k = 0; k < containers.size(); ++k) {
        engine::Log::Info("Processing container with guid : " + containers[k].guid);
        // Shifted by one because the creator card holds position 0. With three columns the first
        // saved object goes to the second column, and the third starts the next row in the first.
        out.push_back(std::make_unique<CreatorItemPaletteWrapper>(content, Column(columns, k + 1), containers[k]));
    }
    return out;
}

} // namespace wobo
