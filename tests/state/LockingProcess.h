#pragma once
// Another program on the same club folder, for the tests of the lock beside an open club.
#include "state/ClubLock.h"

#include <QString>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tandemx::testing {

// Another program: a child process that takes the lock of a club and holds it until it is told to end
// (then it releases it as a program closing the club does) or is killed.
class LockingProcess {
public:
    ~LockingProcess()
    {
        if (pid_ > 0)
            kill9();
    }
    // True once the child holds the lock.
    bool lock(const QString& memberFile)
    {
        if (pipe(toChild_) != 0 || pipe(fromChild_) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild_[1]);
            close(fromChild_[0]);
            {
                ClubLock lock;
                const char locked = lock.lock(memberFile) == ClubLock::Outcome::Locked ? '1' : '0';
                if (write(fromChild_[1], &locked, 1) != 1)
                    _exit(2);
                char c;
                // Blocks until the parent closes its end.
                [[maybe_unused]] const auto n = read(toChild_[0], &c, 1);
            }
            _exit(0);
        }
        close(toChild_[0]);
        close(fromChild_[1]);
        char c = 0;
        const bool locked = read(fromChild_[0], &c, 1) == 1 && c == '1';
        close(fromChild_[0]);
        return locked;
    }
    // Ends as a program does that closes the club.
    void end()
    {
        close(toChild_[1]);
        wait();
    }
    // Ends as a crash does: nothing is cleaned up.
    void kill9()
    {
        ::kill(pid_, SIGKILL);
        close(toChild_[1]);
        wait();
    }
    pid_t pid() const { return pid_; }

private:
    void wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
};

} // namespace tandemx::testing
