// What the window hands to the scene: mouse events as touches, keys, typing. Events are
// synthesised into SDL's queue at window pixels and reach the scene through the window's pump.

#include "tests/window/BVWindowFixture.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"

#include <SDL.h>

#include <cmath>

namespace BV::Test {
namespace {

class WindowInput : public WindowFixture {
protected:
    // A button with a picture to take the touch, counting its clicks.
    Platform::BVNodePtr button(const std::string& name, float x, float y, int& clicks)
    {
        auto n = place(name, x, y, 120.0f, 60.0f);
        n->addComponent<Platform::BVImageGraphic>();
        n->addComponent<Platform::BVButton>()->onClick.add([&clicks] { ++clicks; });
        return n;
    }

    // The window pixel at the middle of a node as the probe reports it.
    SDL_Point middleOf(const std::string& path)
    {
        auto r = m_probe.read(path).rect;
        auto p = m_window->toPixels({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }

    void mouse(Uint32 type, SDL_Point p)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = m_window->windowId();
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = m_window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void click(SDL_Point p)
    {
        mouse(SDL_MOUSEBUTTONDOWN, p);
        mouse(SDL_MOUSEBUTTONUP, p);
    }

    void key(SDL_Keycode sym, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = m_window->windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = m_window->windowId();
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    Platform::BVWindow::Requests frame()
    {
        auto r = m_window->pump();
        m_scene.frame();
        m_window->draw();
        return r;
    }
};

TEST_F(WindowInput, AClickInsideAButtonsRectanglePressesThatButton)
{
    int ok = 0, other = 0;
    button("Ok", 40.0f, 100.0f, ok);
    button("Other", 240.0f, 100.0f, other);
    frame();
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(other, 0);
    // Outside every button nothing is pressed.
    click({200, 20});
    frame();
    EXPECT_EQ(ok + other, 1);
}

TEST_F(WindowInput, ASheetAboveTheButtonTakesTheClick)
{
    int ok = 0;
    button("Ok", 40.0f, 100.0f, ok);
    auto blocker = place("Block", 0.0f, 0.0f, 400.0f, 800.0f);
    blocker->addComponent<Platform::BVImageGraphic>()->setColor({0, 0, 0, 0.01f});
    frame();
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 0);
    blocker->setActive(false);
    click(middleOf("Ok"));
    frame();
    EXPECT_EQ(ok, 1);
}

TEST_F(WindowInput, APressThatDragsAwayIsNoClick)
{
    int ok = 0;
    button("Ok", 40.0f, 100.0f, ok);
    frame();
    auto p = middleOf("Ok");
    mouse(SDL_MOUSEBUTTONDOWN, p);
    mouse(SDL_MOUSEMOTION, {p.x + 50, p.y});
    mouse(SDL_MOUSEBUTTONUP, {p.x + 50, p.y});
    frame();
    EXPECT_EQ(ok, 0);
}

TEST_F(WindowInput, DragAndWheelScrollAList)
{
    // A viewport of 400 x 400 over a list four times as tall, its top at the viewport's top.
    auto view = place("List", 0.0f, 200.0f, 400.0f, 400.0f);
    view->addComponent<Platform::BVImageGraphic>();
    auto content = view->addChild("Content");
    content->transform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->transform().setPivot({0.5f, 1.0f});
    content->transform().setSizeDelta({0.0f, 1600.0f});
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    frame();
    float top = content->transform().anchoredPosition().y;

    // The finger pushes the list up by 100 pixels.
    auto p = middleOf("List");
    mouse(SDL_MOUSEBUTTONDOWN, p);
    for (int i = 1; i <= 4; ++i)
        mouse(SDL_MOUSEMOTION, {p.x, p.y - 25 * i});
    mouse(SDL_MOUSEBUTTONUP, {p.x, p.y - 100});
    frame();
    float dragged = content->transform().anchoredPosition().y;
    EXPECT_NEAR(dragged - top, 100.0f, 1.0f);

    // A wheel turned towards the user shows what is further down: the list moves up again.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = m_window->windowId();
    e.wheel.y = -1;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = p.x;
    e.wheel.mouseY = p.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    frame();
    EXPECT_GT(content->transform().anchoredPosition().y, dragged);
}

TEST_F(WindowInput, TypingGoesIntoTheFocusedFieldAndEnterEndsTheEdit)
{
    auto n = place("Name", 40.0f, 300.0f, 300.0f, 50.0f);
    n->addComponent<Platform::BVImageGraphic>();
    auto field = n->addComponent<Platform::BVInputField>();
    field->characterLimit = 4;
    int ended = 0;
    std::string endedWith;
    field->onEndEdit.add([&](const std::string& t) {
        ++ended;
        endedWith = t;
    });
    frame();
    text("lost"); // no field has the focus yet
    frame();
    EXPECT_EQ(field->text(), "");
    click(middleOf("Name"));
    text("Жу");
    text("k");
    key(SDLK_BACKSPACE, true);
    text("рав");
    frame();
    EXPECT_EQ(field->text(), "Жура") << "within the limit of four characters";
    EXPECT_EQ(ended, 0) << "the edit stays open while typing";
    key(SDLK_RETURN, true);
    frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endedWith, "Жура");
    EXPECT_EQ(m_scene.input().selected(), nullptr);
}

TEST_F(WindowInput, EscapeIsTheBackKeyAndF9AsksForPause)
{
    key(SDLK_ESCAPE, true);
    auto r = frame();
    EXPECT_TRUE(m_scene.input().getKeyDown(Platform::BVKey::Escape));
    EXPECT_FALSE(r.togglePause);
    key(SDLK_ESCAPE, false);
    key(SDLK_F9, true);
    r = frame();
    EXPECT_TRUE(m_scene.input().getKeyUp(Platform::BVKey::Escape));
    EXPECT_TRUE(r.togglePause);
}

TEST_F(WindowInput, ClosingTheWindowIsAskedOnce)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = m_window->windowId();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(frame().close);
    EXPECT_FALSE(frame().close);
}

} // namespace
} // namespace BV::Test
