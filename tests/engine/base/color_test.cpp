/*
 * Checks Color's conversions to and from hex text and HSV, and its interpolation. Text conversion
 * works in bytes, so a round trip may move a channel by half a byte step but must give the same
 * text again. HSV keeps hue in the range 0 to 1, wraps hues outside it and carries no alpha, so
 * colours come back opaque.
 */
#include "engine/base/Color.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

// The tolerance is absolute and applies to the channels one by one, so a failure names the channel
// that is off.
void ExpectColorNear(Color actual, Color expected, float tol) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

bool IsUpperHex8(const std::string& s) {
    if (s.size() != 8)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

TEST(ColorTest, HtmlStringIsEightUpperCaseDigits) {
    struct Case {
        Color color;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5, which becomes 128
    // or 80 in hex, and 0.25 gives 63.75, which becomes 64 or 40. NaN counts as 0, so it can't
    // reach the integer conversion.
    const Case cases[] = {{Color::red(), "FF0000FF"},
                          {Color::clear(), "00000000"},
                          {Color::white(), "FFFFFFFF"},
                          {{0.5f, 0.25f, 0.75f, 0.2f}, "8040BF33"},
                          {{171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1}, "ABCDEFFF"},
                          {{1.5f, -1.0f, 2.0f, -0.1f}, "FF00FF00"},
                          {{nan, 1, nan, nan}, "00FF0000"}};
    for (const Case& c : cases) {
        std::string s = Color::ToHtmlStringRGBA(c.color);
        EXPECT_EQ(s, c.expected);
        EXPECT_TRUE(IsUpperHex8(s)) << s;
    }
}

TEST(ColorTest, FromHtmlStringAcceptsBothLengthsWithOrWithoutHash) {
    struct Case {
        const char* text;
        Color expected;
    };
    // CC is 204, and 204 / 255 = 0.8. Six digits leave out alpha, which then defaults to 1.
    const Case cases[] = {{"#FF8000CC", {1, 128 / 255.0f, 0, 0.8f}},
                          {"FF8000CC", {1, 128 / 255.0f, 0, 0.8f}},
                          {"ff8000cc", {1, 128 / 255.0f, 0, 0.8f}},
                          {"FF8000", {1, 128 / 255.0f, 0, 1}},
                          {"#0a0B0c", {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
                          {"#00000000", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Color> parsed = Color::FromHtmlString(c.text);
        ASSERT_TRUE(parsed.has_value());
        ExpectColorNear(*parsed, c.expected, 1e-6f);
    }
}

TEST(ColorTest, FromHtmlStringRejectsBadText) {
    // Besides wrong lengths, the list holds signs, blanks and an 0x prefix, which the C number
    // parsers would accept. The three-digit CSS short form is refused as well.
    const char* bad[] = {"",           "#",       "FF800",   "FF8000C", "#FF8000CCD", "FF8000CC00",
                         "GG0000",     "#FF 000", " FF0000", "FF0000 ", "##FF0000",   "0xFF0000",
                         "FF8000CC\n", "-F8000",  "+F8000",  "#FFF",    "FF8000#"};
    for (const char* text : bad)
        EXPECT_FALSE(Color::FromHtmlString(text).has_value()) << '"' << text << '"';
    // The NUL is written into a std::string because a literal passed as a C string would end
    // there. The length stays 8, so the text has to be refused for its content.
    std::string embeddedNul = "FF00FF00";
    embeddedNul[2] = '\0';
    EXPECT_FALSE(Color::FromHtmlString(embeddedNul).has_value());
}

TEST(ColorTest, HtmlStringRoundTripsAtByteResolution) {
    // A fixed seed keeps the colours the same from run to run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 200; ++i) {
        Color c{random.Value(), random.Value(), random.Value(), random.Value()};
        std::string s = Color::ToHtmlStringRGBA(c);
        std::optional<Color> back = Color::FromHtmlString(s);
        ASSERT_TRUE(back.has_value()) << s;
        // Rounding to a byte moves a channel by at most half of 1/255; the extra 1e-6 covers float
        // error.
        ExpectColorNear(*back, c, 0.5f / 255.0f + 1e-6f);
        EXPECT_EQ(Color::ToHtmlStringRGBA(*back), s);
    }
}

TEST(ColorTest, HsvRoundTrips) {
    const Color colors[] = {Color::red(),
                            Color::green(),
                            Color::blue(),
                            {1, 1, 0},
                            {0, 1, 1},
                            {1, 0, 1},
                            Color::white(),
                            Color::black(),
                            Color::gray(),
                            {0.2f, 0.4f, 0.6f},
                            {0.9f, 0.1f, 0.3f},
                            {0.3f, 0.3f, 0.2f},
                            {1.0f, 0.0f, 0.001f},
                            {0.05f, 0.9f, 0.85f},
                            {0.6f, 0.2f, 0.95f},
                            {0.7f, 0.7f, 0.71f}};
    // The colour {1, 0, 0.001} sits just below a full turn: its raw hue is about -0.00017 and has
    // to wrap to 0.99983 to pass the range check.
    for (Color c : colors) {
        SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b);
        // Start outside the valid range so that an output left unwritten fails the checks below.
        float h = -1;
        float s = -1;
        float v = -1;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LE(h, 1.0f);
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 1.0f);
        ExpectColorNear(Color::HSVToRGB(h, s, v), {c.r, c.g, c.b, 1}, 1e-5f);
    }
}

TEST(ColorTest, HsvMatchesKnownValues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // For {0.5, 0.25, 0.25} the value is the largest channel, 0.5, and the saturation is (0.5 -
    // 0.25) / 0.5 = 0.5. Gray has no hue and black has no saturation either; both report 0 where
    // the plain formulas would divide by zero.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},     {Color::green(), 1 / 3.0f, 1, 1},      {Color::blue(), 2 / 3.0f, 1, 1},
        {{1, 0, 1}, 5 / 6.0f, 1, 1}, {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f}, {Color::gray(), 0, 0, 0.5f},
        {Color::black(), 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        float h = 0;
        float s = 0;
        float v = 0;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
    }
}

TEST(ColorTest, HsvHueWrapsOutsideZeroToOne) {
    ExpectColorNear(Color::HSVToRGB(1.0f, 1, 1), Color::red(), 1e-6f);
    // A hue of -1/3 wraps to 2/3, which is blue, and 4/3 below wraps to 1/3, which is green.
    ExpectColorNear(Color::HSVToRGB(-1 / 3.0f, 1, 1), Color::blue(), 1e-5f);
    ExpectColorNear(Color::HSVToRGB(4 / 3.0f, 1, 1), Color::green(), 1e-5f);
    // Adding 1 to such a small negative rounds to exactly 1 in float, so the wrapped hue may land
    // on the upper end and must still give red.
    ExpectColorNear(Color::HSVToRGB(-1e-9f, 1, 1), Color::red(), 1e-5f);
}

TEST(ColorTest, LerpClampsT) {
    ExpectColorNear(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1}, 1e-6f);
    // Exact comparison is intended: a clamped t has to return the end colour itself.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::red(), 3.0f), Color::red());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::red(), -1.0f), Color::black());
    // Alpha is blended like the other channels.
    ExpectColorNear(Color::Lerp(Color::clear(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f);
}

} // namespace
} // namespace engine
