// Tests link this AskYesNo: it records every question and gives the answer set here.
#pragma once

#include <functional>
#include <string>
#include <vector>

std::vector<std::string>& AskedQuestions();
// The answer to every question from now on; No until set.
void AnswerQuestions(bool yes);
// Runs while each question is open (another program changing a file meanwhile); none
// until set.
std::function<void()>& WhileAsking();
