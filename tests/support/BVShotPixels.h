#pragma once
// BVShotPixels: what a window's picture shows, read back from the PNG it wrote: its pixels top
// row first, and the scene's rectangles found in it through the window that drew it. The
// picture tests check with it that a screen is drawn (not blank) and that its pieces stand
// where the layout put them.

#include "platform/image/BVImageCodec.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVGeometry.h"
#include "platform/window/BVWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace BV::Test {

class BVShotPixels {
public:
    // The picture at `file` as `window` drew it; none when it does not decode.
    static std::optional<BVShotPixels> read(const std::filesystem::path& file, const Platform::BVWindow& window)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto t = Platform::BVImageCodec::decode(bytes);
        if (!t || t->width <= 0 || t->height <= 0)
            return std::nullopt;
        return BVShotPixels(*t, window);
    }

    int32_t width() const { return m_top.width; }
    int32_t height() const { return m_top.height; }
    // The colour most of the picture shows (the felt or the screen's backdrop), and its share.
    uint32_t commonest() const { return m_commonest; }
    float commonestShare() const { return m_commonestShare; }
    // How many colours the picture holds: a blank picture holds one.
    size_t colours() const { return m_colours; }

    // The share (0..1) of the pixels in the middle half of a scene rectangle (world units)
    // that are not `colour`: near 1 where a piece is drawn over a ground of that colour.
    float drawnShare(const Platform::BVRect& r, uint32_t colour) const
    {
        return share(r, [&](int32_t x, int32_t y) { return (m_top.pixel(x, y) | 0xFF000000u) != (colour | 0xFF000000u); });
    }
    // The share of the pixels in a whole scene rectangle that are not its own commonest colour:
    // above 0 where something is drawn on a face (a caption, a picture), 0 on a bare panel.
    float detailShare(const Platform::BVRect& r) const
    {
        std::unordered_map<uint32_t, int64_t> counts;
        share(r, [&](int32_t x, int32_t y) { return ++counts[m_top.pixel(x, y) | 0xFF000000u] < 0; }, false);
        if (counts.empty())
            return 0.0f;
        const auto face = std::max_element(counts.begin(), counts.end(), [](const auto& l, const auto& o) {
            return l.second < o.second;
        });
        int64_t all = 0;
        for (const auto& [c, n] : counts)
            all += n;
        return 1.0f - static_cast<float>(face->second) / static_cast<float>(all);
    }
private:
    // Over the middle half of the rectangle (the whole with `middle` false).
    template <class Pred>
    float share(const Platform::BVRect& r, Pred pred, bool middle = true) const
    {
        const Platform::BVRect mid = middle ? Platform::BVRect{r.x + r.width / 4.0f, r.y + r.height / 4.0f,
                                                               r.width / 2.0f, r.height / 2.0f}
                                            : r;
        auto a = m_window.toPixels({mid.x, mid.y + mid.height});
        auto b = m_window.toPixels({mid.x + mid.width, mid.y});
        const int32_t x0 = std::clamp(static_cast<int32_t>(std::floor(a.x)), 0, m_top.width);
        const int32_t y0 = std::clamp(static_cast<int32_t>(std::floor(a.y)), 0, m_top.height);
        const int32_t x1 = std::clamp(static_cast<int32_t>(std::ceil(b.x)), 0, m_top.width);
        const int32_t y1 = std::clamp(static_cast<int32_t>(std::ceil(b.y)), 0, m_top.height);
        int64_t all = 0, hits = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                ++all;
                hits += pred(x, y);
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }

    BVShotPixels(const Platform::BVTexture& t, const Platform::BVWindow& window) : m_top(t.width, t.height), m_window(window)
    {
        // Our textures are bottom row first; window pixels count y down from the top.
        std::unordered_map<uint32_t, int64_t> counts;
        for (int32_t y = 0; y < t.height; ++y)
            for (int32_t x = 0; x < t.width; ++x) {
                const uint32_t p = t.pixel(x, t.height - 1 - y);
                m_top.setPixel(x, y, p);
                ++counts[p | 0xFF000000u];
            }
        m_colours = counts.size();
        auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& l, const auto& r) { return l.second < r.second; });
        m_commonest = most->first;
        m_commonestShare = static_cast<float>(most->second) / static_cast<float>(t.width) / static_cast<float>(t.height);
    }

    Platform::BVTexture m_top;
    const Platform::BVWindow& m_window;
    uint32_t m_commonest = 0;
    float m_commonestShare = 1.0f;
    size_t m_colours = 0;
};

} // namespace BV::Test
