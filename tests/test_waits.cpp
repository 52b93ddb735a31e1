// The tests' own waits for windows never hang a test binary: whatever a fault leaves open, a
// test run ends soon, with a failure that names the window. Each case runs a small test
// class in a program of its own (this binary again), with a short watch, and looks at how
// that program ended and what it said.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "testsupport.h"
#include "ui/form.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// How long the child lets a window stay open with nothing to close it.
constexpr int childlimit = 1000;

// The child's cases: each leaves a window open in the way a fault would.
class faults : public QObject {
    Q_OBJECT
private slots:
    // A window that nothing in the test closes.
    void nobodycloses()
    {
        ui::form w("LEFT OPEN", 3000, 2000);
        w.showmodal();
    }

    // The window waited for never comes, and what runs instead opens a window of its own.
    void anotherwindowcomes()
    {
        ui::form expected("EXPECTED", 3000, 2000), other("OTHER", 3000, 2000);
        test::whenmodal(&expected, [&] { expected.hidewindow(); }, childlimit / 2);
        other.showmodal();
    }

    // A check fails inside a window, and the code under test goes on to open window after
    // window: each is closed as soon as it shows.
    void chainafterafailure()
    {
        ui::form first("FIRST", 3000, 2000), next("NEXT", 3000, 2000);
        test::whenmodal(&first, [&] { QVERIFY(false); });
        first.showmodal();
        for (int i = 0; i < 20; ++i)
            next.showmodal();
    }

    // The test after the faults runs as ever.
    void afterwards()
    {
        ui::form w("FINE", 3000, 2000);
        test::whenmodal(&w, [&] { w.hidewindow(); });
        w.showmodal();
    }
};

} // namespace

class test_waits : public QObject {
    Q_OBJECT
private slots:
    void endsoon_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("says"); // in the failure
        QTest::newRow("a window nobody closes") << "nobodycloses" << "window \"LEFT OPEN\" (brova::ui::form) stayed open";
        QTest::newRow("another window instead of the one waited for")
            << "anotherwindowcomes" << "window \"EXPECTED\" (brova::ui::form) did not show modally";
        QTest::newRow("a chain of windows after a failed check") << "chainafterafailure" << "'false' returned FALSE";
    }
    void endsoon()
    {
        QFETCH(QString, function);
        QFETCH(QString, says);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BROVA_WAITS_CHILD", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {function, "afterwards"});
        QVERIFY(child.waitForStarted(5000));
        const bool ended = child.waitForFinished(30000);
        if (!ended)
            child.kill();
        const QString out = QString::fromUtf8(child.readAll());
        QVERIFY2(ended, qPrintable("the child hangs:\n" + out));
        // Failed, in about the watch's time, saying why; the next test passed.
        QCOMPARE(child.exitCode(), 1);
        QVERIFY2(clock.elapsed() < 10 * childlimit, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(out.contains("FAIL!  : faults::" + function) && out.contains(says), qPrintable(out));
        QVERIFY2(out.contains("PASS   : faults::afterwards()"), qPrintable(out));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupapplication(app);
    if (qEnvironmentVariableIsSet("BROVA_WAITS_CHILD")) {
        test::watchmodals(childlimit);
        faults f;
        return QTest::qExec(&f, argc, argv);
    }
    test::watchmodals();
    test_waits t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_waits.moc"
