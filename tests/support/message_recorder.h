// Tests link this ShowMessage: it records every message instead of showing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

std::vector<RecordedMessage>& RecordedMessages();

// Runs inside ShowMessage, as a message box would wait there for the player.
std::function<void()>& WhileShowingMessage();

// The texts recorded since the last call, which clears them.
std::vector<std::string> TakeMessageTexts();

// Messages keep a fixed first line; a reason may follow after a blank line.
std::string FirstLine(const std::string& text);
// What follows the blank line; empty when there is none.
std::string ReasonOf(const std::string& text);
// The first lines of the texts recorded since the last call, which clears them.
std::vector<std::string> TakeMessageFirstLines();
