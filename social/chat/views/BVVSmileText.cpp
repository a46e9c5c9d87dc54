/*
 * Builds the smile sheets, plays emoticons inside a rich label and runs the buttons that put a
 * code into an input. Text goes through setText to render, which hands tagged text to the label
 * and pairs the pictures it placed with table entries; sceneTween then advances each pairing and
 * draw rewrites its quad. Pairings hold character indexes, so they are valid for one layout only
 * and are rebuilt with each rendering. Until sceneStart, setText merely stores the text. The smile
 * buttons read their code from a BVVSmileText child and pass it to whichever owner is still alive.
 */
#include "social/chat/views/BVVSmileText.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "platform/scene/BVNode.h"
#include "social/chat/views/BVSmileTable.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"

#include <algorithm>
#include <cmath>

namespace BV::Social {

using Platform::BVSpriteAsset;
using Platform::BVSpriteAssetPtr;

namespace {

// A sheet of `count` pictures over a texture of 64-pixel cells, 40 a row.
BVSpriteAssetPtr sheet(const std::string& name, int32_t count)
{
    auto s = std::make_shared<BVSpriteAsset>();
    s->name = name;
    constexpr float cell = 64.0f;
    constexpr int32_t perRow = 40;
    s->textureWidth = cell * perRow;
    // Rounds up to whole rows: 1261 pictures need 1300 / 40 = 32 rows, a height of 2048.
    s->textureHeight = cell * static_cast<float>((count + perRow - 1) / perRow);
    s->sprites.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Platform::BVSpriteGlyph g;
        // The zero-based suffix matters: doSpriteAnimation finds a sheet by the name of its glyph
        // 0.
        g.name = name + "_" + std::to_string(i);
        g.bearingX = 0.05f;
        g.bearingY = 0.85f;
        g.width = 0.9f;
        g.height = 0.9f;
        // Row by row from the origin: picture 45 is column 5, row 1, so its cell starts at (320,
        // 64).
        g.rect = {static_cast<float>(i % perRow) * cell, static_cast<float>(i / perRow) * cell, cell, cell};
        s->sprites.push_back(std::move(g));
    }
    return s;
}

} // namespace

BVSpriteAssetPtr BVSmileSprites::asset()
{
    // One set for every client: it is read only once built.
    static const BVSpriteAssetPtr set = [] {
        auto s = std::make_shared<BVSpriteAsset>();
        s->name = "smiles";
        s->fallbacks = {sheet("smiles_1", 1261), sheet("smiles_2", 400), sheet("smiles_3", 120)};
        // Every frame of a smile shows the kit's picture of that smile.
        const auto& entries = BVSmileTable::entries();
        // Frame numbers outside a sheet are skipped. If two entries of one sheet list the same
        // frame, the later entry's picture stays.
        for (size_t k = 0; k < entries.size(); ++k)
            for (auto& sheet : s->fallbacks)
                if (sheet->name == entries[k].sheet)
                    for (int32_t f : entries[k].frames)
                        if (f >= 0 && static_cast<size_t>(f) < sheet->sprites.size())
                            sheet->sprites[static_cast<size_t>(f)].picture = "kit/smile_" + std::to_string(k) + ".svg";
        return s;
    }();
    return set;
}

// ---- Smile text

void BVVSmileText::sceneAwake()
{
    m_isStart = false;
    auto n = node();
    m_label = n ? n->component<Platform::BVRichLabel>() : nullptr;
    if (!m_label) {
        Common::BVCommon::log(std::string("BVVSmileText"), std::string("the text element is not defined"), std::string("red"));
        return;
    }
    // Text set before waking wins; otherwise the label's own text is taken, its rich text first.
    if (m_text.empty())
        m_text = m_label->richText().empty() ? m_label->text() : m_label->richText();
    if (!m_spriteAsset)
        m_spriteAsset = BVSmileSprites::asset();
    m_label->setSpriteAsset(m_spriteAsset);
}

void BVVSmileText::sceneStart()
{
    m_isStart = true;
    setText(m_text);
}

void BVVSmileText::sceneEnable()
{
    // An enable before the start draws nothing, because sceneStart renders anyway. Later ones must
    // render again, since disabling dropped the routines.
    if (m_isStart)
        setText(m_text);
}

void BVVSmileText::sceneDisable() { stopAll(); }

void BVVSmileText::setText(const std::string& text)
{
    m_text = text;
    if (m_isStart)
        render();
}

void BVVSmileText::stopAll()
{
    m_routines.clear();
    m_watch = false;
}

void BVVSmileText::screenSize(int32_t& w, int32_t& h) const
{
    w = h = 0;
    auto n = node();
    // Climbs to the root node, whose rectangle stands for the screen. Sizes are cut to whole
    // units, so a change from 1280.2 to 1280.7 goes unnoticed; without a node the result is 0 by
    // 0.
    while (n && n->parent())
        n = n->parent();
    if (n) {
        auto r = n->localRect();
        w = static_cast<int32_t>(r.width);
        h = static_cast<int32_t>(r.height);
    }
}

void BVVSmileText::render()
{
    if (!m_label)
        return;
    // The normalised form stays local: m_text keeps the text as given, so text() returns it
    // unchanged and a later rendering starts from the same input.
    const std::u16string normalised = BVSmileTable::normalise(Common::BVText::toUtf16(m_text));
    std::string tagged = BVSmileTable::tagged(normalised, !m_markup);
    // Old routines must go before the text changes, as their character indexes belong to the
    // previous layout. This also clears m_watch, which is therefore set again at the end.
    stopAll();
    m_label->setRichText(std::move(tagged));
    m_emoticons = BVSmileTable::emoticons(normalised);
    // The label counts only the pictures it placed: a marker typed by a user is text.
    const auto& chars = m_label->characterInfo();
    size_t next = 0;
    // The n-th placed picture takes the n-th emoticon, so both lists must be in text order. The
    // loop ends with the shorter of the two.
    for (size_t j = 0; j < chars.size() && next < m_emoticons.size(); ++j)
        if (chars[j].materialIndex >= 0)
            doSpriteAnimation(static_cast<int32_t>(j), m_emoticons[next++]);
    screenSize(m_screenWidth, m_screenHeight);
    m_watch = !m_emoticons.empty();
}

void BVVSmileText::doSpriteAnimation(int32_t characterIndex, int32_t smileIndex)
{
    const auto& table = BVSmileTable::entries();
    if (smileIndex < 0 || static_cast<size_t>(smileIndex) >= table.size() || !m_label)
        return;
    const auto& e = table[static_cast<size_t>(smileIndex)];
    auto set = m_label->spriteAsset();
    auto holder = set ? set->holder(e.sheet + "_0", set) : nullptr;
    if (!holder) {
        Common::BVCommon::log(std::string("BVVSmileText"), std::string("doSpriteAnimation::currentSpriteAsset not found."),
                              std::string("yellow"));
        return;
    }
    doSpriteAnimationFromAsset(characterIndex, holder, e.frames, 24.0f);
}

void BVVSmileText::doSpriteAnimationFromAsset(int32_t characterIndex,
                                              const std::shared_ptr<const Platform::BVSpriteAsset>& sheet,
                                              const std::vector<int32_t>& frames, float framerate)
{
    // An empty frame list would break front() and the modulo in sceneTween, and a zero rate the
    // division below. A negative rate plays forwards like a positive one.
    if (!sheet || frames.empty() || sheet->sprites.empty() || framerate == 0.0f)
        return;
    Routine r;
    r.character = characterIndex;
    r.sheet = sheet;
    r.frames = frames;
    r.stepTime = 1.0f / std::fabs(framerate);
    r.current = frames.front();
    m_routines.push_back(std::move(r));
}

void BVVSmileText::sceneTween(int64_t, int64_t delta)
{
    // The size is compared on every second tick only, and just while the text has emoticons.
    if (m_watch && (++m_watchFrame % 2) == 0) {
        int32_t w = 0, h = 0;
        screenSize(w, h);
        if (w != m_screenWidth || h != m_screenHeight) {
            setText(m_text);
            // setText has replaced m_routines, so the new ones wait for the next tick.
            return;
        }
    }
    const float dt = static_cast<float>(delta) / 1000.0f;
    for (auto& r : m_routines) {
        if (!r.laidOut) {
            r.laidOut = true; // one frame for the layout
            if (!m_label)
                continue;
            const auto& g = r.sheet->sprites[static_cast<size_t>(std::clamp<int32_t>(
                r.frames.front(), 0, static_cast<int32_t>(r.sheet->sprites.size()) - 1))];
            // The first frame's scale is the reference against which draw sizes the later frames.
            r.baseScale = r.sheet->scale * g.scale;
            continue;
        }
        // Time past the step is dropped, and a long tick advances one frame at most. At 24 frames
        // a second a step is about 41.7 ms, so with 20 ms ticks a picture is drawn every third
        // tick, 60 ms apart.
        if (r.elapsed > r.stepTime) {
            r.elapsed = 0.0f;
            // Drawing comes before advancing, so the first picture drawn is frames[0]; the modulo
            // then loops the list.
            draw(r);
            r.step = (r.step + 1) % r.frames.size();
            r.current = r.frames[r.step];
        }
        r.elapsed += dt;
    }
}

void BVVSmileText::draw(Routine& r)
{
    if (!m_label)
        return;
    const auto& chars = m_label->characterInfo();
    // The label's layout may no longer match the routine, so character, mesh and vertex range are
    // each checked before anything is written.
    if (r.character < 0 || static_cast<size_t>(r.character) >= chars.size())
        return;
    const auto& c = chars[static_cast<size_t>(r.character)];
    auto& meshes = m_label->meshes();
    if (c.materialIndex < 0 || static_cast<size_t>(c.materialIndex) >= meshes.size())
        return;
    auto& mesh = meshes[static_cast<size_t>(c.materialIndex)];
    const size_t v = static_cast<size_t>(c.vertexIndex);
    if (v + 4 > mesh.vertices.size() || v + 4 > mesh.uvs.size())
        return;
    // A frame past the sheet draws its last picture; the shared table stays as it is.
    const int32_t last = static_cast<int32_t>(r.sheet->sprites.size()) - 1;
    const int32_t frame = std::clamp(r.current, 0, last);
    const auto& g = r.sheet->sprites[static_cast<size_t>(frame)];
    // With equal glyph scales this is just c.scale; a frame with twice the first frame's scale is
    // drawn twice as large.
    const float s = c.scale / (r.baseScale == 0.0f ? 1.0f : r.baseScale) * r.sheet->scale * g.scale;
    // With s = 20 and the bearings from sheet(), the quad spans origin + 1 to origin + 19 and
    // baseline - 1 to baseline + 17.
    const float x0 = c.origin + s * g.bearingX, x1 = c.origin + s * (g.bearingX + g.width);
    const float y0 = c.baseline + s * (g.bearingY - g.height), y1 = c.baseline + s * g.bearingY;
    mesh.vertices[v] = {x0, y0, 0.0f};
    mesh.vertices[v + 1] = {x0, y1, 0.0f};
    mesh.vertices[v + 2] = {x1, y1, 0.0f};
    mesh.vertices[v + 3] = {x1, y0, 0.0f};
    const float W = r.sheet->textureWidth, H = r.sheet->textureHeight;
    const auto& q = g.rect;
    // The corners must keep the order of the vertices above, or the picture would twist. Cell 45
    // of a 2560 by 2048 sheet gives u 0.125 to 0.15 and v 0.03125 to 0.0625.
    mesh.uvs[v] = {q.x / W, q.y / H};
    mesh.uvs[v + 1] = {q.x / W, (q.y + q.height) / H};
    mesh.uvs[v + 2] = {(q.x + q.width) / W, (q.y + q.height) / H};
    mesh.uvs[v + 3] = {(q.x + q.width) / W, q.y / H};
    m_label->updateGeometry(c.materialIndex);
    r.drawn = frame;
}

void BVVSmileText::test()
{
    std::string t;
    // Fills the text with numbered signs, counted from one and parted by spaces, to look at them
    // together.
    for (size_t k = 0; k + 1 < BVSmileTable::kCount; ++k)
        t += (k ? " " : "") + std::to_string(k + 1) + " " + Common::BVText::fromUtf16(BVSmileTable::entries()[k].sign);
    setText(t);
}

// ---- Smile button

namespace {

// Hands the button's raw press and release to the smile button.
class SmilePointer : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    SmilePointer() : BVComponent("SmilePointer") {}
    bool scenePerFrame() const override { return false; }
    void onPointerDown(const Platform::BVPointerEvent&) override
    {
        if (auto b = button())
            b->onPointerDown();
    }
    void onPointerUp(const Platform::BVPointerEvent&) override
    {
        if (auto b = button())
            b->onPointerUp();
    }

private:
    std::shared_ptr<BVVSmileButton> button() const
    {
        // Looked up at each event, so the pointer holds no reference to the button.
        auto n = node();
        return n ? n->component<BVVSmileButton>() : nullptr;
    }
};

} // namespace

void BVVSmileButton::onAwake()
{
    auto n = node();
    if (!n)
        return;
    m_button = n->component<Platform::BVButton>();
    if (!m_button)
        return;
    m_text = n->componentInChildren<BVVSmileText>(true);
    if (!m_text)
        return;
    // The handler is kept by a button on this same node; a strong pointer here would make a cycle
    // that keeps the node alive.
    std::weak_ptr<Platform::BVNode> w = n;
    m_button->onClick.add([w] {
        if (auto at = w.lock())
            if (auto b = at->component<BVVSmileButton>())
                b->onClick();
    });
    // A second pointer component would show and clear the information twice for one press.
    if (!n->component<SmilePointer>())
        n->addComponent<SmilePointer>();
}

void BVVSmileButton::onClick()
{
    // Copied first, so the code stays intact whatever inserting it or closing the panel does to
    // the text component.
    const std::string code = m_text ? m_text->text() : std::string();
    if (auto chat = m_chat.lock()) {
        chat->onTextAddSmile(code);
        chat->closePanelSmiles();
    }
    if (auto contacts = m_contacts.lock()) {
        contacts->onTextAddSmile(code);
        contacts->closePanelSmiles();
    }
}

void BVVSmileButton::showInfo()
{
    if (!m_text)
        return;
    int32_t k = BVSmileTable::codeOf(m_text->text());
    // An unknown code leaves both labels as they were.
    if (k < 0)
        return;
    // Table indexes start at zero and the keys at one: index 0 reads "smile.s1.name".
    if (m_textInfo)
        m_textInfo->setText(localizable("smile.s" + std::to_string(k + 1) + ".name"));
    if (m_textSign)
        m_textSign->setText(m_text->text());
}

void BVVSmileButton::clearInfo()
{
    if (m_textInfo)
        m_textInfo->setText("");
    if (m_textSign)
        m_textSign->setText("");
}

} // namespace BV::Social
