/*
 * Stands in for the real message box: every message goes into a process-wide list and an optional
 * hook runs while it is shown. Tests read the list through the Take functions, which clear it.
 */
#include "tests/support/message_recorder.h"

#include "report/show_message.h"

std::vector<RecordedMessage>& RecordedMessages() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::function<void()>& WhileShowingMessage() {
    static std::function<void()> action;
    return action;
}

std::vector<std::string> TakeMessageTexts() {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : RecordedMessages()) texts.push_back(m.text);
    RecordedMessages().clear();
    return texts;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string ReasonOf(const std::string& text) {
    const size_t blank = text.find("\n\n");
    // Only the first blank line splits; text without one has no reason.
    return blank == std::string::npos ? std::string() : text.substr(blank + 2);
}

std::vector<std::string> TakeMessageFirstLines() {
    std::vector<std::string> lines;
    for (const std::string& text : TakeMessageTexts()) lines.push_back(FirstLine(text));
    return lines;
}

void ShowMessageUtf8(const std::string& text) { ShowMessage(text, ""); }

void ShowMessage(const std::string& text, const std::string& caption) {
    // The message is recorded before the hook runs, so the hook already sees it.
    RecordedMessages().push_back({text, caption});
    if (WhileShowingMessage()) WhileShowingMessage()();
}
