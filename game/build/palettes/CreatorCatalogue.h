#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/object/FieldTraits.h"
#include "game/build/palettes/CreatorNames.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/TownNames.h"
#include "game/core/util/DataAsset.h"

#include <string>
#include <vector>

namespace wobo {

// One room object of the catalogue: the template a card loads.
struct IEntityContainer {
    std::string path;
    std::string guid;
};

// One paper of the catalogue: its picture (none for a plain colour) and its tint.
struct BgContainer {
    std::string spritePath;
    std::string spriteGuid;
    IslandNames worldName = IslandNames::None;
    engine::Color color = engine::Color::white();
};

// One object the child made: the storage path of its file.
struct CreatorItemContainer {
    std::string guid;
};

// What one room or town offers in build mode, sorted into lists by kind of object.
class SceneCreatorPaletteData : public DataAsset {
public:
    static constexpr const char* kTypeName = "SceneCreatorPaletteData";
    const char* TypeName() const override { return kTypeName; }

    // The plain white paper picture.
    static constexpr const char* whiteSpriteGuid = "5d1c0b7e9a3f4c2e8b6a0f1e2d3c4b5a";

    IslandNames islandName = IslandNames::None;
    TownNames townName = TownNames::RoomCraft;
    IslandNames IslandName() const { return islandName; }
    TownNames TownName() const { return townName; }

    std::string wallPaperTemplateGuid;
    std::string floorPaperTemplateGuid;
    std::string colorPaperTemplateGuid;
    std::string glitterPaperTemplateGuid;

    std::vector<BgContainer> wallpaperContainers;
    std::vector<BgContainer> floorPaperContainers;
    std::vector<BgContainer> glitterPaperContainers;
    std::vector<BgContainer> flatPaperConatiners;

    std::vector<IEntityContainer> bedContainers;
    std::vector<IEntityContainer> cupboardContainers;
    std::vector<IEntityContainer> shelfContainers;
    std::vector<IEntityContainer> chairContainers;
    std::vector<IEntityContainer> tableContainers;
    std::vector<IEntityContainer> fridgeContainers;
    std::vector<IEntityContainer> stoveContainers;
    std::vector<IEntityContainer> crockeryContainers;
    std::vector<IEntityContainer> foodContainers;
    std::vector<IEntityContainer> bathTubContainers;
    std::vector<IEntityContainer> basinContainers;
    std::vector<IEntityContainer> toiletContainers;
    std::vector<IEntityContainer> bathroomExtraContainers;
    std::vector<IEntityContainer> wallDecorContainers;
    std::vector<IEntityContainer> floorDecorContainers;
    std::vector<IEntityContainer> lightContainers;
    std::vector<IEntityContainer> clothContainers;
    std::vector<IEntityContainer> interiorExtraContainers;
    std::vector<IEntityContainer> kitchenExtraContainers;
    std::vector<IEntityContainer> toyContainers;
    std::vector<IEntityContainer> outdoorItemContainers;
    std::vector<IEntityContainer> animalContainers;
    std::vector<IEntityContainer> electronicContainers;
    std::vector<IEntityContainer> plantContainers;
    std::vector<IEntityContainer> vehicleContainers;
    std::vector<IEntityContainer> windowContainers;
    std::vector<IEntityContainer> allItemContainers;
    std::vector<IEntityContainer> bathroomContainers;
    std::vector<std::string> allEntityGuids;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

struct SubCategory {
    subCategoryName name = subCategoryName::None;
    engine::AssetRef categoryIcon;
};

struct Category {
    CategoryName name = CategoryName::None;
    // The sub-category shown when the category opens; the last one chosen for the rest of the run.
    subCategoryName lastLoadedSubcategory = subCategoryName::None;
    std::vector<SubCategory> subCategory;
};

struct Themes {
    ThemeNames name = ThemeNames::None;
    engine::AssetRef categoryIcon;
    std::vector<DataAssetRef<SceneCreatorPaletteData>> paletteData;
};

// The palette's categories, sub-categories and themes, with the looks of their buttons.
class CreatorCategory : public DataAsset {
public:
    static constexpr const char* kTypeName = "CreatorCategory";
    const char* TypeName() const override { return kTypeName; }

    engine::AssetRef templateObject;
    engine::AssetRef themeTemplate;
    engine::Color selectedCategoryIconColor = engine::Color::white();
    engine::Color defaultCategoryIconColor = engine::Color::white();
    engine::Color selectedCategoryColor = engine::Color::white();
    engine::Color defaultCategoryColor = engine::Color::white();
    engine::AssetRef selectedCategoryImage;
    engine::AssetRef defaultCategoryImage;
    engine::Color selectedSubCategoryColor = engine::Color::white();
    engine::Color defaultSubCategoryColor = engine::Color::white();
    engine::AssetRef selectedSubCategoryImage;
    engine::AssetRef defaultSubCategoryImage;
    engine::Color selectedThemedIconColor = engine::Color::white();
    std::vector<Category> Categories;
    std::vector<Themes> themes;

    // The first category of that name; none (logged) when the asset has no such entry.
    Category* GetCategory(CategoryName name);
    // The first theme whose name is the given town or room name; none (logged) when there is none.
    Themes* GetTheme(const std::string& name);

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo

// The catalogue's records read as JSON objects of their fields; a field left out keeps its default.
template <> struct engine::FieldTraits<wobo::IEntityContainer> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::IEntityContainer& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::IEntityContainer& v);
};
template <> struct engine::FieldTraits<wobo::BgContainer> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::BgContainer& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::BgContainer& v);
};
template <> struct engine::FieldTraits<wobo::SubCategory> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::SubCategory& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::SubCategory& v);
};
template <> struct engine::FieldTraits<wobo::Category> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::Category& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::Category& v);
};
template <> struct engine::FieldTraits<wobo::Themes> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::Themes& v, FieldContext* ctx, std::string& err);
    static Json Write(const wobo::Themes& v);
};
