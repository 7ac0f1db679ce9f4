// Guards the game's history: each change adds one entry after it is written; a slot's
// state comes from its bytes against the backup and the newest recorded write, so a
// journal that lags or is damaged loses names but never claims a car; a damaged journal
// is set aside at the next change, never deleted, and refuses nothing.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/game_state.h"
#include "install/journal.h"
#include "install/undo.h"
#include "tests/install/game_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> JournalLines(const GameFolder& game) {
    std::ifstream in(JournalPath(game.DataPath()), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<SlotStanding> Standings(const GameFolder& game) {
    std::vector<SlotStanding> standings;
    for (const GameSlot& slot : ReadGameState(game.folder(), false).slots) standings.push_back(slot.origin.standing);
    return standings;
}

// A game whose backup is the fixture and whose slot 1 holds variant 1, installed by us.
void InstallVariant(const GameFolder& game) {
    game.WriteData(FixtureGlobalData());
    ASSERT_EQ(InstallCar(game.folder(), FixtureRecord(1, 1), 1, "mods/slot1.u2car", "Vera").kind, OutcomeKind::done);
}

}  // namespace

TEST(History, StatesComeFromTheBytesAndTheLastRecordedWrite) {
    using S = SlotStanding;
    const S o = S::original;
    struct Case {
        const char* what;
        void (*arrange)(const GameFolder&);
        std::vector<S> expected;
    };
    const Case cases[] = {
        {"installed by us", [](const GameFolder&) {}, {o, S::installed, o, o, o}},
        {"another program wrote slot 2 after us",
         [](const GameFolder& game) { game.WriteData(WithSlot(game.Data(), 2, FixtureRecord(2, 5))); },
         {o, S::installed, S::other, o, o}},
        {"another program changed our car",
         [](const GameFolder& game) { game.WriteData(WithSlot(game.Data(), 1, FixtureRecord(1, 2))); },
         {o, S::other, o, o, o}},
        {"journal deleted by hand: the name is lost, no car is claimed",
         [](const GameFolder& game) { fs::remove(JournalPath(game.DataPath())); }, {o, S::other, o, o, o}},
        {"uninstalled", [](const GameFolder& game) { ASSERT_EQ(UninstallCar(game.folder(), 1, nullptr).kind, OutcomeKind::done); },
         {o, o, o, o, o}},
        {"no backup", [](const GameFolder& game) { fs::remove(game.BackupPath()); },
         {S::none, S::none, S::none, S::none, S::none}},
        {"replaced game file: a longer backup is of another one",
         [](const GameFolder& game) {
             Bytes shorter = game.Data();
             shorter.resize(shorter.size() - 10);
             game.WriteData(shorter);
         },
         {S::none, S::none, S::none, S::none, S::none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game;
        InstallVariant(game);
        c.arrange(game);
        EXPECT_EQ(Standings(game), c.expected);
    }

    GameFolder game;
    InstallVariant(game);
    const GameState state = ReadGameState(game.folder(), false);
    EXPECT_EQ(state.slots[1].origin.file, "slot1.u2car");
    EXPECT_EQ(state.slots[1].origin.creator, "Vera");
    EXPECT_EQ(state.slots[1].origin.time.size(), std::string("2026-12-17T22:40:35Z").size());
}

// One entry per change, in order, each holding what undoes it; a refused change adds none.
TEST(History, EachChangeAddsOneEntryThatUndoesIt) {
    GameFolder game;
    InstallVariant(game);
    EXPECT_EQ(InstallCar(game.folder(), FixtureRecord(2, 0), 1).kind, OutcomeKind::refused);
    game.WriteData(WithSlot(game.Data(), 3, FixtureRecord(3, 4)));
    EXPECT_EQ(RestoreGame(game.folder()).kind, OutcomeKind::refused) << "slot 3 was changed by another program";
    EXPECT_EQ(RestoreGame(game.folder(), true).kind, OutcomeKind::done);

    const std::vector<std::string> lines = JournalLines(game);
    ASSERT_EQ(lines.size(), 2u);
    JournalEntry install;
    JournalEntry restore;
    ASSERT_TRUE(ParseJournalLine(lines[0], install));
    ASSERT_TRUE(ParseJournalLine(lines[1], restore));
    EXPECT_EQ(install.operation, "install");
    EXPECT_EQ(restore.operation, "restore");
    ASSERT_EQ(install.slots.size(), 1u);
    EXPECT_EQ(install.slots[0].written, RecordHash(FixtureRecord(1, 1)));
    ASSERT_EQ(restore.slots.size(), 2u);
    EXPECT_EQ(restore.slots[0].slot, 1);
    EXPECT_EQ(restore.slots[1].slot, 3);

    // The changed bytes laid back over the record written give the record before.
    CarConfig undone = FixtureRecord(1, 1);
    for (const ChangedBytes& run : install.slots[0].bytes) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(undone.bytes + run.at), run.after.size()), run.after);
        std::copy(run.before.begin(), run.before.end(), undone.bytes + run.at);
    }
    EXPECT_EQ(RecordHash(undone), RecordHash(FixtureRecord(1, 0)));
    EXPECT_LT(lines[0].size(), 8000u) << "an entry stays a few kilobytes";

    // Names and creators in any byte of the code page come back as they were.
    std::string bytes;
    for (int c = 0x20; c < 0x100; ++c) {
        if (c != '/' && c != '\\') bytes += static_cast<char>(c);
    }
    JournalEntry named = {"2026-12-17T22:40:35Z", "install", {RecordChange(1, FixtureRecord(1, 0), FixtureRecord(1, 1),
                                                                           "mods/" + bytes + ".u2car", bytes)}};
    JournalEntry read;
    ASSERT_TRUE(ParseJournalLine(JournalLine(named), read));
    EXPECT_EQ(read.slots[0].file, bytes + ".u2car");
    EXPECT_EQ(read.slots[0].creator, bytes);
}

// Random bytes, a cut last entry, a line of another program, a huge file: the cars are
// listed, the reason names the journal, the next change sets it aside byte for byte and
// starts a new one.
TEST(History, ADamagedJournalIsSetAsideAtTheNextChange) {
    struct Case {
        const char* what;
        std::string content;
        uint64_t size;  // beyond the content: a sparse file of that length
    };
    const Case cases[] = {
        {"random bytes", std::string("\x8f\x00\xffjunk\x01\n\x02", 10), 0},
        {"a cut last entry", "{\"time\":\"2026-12-17T22:40:35Z\",\"operation\":\"ins", 0},
        {"a line of another program", "{\"hello\":1}\n", 0},
        {"huge", "", largestJournal + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game;
        InstallVariant(game);
        const std::string path = JournalPath(game.DataPath());
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.content;
        }
        if (c.size) fs::resize_file(path, c.size);
        const GameState state = ReadGameState(game.folder(), false);
        EXPECT_NE(state.journal, JournalState::usable);
        EXPECT_NE(state.journalReason.find(path), std::string::npos) << state.journalReason;
        ASSERT_EQ(state.slots.size(), static_cast<size_t>(fixtureSlotCount));
        EXPECT_EQ(state.slots[1].origin.standing, SlotStanding::other);

        EXPECT_EQ(UninstallCar(game.folder(), 1, nullptr).kind, OutcomeKind::done);
        const std::vector<std::string> files = game.HistoryFiles();
        ASSERT_EQ(files.size(), 3u);
        EXPECT_EQ(files[0], "journal-index.json");
        EXPECT_EQ(files[1].rfind("journal-set-aside-", 0), 0u) << files[1];
        EXPECT_EQ(files[2], "journal.jsonl");
        EXPECT_EQ(fs::file_size(HistoryFolder(game.DataPath()) + "/" + files[1]), c.size ? c.size : c.content.size());
        EXPECT_EQ(JournalLines(game).size(), 1u);
        EXPECT_EQ(ReadGameState(game.folder(), false).journal, JournalState::usable);
    }
}

// The journal is written after the game file: a change that fails leaves no entry, and
// a journal that cannot be written loses the entry, never the change.
TEST(History, TheEntryFollowsTheWriteAndNeverStopsIt) {
    GameFolder game;
    InstallVariant(game);
    MakeReadOnly(game.DataPath());
    EXPECT_NE(InstallCar(game.folder(), FixtureRecord(2, 1), 2).kind, OutcomeKind::done);
    fs::permissions(game.DataPath(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(JournalLines(game).size(), 1u);

    // A file where the history's folder should be: no journal can be written.
    fs::remove_all(HistoryFolder(game.DataPath()));
    std::ofstream(HistoryFolder(game.DataPath())) << "not a folder";
    EXPECT_EQ(InstallCar(game.folder(), FixtureRecord(2, 1), 2).kind, OutcomeKind::done);
    EXPECT_TRUE(game.Data() == WithSlot(WithSlot(FixtureGlobalData(), 1, FixtureRecord(1, 1)), 2, FixtureRecord(2, 1)));
    EXPECT_EQ(Standings(game)[2], SlotStanding::other) << "unrecorded, so not claimed";
}

// The index beside the journal is only a shortcut: one left stale (a run killed between
// the two writes) is not believed, and the journal gives the answer.
TEST(History, AStaleIndexIsNotBelieved) {
    GameFolder game;
    InstallVariant(game);
    const Bytes index = ReadFileBytes(IndexPath(game.DataPath()));
    ASSERT_EQ(InstallCar(game.folder(), FixtureRecord(1, 2), 1, "second.u2car", "Ann").kind, OutcomeKind::done);
    WriteFileBytes(IndexPath(game.DataPath()), index);
    const GameState state = ReadGameState(game.folder(), false);
    EXPECT_EQ(state.slots[1].origin.standing, SlotStanding::installed);
    EXPECT_EQ(state.slots[1].origin.file, "second.u2car");
}

// Undo steps back one recorded change at a time, to the first install, through a
// restore too; it refuses where another program changed the slot since.
TEST(History, UndoStepsBackOneChangeAtATime) {
    GameFolder game;
    InstallVariant(game);
    ASSERT_EQ(InstallCar(game.folder(), FixtureRecord(1, 2), 1).kind, OutcomeKind::done);
    ASSERT_EQ(InstallCar(game.folder(), FixtureRecord(3, 1), 3).kind, OutcomeKind::done);
    ASSERT_EQ(RestoreGame(game.folder()).kind, OutcomeKind::done);
    const Bytes& original = FixtureGlobalData();
    const Bytes steps[] = {
        WithSlot(WithSlot(original, 1, FixtureRecord(1, 2)), 3, FixtureRecord(3, 1)),  // the restore undone
        WithSlot(original, 1, FixtureRecord(1, 2)),
        WithSlot(original, 1, FixtureRecord(1, 1)),
        original,
    };
    for (const Bytes& expected : steps) {
        EXPECT_EQ(UndoLastChange(game.folder()).kind, OutcomeKind::done);
        EXPECT_TRUE(game.Data() == expected);
    }
    const Outcome none = UndoLastChange(game.folder());
    EXPECT_EQ(none.kind, OutcomeKind::refused);
    EXPECT_NE(none.message.find("no change to undo"), std::string::npos) << none.message;

    // Another program wrote over our car: undo leaves its work alone.
    ASSERT_EQ(InstallCar(game.folder(), FixtureRecord(2, 1), 2).kind, OutcomeKind::done);
    const Bytes changed = WithSlot(game.Data(), 2, FixtureRecord(2, 3));
    game.WriteData(changed);
    const Outcome refused = UndoLastChange(game.folder());
    EXPECT_EQ(refused.kind, OutcomeKind::refused);
    EXPECT_NE(refused.message.find("Slot 2 was changed by another program"), std::string::npos) << refused.message;
    EXPECT_TRUE(game.Data() == changed);
}

#ifndef _WIN32
// A run killed at any point of its writes: the game file is whole (the car or the
// original in slot 1), the backup is the original, the journal reads, and the next run
// finds no leftover. Killed at many points of a loop of installs and uninstalls.
TEST(History, AKillAtAnyPointLeavesTheFilesWholeAndTheHistoryTrue) {
    GameFolder game;
    game.WriteData(FixtureGlobalData());
    const Bytes installed = WithSlot(FixtureGlobalData(), 1, FixtureRecord(1, 1));
    for (unsigned round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                static_cast<void>(InstallCar(game.folder(), FixtureRecord(1, 1), 1, "slot1.u2car", "Vera"));
                static_cast<void>(UninstallCar(game.folder(), 1, nullptr));
            }
        }
        // Spread over the length of a few writes, so that the kill lands in every step.
        usleep(static_cast<useconds_t>(20000 + (round * 7919) % 150000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const Bytes data = game.Data();
        EXPECT_TRUE(data == FixtureGlobalData() || data == installed);
        if (fs::exists(game.BackupPath())) {
            EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == FixtureGlobalData());
        }
        const GameState state = ReadGameState(game.folder(), false);
        EXPECT_NE(state.journal, JournalState::damaged) << state.journalReason;
        ASSERT_EQ(state.slots.size(), static_cast<size_t>(fixtureSlotCount));
        const SlotStanding standing = state.slots[1].origin.standing;
        if (data == installed) {
            EXPECT_TRUE(standing == SlotStanding::installed || standing == SlotStanding::other);
        } else if (fs::exists(game.BackupPath())) {
            EXPECT_EQ(standing, SlotStanding::original);
        }
    }
    // The next run under the lock clears what the killed ones left.
    EXPECT_EQ(UninstallCar(game.folder(), 1, nullptr).kind, OutcomeKind::done);
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
    EXPECT_EQ(game.HistoryFiles(), (std::vector<std::string>{"journal-index.json", "journal.jsonl"}));
    EXPECT_EQ(ReadGameState(game.folder(), false).journal, JournalState::usable);
}
#endif
