#pragma once

#include "game/core/game/ObjectType.h"
#include "game/build/palettes/CreatorCatalogue.h"
#include "game/build/palettes/PaletteWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class SceneCreatorPalette;

// Turns the palette's catalogue (ordered for the room) and the child's made objects into cards.
class SceneCreatorDataBase {
public:
    // The entry cards of the made-objects lists: the wallpaper creator's, and every other type's.
    static constexpr const char* kWallpaperCreatorGuid = "c3e8a1f04b6d4e9a9f2b7c5d1e0a3f68";
    static constexpr const char* kObjectCreatorGuid = "8a4f2c6e1d9b4a7c8e3f5b0d2a6c9e14";

    SceneCreatorPalette* sceneCreatorPalette = nullptr;
    std::vector<std::shared_ptr<SceneCreatorPaletteData>> sceneCreatorPaletteData;
    std::vector<CreatorItemContainer> hatItemContainers;
    std::vector<CreatorItemContainer> wallpaperItemContainers;

    explicit SceneCreatorDataBase(SceneCreatorPalette* palette);
    // The catalogue and the made objects without a palette (its columns come from the palette).
    SceneCreatorDataBase(SceneCreatorPalette* palette, std::vector<std::shared_ptr<SceneCreatorPaletteData>> data);

    // "ObjectCreator/<type>/<file>" for every file of the type's folder, by the index in their names.
    static std::vector<std::string> LoadObjectCreatorItems(ObjectType type);
    // The catalogue lists that make the cards of a sub-category, per entry in this order.
    static std::vector<std::vector<IEntityContainer> SceneCreatorPaletteData::*> ObjectListsOf(subCategoryName sub);
    static std::vector<BgContainer> SceneCreatorPaletteData::*PaperListOf(subCategoryName sub);

    std::vector<std::unique_ptr<PaletteWrapper>> GetWrappers(subCategoryName sub);
    std::vector<std::unique_ptr<PaletteWrapper>> GetThemedWrappers(const Themes* theme);

    std::vector<std::unique_ptr<PaletteWrapper>> GenerateWrappers(const std::vector<IEntityContainer>& containers);
    std::vector<std::unique_ptr<PaletteWrapper>> GenerateWrappers(const std::vector<BgContainer>& containers,
                                                                  const std::string& templateGuid);
    std::vector<std::unique_ptr<PaletteWrapper>> GenerateWrappers(const std::vector<CreatorItemContainer>& containers,
                                                                  ObjectType type);

private:
    // The paper template of a paper sub-category: the first that an entry, in catalogue order, names.
    std::string PaperTemplateOf(subCategoryName sub) const;
};

} // namespace wobo
