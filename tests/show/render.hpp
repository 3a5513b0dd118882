// Renders a picture with rsvg-convert and reads its pixels back with
// libpng, for checks of what the picture shows rather than its text.
#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "show/plot.hpp"

namespace picture {

using show::Layout;

struct Rgb {
    int r, g, b;
};

inline Rgb parse(const char* hex) {
    const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
}

inline bool near(Rgb p, const char* hex, int tolerance) {
    const Rgb c = parse(hex);
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}

// Kinds of pixel, by colour. Band, shading and bars are drawn with crisp
// edges, so their pixels keep their colour; the marks are smoothed, so any
// pixel clearly of their hue counts.
inline bool is_band(Rgb p) {
    return near(p, show::colours::band_colour, 6);
}
inline bool is_zero(Rgb p) {
    return near(p, show::colours::zero_colour, 6);
}
inline bool is_undecided(Rgb p) {
    return near(p, show::colours::undecided_colour, 6);
}
inline bool is_bar(Rgb p) {
    return near(p, show::colours::bar_colour, 6);
}
inline bool is_root(Rgb p) {
    return p.r >= 150 && p.g <= 130 && p.b <= 130 && p.r - p.b >= 80;
}
inline bool is_touching(Rgb p) {
    return p.g >= 110 && p.r <= 110 && p.b <= 110 && p.g - p.r >= 60;
}
inline bool is_exact(Rgb p) {  // teal, told from the band's blue by its green
    return p.g - p.r >= 60 && p.b - p.r >= 60 && p.g * 10 >= p.b * 7;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    [[nodiscard]] Rgb at(int x, int y) const {
        const std::size_t i = 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Image render(const std::string& svg, const std::string& name) {
    const std::string base = testing::TempDir() + "show_render_" + name;
    std::FILE* file = std::fopen((base + ".svg").c_str(), "wb");
    if (!file) return {};
    std::fwrite(svg.data(), 1, svg.size(), file);
    std::fclose(file);
    const std::string command =
        std::string(RSVG_CONVERT) + " -o '" + base + ".png' '" + base + ".svg'";
    if (std::system(command.c_str()) != 0) return {};

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, (base + ".png").c_str())) return {};
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return {};
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}

constexpr int frame_right = Layout::frame_left + Layout::columns;
constexpr int frame_bottom = Layout::frame_top + Layout::rows;

inline bool in_frame(int x, int y) {
    return x >= Layout::frame_left && x < frame_right && y >= Layout::frame_top && y < frame_bottom;
}

// The row of the zero line: the frame's row with most of its colour.
inline int zero_row(const Image& image) {
    int best = -1, most = 0;
    for (int y = Layout::frame_top; y < frame_bottom; ++y) {
        int count = 0;
        for (int x = Layout::frame_left; x < frame_right; ++x) count += is_zero(image.at(x, y));
        if (count > most) {
            most = count;
            best = y;
        }
    }
    return best;
}

// A connected blot of one kind of pixel: its bounding box, ends included.
struct Blot {
    int left, right, top, bottom;
};

inline std::vector<Blot> blots(const Image& image, bool (*kind)(Rgb), int from_row, int to_row) {
    const auto index = [&](int x, int y) {
        return std::size_t(y) * std::size_t(image.width) + std::size_t(x);
    };
    std::vector<char> seen(std::size_t(image.width) * std::size_t(image.height));
    std::vector<Blot> found;
    for (int x0 = 0; x0 < image.width; ++x0) {
        for (int y0 = from_row; y0 < to_row; ++y0) {
            if (seen[index(x0, y0)] || !kind(image.at(x0, y0))) continue;
            Blot blot{x0, x0, y0, y0};
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                blot = {std::min(blot.left, x), std::max(blot.right, x), std::min(blot.top, y),
                        std::max(blot.bottom, y)};
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < from_row || u >= image.width || v >= to_row) continue;
                        if (seen[index(u, v)] || !kind(image.at(u, v))) continue;
                        seen[index(u, v)] = 1;
                        stack.emplace_back(u, v);
                    }
                }
            }
            found.push_back(blot);
        }
    }
    return found;
}

// Centres of the marks of one kind in the frame. A mark cut off by the
// frame is measured from its side that is whole, with the size of the
// same mark in the legend.
inline std::vector<std::pair<double, double>> marks(const Image& image, bool (*kind)(Rgb)) {
    const std::vector<Blot> legend = blots(image, kind, 0, show::legend_bottom);
    if (legend.size() != 1) return {};
    const double size = legend[0].right - legend[0].left + 1;
    std::vector<std::pair<double, double>> centres;
    for (const Blot& b : blots(image, kind, show::legend_bottom, image.height)) {
        const double x = b.left == Layout::frame_left ? b.right + 1 - size / 2
                         : b.right == frame_right - 1 ? b.left + size / 2
                                                      : (b.left + b.right + 1) / 2.0;
        const double y = b.top == Layout::frame_top     ? b.bottom + 1 - size / 2
                         : b.bottom == frame_bottom - 1 ? b.top + size / 2
                                                        : (b.top + b.bottom + 1) / 2.0;
        centres.emplace_back(x, y);
    }
    return centres;
}

// Marks of one kind in the frame cut short at its top or bottom: a mark on
// the zero line must show whole, however near the zero line is to an edge.
inline int marks_cut_short(const Image& image, bool (*kind)(Rgb)) {
    const std::vector<Blot> legend = blots(image, kind, 0, show::legend_bottom);
    if (legend.size() != 1) return -1;
    const int height = legend[0].bottom - legend[0].top;
    int cut = 0;
    for (const Blot& b : blots(image, kind, show::legend_bottom, image.height)) {
        cut += b.bottom - b.top < height - 1;
    }
    return cut;
}

// Nothing of the drawing outside the frame, below the legend: no band,
// shading or mark, and bars only inside their own panel.
inline void expect_nothing_outside_the_frame(const Image& image) {
    const int panel_top = frame_bottom + 30;
    int strays = 0;
    for (int y = show::legend_bottom; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (in_frame(x, y)) continue;
            const Rgb p = image.at(x, y);
            const bool bar_here = y >= panel_top && x >= Layout::frame_left && x < frame_right;
            if (is_band(p) || is_undecided(p) || is_root(p) || is_touching(p) || is_exact(p) ||
                (is_bar(p) && !bar_here)) {
                if (++strays <= 5) ADD_FAILURE() << "drawn outside the frame at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(strays, 0);
}

}  // namespace picture
