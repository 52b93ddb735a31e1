// The window layer: modal showings that nest and return when the window hides.
#include <QApplication>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include "testmain.h"
#include "testsupport.h"
#include "ui/form.h"
#include "ui/layer.h"

using namespace brova;

class test_layer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }

    void modalreturnswhenhidden()
    {
        ui::form a("A", 3000, 2000);
        bool ran = false;
        test::whenmodal(&a, [&] { ran = true; a.hidewindow(); });
        a.showmodal();
        QVERIFY(ran);
        QVERIFY(!a.isVisible());
    }

    // A window hidden while an earlier showing of it is still on the stack can be shown
    // modally again; both showings return once it hides.
    void reshowwhileearliershowingwaits()
    {
        ui::form a("A", 3000, 2000), b("B", 3000, 2000);
        int returnedb = 0;
        test::whenmodal(&a, [&] {
            a.hidewindow();
            test::whenmodal(&b, [&] {
                test::whenmodal(&a, [&] { a.hidewindow(); b.hidewindow(); });
                a.showmodal();
            });
            b.showmodal();
            ++returnedb;
        });
        a.showmodal();
        QCOMPARE(returnedb, 1);
        QVERIFY(!a.isVisible() && !b.isVisible());
    }

    void twipsround()
    {
        QCOMPARE(ui::px(9780), 652);
        QCOMPARE(ui::px(1815), 121);
        QCOMPARE(ui::px(-1440), -96);
        QCOMPARE(ui::px(7), 0);
        QCOMPARE(ui::px(8), 1);
    }

    void randomdrawcoversrange()
    {
        test::scriptdraws({{1, 6}, {6, 6}, {3, 5}});
        QCOMPARE(ui::randomdraw(6), 1);
        QCOMPARE(ui::randomdraw(6), 6);
        QCOMPARE(ui::randomdraw(5), 3);
        ui::scriptrandom({0.0, 0.999999});
        QCOMPARE(ui::randomdraw(6), 1);
        QCOMPARE(ui::randomdraw(6), 6);
    }

    // A scripted game that runs out of draws says so once, on standard error, and goes on
    // with the generator; without the request it stays silent.
    void dryscriptissaid()
    {
        for (const bool say : {true, false}) {
            QTemporaryFile err;
            QVERIFY(err.open());
            std::fflush(stderr);
            const int kept = dup(fileno(stderr));
            dup2(err.handle(), fileno(stderr));
            ui::scriptrandom({0.5}, say);
            const double first = ui::rnd();
            const double next = ui::rnd();
            ui::rnd();
            std::fflush(stderr);
            dup2(kept, fileno(stderr));
            close(kept);
            QCOMPARE(first, 0.5);
            QVERIFY(next >= 0 && next < 1);
            err.seek(0);
            const QByteArray said = err.readAll();
            QCOMPARE(said.count("random script ran dry"), say ? 1 : 0);
        }
    }
};

BROVA_TEST_MAIN(test_layer)
#include "test_layer.moc"
