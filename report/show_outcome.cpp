/*
 * Shows an outcome's non-empty message and returns whether it was done.
 */
#include "report/show_outcome.h"

#include "report/show_message.h"

bool ShowOutcome(const Outcome& outcome) {
    if (!outcome.message.empty()) ShowMessage(outcome.message, "");
    return outcome.kind == OutcomeKind::done;
}
