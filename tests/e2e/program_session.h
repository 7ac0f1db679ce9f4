// The real program under test, started in its own process, and the ways a person uses
// it: clicking its buttons and answering its dialogs and message boxes. Every wait is
// a bounded poll.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ProgramSession {
public:
    // Starts the program with `arguments` appended to its command line.
    explicit ProgramSession(const std::string& programPath, const std::string& arguments = "");
    // Closes the program (ends it if it does not close) and waits for its end.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    bool Started() const { return mainWindow != nullptr; }
    // Closes the main window; the program's exit code, or -2 when it did not end.
    int Close();

    // A visible, enabled dialog ("#32770") of the program; null after the wait.
    HWND WaitForDialog() const;
    bool WaitUntilNoDialog() const;
    // Waits until the main window is the program's only visible window and enabled.
    bool WaitUntilIdle() const;

    HWND mainWindow = nullptr;
    // The main window's controls in the order they were made; the four below name
    // those of rimsetter.exe.
    std::vector<HWND> controls;
    HWND statusBar = nullptr;
    HWND listView = nullptr;
    HWND installButton = nullptr;
    HWND selectButton = nullptr;

private:
    PROCESS_INFORMATION process{};
};

// A click on a button of the program (or of one of its dialogs).
void Click(HWND window);

// The dialog control with `id`, or null.
HWND DialogItem(HWND dialog, int id);
// The same at any depth: the open-file dialog keeps its controls in a child dialog.
HWND DialogDescendant(HWND dialog, int id);
// The texts of a message box's static controls, joined by newlines.
std::string MessageBoxText(HWND dialog);
// Reads the message box `box`, runs `whileShown` (a screenshot), presses its button
// `button` and waits until it has gone; the text read.
std::string AnswerMessageBox(HWND box, int button, const std::function<void()>& whileShown);

// Open-file dialog: puts `windowsPath` (UTF-8) into the file name box and presses Open.
bool AnswerOpenFile(HWND dialog, const std::string& windowsPath, std::string& trace);
// Folder browser: selects `unixPath` by walking the tree from "/" and presses OK.
bool AnswerFolderBrowser(HWND dialog, const std::string& unixPath, std::string& trace);
// The dialog's controls, one a line, for failure reports.
std::string DescribeChildren(HWND dialog);
// Presses the dialog's Cancel button.
void Cancel(HWND dialog);
