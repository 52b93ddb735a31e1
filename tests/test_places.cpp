// Where the windows stand when they open, and how fast the navigator's mouth moves in each
// window that has one.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "testmain.h"
#include "allwindows.h"
#include "boarddriver.h"
#include "core/state.h"
#include "testsupport.h"

using namespace brova;

namespace {

// The outer frame's extra width and height over the client area, in twips (none without a
// window manager).
QSize frametw(const QWidget* w)
{
    const QRect outer = w->frameGeometry();
    return QSize((outer.width() - w->width()) * 15, (outer.height() - w->height()) * 15);
}

// Whether the outer frame of `w` stands at (left, top) twips, to the pixel that the twips
// round to.
bool standsat(const QWidget* w, int left, int top)
{
    const QPoint at = w->frameGeometry().topLeft();
    const bool ok = qAbs(at.x() * 15 - left) <= 15 && qAbs(at.y() * 15 - top) <= 15;
    if (!ok)
        qWarning("the window stands at %d, %d twips, expected %d, %d", at.x() * 15, at.y() * 15, left, top);
    return ok;
}

// The window's mouth timer by the name its window gives it.
QTimer* mouthtimer(const QString& window, const QString& timer)
{
    ui::form* w = test::windownamed(window);
    if (timer == "mtimer") {
        if (window == "info0") return win::info0().mtimer;
        if (window == "info1") return win::info1().mtimer;
        if (window == "info2") return win::info2().mtimer;
        if (window == "info3") return win::info3().mtimer;
        if (window == "shop") return win::shop().mtimer;
        if (window == "endinginfo") return win::endinginfo().mtimer;
        return nullptr;
    }
    auto* n = qobject_cast<ui::navigatorwindow*>(w);
    if (!n)
        return nullptr;
    return timer == "mtimer1" ? n->mtimer1 : timer == "mtimer2" ? n->mtimer2 : nullptr;
}

} // namespace

class test_places : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { session = std::make_unique<test::windowsession>(); }
    void cleanupTestCase() { session.reset(); }

    void setupcentred_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("widthtw");
        QTest::addColumn<int>("heighttw");
        QTest::newRow("greeting") << "info0" << 7695 << 3855;
        QTest::newRow("players") << "info1" << 7725 << 3870;
        QTest::newRow("names") << "info2" << 7725 << 3870;
        QTest::newRow("years") << "info3" << 7725 << 3825;
    }
    // Each set-up dialog centres itself on the screen at its load, wherever it stood before.
    void setupcentred()
    {
        QFETCH(QString, window);
        QFETCH(int, widthtw);
        QFETCH(int, heighttw);
        ui::form* w = test::windownamed(window);
        QVERIFY(w);
        w->unload();
        w->move(3, 5);
        w->load();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize frame = frametw(w);
        QVERIFY(standsat(w, screen.width() * 15 / 2 - (widthtw + frame.width()) / 2,
                         screen.height() * 15 / 2 - (heighttw + frame.height()) / 2));
        w->unload();
    }

    void shopcentred_data()
    {
        QTest::addColumn<QPoint>("board"); // the board's outer corner, in pixels
        QTest::newRow("board at the screen's corner") << QPoint(0, 0);
        QTest::newRow("board moved away") << QPoint(137, 61);
    }
    // The shop-founding dialog centres itself on the board, wherever the board stands.
    void shopcentred()
    {
        QFETCH(QPoint, board);
        map& m = win::map();
        m.move(board);
        QCOMPARE(m.frameGeometry().topLeft(), board);
        const QRect b = m.frameGeometry();
        shop& s = win::shop();
        s.unload();
        s.load();
        const QSize frame = frametw(&s);
        QVERIFY(standsat(&s, b.x() * 15 + b.width() * 15 / 2 - (5415 + frame.width()) / 2,
                         b.y() * 15 + b.height() * 15 / 2 - (5295 + frame.height()) / 2));
        s.unload();
    }

    // Before its first event the event window stands 2295 twips from the screen's left and
    // 2790 from its top, where a notice written into it first shows.
    void eventwindowfirstplace()
    {
        QVERIFY(standsat(&win::ibentinfo(), 2295, 2790));
    }

    void mouthtimers_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running"); // right after the window's load
        for (const char* w : {"info0", "info1", "info2", "info3"})
            QTest::addRow("%s", w) << QString(w) << "mtimer" << 300 << true;
        QTest::newRow("shop founding, slower") << "shop" << "mtimer" << 500 << true;
        QTest::newRow("about box") << "aboutinfo" << "mtimer1" << 300 << true;
        QTest::newRow("closing message") << "endinginfo" << "mtimer" << 300 << true;
        QTest::newRow("random event, smiling") << "ibentinfo" << "mtimer1" << 300 << false;
        QTest::newRow("random event, straight") << "ibentinfo" << "mtimer2" << 300 << false;
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("shop%dinfo", k) << QStringLiteral("shop%1info").arg(k) << "mtimer1" << 300 << false;
    }
    // The mouth's timer ticks at the window's pace; it runs from the load in the windows that
    // talk from the start, and waits for an event in the event windows.
    void mouthtimers()
    {
        QFETCH(QString, window);
        QFETCH(QString, timer);
        QFETCH(int, interval);
        QFETCH(bool, running);
        ui::form* w = test::windownamed(window);
        QVERIFY(w);
        w->unload();
        w->load();
        QTimer* t = mouthtimer(window, timer);
        QVERIFY(t);
        QCOMPARE(t->interval(), interval);
        QCOMPARE(t->isActive(), running);
        w->unload();
        if (qobject_cast<ibentinfo*>(w) || qobject_cast<shopinfo*>(w))
            w->load(); // these stay loaded while the program runs
    }

private:
    std::unique_ptr<test::windowsession> session;
};

BROVA_TEST_MAIN(test_places)
#include "test_places.moc"
