// Tests link this AskYesNo: it records every question and gives the answer set here.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& AskedQuestions();
// The answer to every question from now on; No until set.
void AnswerQuestions(bool yes);
