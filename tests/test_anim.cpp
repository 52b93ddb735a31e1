// The board's own life: the plane and the ships on their paths and timers, the SHOW menu
// and its shortcut buttons, and the about box.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "testmain.h"
#include "cities/totalshop.h"
#include "core/aboutinfo.h"
#include "core/map.h"
#include "core/state.h"
#include "ending/totalmoney.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

QPixmap filled(QColor c)
{
    QPixmap p(32, 32);
    p.fill(c);
    return p;
}

bool sameimage(const QLabel* a, const QLabel* b)
{
    return !a->pixmap().isNull() && a->pixmap().toImage() == b->pixmap().toImage();
}

void stoptimers(map& m)
{
    for (QTimer* t : {m.ptimer, m.stimer1, m.stimer2, m.stimer3})
        t->stop();
}

// How often the label turned visible or hidden, counted until it has done so `enough` times
// or `ms` milliseconds have passed.
int flips(const QLabel* l, int enough, int ms)
{
    int n = 0;
    bool was = l->isVisible();
    QElapsedTimer clock;
    clock.start();
    while (n < enough && clock.elapsed() < ms) {
        QTest::qWait(20);
        if (l->isVisible() != was) {
            was = !was;
            ++n;
        }
    }
    return n;
}

// A game of two players with a few shops, in a fresh "town0.brov".
void smallgame()
{
    gamedata.players = 2;
    gamedata.playername(1) = test::field("TAVELRO");
    gamedata.playername(2) = test::field("HANAKO");
    gamedata.money(1) = 1000;
    gamedata.money(2) = -20;
    std::vector<townrecord> cities(citycount);
    for (int r = 1; r <= citycount; ++r) {
        townrecord& t = cities[r - 1];
        t.townname = test::field(QStringLiteral("CITY%1").arg(r));
        for (int j = 1; j <= 4; ++j)
            t.slotname(j) = test::field(QStringLiteral("P%1").arg(j));
        if (r == 3 || r == 12) {
            t.slotowner(2) = int16_t(r == 3 ? 1 : 2);
            t.slotkind(2) = 4;
            t.slotprice(2) = 130;
            t.slotpercent(2) = 5;
        }
    }
    test::writecityfile(cities);
}

// What a standings window shows: its tab captions, list lines and label texts.
QStringList contents(QWidget* w)
{
    QStringList s;
    for (auto* t : w->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            s << "tab:" + t->tabText(i);
    for (auto* l : w->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            s << l->objectName() + ":" + l->item(i)->text();
    for (auto* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            s << "label:" + l->text();
    return s;
}

} // namespace

class test_anim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }

    // The board's timers run for as long as the program does: a test that stopped them to
    // tick by hand sets them going again.
    void cleanup()
    {
        map& m = win::map();
        for (QTimer* t : {m.ptimer, m.stimer1, m.stimer2, m.stimer3})
            if (!t->isActive())
                t->start();
    }

    // The four timers run from the board's creation on and keep moving the plane and the
    // ships while a modal dialog is open.
    void timersrunbehinddialogs()
    {
        map& m = win::map();
        QCOMPARE(m.ptimer->interval(), 500);
        for (QTimer* t : {m.stimer1, m.stimer2, m.stimer3})
            QCOMPARE(t->interval(), 700);
        for (QTimer* t : {m.ptimer, m.stimer1, m.stimer2, m.stimer3})
            QVERIFY(t->isActive());
        QCOMPARE(m.plane->parentWidget(), m.mappic);
        for (QLabel* s : {m.ship1, m.ship2, m.ship3})
            QCOMPARE(s->parentWidget(), m.mappic);
        QVERIFY(m.sswap1->isHidden() && m.sswap2->isHidden());

        const QPoint plane = m.plane->pos();
        const QPoint ship1 = m.ship1->pos();
        ui::form dialog("DIALOG", 3000, 2000);
        // The dialog stays open until the plane has flown two steps and ship1 has moved, or
        // for five seconds, ten times what that takes.
        auto moved = [&] { return m.plane->x() >= plane.x() + 20 && m.ship1->pos() != ship1; };
        QElapsedTimer open;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (moved() || open.elapsed() > 5000)
                dialog.hidewindow();
        });
        test::whenmodal(&dialog, [&] {
            open.start();
            poll.start();
        });
        dialog.showmodal();
        poll.stop();
        QVERIFY2(m.plane->x() >= plane.x() + 20, "the plane stood still behind the dialog");
        QVERIFY2(m.ship1->pos() != ship1, "ship1 stood still behind the dialog");
        QCOMPARE(m.ship1->y(), 256);
    }

    // Each of the four timers moves its own picture and nothing else: with the other three
    // stopped, the plane or ship of the row moves at its timer's first tick and the others
    // stand where they were.
    void eachtimermovesitsown_data()
    {
        QTest::addColumn<int>("which"); // 0 the plane, 1 to 3 the ships
        QTest::newRow("ptimer, the plane") << 0;
        QTest::newRow("stimer1, ship1") << 1;
        QTest::newRow("stimer2, ship2") << 2;
        QTest::newRow("stimer3, ship3") << 3;
    }
    void eachtimermovesitsown()
    {
        QFETCH(int, which);
        map& m = win::map();
        stoptimers(m);
        QTimer* const timers[4] = {m.ptimer, m.stimer1, m.stimer2, m.stimer3};
        QLabel* const pictures[4] = {m.plane, m.ship1, m.ship2, m.ship3};
        QPoint before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = pictures[i]->pos();
        timers[which]->start();
        QTRY_VERIFY_WITH_TIMEOUT(pictures[which]->pos() != before[which], 3000);
        timers[which]->stop();
        for (int i = 0; i < 4; ++i)
            if (i != which)
                QVERIFY2(pictures[i]->pos() == before[i],
                         qPrintable(pictures[i]->objectName() + " moved under another's timer"));
    }

    void planepath_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("load") << 0 << QPoint(-32, -32);
        QTest::newRow("first tick") << 1 << QPoint(-22, -22);
        QTest::newRow("10 seconds") << 20 << QPoint(168, 168);
        QTest::newRow("before the bottom row") << 63 << QPoint(598, 598);
        QTest::newRow("bottom row jumps") << 64 << QPoint(0, 32);
        QTest::newRow("second pass") << 65 << QPoint(10, 42);
        QTest::newRow("last on the board") << 124 << QPoint(600, 632);
        // Gone at the bottom edge, it comes back from the upper-left corner and flies
        // its first pass again.
        QTest::newRow("back at the corner") << 125 << QPoint(-32, -32);
        QTest::newRow("again 10 seconds in") << 145 << QPoint(168, 168);
        QTest::newRow("again bottom row") << 189 << QPoint(0, 32);
    }
    void planepath()
    {
        QFETCH(int, ticks);
        QFETCH(QPoint, place);
        map& m = win::map();
        stoptimers(m);
        m.plane->move(-32, -32);
        for (int i = 0; i < ticks; ++i)
            m.planetick();
        QCOMPARE(m.plane->pos(), place);
    }

    // Over a long game the plane never strays from the board for more than a few seconds.
    void planekeepscoming()
    {
        map& m = win::map();
        stoptimers(m);
        m.plane->move(-32, -32);
        int outside = 0, longest = 0;
        for (int i = 0; i < 20000; ++i) {
            m.planetick();
            const QRect r = m.plane->geometry();
            outside = r.intersects(QRect(0, 0, 960, 640)) ? 0 : outside + 1;
            longest = std::max(longest, outside);
        }
        QVERIFY(longest <= 1);
    }

    void shippath_data()
    {
        QTest::addColumn<int>("ship");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("movingright");
        QTest::newRow("ship1 first") << 1 << 1 << 584 << false;
        QTest::newRow("ship1 at the left end") << 1 << 23 << 408 << false;
        QTest::newRow("ship1 turns") << 1 << 24 << 416 << true;
        QTest::newRow("ship1 back at the right end") << 1 << 46 << 592 << true;
        QTest::newRow("ship1 turns again") << 1 << 47 << 584 << false;
        QTest::newRow("ship2 at the left end") << 2 << 116 << 0 << false;
        QTest::newRow("ship2 turns") << 2 << 117 << 8 << true;
        QTest::newRow("ship2 turns back") << 2 << 233 << 920 << false;
        QTest::newRow("ship3 first tick turns") << 3 << 1 << 8 << true;
        QTest::newRow("ship3 at the right end") << 3 << 116 << 928 << true;
        QTest::newRow("ship3 turns") << 3 << 117 << 920 << false;
        QTest::newRow("ship3 round trip") << 3 << 233 << 8 << true;
    }
    void shippath()
    {
        QFETCH(int, ship);
        QFETCH(int, ticks);
        QFETCH(int, left);
        QFETCH(bool, movingright);
        map& m = win::map();
        stoptimers(m);
        // Telling pictures in the holders, and every ship as at the load.
        m.sswap1->setPixmap(filled(Qt::red));
        m.sswap2->setPixmap(filled(Qt::blue));
        m.ship1->move(592, 256);
        m.ship2->move(928, 0);
        m.ship3->move(0, 608);
        m.ship1->setPixmap(m.sswap1->pixmap());
        m.ship2->setPixmap(m.sswap1->pixmap());
        m.ship3->setPixmap(m.sswap2->pixmap());
        m.ship1dir = m.ship2dir = m.ship3dir = 0;

        QLabel* s[4] = {nullptr, m.ship1, m.ship2, m.ship3};
        const int top[4] = {0, 256, 0, 608};
        for (int i = 0; i < ticks; ++i)
            ship == 1 ? m.ship1tick() : ship == 2 ? m.ship2tick() : m.ship3tick();
        QCOMPARE(s[ship]->x(), left);
        QCOMPARE(s[ship]->y(), top[ship]);
        QVERIFY(sameimage(s[ship], movingright ? m.sswap2 : m.sswap1));
        const int16_t dir = ship == 1 ? m.ship1dir : ship == 2 ? m.ship2dir : m.ship3dir;
        QCOMPARE(dir, int16_t(movingright ? 1 : 0));
    }

    void menucaptions()
    {
        map& m = win::map();
        QCOMPARE(m.vmoney->text(), QStringLiteral("総資産"));
        QCOMPARE(m.vshop->text(), QStringLiteral("所有店舗"));
        QCOMPARE(m.about->text(), QStringLiteral("ABOUT(&A)"));
        QVERIFY(!m.about->menu()); // an entry of the bar itself, without items
    }

    // The menu item and the picture button open the same window with the same contents.
    void menuandbuttonagree_data()
    {
        QTest::addColumn<bool>("shops");
        QTest::newRow("owned shops") << true;
        QTest::newRow("total assets") << false;
    }
    void menuandbuttonagree()
    {
        QFETCH(bool, shops);
        resetstate();
        test::datadir dir(false);
        smallgame();
        map& m = win::map();
        ui::form* w = shops ? static_cast<ui::form*>(&win::totalshop())
                            : static_cast<ui::form*>(&win::totalmoney());
        auto open = [&](const std::function<void()>& click) {
            QStringList seen;
            test::whenmodal(w, [&] {
                seen = contents(w);
                w->unload();
            });
            click();
            return seen;
        };
        const QStringList bymenu = open([&] { (shops ? m.vshop : m.vmoney)->trigger(); });
        const QStringList bybutton = open([&] { (shops ? m.SSCommand1 : m.SSCommand2)->click(); });
        QCOMPARE(bybutton, bymenu);
        if (shops) {
            QVERIFY(bymenu.contains("tab:TAVELRO") && bymenu.contains("tab:HANAKO"));
            QCOMPARE(bymenu.filter("shoplist0:").size(), 1);
            QCOMPARE(bymenu.filter("shoplist1:").size(), 1);
        }
        resetstate();
    }

    // The about box: centred on the board at every showing; its mouth moves at the first
    // showing of the run only, and stays still after OK.
    void aboutbox()
    {
        map& m = win::map();
        aboutinfo& a = win::aboutinfo();
        QVERIFY(!a.loaded());

        struct seen {
            QPoint place, expected;
            int flips = 0;
            bool timer = false;
        };
        auto showing = [&](int boardleft, int boardtop) {
            m.movetw(boardleft, boardtop);
            seen s;
            test::whenmodal(&a, [&] {
                s.place = QPoint(a.lefttw(), a.toptw());
                s.expected = QPoint(m.lefttw() + m.widthtw() / 2 - a.widthtw() / 2,
                                    m.toptw() + m.heighttw() / 2 - a.heighttw() / 2);
                s.timer = a.mtimer1->isActive();
                // Twice at 300 ms takes 600 ms; a still mouth is watched for a second.
                s.flips = flips(a.mouse1, 2, s.timer ? 3000 : 1000);
                a.okbutton->click();
            });
            m.about->trigger();
            return s;
        };

        // Within the half pixel that placing in whole pixels costs.
        auto centred = [](const seen& s) {
            return std::abs(s.place.x() - s.expected.x()) <= 7 &&
                   std::abs(s.place.y() - s.expected.y()) <= 7;
        };
        const seen first = showing(1500, 1200);
        QVERIFY(centred(first));
        QVERIFY(first.timer);
        QVERIFY2(first.flips >= 2, qPrintable(QString::number(first.flips)));
        QVERIFY(!a.isVisible() && a.loaded()); // OK hides it, it stays loaded
        const bool mouth = a.mouse1->isVisible();

        const seen second = showing(4500, 3000);
        QVERIFY(centred(second));
        QVERIFY(second.place != first.place);
        QVERIFY(!second.timer);
        QCOMPARE(second.flips, 0);
        QCOMPARE(a.mouse1->isVisible(), mouth);
    }

    void aboutlayout()
    {
        aboutinfo& a = win::aboutinfo();
        QCOMPARE(a.windowTitle(), QStringLiteral("INFORMATION"));
        QCOMPARE(a.client()->size(), QSize(513, 257));
        QCOMPARE(a.Label2->text(), QStringLiteral("BROVA"));
        QCOMPARE(a.Label2->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(a.Label2->font().pointSizeF(), 20.25);
        QVERIFY(a.Label2->font().bold());
        const QString shown = QFontInfo(a.Label2->font()).family();
        QVERIFY2(shown == "Liberation Serif" || shown == "DejaVu Serif", qPrintable(shown));
        QCOMPARE(a.Label4->text(), QStringLiteral("作った日：1996/5/19"));
        QCOMPARE(a.okbutton->text(), QStringLiteral("OK"));
        QVERIFY(a.okbutton->isDefault());
        QCOMPARE(a.mouse1->parentWidget(), a.Picture1);
    }
};

BROVA_TEST_MAIN(test_anim)
#include "test_anim.moc"
