// Input and read-back helpers for the GUI tests under Wine.
#include "tests/gui/gui_driver.h"

#include <commctrl.h>

#include <algorithm>

#include "tests/support/wide_text_win32.h"
#include "ui/application.h"
#include "ui/window_dpi.h"

// Each pass dispatches every queued message of this thread and only then tests `condition`, so the
// condition sees what those messages did, and even a timeout of 0 tests it once. The wait between
// passes wakes on new input or after at most 20 ms, so conditions that no message signals, such as
// a file appearing or the cursor arriving, are still polled. For example, with 25 ms left it waits
// 20 ms, and with 5 ms left it waits 5 ms.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (condition()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 20)),
                                  QS_ALLINPUT);
    }
}

// Returns false when Create fails or when the window is not visible within WaitFor's default 30
// seconds.
bool CreateShown(Application& application, const char* title) {
    if (!application.Create(title)) return false;
    if (!WaitFor([&] { return IsWindowVisible(application.window) != FALSE; })) return false;
    SetForegroundWindow(application.window);
    return true;
}

// WaitFor's own pumping dispatches what the destruction queued; the condition only peeks, and
// holds once the queue is empty. Its result is ignored, so the class is unregistered after 30
// seconds even if messages keep arriving. The class name must match the one the application
// registers, as the tests check.
void DestroyApplicationWindow(Application& application) {
    if (IsWindow(application.window)) DestroyWindow(application.window);
    WaitFor([] {
        MSG message;
        return !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    });
    UnregisterClassA("WinAPIWrapper", GetModuleHandleA(nullptr));
}

// Integer division truncates: a window rect running from x 10 to 611 gives x 310.
POINT CentreOnScreen(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

namespace {

void SendMouse(DWORD flags, LONG dx, LONG dy) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void SendKey(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code from the current keyboard layout travels with the virtual key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
}

// Absolute mouse coordinates run from 0 to 65535 across the screen.
LONG Normalised(LONG pixel, int screenSize) {
    // The 64-bit product keeps pixel * 65536 from overflowing LONG. Adding screenSize - 1 before
    // dividing rounds up: pixel 1 on an 800-pixel screen gives 81.92, which becomes 82.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

}  // namespace

namespace {

void SendMouseAt(POINT screen, DWORD flags) {
    // Moves and button events alike are sent as absolute moves, scaled to the primary screen's
    // size.
    SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN)),
              Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN)));
}

// Starts a Unix program through Wine. Wine's handle of such a process never signals,
// so callers wait for its effect instead.
bool StartUnixProgram(std::string command) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into its command line, which is why `command` is taken by value and
    // passed through data().
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // Both handles are closed at once; nothing here waits for the process to run or to finish.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace

// A move is sent only while the cursor is elsewhere, and it is sent again on each poll until
// GetCursorPos reports the target. After WaitFor's 30 seconds the function returns whether or not
// the cursor arrived.
void MoveMouseTo(POINT screen) {
    WaitFor([&] {
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y) return true;
        SendMouseAt(screen, 0);
        return false;
    });
}

void PressButton(HWND button) {
    RECT client{};
    GetClientRect(button, &client);
    // The client origin is 0,0, so this is the centre in client coordinates: a 200 x 35 button
    // gives 100,17.
    const LPARAM centre = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    // The messages are posted, not sent, so this returns before the button has handled the click.
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(button, WM_LBUTTONUP, 0, centre);
}

// Button events carry their position too, so that they land where they were meant to.
void LeftButtonAt(POINT screen, bool down) { SendMouseAt(screen, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }

// The cursor is in place before the button goes down, so both events reach the window under
// `screen`.
void ClickAt(POINT screen) {
    MoveMouseTo(screen);
    LeftButtonAt(screen, true);
    LeftButtonAt(screen, false);
}

void PressKey(WORD virtualKey) {
    SendKey(virtualKey, true);
    SendKey(virtualKey, false);
}

// The modifier is held across the key's whole press and release, so VK_MENU with VK_F4 gives
// Alt+F4.
void PressKeyWith(WORD modifier, WORD virtualKey) {
    SendKey(modifier, true);
    PressKey(virtualKey);
    SendKey(modifier, false);
}

RECT RectInParent(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // A RECT is laid out as two POINTs, top-left and bottom-right, so mapping two points from
    // screen coordinates (nullptr) converts the whole rectangle.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Faults are appended as "name problem; " pieces, so an empty result means every check passed.
// Fonts are compared by handle. GetClientRect puts left and top at 0, so the bounds test needs
// only right and bottom. Only height is checked, not width.
std::string LayoutFault(HWND parent, const std::vector<HWND>& controls, HFONT font) {
    RECT client{};
    GetClientRect(parent, &client);
    std::string fault;
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT box = RectInParent(controls[i]);
        const std::string name = WindowClass(controls[i]) + " \"" + WindowText(controls[i]) + "\"";
        if (reinterpret_cast<HFONT>(SendMessageA(controls[i], WM_GETFONT, 0, 0)) != font) fault += name + " has another font; ";
        if (box.left < 0 || box.top < 0 || box.right > client.right || box.bottom > client.bottom) {
            fault += name + " leaves the client area; ";
        }
        if (box.bottom <= box.top) fault += name + " has no height; ";
        // Comparing each control only with the ones before it tests each pair once.
        for (size_t j = 0; j < i; ++j) {
            const RECT other = RectInParent(controls[j]);
            RECT both{};
            // IntersectRect reports only a non-empty overlap, and a RECT excludes its right and
            // bottom edges. A list ending at y 310 and a button starting at y 310 therefore pass.
            if (IntersectRect(&both, &box, &other)) fault += name + " over " + WindowText(controls[j]) + "; ";
        }
    }
    return fault;
}

std::string WindowClass(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string ButtonTextOverflow(HWND button, HFONT font) {
    RECT inside{};
    GetClientRect(button, &inside);
    const std::string text = WindowText(button);
    const SIZE size = TextSize(font, text);
    // The comparisons are strict, so text exactly as wide as the client area counts as
    // overflowing, and both sizes go into the report.
    if (size.cx < inside.right && size.cy < inside.bottom) return std::string();
    return "\"" + text + "\" takes " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + " in " +
           std::to_string(inside.right) + "x" + std::to_string(inside.bottom);
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    // Only direct children are listed, from GW_CHILD along GW_HWNDNEXT, which follows the Z order.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

namespace {

// Memory in the process that owns a window, so that control messages carrying pointers
// work for windows of other processes too (and of this one).
class RemoteBuffer {
public:
    // If OpenProcess or VirtualAllocEx fails, `process` or `address` stays null, and the
    // destructor releases only what was obtained.
    RemoteBuffer(HWND window, size_t bytes) : size(bytes) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process) address = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        // MEM_RELEASE requires size 0 and frees the whole region reserved by VirtualAllocEx.
        if (address) VirtualFreeEx(process, address, 0, MEM_RELEASE);
        if (process) CloseHandle(process);
    }
    // Copies are deleted because two objects would free the same region and close the same handle.
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The returned address is valid in the owning process, not in this one. It is only passed in
    // messages or to Read and Write.
    char* At(size_t offset) const { return static_cast<char*>(address) + offset; }
    LPARAM Param(size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }
    void Write(size_t offset, const void* data, size_t length) const {
        WriteProcessMemory(process, At(offset), data, length, nullptr);
    }
    void Read(size_t offset, void* data, size_t length) const {
        ReadProcessMemory(process, At(offset), data, length, nullptr);
    }
    std::string Text(size_t offset, size_t room) const {
        std::string text(room, '\0');
        Read(offset, text.data(), room);
        // The text ends at the first NUL; with no NUL, find gives npos and all `room` bytes are
        // kept.
        return text.substr(0, text.find('\0'));
    }

private:
    HANDLE process = nullptr;
    void* address = nullptr;
    size_t size;
};

// The structure sits at offset 0 and its text at offset 1024. Each structure written here fits in
// those 1024 bytes.
constexpr size_t textOffset = 1024;
constexpr size_t textRoom = 1024;

// Sends `message` with a structure whose text pointer points into the remote buffer.
template <typename Info>
std::string TextThroughStructure(HWND window, UINT message, WPARAM wParam, Info info, char* Info::*textField) {
    RemoteBuffer buffer(window, textOffset + textRoom);
    info.*textField = buffer.At(textOffset);
    buffer.Write(0, &info, sizeof(info));
    SendMessageA(window, message, wParam, buffer.Param());
    return buffer.Text(textOffset, textRoom);
}

}  // namespace

std::string ListViewText(HWND list, int item, int column) {
    LVITEMA info{};
    info.iSubItem = column;
    // cchTextMax equals textRoom, so the control writes no more than the space set aside for the
    // text.
    info.cchTextMax = static_cast<int>(textRoom);
    return TextThroughStructure(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), info, &LVITEMA::pszText);
}

std::vector<std::vector<std::string>> ListViewCells(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    // The column count comes from the list's header control. Every cell then costs one remote
    // allocation and one message.
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    const int items = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> cells;
    for (int i = 0; i < items; ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) row.push_back(ListViewText(list, i, c));
        cells.push_back(row);
    }
    return cells;
}

std::string ColumnTitle(HWND list, int column) {
    LVCOLUMNA info{};
    // Without LVCF_TEXT in the mask the control does not copy the title.
    info.mask = LVCF_TEXT;
    info.cchTextMax = static_cast<int>(textRoom);
    return TextThroughStructure(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), info, &LVCOLUMNA::pszText);
}

void SelectListRow(HWND list, int item) {
    LVITEMA info{};
    // Both bits are in state and stateMask alike, so both are set and all other state bits stay as
    // they were.
    info.state = LVIS_SELECTED | LVIS_FOCUSED;
    info.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    RemoteBuffer buffer(list, sizeof(info));
    buffer.Write(0, &info, sizeof(info));
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), buffer.Param());
}

int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// SB_GETTEXTA takes no buffer length, so the part's text is expected to fit in textRoom bytes.
std::string StatusText(HWND statusBar, int part) {
    RemoteBuffer buffer(statusBar, textRoom);
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), buffer.Param());
    return buffer.Text(0, textRoom);
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
    // Wide, so that a name the ANSI code page cannot hold reads as itself.
    RemoteBuffer buffer(tree, textOffset + textRoom * sizeof(wchar_t));
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.cchTextMax = static_cast<int>(textRoom);
    info.pszText = reinterpret_cast<wchar_t*>(buffer.At(textOffset));
    buffer.Write(0, &info, sizeof(info));
    SendMessageW(tree, TVM_GETITEMW, 0, buffer.Param());
    std::wstring text(textRoom, L'\0');
    buffer.Read(textOffset, &text[0], textRoom * sizeof(wchar_t));
    text.resize(text.find(L'\0'));
    return Utf8FromWide(text);
}

std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM parent) {
    std::vector<HTREEITEM> items;
    auto next = [&](UINT flag, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, flag, reinterpret_cast<LPARAM>(from)));
    };
    // Walks one level only, starting from the first child or the first root item and then
    // following sibling links until there are none.
    for (HTREEITEM item = parent ? next(TVGN_CHILD, parent) : next(TVGN_ROOT, nullptr); item;
         item = next(TVGN_NEXT, item)) {
        items.push_back(item);
    }
    return items;
}

std::string WindowsPath(const std::string& path) {
    // Only absolute Unix paths are converted, through Wine's Z: drive: "/tmp/a.png" becomes
    // "Z:\tmp\a.png". Relative and empty paths come back unchanged.
    if (path.empty() || path[0] != '/') return path;
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/') c = '\\';
    }
    return windows;
}

void Screenshot(const std::string& path) {
    if (path.empty()) return;
    // Written under a temporary name and renamed once complete.
    const std::string partial = path + ".partial.png";
    // The old file is deleted first, so that the wait below cannot succeed on an earlier picture.
    // The mv makes the file appear only when it is complete.
    DeleteFileA(WindowsPath(path).c_str());
    if (!StartUnixProgram("/bin/sh -c \"/usr/bin/import -window root '" + partial + "' && mv '" + partial + "' '" +
                          path + "'\"")) {
        return;
    }
    // Keep this thread's windows painting (Wine flushes them to X while the thread
    // waits for messages) until the picture is there.
    WaitFor([&] { return GetFileAttributesA(WindowsPath(path).c_str()) != INVALID_FILE_ATTRIBUTES; });
}

bool ShowsPath(const std::string& shown, const std::string& path) {
    // Only the first "..." counts. Because head and tail together must be shorter than `path`, at
    // least one character must have been left out. Example: "/ho...le.cfg" against
    // "/home/u/file.cfg" gives 3 + 6 < 16 with a matching prefix and suffix, so the result is
    // true.
    const size_t cut = shown.find("...");
    if (cut == std::string::npos) return shown == path;
    const std::string head = shown.substr(0, cut), tail = shown.substr(cut + 3);
    return head.size() + tail.size() < path.size() && path.compare(0, head.size(), head) == 0 &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}
