#include "tests/support/message_recorder.h"

#include "config/show_message.h"

std::vector<RecordedMessage>& RecordedMessages() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::vector<std::string> TakeMessageTexts() {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : RecordedMessages()) texts.push_back(m.text);
    RecordedMessages().clear();
    return texts;
}

void ShowMessage(const std::string& text, const std::string& caption) {
    RecordedMessages().push_back({text, caption});
}
