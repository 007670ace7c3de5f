/*
 * Checks how wearable records draw themselves into the images of an item cell, and how those icons
 * pick up colours applied to a figure. The tests build a cell with a chosen number of images, let
 * a record fill it through ConfigureItemDisplay, and compare sprites, colours and rects. Two
 * placeholder sprites, registered in SetUp before any record draws, tell an image left clear from
 * one showing the nothing item. Colours take a second step: a figure applies them first, then
 * UpdateDisplayColor brings them to icons already drawn.
 */
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/game/creator/CreatorTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// An item cell's images: n images, each on a rect of its own under one cell rect.
class WearableRecordsTest : public CreatorTest {
protected:
    void SetUp() override {
        CreatorTest::SetUp();
        transparent = Picture("folded");
        empty = Picture("scarf");
        CreatorItemSprites::Set(transparent, empty);
    }

    // Each call builds a new cell, so results from different records cannot mix. The cell's
    // transform is replaced before the children are created, because they are parented to whatever
    // cell->transform() returns at that moment.
    ItemImages Images(size_t n) {
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        cell->ReplaceTransform<engine::RectTransform>();
        ItemImages images;
        for (size_t i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::CreateChild("Image" + std::to_string(i), cell->transform());
            go->ReplaceTransform<engine::RectTransform>();
            images.emplace_back(go->AddComponent<engine::UiImage>());
        }
        return images;
    }

    // Keeps the order of the images, so one comparison covers the whole cell. Shared pointers
    // compare by address, which means the very same sprite object is expected, not a lookalike.
    static std::vector<std::shared_ptr<engine::Sprite>> Shown(const ItemImages& images) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        for (const auto& image : images)
            out.push_back(image->sprite());
        return out;
    }

    std::shared_ptr<engine::Sprite> transparent;
    std::shared_ptr<engine::Sprite> empty;
};

TEST_F(WearableRecordsTest, NothingItemsDrawTheEmptyItemInTheirLastImageAndLeaveTheOthersTransparent) {
    PantAsset trousers;
    trousers.lowerBodyGuid = "none";
    // Shoes, like the drape below, keep their default guids: a record nobody filled in must draw
    // as nothing, just like one marked "none".
    FootWearAsset shoes;
    TailAsset tail;
    tail.tailGuid = "none";
    DrapeAsset drape;
    EyeWearAsset glasses;
    glasses.eyeWearGuid = "none";
    struct Case {
        WearableAsset* record;
        size_t images;
    };
    for (const Case& c : {Case{&trousers, 4}, Case{&shoes, 3}, Case{&tail, 2}, Case{&drape, 1}, Case{&glasses, 1}}) {
        ItemImages images = Images(c.images);
        c.record->ConfigureItemDisplay(images);
        // Four images expect three transparent sprites and then the empty one; a single image
        // expects only the empty one. A case needs at least one image, since 0 - 1 would wrap
        // round in size_t.
        std::vector<std::shared_ptr<engine::Sprite>> expected(c.images - 1, transparent);
        expected.push_back(empty);
        EXPECT_EQ(Shown(images), expected) << c.record->TypeName();
    }

    // Real items fill their images in their own order, the last image of trousers and shoes left clear.
    trousers.leftLegGuid = guids.at("leg_l");
    trousers.rightLegGuid = guids.at("leg_r");
    trousers.lowerBodyGuid = guids.at("lower");
    ItemImages legs = Images(4);
    trousers.ConfigureItemDisplay(legs);
    EXPECT_EQ(Shown(legs), (std::vector{Picture("leg_l"), Picture("leg_r"), Picture("lower"), transparent}));
    PetBodyAsset body;
    body.bodyIdleGuid = guids.at("pet_idle");
    body.leftBackLegGuid = guids.at("pet_leg_a");
    body.leftForeLegGuid = guids.at("pet_leg_b");
    body.rightForeLegGuid = guids.at("pet_leg_c");
    ItemImages pet = Images(4);
    body.ConfigureItemDisplay(pet);
    EXPECT_EQ(Shown(pet),
              (std::vector{Picture("pet_leg_c"), Picture("pet_idle"), Picture("pet_leg_a"), Picture("pet_leg_b")}));
    // A cell with fewer images than the record draws is drawn as far as it goes.
    ItemImages short_ = Images(2);
    // Only the first two of the four pictures fit, so the same order is cut short rather than
    // rearranged.
    body.ConfigureItemDisplay(short_);
    EXPECT_EQ(Shown(short_), (std::vector{Picture("pet_leg_c"), Picture("pet_idle")}));
}

TEST_F(WearableRecordsTest, TintableIconsFollowTheirClassesAppliedColour) {
    // Before any figure was shown: grey hair, see-through eyebrows and beards.
    HairAsset hair;
    hair.foreHairGuid = guids.at("hair_front");
    EyebrowsAsset brows;
    BeardAsset beard;
    ItemImages hairImages = Images(2);
    ItemImages browImages = Images(1);
    ItemImages beardImages = Images(1);
    hair.ConfigureItemDisplay(hairImages);
    brows.ConfigureItemDisplay(browImages);
    beard.ConfigureItemDisplay(beardImages);
    // These starting colours are read before a figure exists, since applying colours to one
    // changes what the icons show. The second hair image is checked here and the first one further
    // down.
    EXPECT_EQ(hairImages[1]->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(browImages[0]->color, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(beardImages[0]->color, engine::Color(0, 0, 0, 0));

    // A figure's colours reach the icons on the next update; a record that cannot be tinted stays white.
    CharacterMannequin* m = MakePerson();
    const engine::Color red(0.8f, 0.1f, 0.1f, 1.0f);
    ColorAsset redRecord;
    redRecord.color = red;
    ASSERT_TRUE(m->ApplyColorAsset(&redRecord, CCItemCategoryType::Hair));
    ASSERT_TRUE(m->ApplyColorAsset(&redRecord, CCItemCategoryType::Beard));
    EXPECT_FALSE(m->ApplyColorAsset(&redRecord, CCItemCategoryType::Face));
    hair.UpdateDisplayColor(hairImages);
    beard.UpdateDisplayColor(beardImages);
    EXPECT_EQ(hairImages[0]->color, red);
    EXPECT_EQ(beardImages[0]->color, red);
    // The copy differs from the red hair only in canEditColor, so that flag alone accounts for the
    // white icon.
    HairAsset plain = hair;
    plain.canEditColor = false;
    ItemImages plainImages = Images(2);
    plain.ConfigureItemDisplay(plainImages);
    plain.UpdateDisplayColor(plainImages);
    EXPECT_EQ(plainImages[0]->color, engine::Color::white());
    m->eyebrowSwitchable->color = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    // The line above writes to the renderer directly, past ApplyColorAsset, so this call has to
    // pass the figure's present colours on before the eyebrow icon can pick them up.
    m->UpdateWearableAssetColor();
    brows.UpdateDisplayColor(browImages);
    EXPECT_EQ(browImages[0]->color, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(WearableRecordsTest, AHatIconIsSizedFromItsBoxAndABoxOfNoSizeKeepsThePlainSize) {
    HeadWearAsset hat;
    hat.headWearGuid = guids.at("Hat");
    ItemImages images = Images(1);
    hat.ConfigureItemDisplay(images);
    engine::RectTransform* rect = images[0]->rectTransform();
    // The icon stays square although the box is twice as wide as it is high. Its side is 0.95 of
    // the plain 3.84 expected for the flat hat below, and its position is the logged offset times
    // minus a half: 0.40 gives -0.2 and -0.20 gives 0.1.
    EXPECT_NEAR(rect->sizeDelta().x, 3.648f, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta().y, 3.648f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().x, -0.2f, 1e-5f);
    EXPECT_NEAR(rect->anchoredPosition().y, 0.1f, 1e-5f);
    EXPECT_EQ(images[0]->sprite(), Picture("hat"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "head wear data is (2.00, 1.00) and offset is (0.40, -0.20)"));

    HeadWearAsset flat;
    flat.headWearGuid = guids.at("FlatHat");
    ItemImages flatImages = Images(1);
    flat.ConfigureItemDisplay(flatImages);
    rect = flatImages[0]->rectTransform();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 3.84f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 3.84f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has a main box of no size"));

    // The nothing item stretches over the cell with a margin.
    HeadWearAsset none;
    none.headWearGuid = "none";
    ItemImages noneImages = Images(1);
    none.ConfigureItemDisplay(noneImages);
    rect = noneImages[0]->rectTransform();
    EXPECT_EQ(noneImages[0]->sprite(), empty);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
    // With the anchors on the cell's corners, the offsets are the margins. The upper one is
    // negative because it points inwards: a cell 3 wide leaves an icon 2.5 wide.
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(0.25f, 0.25f));
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(-0.25f, -0.25f));

    // A hat no bundle knows draws a clear image.
    HeadWearAsset lost;
    lost.headWearGuid = "ffffffffffffffffffffffffffffffff";
    ItemImages lostImages = Images(1);
    lost.ConfigureItemDisplay(lostImages);
    // A guid that cannot be found must not look like the nothing item, which draws the empty
    // sprite instead.
    EXPECT_EQ(lostImages[0]->sprite(), transparent);
}

// Whether a hat draws on its root or on a child it names, the cell's icon and the figure show its picture.
TEST_F(WearableRecordsTest, AHatShowsItsPictureInItsCellAndOnTheFigureWhereverItsRendererSits) {
    for (const char* name : {"Hat", "ChildHat"}) {
        SCOPED_TRACE(name);
        HeadWearAsset hat;
        hat.headWearGuid = guids.at(name);
        ItemImages images = Images(1);
        hat.ConfigureItemDisplay(images);
        EXPECT_EQ(images[0]->sprite(), Picture("hat"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "name is none"));
        // Both hats share one picture, so each needs a new figure; otherwise the sprite left by
        // the first could pass for the second.
        CharacterMannequin* m = MakePerson();
        ASSERT_TRUE(m->ApplyWearableAsset(&hat, CCItemCategoryType::HeadWear));
        // Stops the test here when no hat renderer was set, because the next line dereferences it.
        ASSERT_TRUE(m->headWear);
        EXPECT_EQ(m->headWear->sprite(), Picture("hat"));
    }
}

} // namespace
} // namespace wobo::test
