// The POSIX side of RunChild: posix_spawn with both output streams opened on files.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/scratch_dir.h"

// The parent's environment, passed to the child unchanged.
extern char** environ;

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& captureFolder) {
    const std::string outPath = captureFolder + "/child.out";
    const std::string errPath = captureFolder + "/child.err";

    // `owned` keeps the strings alive while argv holds pointers into them. argv[0] is the program,
    // and the list ends with a null pointer.
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptors 1 and 2 open on the capture files. O_TRUNC clears output left by
    // an earlier run.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn takes `program` as a path and does not search PATH.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    ChildResult result;
    int status = 0;
    // If the spawn or the wait fails, exitCode stays -1 and both texts stay empty.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return result;
    // A child killed by a signal keeps exitCode -1, but what it printed is still read.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    const std::vector<uint8_t> out = ReadFileBytes(outPath);
    const std::vector<uint8_t> err = ReadFileBytes(errPath);
    result.out.assign(out.begin(), out.end());
    result.err.assign(err.begin(), err.end());
    return result;
}
