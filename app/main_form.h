// The program's main window: the property list, the two command buttons and the status
// bar, the loaded car record and the commands that open and install it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/game_folder_prompt.h"
#include "config/car_config.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/status.h"

class MainForm final : public Application {
public:
    MainForm() = default;
    // Releases the record, then the controls; their windows are already gone.
    ~MainForm();

    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnSize() override;
    bool OnCreate() override;

    // Refills the list with the rows of `carConfig`, or empties it when there is none.
    void ShowProperties();
    // Open: pick a configuration file, load it and show it.
    void OnSelectClicked();
    // Install: pick the game folder and write the loaded record into its slot.
    void OnInstallClicked();

    std::unique_ptr<Button> selectButton;
    std::unique_ptr<Button> installButton;
    std::unique_ptr<Status> statusBar;
    std::unique_ptr<ListView> listView;
    std::unique_ptr<CarConfig> carConfig;
    std::string creatorText;
    int32_t carSlot = 0;
};

// Runs until the quit message and returns its exit code, or -1 when fetching a message
// fails. `getMessage` is GetMessageA but where a test puts a failure in its place.
using GetMessageFunction = BOOL(WINAPI*)(LPMSG, HWND, UINT, UINT);
int RunMessageLoop(GetMessageFunction getMessage = GetMessageA);

// The main window's title.
extern const char* const mainWindowTitle;
