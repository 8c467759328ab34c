#pragma once

// Whole commands timed from outside, as a person waits for them: wall time,
// processor time and peak resident memory of the finished child, which
// writes its standard output to a file.

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace olvec::bench {

struct ProcessRun {
    bool ok = false; // started and exited with status 0
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

inline ProcessRun runProcess(const std::vector<std::string> &argv, const char *outputFile = "/dev/null")
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0)
            _exit(127);
        execvp(args[0], args.data());
        _exit(127);
    }
    ProcessRun run;
    if (pid < 0)
        return run;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid)
        return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.cpuMs = ms(use.ru_utime) + ms(use.ru_stime);
    run.peakMiB = double(use.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace olvec::bench
