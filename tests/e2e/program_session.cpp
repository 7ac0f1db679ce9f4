// Driving the real program from outside, through its windows and its dialogs.
#include "tests/e2e/program_session.h"

#include <commctrl.h>

#include <sstream>

#include "tests/gui/gui_driver.h"
#include "tests/support/wide_text_win32.h"

namespace {

// Bounds every wait in this file: the program's start, each dialog wait, the idle wait and the
// close.
constexpr DWORD startTimeoutMs = 60000;

// State for one EnumWindows pass. `found` is the first visible, enabled "#32770" window of the
// process. `anyOtherVisible` is set by any visible top-level window of the process except the main
// window, including the found dialog itself.
struct Search {
    DWORD processId;
    HWND found;
    bool anyOtherVisible;
    HWND mainWindow;
};

// Returns 0 when the window's process cannot be read, because `id` starts at 0.
DWORD ProcessOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

// Windows of other processes and hidden ones are skipped. The other-window flag is set before the
// class check, so a found dialog always counts. Returning FALSE ends the enumeration at that
// dialog.
BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (ProcessOf(window) != search->processId || !IsWindowVisible(window)) return TRUE;
    if (window != search->mainWindow) search->anyOtherVisible = true;
    if (WindowClass(window) == "#32770" && IsWindowEnabled(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Takes a single snapshot; `found` stays null when no dialog is up.
Search ScanWindows(DWORD processId, HWND mainWindow) {
    Search search{processId, nullptr, false, mainWindow};
    EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&search));
    return search;
}

}  // namespace

// The path is quoted so spaces in it survive, and arguments follow after a space only when given.
// Every early return leaves `mainWindow` null, so Started() reports the failure.
ProgramSession::ProgramSession(const std::string& programPath, const std::string& arguments) {
    std::string command = "\"" + WindowsPath(programPath) + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // CreateProcessA may write into its command line, hence the mutable `command.data()` rather
    // than a const string.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return;
    }
    HWND window = nullptr;
    const bool shown = WaitFor(
        [&] {
            // FindWindowA may return another process's window of this class, so the process id is
            // checked as well.
            window = FindWindowA("WinAPIWrapper", nullptr);
            return window && ProcessOf(window) == process.dwProcessId && IsWindowVisible(window);
        },
        startTimeoutMs);
    if (!shown) return;
    controls = ChildWindows(window);
    // The four handles rely on creation order: status bar, list view, Install, then Select.
    if (controls.size() < 4) return;
    statusBar = controls[0];
    listView = controls[1];
    installButton = controls[2];
    selectButton = controls[3];
    mainWindow = window;
}

// When the program does not end within the timeout, it is killed and waited for once more. The
// handles are closed either way.
ProgramSession::~ProgramSession() {
    if (!process.hProcess) return;
    if (Close() == -2) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, startTimeoutMs);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// Safe to call twice: once the process has ended, the second call only reads the exit code again.
// WM_CLOSE is posted only if the main window was found.
int ProgramSession::Close() {
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
        if (mainWindow) PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.hProcess, startTimeoutMs) != WAIT_OBJECT_0) return -2;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}

// On timeout the result is null, since `dialog` is only set by a successful scan.
HWND ProgramSession::WaitForDialog() const {
    HWND dialog = nullptr;
    WaitFor(
        [&] {
            dialog = ScanWindows(process.dwProcessId, mainWindow).found;
            return dialog != nullptr;
        },
        startTimeoutMs);
    return dialog;
}

bool ProgramSession::WaitUntilNoDialog() const {
    return WaitFor([&] { return ScanWindows(process.dwProcessId, mainWindow).found == nullptr; }, startTimeoutMs);
}

// The first look fails while a dialog or message box is still visible, or while the main window is
// disabled by one.
bool ProgramSession::WaitUntilIdle() const {
    return WaitFor(
        [&] {
            if (ScanWindows(process.dwProcessId, mainWindow).anyOtherVisible || !IsWindowEnabled(mainWindow)) {
                return false;
            }
            // Answered only once the program's thread is back in a message loop, that is
            // when the command that closed the dialog has finished; a message box it
            // opened meanwhile shows up in the second look.
            DWORD_PTR result = 0;
            // A reply that does not come within 5 s counts as busy, and the poll simply tries
            // again.
            if (!SendMessageTimeoutA(mainWindow, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result)) return false;
            return !ScanWindows(process.dwProcessId, mainWindow).anyOtherVisible;
        },
        startTimeoutMs);
}

void Click(HWND window) { PressButton(window); }

// GetDlgItem looks only at direct children; DialogDescendant searches deeper.
HWND DialogItem(HWND dialog, int id) { return GetDlgItem(dialog, id); }

namespace {

struct IdSearch {
    int id;
    HWND found;
};

// EnumChildWindows visits every descendant, so the first control with the id at any depth wins.
BOOL CALLBACK MatchId(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<IdSearch*>(param);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

HWND DescendantWithId(HWND dialog, int id) {
    IdSearch search{id, nullptr};
    EnumChildWindows(dialog, &MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// Only "Static" children with non-empty text count, joined by '\n'. Any text longer than the
// 2048-byte buffer is cut short.
std::string MessageBoxText(HWND dialog) {
    std::string text;
    for (HWND child : ChildWindows(dialog)) {
        if (WindowClass(child) != "Static") continue;
        char buffer[2048] = {};
        SendMessageA(child, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer));
        if (buffer[0] == '\0') continue;
        if (!text.empty()) text += '\n';
        text += buffer;
    }
    return text;
}

std::string AnswerMessageBox(HWND box, int button, const std::function<void()>& whileShown) {
    // Read first, because the box and its controls are gone once the button is pressed.
    const std::string text = MessageBoxText(box);
    whileShown();
    Click(DialogItem(box, button));
    WaitFor([&] { return !IsWindowVisible(box); });
    return text;
}

std::string DescribeChildren(HWND dialog) {
    std::ostringstream out;
    for (HWND child : ChildWindows(dialog)) {
        // Ids are printed in hex so they can be compared with 0x480 and 0x47c below.
        out << std::hex << GetDlgCtrlID(child) << " " << WindowClass(child) << " \"" << WindowText(child) << "\""
            << (IsWindowVisible(child) ? "" : " hidden") << "\n";
    }
    return out.str();
}

bool AnswerOpenFile(HWND dialog, const std::string& windowsPath, std::string& trace) {
    HWND fileName = nullptr;
    // The dialog shows before it has built all its controls.
    // The file name box: an edit (0x480) in the older layout, a combo box (0x47c)
    // holding the edit in the one Wine shows.
    const bool ready = WaitFor([&] {
        fileName = DescendantWithId(dialog, 0x480);
        if (!fileName) fileName = DescendantWithId(dialog, 0x47c);
        return fileName && IsWindowVisible(fileName);
    });
    if (!ready) {
        trace = "no file name box; the dialog holds:\n" + DescribeChildren(dialog);
        return false;
    }
    // The path goes in as UTF-16, so characters outside the ANSI code page reach the box
    // unchanged. Returning true means only that Open was clicked, not that the dialog accepted the
    // file.
    SendMessageW(fileName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideFromUtf8(windowsPath).c_str()));
    HWND open = DialogItem(dialog, IDOK);
    if (!open) return false;
    Click(open);
    return true;
}

void Cancel(HWND dialog) {
    if (HWND cancel = DialogItem(dialog, IDCANCEL)) Click(cancel);
}

bool AnswerFolderBrowser(HWND dialog, const std::string& unixPath, std::string& trace) {
    HWND tree = nullptr;
    // If there are several tree views, the last one is used.
    for (HWND child : ChildWindows(dialog)) {
        if (WindowClass(child) == "SysTreeView32") tree = child;
    }
    if (!tree) {
        trace = "no tree view in the folder browser";
        return false;
    }
    std::ostringstream log;
    // The path's components below the Unix root item "/".
    std::vector<std::string> names{"/"};
    // For example, "/home/u/work" gives {"/", "home", "u", "work"}. Empty parts from leading or
    // doubled slashes are dropped.
    std::istringstream parts(unixPath);
    for (std::string part; std::getline(parts, part, '/');) {
        if (!part.empty()) names.push_back(part);
    }
    // "/" hangs somewhere below the desktop: look for it breadth first among the
    // expanded top levels.
    HTREEITEM current = nullptr;
    std::vector<HTREEITEM> level = TreeChildren(tree, nullptr);
    for (int depth = 0; depth < 3 && !current; ++depth) {
        std::vector<HTREEITEM> next;
        for (HTREEITEM item : level) {
            const std::string text = TreeItemText(tree, item);
            log << std::string(depth * 2, ' ') << text << "\n";
            if (text == "/") {
                current = item;
                break;
            }
            // Each item that is not "/" is expanded so its children fill the next level. The log
            // indents two spaces per depth for the failure trace.
            SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
            for (HTREEITEM child : TreeChildren(tree, item)) next.push_back(child);
        }
        level = next;
    }
    if (!current) {
        trace = "no \"/\" item in the tree:\n" + log.str();
        return false;
    }
    for (size_t i = 1; i < names.size(); ++i) {
        // Children appear only after their parent is expanded, so each step expands before
        // matching. Names must match exactly, and the last match is kept.
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(current));
        HTREEITEM match = nullptr;
        for (HTREEITEM child : TreeChildren(tree, current)) {
            if (TreeItemText(tree, child) == names[i]) match = child;
        }
        if (!match) {
            trace = "no \"" + names[i] + "\" below \"" + names[i - 1] + "\"";
            return false;
        }
        current = match;
    }
    // Selecting with TVGN_CARET makes this the folder that OK returns.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
    HWND ok = DialogItem(dialog, IDOK);
    if (!ok) {
        trace = "no OK button";
        return false;
    }
    Click(ok);
    return true;
}

HWND DialogDescendant(HWND dialog, int id) { return DescendantWithId(dialog, id); }
