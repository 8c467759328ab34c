#pragma once

#include "device/TransferSystem.h"

#include <cerrno>
#include <functional>

namespace olvec::test {

// The running system, except that the step `failing` fails with the error
// `error`; `before` runs as each step the transfer takes in turn starts
// (to change the drive between two steps).
class FailingSystem : public TransferSystem {
public:
    using Step = TransferSystem::Step;

    FailingSystem() = default;
    FailingSystem(Step failing, int error) : m_failing(failing), m_error(error), m_fails(true) {}

    std::function<void(Step)> before;
    // Whether the failing step was reached.
    bool failed = false;

    void starting(Step step) override
    {
        if (before)
            before(step);
    }
    int write(Step step, int fd, const QByteArray &bytes) override
    {
        return fails(step) ? m_error : TransferSystem::write(step, fd, bytes);
    }
    int sync(Step step, int fd) override { return fails(step) ? m_error : TransferSystem::sync(step, fd); }
    int flush(int fd) override { return fails(Step::Flush) ? m_error : TransferSystem::flush(fd); }
    int rename(int dir, const char *from, const char *to) override
    {
        return fails(Step::Rename) ? m_error : TransferSystem::rename(dir, from, to);
    }
    long read(Step step, int fd, char *buffer, unsigned long size) override
    {
        if (fails(step)) {
            errno = m_error;
            return -1;
        }
        return TransferSystem::read(step, fd, buffer, size);
    }
    // A mount table that cannot be read lists nothing.
    std::vector<Volume> volumes(const VolumeSource &source) override
    {
        return fails(Step::MountCheck) ? std::vector<Volume>{} : TransferSystem::volumes(source);
    }

private:
    bool fails(Step step)
    {
        const bool now = m_fails && step == m_failing;
        failed = failed || now;
        return now;
    }

    Step m_failing = Step::MountCheck;
    int m_error = 0;
    bool m_fails = false;
};

// The running system, running `run` once the panel's new document is in
// place and flushed, before it is read back.
class BeforeReadBack : public FailingSystem {
public:
    explicit BeforeReadBack(std::function<void()> run)
    {
        before = [run = std::move(run)](Step step) {
            if (step == Step::ReadBack)
                run();
        };
    }
};

} // namespace olvec::test
