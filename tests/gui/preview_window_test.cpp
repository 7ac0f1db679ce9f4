// The "Install mods" window in-process under Wine, modal over the garage window: its
// rows and results as the preview gives them, the picture and the reason of the
// selected row, Install only with a ready row, and Cancel, Esc and the close box
// writing nothing; through the garage's entry, Install writing the ready mods only,
// loose or from an archive.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "garage/garage_form.h"
#include "garage/install_mods.h"
#include "garage/preview_window.h"
#include "install/car_installer.h"
#include "install/game_file.h"
#include "install/install_preview.h"
#include "install/slot_table.h"
#include "report/reported_operations.h"
#include "platform/path_names.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"
#include "ui/window_dpi.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What runs inside the window's own message loop, once it shows.
std::function<void()>& WhileModal() {
    // The one pending action, shared by the test body that sets it and the timer callback that
    // takes it; setting it again before the timer fires replaces the earlier action.
    static std::function<void()> action;
    return action;
}

// A thread timer with no window, so whichever message loop is pumping dispatches it, including the
// preview's own modal loop, and the action runs while RunModal or InstallModsWithPreview is still
// blocked.
void CALLBACK RunWhileModal(HWND, UINT, UINT_PTR timer, DWORD) {
    // Killed first so the action runs once, even if it pumps messages itself.
    KillTimer(nullptr, timer);
    // Copied and the slot cleared before the call, so the action may store a new one and a later
    // timer finds nothing left over.
    const std::function<void()> action = WhileModal();
    WhileModal() = nullptr;
    if (action) action();
}

// A window a failed test leaves open is closed, so that the suite cannot hang.
void CALLBACK CloseLeftOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    // Also one-shot; it closes the window by its title and is killed by the caller when the modal
    // run ends in time.
    KillTimer(nullptr, timer);
    HWND left = FindWindowA(nullptr, "Install mods");
    if (left) PostMessageA(left, WM_CLOSE, 0, 0);
}

// Each test gets a fresh scratch demo folder and a shown garage window to own the preview; member
// order destroys the owner before the scratch folder.
class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(dir.Path("demo"), 1, error)) << error;
        // The game path keeps a trailing backslash, the form that PreviewInstall and
        // GlobalDataPath are given here.
        game = dir.Path("demo") + "\\game\\";
        owner = std::make_unique<GarageForm>();
        ASSERT_TRUE(CreateShown(*owner, garageWindowTitle));
        // Drops any messages from opening the garage, so each test sees only its own.
        TakeMessageTexts();
    }

    void TearDown() override {
        DestroyApplicationWindow(*owner);
        owner.reset();
    }

    std::string Sample(const std::string& name) const { return dir.Path("demo") + "\\samples\\" + name; }

    // Uses EXPECT rather than ASSERT because a fatal gtest assertion can only return from a void
    // function; on failure the rows come back as PreviewInstall left them.
    std::vector<PlanRow> Rows(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back(Sample(name));
        std::vector<PlanRow> rows;
        EXPECT_EQ(PreviewInstall(game, paths, rows).kind, OutcomeKind::done);
        return rows;
    }

    // Runs the window modal; `whileShown` looks at it and ends it, or sends what ends it.
    bool RunModal(PreviewWindow& preview, const std::function<void()>& whileShown) {
        // The action and its 50 ms timer must be in place before preview.RunModal blocks, because
        // nothing else runs the test's code until the window's loop dispatches the timer.
        WhileModal() = whileShown;
        SetTimer(nullptr, 0, 50, &RunWhileModal);
        // After 20 s a window still open is closed; its id is kept so that a run that ends in time
        // kills it and it cannot close a later test's window.
        const UINT_PTR fallback = SetTimer(nullptr, 0, 20000, &CloseLeftOpen);
        // The game file's bytes before the run, compared afterwards for every way the window ends,
        // Install included.
        const Bytes before = ReadFileBytes(GlobalDataPath(game));
        const bool chosen = preview.RunModal(owner->window);
        KillTimer(nullptr, fallback);
        EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == before) << "the window itself writes nothing";
        // The owner must be enabled again once the modal run returns.
        EXPECT_TRUE(IsWindowEnabled(owner->window));
        return chosen;
    }

    void SelectRow(const PreviewWindow& preview, int row) {
        SelectListRow(preview.listView->window, row);
        // Selection reaches the window through list notifications, so this waits up to 5 s until
        // SelectedRow points at that very element of rows.
        ASSERT_TRUE(WaitFor([&] { return preview.SelectedRow() == &preview.rows[static_cast<size_t>(row)]; }, 5000));
    }

    ScratchDir dir;
    std::string game;
    std::unique_ptr<GarageForm> owner;
};

TEST_F(PreviewWindowTest, ShowsOneRowPerModWithItsResultAndCancelWritesNothing) {
    // One ready mod, one refused for an occupied slot and one that does not read as a car.
    PreviewWindow preview(Rows({"slot03.u2car", "other_car.u2car", "broken.u2car"}));
    const bool chosen = RunModal(preview, [&] {
        EXPECT_EQ(WindowText(preview.window), "Install mods");
        // The owner is disabled only while the preview is shown.
        EXPECT_FALSE(IsWindowEnabled(owner->window)) << "modal";
        for (size_t i = 0; i < previewColumnTitles.size(); ++i) {
            EXPECT_EQ(ColumnTitle(preview.listView->window, static_cast<int>(i)), previewColumnTitles[i]);
        }
        const auto cells = ListViewCells(preview.listView->window);
        ASSERT_EQ(cells.size(), 3u);
        for (size_t row = 0; row < cells.size(); ++row) {
            // Each shown row must match PreviewCells for the same plan row, column by column.
            const auto expected = PreviewCells(preview.rows[row]);
            EXPECT_EQ(cells[row], std::vector<std::string>(expected.begin(), expected.end())) << row;
        }
        // Column 5 holds the result; rfind with position 0 below tests only for a prefix.
        EXPECT_EQ(cells[0][5], "ready");
        EXPECT_EQ(cells[1][5].rfind("refused: Slot 5 holds", 0), 0u);
        EXPECT_EQ(WindowText(preview.installButton->window), "&Install");
        EXPECT_EQ(WindowText(preview.cancelButton->window), "Cancel");
        EXPECT_TRUE(IsWindowEnabled(preview.installButton->window));

        // The first row starts selected; each row brings its cars and its reason.
        ASSERT_NE(preview.picture->mod, nullptr);
        EXPECT_EQ(preview.picture->mod->carName(), "Kestrel GTS STANCE");
        ASSERT_NE(preview.picture->current, nullptr);
        EXPECT_EQ(preview.picture->current->carName(), "Kestrel GTS");
        SelectRow(preview, 1);
        // Row 1's current car is the demo record for slot 5, the slot its refusal names.
        EXPECT_EQ(preview.picture->current->carName(), DemoCarRecord(1, 5).carName());
        EXPECT_NE(WindowText(preview.detailText).find("Install a mod made for the car in slot 5"), std::string::npos);
        SelectRow(preview, 2);
        // The broken row has neither a current car nor a mod car to draw.
        EXPECT_EQ(preview.picture->current, nullptr);
        EXPECT_EQ(preview.picture->mod, nullptr);

        // Nothing overlaps, as it opens and at its smallest: the list, the picture, the
        // text and the buttons, top to bottom, inside the window.
        const auto expectLaidOut = [&preview](const char* size) {
            const RECT list = RectInParent(preview.listView->window);
            const RECT picture = RectInParent(preview.picture->window);
            const RECT detail = RectInParent(preview.detailText);
            const RECT install = RectInParent(preview.installButton->window);
            const RECT cancel = RectInParent(preview.cancelButton->window);
            RECT client{};
            GetClientRect(preview.window, &client);
            // Each control must have height and sit below the one above it, and the buttons lie
            // left to right within the client area.
            EXPECT_LT(list.top, list.bottom) << size;
            EXPECT_LE(list.bottom, picture.top) << size;
            EXPECT_LT(picture.top, picture.bottom) << size;
            EXPECT_LE(picture.bottom, detail.top) << size;
            EXPECT_LE(detail.bottom, install.top) << size;
            EXPECT_LE(install.right, cancel.left) << size;
            EXPECT_GE(install.left, 0) << size;
            EXPECT_LE(cancel.right, client.right) << size;
            EXPECT_LE(cancel.bottom, client.bottom) << size;
        };
        expectLaidOut("as it opens");
        // Room for five rows, with three mods as with more.
        EXPECT_GE(SendMessageA(preview.listView->window, LVM_GETCOUNTPERPAGE, 0, 0), 5);
        RECT opened{};
        GetWindowRect(preview.window, &opened);
        // Asks for 10 by 10; the window must stop at minTrackWidth by minTrackHeight, as the next
        // lines check.
        SetWindowPos(preview.window, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
        RECT smallest{};
        GetWindowRect(preview.window, &smallest);
        EXPECT_EQ(smallest.right - smallest.left, preview.minTrackWidth);
        EXPECT_EQ(smallest.bottom - smallest.top, preview.minTrackHeight);
        expectLaidOut("smallest");
        // Back to the opening size, so the screenshot shows the window as it opens.
        SetWindowPos(preview.window, nullptr, 0, 0, opened.right - opened.left, opened.bottom - opened.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        SelectRow(preview, 0);
        // RIMSETTER_PREVIEW_SHOT names where the picture goes; unset, an empty name is passed.
        Screenshot(std::getenv("RIMSETTER_PREVIEW_SHOT") ? std::getenv("RIMSETTER_PREVIEW_SHOT") : "");
        PressButton(preview.cancelButton->window);
        // Pressing Cancel ends the modal loop; finished must turn true within 10 s.
        EXPECT_TRUE(WaitFor([&] { return preview.finished; }, 10000));
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{});
    // Cancel leaves no GlobalB.lzc.bak behind.
    EXPECT_FALSE(std::filesystem::exists(GlobalDataBackupPath(game))) << "no backup either";
}

TEST_F(PreviewWindowTest, InstallNeedsAReadyRowAndEscOrTheCloseBoxCancel) {
    struct Case {
        const char* what;
        std::vector<std::string> mods;
        std::function<void(PreviewWindow&)> act;
        bool installEnabled;
        bool chosen;
    };
    // Only the first case's Install ends with a choice; Esc and WM_CLOSE both read as cancel, and
    // with no ready row Install starts disabled.
    const Case cases[] = {
        {"Install", {"slot07.u2cfg", "broken.u2car"}, [](PreviewWindow& p) { PressButton(p.installButton->window); },
         true, true},
        {"Esc", {"slot07.u2cfg"}, [](PreviewWindow&) { PressKey(VK_ESCAPE); }, true, false},
        {"close box", {"slot07.u2cfg"}, [](PreviewWindow& p) { PostMessageA(p.window, WM_CLOSE, 0, 0); }, true, false},
        {"nothing ready", {"other_car.u2car", "broken.u2car"},
         [](PreviewWindow& p) {
             // The click on the disabled Install does nothing, so Cancel must end the run.
             PressButton(p.installButton->window);
             PressButton(p.cancelButton->window);
         },
         false, false},
    };
    // A new window each case, from its own rows.
    for (const Case& c : cases) {
        PreviewWindow preview(Rows(c.mods));
        const bool chosen = RunModal(preview, [&] {
            // IsWindowEnabled gives a BOOL, so it is reduced to a bool before the comparison.
            EXPECT_EQ(IsWindowEnabled(preview.installButton->window) != FALSE, c.installEnabled) << c.what;
            // Foreground and focus make a pressed Esc reach this window rather than another.
            SetForegroundWindow(preview.window);
            SetFocus(preview.listView->window);
            c.act(preview);
        });
        EXPECT_EQ(chosen, c.chosen) << c.what;
    }
}

// Moved to a screen of another DPI, the window takes that DPI's font and lays itself
// out again in the rectangle Windows suggests, down to its smallest size.
TEST_F(PreviewWindowTest, LaysItselfOutAgainOnAScreenOfAnotherDpi) {
    PreviewWindow preview(Rows({"slot03.u2car", "broken.u2car"}));
    RunModal(preview, [&] {
        std::map<int, int> smallestWidth;
        // Ends at 96 after the larger two, so shrinking back is checked as well as growing.
        for (int dpi : {144, 192, 96}) {
            // Within the virtual screen, which caps a window's size.
            const RECT suggested = {0, 0, 1000, 740};
            // WM_DPICHANGED carries the new DPI in both halves of wParam and the suggested window
            // rectangle in lParam.
            SendMessageA(preview.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(preview.dpi, dpi);
            RECT after{};
            GetWindowRect(preview.window, &after);
            // The window must take the suggested rectangle exactly.
            EXPECT_TRUE(EqualRect(&after, &suggested)) << dpi;
            LOGFONTA shown{};
            LOGFONTA wanted{};
            // The expected font is made only to read its height and is deleted at once; only
            // lfHeight is compared.
            HFONT expected = CreateMessageFont(dpi);
            GetObjectA(preview.font, sizeof shown, &shown);
            GetObjectA(expected, sizeof wanted, &wanted);
            DeleteObject(expected);
            EXPECT_EQ(shown.lfHeight, wanted.lfHeight) << dpi;
            smallestWidth[dpi] = preview.minTrackWidth;
            // Laid out at the smallest size for this DPI, an empty LayoutFault and
            // ButtonTextOverflow mean nothing overlaps or is cut off.
            SetWindowPos(preview.window, nullptr, 0, 0, preview.minTrackWidth, preview.minTrackHeight,
                         SWP_NOMOVE | SWP_NOZORDER);
            const std::vector<HWND> controls = {preview.listView->window, preview.picture->window, preview.detailText,
                                                preview.installButton->window, preview.cancelButton->window};
            EXPECT_EQ(LayoutFault(preview.window, controls, preview.font), "") << dpi;
            for (const Button* button : {preview.installButton.get(), preview.cancelButton.get()}) {
                EXPECT_EQ(ButtonTextOverflow(button->window, preview.font), "") << dpi;
            }
        }
        // The smallest width must grow with the DPI: 96 below 144 below 192.
        EXPECT_LT(smallestWidth[96], smallestWidth[144]);
        EXPECT_LT(smallestWidth[144], smallestWidth[192]);
        PressButton(preview.cancelButton->window);
        EXPECT_TRUE(WaitFor([&] { return preview.finished; }, 10000));
    });
}

// The point of row `item`'s tick box, on the screen, found by the list's own hit test.
POINT TickBoxOf(HWND list, int item) {
    // LVM_GETITEMRECT takes which rectangle to give in the left field.
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&bounds));
    LVHITTESTINFO hit{};
    // On the row's middle line, moves right one pixel at a time, at most 64, until the list's hit
    // test puts the point on this row's state icon, the tick box.
    hit.pt.y = (bounds.top + bounds.bottom) / 2;
    for (hit.pt.x = bounds.left; hit.pt.x < bounds.left + 64; ++hit.pt.x) {
        if (SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == item &&
            (hit.flags & LVHT_ONITEMSTATEICON)) {
            break;
        }
    }
    // If no pixel hits the box, the last point tried, 64 pixels in from the left, is used.
    POINT point = hit.pt;
    // ClickAt takes screen coordinates.
    ClientToScreen(list, &point);
    return point;
}

// Ready rows start ticked; of two mods for one slot the player ticks one, which reads
// as ready and clears the other's tick; a refused row takes no tick; Install needs a
// tick. At 96 and 144 DPI.
TEST_F(PreviewWindowTest, TickBoxesPickOneModPerSlot) {
    // A second mod built from the demo's slot 3 record and renamed, so two rows compete for slot
    // 3.
    CarConfig drift = DemoCarRecord(1, 3);
    ASSERT_TRUE(WriteFixedText(drift.bytes + carField::carName, carField::carNameRoom, "Drift 3"));
    WriteFileBytes(Sample("drift3.u2car"), BuildU2carFile(drift, 3, "Tuner"));
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        PreviewWindow preview(Rows({"slot03.u2car", "drift3.u2car", "slot07.u2cfg", "other_car.u2car"}));
        RunModal(preview, [&] {
            const RECT suggested = {0, 0, 1000, 740};
            SendMessageA(preview.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            HWND list = preview.listView->window;
            const auto result = [list](int row) { return ListViewText(list, row, 5); };
            // Records the ticks, clicks the row's box and waits 3 s for any change; it returns
            // false when nothing changes.
            const auto click = [&preview, list](int row) {
                const std::vector<bool> before = preview.Ticked();
                ClickAt(TickBoxOf(list, row));
                return WaitFor([&] { return preview.Ticked() != before; }, 3000);
            };
            // Only the slot 7 row starts ticked; neither slot 3 row is ticked and the other car's
            // row is refused.
            EXPECT_EQ(preview.Ticked(), (std::vector<bool>{false, false, true, false}));
            EXPECT_EQ(result(1).rfind("refused: It names slot 3", 0), 0u) << result(1);

            ASSERT_TRUE(click(1));
            EXPECT_EQ(preview.Ticked(), (std::vector<bool>{false, true, true, false}));
            EXPECT_EQ(result(1), "ready");
            // Column 4 of row 1 reads "car name" once row 1 is the ticked one.
            EXPECT_EQ(ListViewText(list, 1, 4), "car name");
            ASSERT_TRUE(click(0));
            // Ticking row 0 clears row 1, which is refused again.
            EXPECT_EQ(preview.Ticked(), (std::vector<bool>{true, false, true, false})) << "one tick per slot";
            EXPECT_EQ(result(0), "ready");
            EXPECT_EQ(result(1).rfind("refused: It names slot 3", 0), 0u) << result(1);

            // A refused row keeps its box empty, so the click changes nothing and the wait runs
            // out after 3 s.
            EXPECT_FALSE(click(3)) << "a refused row takes no tick";
            EXPECT_EQ(preview.Ticked(), (std::vector<bool>{true, false, true, false}));

            ASSERT_TRUE(click(0));
            ASSERT_TRUE(click(2));
            // Unticking both leaves no tick, and Install is disabled.
            EXPECT_EQ(preview.Ticked(), (std::vector<bool>(4, false)));
            EXPECT_FALSE(IsWindowEnabled(preview.installButton->window)) << "nothing to install";
            ASSERT_TRUE(click(1));
            EXPECT_TRUE(IsWindowEnabled(preview.installButton->window));
            PressButton(preview.installButton->window);
            EXPECT_TRUE(WaitFor([&] { return preview.finished; }, 10000));
        });
        // Ticked is still read after the window ends.
        EXPECT_EQ(preview.Ticked(), (std::vector<bool>{false, true, false, false})) << "what Install hands on";
    }
}

// Through the garage's entry: Cancel writes nothing; Install writes the ready mod, and
// only its slot changes, while the refused one is left out and named.
TEST_F(PreviewWindowTest, InstallWritesExactlyTheReadySlotAndCancelNothing) {
    const std::vector<std::string> mods = {Sample("slot03.u2car"), Sample("other_car.u2car")};
    // Presses the button whose text is given, found by the preview's title once the entry shows
    // it, and returns what InstallModsWithPreview reports.
    const auto choose = [this, &mods](const char* button) {
        WhileModal() = [button] {
            HWND preview = FindWindowA(nullptr, previewWindowTitle);
            PressButton(FindWindowExA(preview, nullptr, "Button", button));
        };
        SetTimer(nullptr, 0, 50, &RunWhileModal);
        const UINT_PTR fallback = SetTimer(nullptr, 0, 20000, &CloseLeftOpen);
        const bool changed = InstallModsWithPreview(owner->window, game, mods);
        KillTimer(nullptr, fallback);
        return changed;
    };
    // The game file as the demo wrote it, before any install.
    const Bytes packed = ReadFileBytes(GlobalDataPath(game));
    // Cancel reports no change, leaves the file, makes no backup and shows no message.
    EXPECT_FALSE(choose("Cancel"));
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == packed);
    EXPECT_FALSE(std::filesystem::exists(GlobalDataBackupPath(game)));
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{});

    // With Install, the slot 3 mod goes in and the slot 5 one is refused.
    EXPECT_TRUE(choose("&Install"));
    const std::vector<std::string> messages = TakeMessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(FirstLine(messages[0]), "Installation successful");
    // The one message lists slot 3 and not slot 5.
    EXPECT_NE(messages[0].find("\nslot 3: "), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("\nslot 5: "), std::string::npos) << messages[0];
    // The refused mod is named as left out, with its reason.
    EXPECT_NE(messages[0].find("Left out:\n\nother_car.u2car (slot 5): Slot 5 holds"), std::string::npos)
        << messages[0];
    std::string creator;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> mod = LoadCarConfig(mods[0], creator, slot);
    ASSERT_NE(mod, nullptr);
    // Expected is the demo data with only slot 3's record replaced, CarConfig::size bytes from
    // SlotPosition(3).
    Bytes expected = BuildDemoGlobalData(1);
    const auto slotThree = expected.begin() + static_cast<std::ptrdiff_t>(SlotPosition(3));
    std::copy(mod->bytes, mod->bytes + CarConfig::size, slotThree);
    PlainData now;
    // The game file is read through ReadGlobalData rather than byte for byte, and compared whole
    // with that expected data.
    ASSERT_TRUE(ReadGlobalData(GlobalDataPath(game), now).Ok());
    EXPECT_TRUE(Bytes(now.bytes.get(), now.bytes.get() + now.size) == expected);
    // The backup holds the bytes from before the install.
    EXPECT_TRUE(ReadFileBytes(GlobalDataBackupPath(game)) == packed) << "the backup holds the game as it was";
}

// An archive is one row per car file in it, named by the archive and the entry, with
// its wheel picture and reason as for a loose file; Install writes its ready cars.
TEST_F(PreviewWindowTest, AnArchiveShowsARowPerCarAndInstallsTheReadyOnes) {
    const std::string archive = dir.Path("Kestrel pack.zip");
    // Four entries: a text file, the slot 3 car, a nested zip and an upper-case .U2CFG.
    WriteFileBytes(archive, WriteArchive(ArchiveKind::zipDeflated,
                                         {{"readme.txt", Bytes(20, 'r')},
                                          {"Cars/slot03.u2car", ReadFileBytes(Sample("slot03.u2car"))},
                                          {"Cars/extra.zip", Bytes(30, 'z')},
                                          {"Cars/SLOT07.U2CFG", ReadFileBytes(Sample("slot07.u2cfg"))}}));
    // The mark joins the archive's path and an entry's name in both the detail text and the
    // message.
    const std::string mark = ArchiveEntryMark();
    WhileModal() = [&] {
        HWND window = FindWindowA(nullptr, previewWindowTitle);
        const auto cells = ListViewCells(FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr));
        // The four entries give three rows: the two car files ready and one more refused as not a
        // car.
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells[0][5], "ready");
        EXPECT_EQ(cells[1][5].rfind("refused: Not read as a car: ", 0), 0u) << cells[1][5];
        EXPECT_EQ(cells[2][5], "ready");
        HWND detail = nullptr;
        // Looks through the child windows for the text that starts with the archive's path, the
        // selected row's detail.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (WindowText(child).rfind(archive, 0) == 0) detail = child;
        }
        ASSERT_NE(detail, nullptr) << "the selected row's text names the archive and the entry";
        EXPECT_EQ(WindowText(detail), archive + mark + "Cars/slot03.u2car");
        PressButton(FindWindowExA(window, nullptr, "Button", "&Install"));
    };
    SetTimer(nullptr, 0, 50, &RunWhileModal);
    const UINT_PTR fallback = SetTimer(nullptr, 0, 20000, &CloseLeftOpen);
    // The archive alone is given, and its ready cars are installed.
    EXPECT_TRUE(InstallModsWithPreview(owner->window, game, {archive}));
    KillTimer(nullptr, fallback);
    const std::vector<std::string> messages = TakeMessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(FirstLine(messages[0]), "Installation successful");
    // The message names each installed car by the archive's file name, the mark and the entry.
    EXPECT_NE(messages[0].find("(Kestrel pack.zip" + mark + "Cars/slot03.u2car)"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("(Kestrel pack.zip" + mark + "Cars/SLOT07.U2CFG)"), std::string::npos) << messages[0];
}

}  // namespace
