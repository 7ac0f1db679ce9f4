// When a button raises Clicked: once per left-button release it receives, also after
// dragging off it (the button holds the mouse capture); never when disabled and never
// for the space bar, which only makes the button send BN_CLICKED to its parent.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "tests/gui/gui_driver.h"
#include "ui/application.h"
#include "ui/button.h"

namespace {

struct Counter {
    void Hit() { ++count; }
    int count = 0;
};

// A top-level window with two buttons: the one under test and a sentinel that tells
// when all earlier input has been handled.
class ClickForm final : public Application {
public:
    bool OnCreate() override {
        pressed = std::make_unique<Button>(this, "Press");
        sentinel = std::make_unique<Button>(this, "Sentinel");
        MoveWindow(pressed->window, 20, 20, 160, 40, TRUE);
        MoveWindow(sentinel->window, 300, 20, 160, 40, TRUE);
        pressed->HookClicked(&pressedClicks, &Counter::Hit);
        pressed->HookClicked(&order, &Counter::Hit);
        sentinel->HookClicked(&sentinelClicks, &Counter::Hit);
        return true;
    }

    void OnCommand(uint16_t identifier, uint16_t code) override {
        if (code == BN_CLICKED) ++commands;
        lastIdentifier = identifier;
    }

    std::unique_ptr<Button> pressed;
    std::unique_ptr<Button> sentinel;
    Counter pressedClicks;
    Counter order;
    Counter sentinelClicks;
    int commands = 0;
    int lastIdentifier = -1;
};

class ButtonClick : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<ClickForm>();
        ASSERT_TRUE(CreateShown(*form, "Clicks"));
    }

    void TearDown() override {
        DestroyApplicationWindow(*form);
        form.reset();
    }

    // Clicks the sentinel and waits for it: every input sent before has been handled.
    void Settle() {
        const int before = form->sentinelClicks.count;
        ClickAt(CentreOnScreen(form->sentinel->window));
        ASSERT_TRUE(WaitFor([&] { return form->sentinelClicks.count > before; }));
        form->commands = 0;
    }

    std::unique_ptr<ClickForm> form;
};

TEST_F(ButtonClick, OneClickedPerButtonUpAndBnClickedToTheParent) {
    ClickAt(CentreOnScreen(form->pressed->window));
    ASSERT_TRUE(WaitFor([&] { return form->pressedClicks.count == 1; }));
    EXPECT_EQ(form->order.count, 1);  // every handler of the list ran
    EXPECT_EQ(form->commands, 1);
    EXPECT_EQ(form->lastIdentifier, 0);
    Settle();
    EXPECT_EQ(form->pressedClicks.count, 1);
}

TEST_F(ButtonClick, DoubleClickRaisesTwice) {
    const POINT centre = CentreOnScreen(form->pressed->window);
    ClickAt(centre);
    ClickAt(centre);
    Settle();
    EXPECT_EQ(form->pressedClicks.count, 2);
}

TEST_F(ButtonClick, DraggingOffStillRaisesClicked) {
    const POINT centre = CentreOnScreen(form->pressed->window);
    const POINT below{centre.x, centre.y + 120};
    MoveMouseTo(centre);
    LeftButtonAt(centre, true);
    MoveMouseTo(below);
    LeftButtonAt(below, false);
    ASSERT_TRUE(WaitFor([&] { return form->pressedClicks.count == 1; }));
    // Released off the button: it does not report a click of its own.
    EXPECT_EQ(form->commands, 0);
}

TEST_F(ButtonClick, DisabledButtonNeverRaises) {
    EnableWindow(form->pressed->window, FALSE);
    ClickAt(CentreOnScreen(form->pressed->window));
    Settle();
    EXPECT_EQ(form->pressedClicks.count, 0);
}

TEST_F(ButtonClick, SpaceBarOnlySendsBnClicked) {
    SetFocus(form->pressed->window);
    ASSERT_EQ(GetFocus(), form->pressed->window);
    PressKey(VK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return form->commands == 1; }));
    EXPECT_EQ(form->pressedClicks.count, 0);
}

}  // namespace
