// A sprite turned the same way frame after frame is drawn from a turned copy made once; it must
// look as the sprite drawn afresh does.
#include "tests/engine/render/RenderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine::test {
namespace {

class TurnedCopyTest : public RenderTest {
protected:
    // Every pixel of b matches a pixel of a at most one pixel away, within tolerance per channel;
    // gives the number that do not.
    static int PixelsOffByMoreThanAPixel(const Image& a, const Image& b, int tolerance) {
        int off = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const Color32 p = b.GetPixel32(x, y);
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= a.width() || ny >= a.height())
                            continue;
                        const Color32 q = a.GetPixel32(nx, ny);
                        matched = std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
                                  std::abs(p.b - q.b) <= tolerance && std::abs(p.a - q.a) <= tolerance;
                    }
                }
                off += matched ? 0 : 1;
            }
        }
        return off;
    }

    // A 2 x 1 unit sprite with a soft edge: opaque left half, opaque right half of another colour,
    // the outermost pixel ring half transparent.
    static std::shared_ptr<Sprite> SoftSplitSprite() {
        Image image(32, 16, Color::clear());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                Color c = x < 16 ? Color(1.0f, 0.2f, 0.1f, 1.0f) : Color(0.1f, 0.4f, 1.0f, 1.0f);
                if (x == 0 || y == 0 || x == 31 || y == 15)
                    c.a = 0.5f;
                image.SetPixel(x, y, c);
            }
        return Sprite::Create(Texture::Create(std::move(image)), {}, {0.5f, 0.5f}, 16.0f);
    }
};

TEST_F(TurnedCopyTest, ACopyLooksAsTheSpriteDrawnAfresh) {
    struct Case {
        float angle;
        float scale;
        bool flipX;
        Color tint;
    };
    const Case cases[] = {
        {30.0f, 3.0f, false, Color::white()},
        {135.0f, 2.5f, true, Color::white()},
        {-60.0f, 4.0f, false, Color(1.0f, 1.0f, 1.0f, 0.5f)},
        {200.0f, 1.7f, true, Color(0.5f, 1.0f, 0.5f, 1.0f)},
    };
    MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE("turned " + std::to_string(c.angle));
        SpriteRenderer* sprite = MakeSprite("Turned", SoftSplitSprite(), {0.3f, -0.2f, 0.0f});
        sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, c.angle});
        sprite->transform()->SetLocalScale({c.scale, c.scale, 1.0f});
        sprite->flipX = c.flipX;
        sprite->color = c.tint;

        Frame(); // the first frame of a turn draws it afresh
        const Image fresh = renderer->ReadScreen();
        Frame(); // the same turn again: the copy is made and drawn
        Frame();
        const Image copied = renderer->ReadScreen();

        EXPECT_EQ(PixelsOffByMoreThanAPixel(fresh, copied, 8), 0);
        EXPECT_EQ(PixelsOffByMoreThanAPixel(copied, fresh, 8), 0);
        // Something was drawn: the middle of the sprite is not the background.
        EXPECT_FALSE(Near(PixelAt({0.3f, -0.2f}), kBackground, 20));

        // A sprite turning a little every frame is drawn afresh each time, and right.
        for (int i = 1; i <= 3; ++i) {
            sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, c.angle + static_cast<float>(i) * 7.0f});
            Frame();
        }
        const Image turning = renderer->ReadScreen();
        sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, c.angle + 21.0f});
        Frame();
        Frame();
        EXPECT_EQ(PixelsOffByMoreThanAPixel(turning, renderer->ReadScreen(), 8), 0);
        world.DestroyImmediate(sprite->gameObject());
    }
}

} // namespace
} // namespace engine::test
