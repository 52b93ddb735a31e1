#pragma once
// A program of the tests' own that plays sounds through the real sound player, for the cases
// whose player must start afresh: the player is one per program, and its first sound is its
// first try of the server. A test binary starts itself as the child. In a second mode, the
// child starts a sound server of its own and then ends in a way the test asks for, so that the
// test can see whether the server outlives it.
#include <QApplication>
#include <QProcess>
#include <QString>
#include <QTest>
#include <cstdint>
#include <utility>
#include <vector>

#include "testsupport.h"
#include "ui/layer.h"

namespace brova::test {

// In the child (BROVA_SOUND_CHILD set): plays the script and answers the exit code; in the
// test itself: -1.
int soundchild();

// Starts this binary as a child that plays `script`, its sound server at `server`
// (PULSE_SERVER). The script: steps separated by commas, each "FILE[+FILE...][*COUNT][/GAP]":
// COUNT calls (one unless given), each GAP ms after the one before (at once unless given),
// going through the files in turn. A step of no file, "/GAP", only waits: a child that ends at
// once after its last call may take that sound away with it before the server has it.
void startsoundchild(QProcess& p, const QString& script, const QString& server);

// In the child (BROVA_SERVER_CHILD set): starts a sound server (soundserver.h), prints
// "server PID", waits for a line on its input, and ends as BROVA_SERVER_CHILD says:
//   segv, abort   dies of SIGSEGV, or through std::abort();
//   exit          std::exit(3), which leaves the server's object on the stack undestroyed;
//   wait          waits to be killed;
//   frozen        freezes the server (SIGSTOP), then waits to be killed.
// It writes no core dump, and answers 1 when the server does not start or its input closes
// first. In the test itself: -1.
int serverchild();
// Starts this binary as such a child that ends as `ending` says, its scratch folders (which it
// may leave behind) in `tmp`.
void startserverchild(QProcess& p, const QString& ending, const QString& tmp);

// What the child has told so far: each call's start (nowns) and how long it took (ns), and
// once it has ended, the CPU time it took from its first call on (ns).
struct childreport {
    std::vector<std::pair<int64_t, int64_t>> calls;
    int64_t cpu = -1;
    // Reads what more the child has printed.
    void read(QProcess& p);
    // The longest call after the first (ns).
    int64_t longest() const;
};

} // namespace brova::test

// The main() of a test binary whose cases play in such children: the child plays, the test
// binary itself runs the test class.
#define BROVA_SOUND_TEST_MAIN(testclass)                                                       \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        QApplication app(argc, argv);                                                          \
        brova::ui::setupapplication(app);                                                      \
        if (const int child = brova::test::soundchild(); child >= 0)                           \
            return child;                                                                      \
        if (const int child = brova::test::serverchild(); child >= 0)                          \
            return child;                                                                      \
        brova::test::watchmodals();                                                            \
        testclass t;                                                                           \
        return QTest::qExec(&t, argc, argv);                                                   \
    }
