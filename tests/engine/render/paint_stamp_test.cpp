#include "engine/render/PaintStamp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(PaintStampTest, AStampPaintsItsDiscAndErasingTakesItAwayAgain) {
    Image picture(40, 20);
    const RectInt touched = StampBrush(picture, nullptr, {{10, 10}, 8, 0, Color(1, 0, 0, 1), 1, false});
    EXPECT_FALSE(touched.empty());
    EXPECT_EQ(picture.GetPixel32(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(10, 15).a, 0); // outside the disc
    EXPECT_EQ(picture.GetPixel32(30, 10).a, 0);

    // Half opacity over the red blends towards the new colour and keeps it opaque.
    StampBrush(picture, nullptr, {{10, 10}, 8, 0, Color(0, 0, 1, 1), 0.5f, false});
    const Color32 mixed = picture.GetPixel32(10, 10);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);

    StampBrush(picture, nullptr, {{10, 10}, 8, 0, Color::white(), 1, true});
    EXPECT_EQ(picture.GetPixel32(10, 10).a, 0);
}

TEST(PaintStampTest, ABrushPictureShapesTheStampAndTurnsWithIt) {
    // A brush whose left half is solid.
    Image brush(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            brush.SetPixel(x, y, Color::white());
    Image picture(20, 20);
    StampBrush(picture, &brush, {{10, 10}, 8, 0, Color(0, 1, 0, 1), 1, false});
    EXPECT_EQ(picture.GetPixel32(8, 10).a, 255);
    EXPECT_EQ(picture.GetPixel32(12, 10).a, 0);
    // Turned half way round, the solid half is on the right.
    Image turned(20, 20);
    StampBrush(turned, &brush, {{10, 10}, 8, 180, Color(0, 1, 0, 1), 1, false});
    EXPECT_EQ(turned.GetPixel32(8, 10).a, 0);
    EXPECT_EQ(turned.GetPixel32(12, 10).a, 255);
}

TEST(PaintStampTest, StampsOffThePictureOrOfNoSizeChangeNothing) {
    Image picture(10, 10);
    const Image before = picture;
    for (const BrushStamp& stamp : {BrushStamp{{-50, 5}, 8}, BrushStamp{{5, 5}, 0}, BrushStamp{{5, 5}, -3},
                                    BrushStamp{{NAN, 5}, 4}}) {
        EXPECT_TRUE(StampBrush(picture, nullptr, stamp).empty());
        EXPECT_EQ(picture, before);
    }
    // Half over an edge, only the inside part is painted.
    EXPECT_FALSE(StampBrush(picture, nullptr, {{0, 5}, 6, 0, Color::white(), 1, false}).empty());
    EXPECT_EQ(picture.GetPixel32(0, 5).a, 255);
}

} // namespace
} // namespace engine::test
