// Guards the outcome type's seam with the command line: only done exits 0; a message is
// the fixed first line, a blank line, then the reason; a failure keeps its cause.
#include <gtest/gtest.h>

#include "install/outcome.h"

namespace {

TEST(Outcome, OnlyDoneExitsWithZeroAndMessagesKeepTheirFirstLine) {
    const SystemError cause{28};
    const struct {
        Outcome outcome;
        OutcomeKind kind;
        int status;
        const char* message;
    } cases[] = {
        {Done("Installation successful"), OutcomeKind::done, 0, "Installation successful"},
        {Refused("ERROR: First", "Why.\nWhat to do."), OutcomeKind::refused, 1, "ERROR: First\n\nWhy.\nWhat to do."},
        {Refused("ERROR: First", ""), OutcomeKind::refused, 1, "ERROR: First"},
        {Failed("ERROR: First", "Why.", cause), OutcomeKind::failed, 1, "ERROR: First\n\nWhy."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.kind, c.kind) << c.message;
        EXPECT_EQ(ExitStatus(c.outcome), c.status) << c.message;
        EXPECT_EQ(c.outcome.message, c.message);
    }
    EXPECT_EQ(cases[3].outcome.cause.code, 28u);
    const Outcome busy = GameBusy("G");
    EXPECT_EQ(busy.kind, OutcomeKind::busy);
    EXPECT_EQ(ExitStatus(busy), 1);
    EXPECT_EQ(busy.message.rfind("ERROR: Another program is changing the game: G\n\n", 0), 0u) << busy.message;
}

}  // namespace
