// The dice window: the face on display when STOP is pressed becomes the steps.
#include <QApplication>
#include <QTest>

#include "testmain.h"
#include "core/dice.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

class test_dice : public QObject {
    Q_OBJECT
    dice& d = win::dice();

    // Opens a roll as the callers do: load, timer on, modal.
    void roll(std::function<void()> act)
    {
        test::whenmodal(&d, [act, this] {
            act();
            if (QTest::currentTestFailed())
                test::hideall();
        });
        d.load();
        d.Timer1->start();
        d.showmodal();
    }

private slots:
    void initTestCase() { test::catchprogramend(); }
    void init()
    {
        resetstate();
        d.unload();
        currentplayer = 2;
    }
    void cleanup()
    {
        ui::scriptrandom({});
        test::hideall();
    }

    // The timer draws faces; STOP stores the one on display, whatever comes after.
    void stoptakesfaceondisplay()
    {
        test::scriptdraws({{4, 6}, {2, 6}, {6, 6}, {5, 6}});
        const std::size_t sounds = ui::soundlog().size();
        int shown = 0;
        roll([&] {
            QCOMPARE(d.Timer1->interval(), 50);
            QTRY_COMPARE_WITH_TIMEOUT(ui::scriptedleft(), std::size_t(0), 2000);
            shown = d.shownface(); // STOP right away, from the same handler
            QTest::mouseClick(d.stopbutton, Qt::LeftButton);
        });
        QVERIFY(ui::soundlog().size() >= sounds + 4);
        QCOMPARE(ui::soundlog().back(), QStringLiteral("dice.wav"));
        QVERIFY(shown >= 1 && shown <= 6);
        QCOMPARE(stepsleft(2), int16_t(shown));
        QCOMPARE(int(diceface), shown);
        QCOMPARE(stepsleft(1), int16_t(0));
        QVERIFY(!d.Timer1->isActive());
        QVERIFY(!d.isVisible() && d.loaded());
        QVERIFY(win::map().isVisible());
    }

    // Each drawn face is put on display; the one shown at STOP is stored.
    void faceseachtick_data()
    {
        QTest::addColumn<int>("face");
        for (int f = 1; f <= 6; ++f)
            QTest::addRow("%d", f) << f;
    }
    void faceseachtick()
    {
        QFETCH(int, face);
        roll([&] {
            d.Timer1->stop();
            test::scriptdraws({{face, 6}});
            d.tick();
            QCOMPARE(d.shownface(), face);
            QCOMPARE(d.dicemain->pixmap().cacheKey(), d.dicepic[face - 1]->pixmap().cacheKey());
            QTest::mouseClick(d.stopbutton, Qt::LeftButton);
        });
        QCOMPARE(stepsleft(2), int16_t(face));
    }

    // Enter presses STOP, wherever the focus is in the window.
    void enterpressesstop()
    {
        roll([&] {
            d.Timer1->stop();
            test::scriptdraws({{3, 6}});
            d.tick();
            QTest::keyClick(&d, Qt::Key_Return);
        });
        QVERIFY(!d.isVisible());
        QCOMPARE(stepsleft(2), int16_t(3));
    }

    // STOP before the first tick of a roll: the face still shown, from the previous roll;
    // before any tick of the run, the design face, 1.
    void stopbeforefirsttick()
    {
        auto stopatonce = [&] {
            const std::size_t sounds = ui::soundlog().size();
            roll([&, sounds] {
                QCOMPARE(ui::soundlog().size(), sounds); // no tick yet
                QTest::mouseClick(d.stopbutton, Qt::LeftButton);
            });
        };
        stopatonce();
        QCOMPARE(stepsleft(2), int16_t(1));
        QVERIFY(diceface >= 1 && diceface <= 6);

        roll([&] {
            d.Timer1->stop();
            test::scriptdraws({{5, 6}});
            d.tick();
            QTest::mouseClick(d.stopbutton, Qt::LeftButton);
        });
        currentplayer = 3;
        stopatonce();
        QCOMPARE(stepsleft(3), int16_t(5));
        QCOMPARE(d.shownface(), 5);
    }

    // Placed by the board once, at the first load; later rolls open where it was.
    void placedonce()
    {
        map& board = win::map();
        board.movetw(1500, 1200);
        roll([&] { QTest::mouseClick(d.stopbutton, Qt::LeftButton); });
        QCOMPARE(d.lefttw() - board.lefttw(), 7200); // 7205 twips, to the pixel
        QCOMPARE(d.toptw() - board.toptw(), 4035);
        const QPoint first(d.lefttw(), d.toptw());
        board.movetw(3000, 2400);
        roll([&] { QTest::mouseClick(d.stopbutton, Qt::LeftButton); });
        QCOMPARE(QPoint(d.lefttw(), d.toptw()), first);
    }
};

BROVA_TEST_MAIN(test_dice)
#include "test_dice.moc"
