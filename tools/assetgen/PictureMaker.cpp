/*
 * Draws lists of shapes into RGBA pixels and packs such pixels as a PNG in memory. For each layer
 * a Sampler tells how far a point lies from the shape's edge, and Render turns sixteen such
 * answers per pixel into one averaged colour. Layers are laid over a canvas of premultiplied
 * doubles in list order, so a layer covers or cuts only what came before it. The canvas becomes
 * straight bytes once, at the end, so byte rounding does not build up from layer to layer.
 * EncodePng takes finished rows and lets SDL_image write through callbacks into a byte vector.
 */
#include "tools/assetgen/PictureMaker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

namespace {

constexpr int kSubsamples = 4; // per axis, so edges get 17 levels of coverage
constexpr double kPi = 3.14159265358979323846;

struct V {
    double x = 0.0;
    double y = 0.0;
};
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
double Length(V a) {
    return std::sqrt(Dot(a, a));
}

// Signed distances: negative inside. p is relative to the shape's centre, h its half size.
double BoxDistance(V p, V h) {
    // q is how far p lies beyond each pair of sides. Outside, the positive parts form a right
    // triangle to the nearest corner or side: with h (10, 5) and p (13, 9), q is (3, 4) and the
    // distance 5. Inside, both are negative and the larger one is the nearest side.
    V q{std::abs(p.x) - h.x, std::abs(p.y) - h.y};
    V outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0);
}

double RoundBoxDistance(V p, V h, double r) {
    // A radius above half the shorter side would make the inner box negative. The shape is that
    // smaller box grown by r, which is what rounds the corners.
    r = std::clamp(r, 0.0, std::min(h.x, h.y));
    return BoxDistance(p, {h.x - r, h.y - r}) - r;
}

// Close to the true distance near the edge, which is all the outline needs.
double EllipseDistance(V p, V h) {
    V a{p.x / h.x, p.y / h.y};
    V b{p.x / (h.x * h.x), p.y / (h.y * h.y)};
    double k0 = Length(a);
    double k1 = Length(b);
    // Only the centre gives zero here, and the division below would be 0 / 0 there. For a circle
    // the formula is exact: h (10, 10) and p (5, 0) give 0.5 * -0.5 / 0.05 = -5.
    if (k1 == 0.0)
        return -std::min(h.x, h.y);
    return k0 * (k0 - 1.0) / k1;
}

// Keeps the smallest squared distance to any edge and takes one root at the end. The sign starts
// as outside and flips at each edge that a level ray from p crosses, so an odd number of crossings
// means inside. Needs at least one vertex and no two equal neighbours, since an edge of zero
// length divides by zero.
double PolygonDistance(V p, const std::vector<V>& v) {
    double d = Dot(p - v[0], p - v[0]);
    double sign = 1.0;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V e = v[j] - v[i];
        V w = p - v[i];
        V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
        d = std::min(d, Dot(b, b));
        // One comparison includes its end and the other does not, so a vertex shared by two edges
        // is not counted twice when p is level with it.
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A shape ready to sample: its outline as a polygon where it has one, its size resolved.
class Sampler {
public:
    // Keeps a reference to the spec, which must therefore outlive the sampler. Values below zero
    // for radius and thickness are resolved here: a 64 x 32 shape has a shorter half of 16, so its
    // radius becomes 8 and its ring band 4.
    explicit Sampler(const ShapeSpec& s) : s_(s), half_{s.width / 2, s.height / 2} {
        double angle = -s.rotation * kPi / 180.0; // counter-clockwise as seen, with y pointing down
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        double shorter = std::min(half_.x, half_.y);
        if (s.shape == Shape::Triangle)
            polygon_ = {{0.0, -half_.y}, {half_.x, half_.y}, {-half_.x, half_.y}};
        if (s.shape == Shape::Star) {
            // Outer and inner corners alternate, beginning straight up because y points down. Five
            // points give ten corners, 36 degrees apart. The star fits the shorter side, while the
            // triangle above fills the whole box.
            for (int k = 0; k < s.points * 2; ++k) {
                double a = -kPi / 2 + k * kPi / s.points;
                double r = (k % 2 == 0 ? 1.0 : s.innerRatio) * shorter;
                polygon_.push_back({r * std::cos(a), r * std::sin(a)});
            }
        }
        radius_ = s.radius >= 0 ? s.radius : shorter / 2;
        thickness_ = s.thickness >= 0 ? s.thickness : shorter / 4;
    }

    // The pixels the shape can touch: its turned box, a pixel wider. Outside it every sample is outside the shape,
    // so skipping them changes no byte and spares big pictures of many small layers most of the work.
    void Bounds(int width, int height, int& x0, int& y0, int& x1, int& y1) const {
        double ex = std::abs(cos_) * half_.x + std::abs(sin_) * half_.y + 1.0;
        double ey = std::abs(sin_) * half_.x + std::abs(cos_) * half_.y + 1.0;
        // Clamped while still a double, because converting a value outside the range of int is
        // undefined. x1 and y1 are exclusive: an unturned 20 x 20 shape centred on 32 in a 64
        // pixel picture gives 21 to 43.
        x0 = static_cast<int>(std::clamp(std::floor(s_.x - ex), 0.0, double(width)));
        x1 = static_cast<int>(std::clamp(std::ceil(s_.x + ex), 0.0, double(width)));
        y0 = static_cast<int>(std::clamp(std::floor(s_.y - ey), 0.0, double(height)));
        y1 = static_cast<int>(std::clamp(std::ceil(s_.y + ey), 0.0, double(height)));
    }

    // Takes picture coordinates and returns pixels, negative inside. With a rotation of 90, a
    // point 10 above the centre is turned back to 10 right of it, so the shape's right side shows
    // at the top.
    double Distance(double px, double py) const {
        V d{px - s_.x, py - s_.y};
        // Sampling the unrotated shape at the point turned back.
        V p{d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_};
        double shorter = std::min(half_.x, half_.y);
        switch (s_.shape) {
        case Shape::Rect:
            return BoxDistance(p, half_);
        case Shape::RoundRect:
            return RoundBoxDistance(p, half_, radius_);
        case Shape::Circle:
            return Length(p) - shorter;
        case Shape::Ellipse:
            return EllipseDistance(p, half_);
        case Shape::Triangle:
        case Shape::Star:
            return PolygonDistance(p, polygon_);
        case Shape::Ring: {
            // The band lies inside the outer radius: with radius 16 and t 4 it runs from 12 to 16,
            // and its middle at 14 gives -2. The minimum keeps a thickness of 0 from making the
            // band vanish.
            double t = std::max(thickness_, 0.5);
            return std::abs(Length(p) - shorter + t / 2) - t / 2;
        }
        }
        return 1.0;
    }

private:
    const ShapeSpec& s_;
    V half_;
    double cos_ = 1.0;
    double sin_ = 0.0;
    double radius_ = 0.0;
    double thickness_ = 0.0;
    std::vector<V> polygon_;
};

// Colours already multiplied by alpha, so that clear samples add nothing to an average and leave
// no dark or white fringe on edges.
struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

Premultiplied FromRgba(const Rgba& c) {
    double a = c.a / 255.0;
    return {c.r / 255.0 * a, c.g / 255.0 * a, c.b / 255.0 * a, a};
}

} // namespace

std::vector<uint8_t> PictureMaker::Render(const PictureSpec& picture) {
    const int w = picture.width;
    const int h = picture.height;
    std::vector<Premultiplied> canvas(static_cast<size_t>(w) * h);
    for (const ShapeSpec& layer : picture.layers) {
        Sampler sampler(layer);
        Premultiplied fill = FromRgba(layer.fill);
        Premultiplied outline = layer.outline ? FromRgba(*layer.outline) : Premultiplied{};
        bool hasOutline = layer.outline && layer.outlineWidth > 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        sampler.Bounds(w, h, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The layer's own colour at this pixel, averaged over the subsamples, then laid over.
                Premultiplied sum;
                for (int j = 0; j < kSubsamples; ++j) {
                    for (int i = 0; i < kSubsamples; ++i) {
                        // Samples sit in the middle of each quarter pixel, at 0.125, 0.375, 0.625
                        // and 0.875, so they are spread evenly about the pixel's centre.
                        double d = sampler.Distance(x + (i + 0.5) / kSubsamples, y + (j + 0.5) / kSubsamples);
                        if (d > 0)
                            continue;
                        // The outline is taken from the shape's own inner rim, so it does not make
                        // the shape larger. With a width of 2, depths from 0 up to 2 get the
                        // outline colour and deeper ones the fill.
                        const Premultiplied& c = hasOutline && d > -layer.outlineWidth ? outline : fill;
                        // With soft at 4, a sample 1 pixel inside the edge counts for a quarter,
                        // and full strength starts 4 pixels in.
                        double weight = layer.soft > 0 ? std::min(1.0, -d / layer.soft) : 1.0;
                        sum.r += c.r * weight;
                        sum.g += c.g * weight;
                        sum.b += c.b * weight;
                        sum.a += c.a * weight;
                    }
                }
                constexpr double n = kSubsamples * kSubsamples;
                Premultiplied& dst = canvas[static_cast<size_t>(y) * w + x];
                if (layer.cut) {
                    // Only the alpha of the cutting layer matters, not its colour. An opaque one
                    // clears what it fully covers; one at half alpha leaves about half. All four
                    // channels shrink alike, so the colour that remains keeps its hue.
                    double keep = 1.0 - sum.a / n;
                    dst.r *= keep;
                    dst.g *= keep;
                    dst.b *= keep;
                    dst.a *= keep;
                    continue;
                }
                // The usual "over" rule for premultiplied colours. Opaque red covering half a
                // pixel of opaque blue gives 0.5 red, 0.5 blue and alpha 1.
                double keep = 1.0 - sum.a / n;
                dst.r = sum.r / n + dst.r * keep;
                dst.g = sum.g / n + dst.g * keep;
                dst.b = sum.b / n + dst.b * keep;
                dst.a = sum.a / n + dst.a * keep;
            }
        }
    }
    std::vector<uint8_t> out(canvas.size() * 4);
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (size_t i = 0; i < canvas.size(); ++i) {
        const Premultiplied& c = canvas[i];
        // Fully clear pixels keep black so the file does not depend on rounding noise.
        double inv = c.a > 0 ? 1.0 / c.a : 0.0;
        out[i * 4 + 0] = byte(c.r * inv);
        out[i * 4 + 1] = byte(c.g * inv);
        out[i * 4 + 2] = byte(c.b * inv);
        out[i * 4 + 3] = byte(c.a);
    }
    return out;
}

namespace {

// An SDL_RWops that writes into a growing byte vector, so the PNG never touches the disk half-made.
struct MemoryWriter {
    std::vector<uint8_t>* bytes;
    Sint64 position = 0;
};

Sint64 WriterSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryWriter*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 WriterSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    // A seek past the end is accepted; the next write grows the vector and fills the gap with
    // zeros.
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? m->position : WriterSize(rw);
    if (base + offset < 0)
        return -1;
    m->position = base + offset;
    return m->position;
}

size_t WriterRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t WriterWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    // Writes may land on bytes already there, so the vector grows only when the end of this write
    // passes its size.
    auto end = static_cast<size_t>(m->position) + n;
    if (m->bytes->size() < end)
        m->bytes->resize(end);
    std::memcpy(m->bytes->data() + m->position, data, n);
    m->position = static_cast<Sint64>(end);
    // SDL expects the number of items written, not the number of bytes.
    return count;
}

// Frees only the SDL_RWops. The writer and its bytes belong to EncodePng and are still needed
// after the close.
int WriterClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

// rgba must hold at least width * height * 4 bytes; this is not checked.
std::optional<std::vector<uint8_t>> PictureMaker::EncodePng(const std::vector<uint8_t>& rgba, int width, int height,
                                                            std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Copied row by row because the surface's pitch may be wider than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    rgba.data() + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    std::vector<uint8_t> bytes;
    MemoryWriter writer{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        error = SDL_GetError();
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = WriterSize;
    rw->seek = WriterSeek;
    rw->read = WriterRead;
    rw->write = WriterWrite;
    rw->close = WriterClose;
    rw->hidden.unknown.data1 = &writer;
    // The 1 tells SDL_image to close rw when done, which ends in WriterClose, so rw must not be
    // freed again here.
    int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

} // namespace assetgen
