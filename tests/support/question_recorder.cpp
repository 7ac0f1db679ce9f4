/*
 * Replaces the yes/no prompts: each question is logged, the optional hook runs, and then the
 * answer set last is returned.
 */
#include "tests/support/question_recorder.h"

#include "report/ask_yes_no.h"

namespace {

// These stay set across tests until changed again.
bool answer = false;
Choice choice = Choice::cancel;

}  // namespace

std::vector<std::string>& AskedQuestions() {
    static std::vector<std::string> questions;
    return questions;
}

void AnswerQuestions(bool yes) { answer = yes; }

void AnswerChoices(Choice given) { choice = given; }

std::function<void()>& WhileAsking() {
    static std::function<void()> action;
    return action;
}

bool AskYesNo(const std::string& question) {
    AskedQuestions().push_back(question);
    if (WhileAsking()) WhileAsking()();
    // The answer is read after the hook, so a hook can change the answer to this question.
    return answer;
}

Choice AskYesNoCancel(const std::string& question) {
    AskedQuestions().push_back(question);
    if (WhileAsking()) WhileAsking()();
    return choice;
}
