/*
 * Turns the build catalogue's records into JSON and back, names the asset fields and looks up
 * categories and themes. Reading goes through Member, which fetches one key and hands its value to
 * the traits of the member's type, so nested records and lists reach their own readers. Writing
 * goes through Out in the same way. The two lookups return pointers into the asset's own lists.
 */
#include "game/build/palettes/CreatorCatalogue.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "game/core/util/EnumText.h"

namespace {

// A record's member read through its traits; absent members keep their defaults.
template <typename M>
bool Member(const engine::Json& j, const char* key, M& member, engine::FieldContext* ctx, std::string& err) {
    // A missing key counts as success and leaves the member untouched, so a record made fresh
    // keeps its defaults.
    const engine::Json* value = engine::FindMember(j, key);
    if (!value)
        return true;
    if (engine::FieldTraits<M>::Read(*value, member, ctx, err))
        return true;
    // Puts the key in front of whatever the reader reported, so the message tells which member
    // failed.
    err = std::string("\"") + key + "\": " + err;
    return false;
}

// Checked first by each reader below, so that Member looks up keys in an object and not in a list
// or a number.
bool IsObject(const engine::Json& j, std::string& err) {
    if (j.is_object())
        return true;
    err = "expected an object";
    return false;
}

// Deduces the traits from the member's type, which spares the writers from naming it for enums,
// colours, asset references and lists.
template <typename M> engine::Json Out(const M& member) {
    return engine::FieldTraits<M>::Write(member);
}

} // namespace

namespace engine {

// The && chain stops at the first failure, leaving err as that member set it. Members read before
// it have already been stored, so after a false result v may be half filled; the other readers
// here work the same way.
bool FieldTraits<wobo::IEntityContainer>::Read(const Json& j, wobo::IEntityContainer& v, FieldContext* ctx,
                                               std::string& err) {
    return IsObject(j, err) && Member(j, "path", v.path, ctx, err) && Member(j, "guid", v.guid, ctx, err);
}
Json FieldTraits<wobo::IEntityContainer>::Write(const wobo::IEntityContainer& v) {
    // Plain strings go into the JSON as they are; only the other types need Out.
    return {{"path", v.path}, {"guid", v.guid}};
}

bool FieldTraits<wobo::BgContainer>::Read(const Json& j, wobo::BgContainer& v, FieldContext* ctx, std::string& err) {
    return IsObject(j, err) && Member(j, "spritePath", v.spritePath, ctx, err) &&
           Member(j, "spriteGuid", v.spriteGuid, ctx, err) && Member(j, "worldName", v.worldName, ctx, err) &&
           Member(j, "color", v.color, ctx, err);
}
// The keys must match those in Read letter for letter, because a key that Read does not find is
// skipped without an error and the value would be lost unnoticed.
Json FieldTraits<wobo::BgContainer>::Write(const wobo::BgContainer& v) {
    return {{"spritePath", v.spritePath},
            {"spriteGuid", v.spriteGuid},
            {"worldName", Out(v.worldName)},
            {"color", Out(v.color)}};
}

bool FieldTraits<wobo::SubCategory>::Read(const Json& j, wobo::SubCategory& v, FieldContext* ctx, std::string& err) {
    return IsObject(j, err) && Member(j, "name", v.name, ctx, err) &&
           Member(j, "categoryIcon", v.categoryIcon, ctx, err);
}
Json FieldTraits<wobo::SubCategory>::Write(const wobo::SubCategory& v) {
    return {{"name", Out(v.name)}, {"categoryIcon", Out(v.categoryIcon)}};
}

// Reading subCategory as a list brings in the SubCategory reader above for its entries.
bool FieldTraits<wobo::Category>::Read(const Json& j, wobo::Category& v, FieldContext* ctx, std::string& err) {
    return IsObject(j, err) && Member(j, "name", v.name, ctx, err) &&
           Member(j, "lastLoadedSubcategory", v.lastLoadedSubcategory, ctx, err) &&
           Member(j, "subCategory", v.subCategory, ctx, err);
}
// lastLoadedSubcategory is written as it stands now, so a choice made during the run is included.
Json FieldTraits<wobo::Category>::Write(const wobo::Category& v) {
    return {{"name", Out(v.name)},
            {"lastLoadedSubcategory", Out(v.lastLoadedSubcategory)},
            {"subCategory", Out(v.subCategory)}};
}

// paletteData holds references to other assets, not the palette data itself, so ctx is passed down
// for their reader.
bool FieldTraits<wobo::Themes>::Read(const Json& j, wobo::Themes& v, FieldContext* ctx, std::string& err) {
    return IsObject(j, err) && Member(j, "name", v.name, ctx, err) &&
           Member(j, "categoryIcon", v.categoryIcon, ctx, err) && Member(j, "paletteData", v.paletteData, ctx, err);
}
Json FieldTraits<wobo::Themes>::Write(const wobo::Themes& v) {
    return {{"name", Out(v.name)}, {"categoryIcon", Out(v.categoryIcon)}, {"paletteData", Out(v.paletteData)}};
}

} // namespace engine

namespace wobo {

// Ties each stored name to its member. The names cannot be derived from the members: "IslandName"
// belongs to islandName and "TownNames" to townName. A new list needs its own line here as well as
// its declaration.
void SceneCreatorPaletteData::DescribeFields(DataAssetFields& fields) {
    fields.Field("IslandName", islandName);
    fields.Field("TownNames", townName);
    fields.Field("wallPaperTemplateGuid", wallPaperTemplateGuid);
    fields.Field("floorPaperTemplateGuid", floorPaperTemplateGuid);
    fields.Field("colorPaperTemplateGuid", colorPaperTemplateGuid);
    fields.Field("glitterPaperTemplateGuid", glitterPaperTemplateGuid);
    fields.Field("wallpaperContainers", wallpaperContainers);
    fields.Field("floorPaperContainers", floorPaperContainers);
    fields.Field("glitterPaperContainers", glitterPaperContainers);
    fields.Field("flatPaperConatiners", flatPaperConatiners);
    fields.Field("bedContainers", bedContainers);
    fields.Field("cupboardContainers", cupboardContainers);
    fields.Field("shelfContainers", shelfContainers);
    fields.Field("chairContainers", chairContainers);
    fields.Field("tableContainers", tableContainers);
    fields.Field("fridgeContainers", fridgeContainers);
    fields.Field("stoveContainers", stoveContainers);
    fields.Field("crockeryContainers", crockeryContainers);
    fields.Field("foodContainers", foodContainers);
    fields.Field("bathTubContainers", bathTubContainers);
    fields.Field("basinContainers", basinContainers);
    fields.Field("toiletContainers", toiletContainers);
    fields.Field("bathroomExtraContainers", bathroomExtraContainers);
    fields.Field("wallDecorContainers", wallDecorContainers);
    fields.Field("floorDecorContainers", floorDecorContainers);
    fields.Field("lightContainers", lightContainers);
    fields.Field("clothContainers", clothContainers);
    fields.Field("interiorExtraContainers", interiorExtraContainers);
    fields.Field("kitchenExtraContainers", kitchenExtraContainers);
    fields.Field("toyContainers", toyContainers);
    fields.Field("outdoorItemContainers", outdoorItemContainers);
    fields.Field("animalContainers", animalContainers);
    fields.Field("electronicContainers", electronicContainers);
    fields.Field("plantContainers", plantContainers);
    fields.Field("vehicleContainers", vehicleContainers);
    fields.Field("windowContainers", windowContainers);
    fields.Field("allItemContainers", allItemContainers);
    fields.Field("bathroomContainers", bathroomContainers);
    fields.Field("allEntityGuids", allEntityGuids);
}

// "Categories" begins with a capital while "themes" does not; the names are given here exactly as
// the members are spelled.
void CreatorCategory::DescribeFields(DataAssetFields& fields) {
    fields.Field("templateObject", templateObject);
    fields.Field("themeTemplate", themeTemplate);
    fields.Field("selectedCategoryIconColor", selectedCategoryIconColor);
    fields.Field("defaultCategoryIconColor", defaultCategoryIconColor);
    fields.Field("selectedCategoryColor", selectedCategoryColor);
    fields.Field("defaultCategoryColor", defaultCategoryColor);
    fields.Field("selectedCategoryImage", selectedCategoryImage);
    fields.Field("defaultCategoryImage", defaultCategoryImage);
    fields.Field("selectedSubCategoryColor", selectedSubCategoryColor);
    fields.Field("defaultSubCategoryColor", defaultSubCategoryColor);
    fields.Field("selectedSubCategoryImage", selectedSubCategoryImage);
    fields.Field("defaultSubCategoryImage", defaultSubCategoryImage);
    fields.Field("selectedThemedIconColor", selectedThemedIconColor);
    fields.Field("Categories", Categories);
    fields.Field("themes", themes);
}

// The result points into Categories, so a change made through it, such as a new
// lastLoadedSubcategory, stays in the asset. It must not be kept across anything that adds or
// removes categories. With duplicates the first entry wins.
Category* CreatorCategory::GetCategory(CategoryName name) {
    for (Category& category : Categories)
        if (category.name == name)
            return &category;
    // The parameter hides the asset's name() method, hence this->.
    engine::Log::Warning("CreatorCategory: no category " + ToString(name) + " in " + this->name() +
                         "; its button opens nothing");
    return nullptr;
}

// Compares the text form of each theme's enum with the given text, so spelling and case must match
// ToString exactly. The result points into themes and is subject to the same limits as in
// GetCategory. A miss is logged as information, not as a warning.
Themes* CreatorCategory::GetTheme(const std::string& name) {
    engine::Log::Info(name + " Name of the theme");
    for (Themes& theme : themes)
        if (ToString(theme.name) == name)
            return &theme;
    engine::Log::Info("CreatorCategory: no theme named " + name + " in " + this->name());
    return nullptr;
}

} // namespace wobo
