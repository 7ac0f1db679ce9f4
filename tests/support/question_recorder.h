// Tests link this AskYesNo and AskYesNoCancel: they record every question and gives the answer set here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/ask_yes_no.h"

std::vector<std::string>& AskedQuestions();
// The answer to every question from now on; No until set.
void AnswerQuestions(bool yes);
// The answer to every three-way question from now on; Cancel until set.
void AnswerChoices(Choice choice);
// Runs while each question is open (another program changing a file meanwhile); none
// until set.
std::function<void()>& WhileAsking();
