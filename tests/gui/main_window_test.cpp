// The main window under Wine: its controls after start-up, the layout at several sizes,
// the property rows, sorting by header clicks, and the end of the message loop.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "app/main_form.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/example_record.h"

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<MainForm>();
        ASSERT_TRUE(CreateShown(*form, mainWindowTitle));
    }

    void TearDown() override {
        DestroyApplicationWindow(*form);
        form.reset();
    }

    void LoadExample() {
        form->carConfig = std::make_unique<CarConfig>(MakeExampleRecord());
        form->creatorText = exampleCreator;
        form->ShowProperties();
    }

    // Fills the list with one column of texts, bypassing the property rows.
    void FillColumn(int column, const std::vector<std::string>& texts) {
        form->listView->Clear();
        SendMessageA(form->listView->window, LVM_DELETEALLITEMS, 0, 0);
        for (const std::string& text : texts) form->listView->AddItem()->SetText(column, text);
    }

    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (const auto& row : ListViewCells(form->listView->window)) texts.push_back(row[column]);
        return texts;
    }

    // A real click on a column header; returns once the list has sorted.
    void ClickHeader(int column) {
        HWND header = reinterpret_cast<HWND>(SendMessageA(form->listView->window, LVM_GETHEADER, 0, 0));
        RECT item{};
        SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        // Alternate the spot so that two clicks in a row are not taken for a double click.
        const LONG shift = (clicks++ % 2) ? 12 : -12;
        POINT centre{(item.left + item.right) / 2 + shift, (item.top + item.bottom) / 2};
        ClientToScreen(header, &centre);
        const bool before = form->listView->sortAscending[column];
        ClickAt(centre);
        ASSERT_TRUE(WaitFor([&] { return form->listView->sortAscending[column] != before; }));
    }

    std::unique_ptr<MainForm> form;
    int clicks = 0;
};

TEST_F(MainWindow, StartsWithItsFourControlsAndEmptyList) {
    EXPECT_EQ(WindowText(form->window), "NFS:Underground 2 Rimsetter v1.5 by Halvard");
    EXPECT_EQ(WindowClass(form->window), "WinAPIWrapper");
    EXPECT_EQ(currentApplication, form.get());
    RECT frame, desktop;
    GetWindowRect(form->window, &frame);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 400);
    EXPECT_EQ(frame.left, (desktop.right - 600) / 2);
    EXPECT_EQ(frame.top, (desktop.bottom - 400) / 2);
    EXPECT_NE(GetClassLongPtrA(form->window, GCLP_HICON), 0);

    const std::vector<HWND> windows = ChildWindows(form->window);
    ASSERT_EQ(windows.size(), 4u);
    const std::vector<IControl*> expectedObjects = {form->statusBar.get(), form->listView.get(),
                                                    form->installButton.get(), form->selectButton.get()};
    const char* const classes[] = {"msctls_statusbar32", "SysListView32", "Button", "Button"};
    ASSERT_EQ(form->children, expectedObjects);
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i], expectedObjects[i]->window) << i;
        EXPECT_EQ(WindowClass(windows[i]), classes[i]) << i;
        EXPECT_EQ(GetDlgCtrlID(windows[i]), 0) << i;
        EXPECT_EQ(BoundControl(windows[i]), expectedObjects[i]) << i;
    }
    EXPECT_EQ(WindowText(form->installButton->window), "Install");
    EXPECT_EQ(WindowText(form->selectButton->window), "Select configuration file");
    EXPECT_FALSE(IsWindowEnabled(form->installButton->window));
    EXPECT_TRUE(IsWindowEnabled(form->selectButton->window));
    EXPECT_EQ(StatusText(form->statusBar->window, 0), "");

    HWND list = form->listView->window;
    EXPECT_EQ(SendMessageA(list, LVM_GETVIEW, 0, 0), LV_VIEW_DETAILS);
    EXPECT_EQ(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & 0x00010021, 0x00010021);
    EXPECT_EQ(GetWindowLongPtrA(list, GWL_STYLE) & 0x5080000C, 0x5080000C);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(ColumnTitle(list, 0), "Property");
    EXPECT_EQ(ColumnTitle(list, 1), "Value");
    EXPECT_EQ(ColumnWidth(list, 0), 100);
    EXPECT_EQ(ColumnWidth(list, 1), 100);

    MINMAXINFO limits{};
    SendMessageA(form->window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, -1);
    EXPECT_EQ(limits.ptMinTrackSize.y, -1);
}

TEST(WindowPlacement, CentredOrAtZeroOnASmallDesktop) {
    EXPECT_EQ(CentredPosition(1024, 600), 212);
    EXPECT_EQ(CentredPosition(768, 400), 184);
    EXPECT_EQ(CentredPosition(601, 600), 0);
    EXPECT_EQ(CentredPosition(600, 600), 0);
    EXPECT_EQ(CentredPosition(320, 600), 0);
    EXPECT_EQ(CentredPosition(0, 400), 0);
}

TEST_F(MainWindow, LaysOutTheControlsOnEveryResize) {
    const SIZE sizes[] = {{600, 400}, {900, 650}, {320, 140}, {150, 60}, {40, 30}, {700, 200}};
    for (const SIZE& size : sizes) {
        MoveWindow(form->window, 10, 10, size.cx, size.cy, TRUE);
        WaitFor([] { return true; });
        RECT frame;
        GetWindowRect(form->window, &frame);
        // The minimum tracking size of -1 x -1 lets the window get this small.
        EXPECT_EQ(frame.right - frame.left, size.cx);
        EXPECT_EQ(frame.bottom - frame.top, size.cy);

        RECT client, bar;
        GetClientRect(form->window, &client);
        GetClientRect(form->statusBar->window, &bar);
        const int w = client.right;
        const int h = client.bottom - bar.bottom;
        const RECT list = RectInParent(form->listView->window);
        const RECT select = RectInParent(form->selectButton->window);
        const RECT install = RectInParent(form->installButton->window);
        const RECT status = RectInParent(form->statusBar->window);
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy << " client " << w << "x" << h);
        // The system keeps a window's height at 0 or more; the position is ours.
        EXPECT_EQ(list.left, 0);
        EXPECT_EQ(list.top, 0);
        EXPECT_EQ(list.right, w);
        EXPECT_EQ(list.bottom, std::max(0, h - 45));
        EXPECT_EQ(select.left, 5);
        EXPECT_EQ(select.top, h - 40);
        EXPECT_EQ(select.right - select.left, 205);
        EXPECT_EQ(select.bottom - select.top, 35);
        EXPECT_EQ(install.left, w - 210);
        EXPECT_EQ(install.top, h - 40);
        EXPECT_EQ(install.right - install.left, 200);
        EXPECT_EQ(install.bottom - install.top, 35);
        EXPECT_EQ(status.bottom, client.bottom);
        int parts[3] = {};
        ASSERT_EQ(SendMessageA(form->statusBar->window, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(parts)), 2);
        EXPECT_EQ(parts[0], w - 180);
        EXPECT_EQ(parts[1], -1);
    }
}

TEST_F(MainWindow, ShowsTheTwelveRowsOfALoadedRecord) {
    LoadExample();
    const std::vector<PropertyRow> expected = ExampleRows();
    auto check = [&] {
        const auto cells = ListViewCells(form->listView->window);
        ASSERT_EQ(cells.size(), expected.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i][0], expected[i].property) << i;
            EXPECT_EQ(cells[i][1], expected[i].value) << i;
        }
    };
    check();
    // Auto-sized to the longest property text.
    EXPECT_GT(ColumnWidth(form->listView->window, 0), 100);
    if (const char* shot = std::getenv("RIMSETTER_MAIN_WINDOW_SHOT")) {
        Screenshot(shot);
    }

    form->ShowProperties();
    check();
    EXPECT_EQ(form->listView->rows.size(), 12u);

    form->carConfig.reset();
    form->ShowProperties();
    EXPECT_EQ(SendMessageA(form->listView->window, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_TRUE(form->listView->rows.empty());
}

TEST_F(MainWindow, HeaderClicksSortEachColumnInItsOwnDirection) {
    using Texts = std::vector<std::string>;
    const struct {
        Texts given, ascending, descending;
    } cases[] = {
        {{"10", "9", "100"}, {"9", "10", "100"}, {"100", "10", "9"}},
        {{"2", "1.5", "10.25"}, {"1.5", "10.25", "2"}, {"2", "10.25", "1.5"}},
        {{"ab", "abc"}, {"abc", "ab"}, {"ab", "abc"}},
    };
    for (const auto& c : cases) {
        FillColumn(1, c.given);
        const bool ascendingNext = form->listView->sortAscending[1];
        ClickHeader(1);
        EXPECT_EQ(Column(1), ascendingNext ? c.ascending : c.descending);
        // A click on the other column leaves this column's direction alone.
        ClickHeader(0);
        ClickHeader(1);
        EXPECT_EQ(Column(1), ascendingNext ? c.descending : c.ascending);
    }
    EXPECT_TRUE(form->listView->sortAscending[1]);  // each case clicked it twice
}

TEST_F(MainWindow, RowsFollowTheirItemsThroughASort) {
    FillColumn(0, {"b", "c", "a"});
    IListItem* rowC = form->listView->rows[1].get();
    ClickHeader(0);
    ASSERT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    rowC->SetText(1, "third");
    rowC->Select();
    const auto cells = ListViewCells(form->listView->window);
    EXPECT_EQ(cells[2][1], "third");
    EXPECT_EQ(cells[0][1], "");
    EXPECT_TRUE(rowC->IsSelected());
    EXPECT_EQ(SendMessageA(form->listView->window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
}

// Cell colours as the list view answers the control's custom-draw notification for the
// row the control shows at `position`: a selected row light blue (0xFFD6AD) with black
// text, the others on their own back colour, whatever a sort has moved.
TEST_F(MainWindow, CustomDrawColoursFollowTheRowsThroughASort) {
    FillColumn(0, {"b", "c", "a"});
    form->listView->rows[0]->SetBackColor(1, 0x10, 0x20, 0x30);  // "b"
    form->listView->rows[1]->Select();                           // "c"
    ClickHeader(0);
    ASSERT_EQ(Column(0), (std::vector<std::string>{"a", "b", "c"}));
    const auto coloursAt = [&](int position, int column) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = position;
        SendMessageA(form->listView->window, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr.hwndFrom = form->listView->window;
        draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(position);
        draw.nmcd.lItemlParam = item.lParam;
        draw.iSubItem = column;
        EXPECT_EQ(form->listView->OnNotify(0, &draw.nmcd.hdr), CDRF_NEWFONT);
        return std::make_pair(draw.clrTextBk, draw.clrText);
    };
    const struct {
        int position, column;
        COLORREF back, text;
    } cases[] = {
        {0, 0, RGB(255, 255, 255), 0},  // "a": no colour of its own
        {0, 1, RGB(255, 255, 255), 0},
        {1, 0, RGB(255, 255, 255), 0},  // "b": its own colour in column 1 only
        {1, 1, RGB(0x10, 0x20, 0x30), 0},
        {2, 0, 0xFFD6AD, 0},            // "c": selected
        {2, 1, 0xFFD6AD, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coloursAt(c.position, c.column), std::make_pair(c.back, c.text)) << c.position << ", " << c.column;
    }
    // The control asks for the cells of every item at the earlier stages.
    NMLVCUSTOMDRAW whole{};
    whole.nmcd.hdr.hwndFrom = form->listView->window;
    whole.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    whole.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(form->listView->OnNotify(0, &whole.nmcd.hdr), CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW);
}

// A named function, not a lambda: a timer procedure is stdcall in a 32-bit build.
void CALLBACK QuitWith99(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

TEST_F(MainWindow, ClosingTheWindowEndsTheLoopWithCodeZero) {
    // Should Alt+F4 be lost, a timer ends the loop with another code instead of hanging.
    const UINT_PTR guard = SetTimer(nullptr, 0, 20000, QuitWith99);
    PressKeyWith(VK_MENU, VK_F4);
    EXPECT_EQ(RunMessageLoop(), 0);
    KillTimer(nullptr, guard);
    EXPECT_FALSE(IsWindow(form->window));
}

int fetchCalls;

// A named function, not a lambda: GetMessageA's type is stdcall in a 32-bit build.
BOOL WINAPI FetchOnceThenFail(LPMSG message, HWND, UINT, UINT) {
    *message = MSG{};
    return ++fetchCalls == 1 ? TRUE : -1;
}

// A message with wParam 0 and then a failure to fetch the next: the loop ends with -1,
// not with the last wParam, which would read as success.
TEST_F(MainWindow, FailureToFetchAMessageEndsTheLoopWithMinusOne) {
    fetchCalls = 0;
    EXPECT_EQ(RunMessageLoop(FetchOnceThenFail), -1);
    EXPECT_EQ(fetchCalls, 2);
}

}  // namespace
