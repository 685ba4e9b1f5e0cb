#include "Artwork.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// --- A tiny rasteriser over pixel centres ----------------------------------------

struct TPoint {
    double x;
    double y;
};

// Even-odd test of the point (px, py) against a closed polygon.
bool InsidePolygon(const std::vector<TPoint>& poly, double px, double py) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TPoint& a = poly[i];
        const TPoint& b = poly[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double DistanceToSegment(TPoint a, TPoint b, double px, double py) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - px;
    const double ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// A picture as a grid of colours; 0 is the transparent key.
class TPixelArt {
public:
    TPixelArt(int width, int height) : FWidth(width), FHeight(height), FPixels(width * height, 0) {}

    QRgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
        return FPixels[y * FWidth + x];
    }
    void Set(int x, int y, QRgb color) {
        if (x >= 0 && y >= 0 && x < FWidth && y < FHeight) FPixels[y * FWidth + x] = color;
    }

    template <typename Test> void Fill(QRgb color, Test inside) {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(x, y, color);
    }
    void Polygon(QRgb color, const std::vector<TPoint>& poly) {
        Fill(color, [&](double x, double y) { return InsidePolygon(poly, x, y); });
    }
    void Ellipse(QRgb color, double cx, double cy, double rx, double ry) {
        Fill(color, [&](double x, double y) {
            const double u = (x - cx) / rx;
            const double v = (y - cy) / ry;
            return u * u + v * v <= 1.0;
        });
    }
    void Line(QRgb color, TPoint a, TPoint b, double halfWidth) {
        Fill(color, [&](double x, double y) { return DistanceToSegment(a, b, x, y) <= halfWidth; });
    }

    // Pixels of colour `from` that touch a pixel of another colour on the side
    // (dx, dy) take colour `to`: the shaded or lit rim of a shape.
    void Rim(QRgb from, QRgb to, int dx, int dy) {
        std::vector<std::pair<int, int>> hits;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (At(x, y) == from && At(x + dx, y + dy) != from) hits.emplace_back(x, y);
        for (const auto& [x, y] : hits)
            Set(x, y, to);
    }

    // Every drawn pixel next to a key pixel (4-neighbourhood) becomes `color`.
    void Outline(QRgb color) {
        std::vector<std::pair<int, int>> hits;
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (At(x, y) != 0 &&
                    (IsKey(x - 1, y) || IsKey(x + 1, y) || IsKey(x, y - 1) || IsKey(x, y + 1)))
                    hits.emplace_back(x, y);
        for (const auto& [x, y] : hits)
            Set(x, y, color);
    }

    QImage ToImage() const {
        QImage image(FWidth, FHeight, QImage::Format_RGB32);
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                const QRgb c = At(x, y);
                image.setPixel(x, y, c == 0 ? ArtworkKeyColor : c);
            }
        return image;
    }

private:
    // Outside the picture counts as key, so shapes touching the edge get a rim.
    bool IsKey(int x, int y) const {
        return x < 0 || y < 0 || x >= FWidth || y >= FHeight || At(x, y) == 0;
    }

    int FWidth;
    int FHeight;
    std::vector<QRgb> FPixels;
};

// An indexed copy of `image`, whose colours must number 256 at most; the colour
// table is sorted, so the same picture always gives the same file.
QImage ToIndexed(const QImage& image) {
    std::map<QRgb, int> index;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            index.emplace(image.pixel(x, y), 0);
    QList<QRgb> table;
    for (auto& [color, i] : index) {
        i = static_cast<int>(table.size());
        table.append(color);
    }
    Q_ASSERT(table.size() <= 256);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexed.setPixel(x, y, static_cast<uint>(index[image.pixel(x, y)]));
    return indexed;
}

// --- Fixed pseudo-random sequence (splitmix64) ------------------------------------

class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : FState(seed) {}
    double Next() { // in [0, 1)
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t FState;
};

} // namespace

// --- Logo ---------------------------------------------------------------------

// The hand comes in from the right and writes towards the lower left; the lowest
// rows stay free, since the "ID3" title is laid over them.
QImage MakeLogoArtwork() {
    const QRgb outline = qRgb(56, 32, 24);
    const QRgb sleeve = qRgb(40, 88, 176);
    const QRgb sleeveDark = qRgb(24, 52, 120);
    const QRgb sleeveLight = qRgb(96, 144, 216);
    const QRgb cuff = qRgb(248, 248, 240);
    const QRgb cuffShade = qRgb(192, 192, 204);
    const QRgb skin = qRgb(250, 204, 156);
    const QRgb skinShade = qRgb(220, 156, 104);
    const QRgb skinLight = qRgb(255, 232, 204);
    const QRgb crease = qRgb(176, 104, 64);
    const QRgb penBody = qRgb(176, 24, 32);
    const QRgb penLight = qRgb(240, 96, 96);
    const QRgb penDark = qRgb(112, 8, 16);
    const QRgb gold = qRgb(240, 192, 48);
    const QRgb nib = qRgb(208, 208, 220);
    const QRgb nibDark = qRgb(104, 104, 120);
    const QRgb ink = qRgb(24, 40, 160);

    TPixelArt art(32, 32);

    // The stroke of ink the pen has just written.
    art.Line(ink, {0.8, 23.2}, {3.2, 21.6}, 0.6);

    // The pen, from its cap above the hand down to the nib.
    art.Line(penBody, {27.5, 1.0}, {8.0, 17.5}, 1.7);
    art.Rim(penBody, penLight, -1, -1);
    art.Rim(penBody, penDark, 1, 1);
    art.Line(gold, {24.2, 3.6}, {25.4, 2.6}, 1.7);
    art.Polygon(nib, {{6.2, 15.2}, {10.2, 19.0}, {2.8, 22.2}});
    art.Rim(nib, nibDark, 1, 1);

    // Sleeve and cuff coming in from the right edge.
    art.Polygon(sleeve, {{26.0, 8.0}, {32.0, 5.0}, {32.0, 24.0}, {28.0, 24.0}});
    art.Rim(sleeve, sleeveDark, 1, 1);
    art.Rim(sleeve, sleeveLight, -1, 0);
    art.Polygon(cuff, {{22.5, 9.5}, {26.6, 7.6}, {28.8, 23.4}, {24.2, 23.0}});
    art.Rim(cuff, cuffShade, 1, 1);

    // The back of the hand with the fingers curled under the pen.
    art.Polygon(skin, {{23.5, 9.5},
                       {18.0, 8.2},
                       {13.5, 9.4},
                       {10.0, 12.5},
                       {7.5, 16.0},
                       {8.5, 18.4},
                       {11.0, 17.2},
                       {11.5, 20.0},
                       {15.0, 21.6},
                       {20.0, 22.0},
                       {24.6, 21.6}});
    art.Ellipse(skin, 13.2, 20.0, 2.8, 2.3);
    art.Ellipse(skin, 17.4, 21.4, 2.9, 1.9);
    art.Ellipse(skin, 21.8, 21.6, 2.9, 1.8);
    // The thumb, lying over the pen.
    art.Polygon(skin, {{19.5, 10.5},
                       {15.0, 8.6},
                       {11.2, 11.0},
                       {9.6, 13.6},
                       {11.4, 14.2},
                       {15.5, 12.6},
                       {19.0, 13.6}});
    art.Rim(skin, skinShade, 1, 1);
    art.Rim(skin, skinLight, -1, -1);

    // Where the fingers and the thumb meet the hand.
    art.Line(crease, {11.6, 18.2}, {14.6, 17.6}, 0.45);
    art.Line(crease, {15.4, 19.8}, {18.6, 19.6}, 0.45);
    art.Line(crease, {19.8, 20.0}, {22.8, 19.8}, 0.45);
    art.Line(crease, {12.4, 14.6}, {16.2, 13.2}, 0.45);
    art.Line(crease, {19.4, 14.0}, {21.0, 16.5}, 0.45);

    art.Outline(outline);
    return ToIndexed(art.ToImage());
}

// --- Title --------------------------------------------------------------------

QImage MakeTitleArtwork() {
    // Letters 11 pixels high; 'X' marks the letter body.
    static const char* const Letters[11] = {
        "XXXX..XXXXXX....XXXXXX.", ".XX...XXXXXXX..XXXXXXXX", ".XX...XX...XXX.XX....XX",
        ".XX...XX....XX.......XX", ".XX...XX....XX....XXXX.", ".XX...XX....XX....XXXX.",
        ".XX...XX....XX.......XX", ".XX...XX....XX.......XX", ".XX...XX...XXX.XX....XX",
        ".XX...XXXXXXX..XXXXXXXX", "XXXX..XXXXXX....XXXXXX.",
    };
    const int left = 3;
    const int top = 2;
    const QRgb white = qRgb(255, 255, 255);
    const QRgb rim = qRgb(0, 96, 0);

    TPixelArt art(29, 15);
    for (int row = 0; row < 11; ++row)
        for (int column = 0; Letters[row][column] != '\0'; ++column)
            if (Letters[row][column] == 'X') {
                // Light green at the top of the letters, deep green at the foot.
                const int g = 216 - row * 9;
                art.Set(left + column, top + row, qRgb(g / 4, g, g / 5));
            }
    // A dark green edge on the lower right and a white border all round make the
    // letters stand out over the logo.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 29; ++x) {
            const QRgb here = art.At(x, y);
            if (here != 0 && here != rim && (art.At(x + 1, y) == 0 || art.At(x, y + 1) == 0))
                art.Set(x, y, rim);
        }
    TPixelArt bordered = art;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 29; ++x)
            if (art.At(x, y) == 0)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (art.At(x + dx, y + dy) != 0) bordered.Set(x, y, white);

    // Keep only colours that 5-6-5 bits can hold.
    return bordered.ToImage()
        .convertToFormat(QImage::Format_RGB16)
        .convertToFormat(QImage::Format_RGB32);
}

// --- Paper --------------------------------------------------------------------

namespace {

constexpr int PaperSize = 193;

// A crumpled sheet as a height field over a grid of jittered points that wraps
// around the edges. Each grid square is cut into two triangles along a random
// diagonal; every triangle is a flat piece of paper, and the light on it
// depends on how it is tilted.
class TCrumpledSheet {
public:
    TCrumpledSheet(int cells, double depth, TRandom& random)
        : FCells(cells), FCellSize(double(PaperSize) / cells) {
        for (int i = 0; i < cells * cells; ++i) {
            TVertex vertex;
            vertex.x = (i % cells + (random.Next() - 0.5) * 0.6) * FCellSize;
            vertex.y = (i / cells + (random.Next() - 0.5) * 0.6) * FCellSize;
            vertex.z = random.Next() * depth;
            FVertices.push_back(vertex);
            FFlips.push_back(random.Next() < 0.5);
        }
    }

    // The slope (dz/dx, dz/dy) of the piece of paper under (x, y).
    void Slope(double x, double y, double& sx, double& sy) const {
        const int ci = static_cast<int>(std::floor(x / FCellSize));
        const int cj = static_cast<int>(std::floor(y / FCellSize));
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int i = ci + di;
                const int j = cj + dj;
                const TVertex a = At(i, j);
                const TVertex b = At(i + 1, j);
                const TVertex c = At(i + 1, j + 1);
                const TVertex d = At(i, j + 1);
                const bool flip = FFlips[Wrap(j) * FCells + Wrap(i)];
                const TVertex first[3] = {a, b, flip ? d : c};
                const TVertex second[3] = {flip ? b : a, c, d};
                for (const TVertex* triangle : {first, second})
                    if (Contains(triangle, x, y)) {
                        PlaneSlope(triangle, sx, sy);
                        return;
                    }
            }
        sx = sy = 0;
    }

private:
    struct TVertex {
        double x;
        double y;
        double z;
    };

    int Wrap(int i) const { return ((i % FCells) + FCells) % FCells; }

    // Vertex (i, j) of the endless grid: a stored vertex moved by whole sheets.
    TVertex At(int i, int j) const {
        TVertex vertex = FVertices[Wrap(j) * FCells + Wrap(i)];
        vertex.x += (i - Wrap(i)) / FCells * PaperSize;
        vertex.y += (j - Wrap(j)) / FCells * PaperSize;
        return vertex;
    }

    static bool Contains(const TVertex* t, double x, double y) {
        const auto side = [](const TVertex& p, const TVertex& q, double x, double y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        const double s1 = side(t[0], t[1], x, y);
        const double s2 = side(t[1], t[2], x, y);
        const double s3 = side(t[2], t[0], x, y);
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    }

    static void PlaneSlope(const TVertex* t, double& sx, double& sy) {
        const double ux = t[1].x - t[0].x, uy = t[1].y - t[0].y, uz = t[1].z - t[0].z;
        const double vx = t[2].x - t[0].x, vy = t[2].y - t[0].y, vz = t[2].z - t[0].z;
        const double nx = uy * vz - uz * vy;
        const double ny = uz * vx - ux * vz;
        const double nz = ux * vy - uy * vx;
        sx = -nx / nz;
        sy = -ny / nz;
    }

    int FCells;
    double FCellSize;
    std::vector<TVertex> FVertices;
    std::vector<bool> FFlips;
};

} // namespace

QImage MakePaperArtwork() {
    TRandom random(0x7A7B0193);
    const TCrumpledSheet coarse(5, 16.0, random);
    const TCrumpledSheet fine(11, 4.0, random);

    // Light from the upper left, fairly high.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    std::vector<double> light(PaperSize * PaperSize);
    for (int y = 0; y < PaperSize; ++y)
        for (int x = 0; x < PaperSize; ++x) {
            double ax, ay, bx, by;
            coarse.Slope(x + 0.5, y + 0.5, ax, ay);
            fine.Slope(x + 0.5, y + 0.5, bx, by);
            const double sx = ax + bx;
            const double sy = ay + by;
            // Lambert shading of the normal (-sx, -sy, 1), relative to flat paper.
            const double lit = (-sx * lx - sy * ly + lz) / std::sqrt(sx * sx + sy * sy + 1);
            const double v = 243 + 40 * (lit - lz) + (random.Next() - 0.5) * 3;
            light[y * PaperSize + x] = v;
        }

    // Soften with a wrapping 3x3 binomial blur, so the tiles join without seams.
    static const int Weights[3] = {1, 2, 1};
    QImage image(PaperSize, PaperSize, QImage::Format_RGB32);
    for (int y = 0; y < PaperSize; ++y)
        for (int x = 0; x < PaperSize; ++x) {
            double sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = (x + dx + PaperSize) % PaperSize;
                    const int sy = (y + dy + PaperSize) % PaperSize;
                    sum += Weights[dx + 1] * Weights[dy + 1] * light[sy * PaperSize + sx];
                }
            const int v = std::clamp(static_cast<int>(std::lround(sum / 16)), 0, 255);
            image.setPixel(x, y, qRgb(v, v, std::max(0, v - 4)));
        }
    return ToIndexed(image);
}
