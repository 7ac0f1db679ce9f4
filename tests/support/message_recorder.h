// Tests link this ShowMessage: it records every message instead of showing it.
#pragma once

#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

std::vector<RecordedMessage>& RecordedMessages();

// The texts recorded since the last call, which clears them.
std::vector<std::string> TakeMessageTexts();
