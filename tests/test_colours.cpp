// The colours a player tells things apart by: each player's name in the status strip, and
// the blue gain lines and red loss lines of every window that writes money lines.
#include <QLabel>
#include <QTest>

#include "testmain.h"
#include "allwindows.h"
#include "boarddriver.h"
#include "core/state.h"
#include "testsupport.h"

using namespace brova;

namespace {

// Whether the label, as drawn, shows its text in `colour` on `back`: every pixel lies between
// the two (the edges of the letters blend them), and some pixels are the text colour itself.
// With `probe`, the label shows that text while it is drawn.
// A `back` of 0 stands for whatever the label's corner shows.
bool drawnin(QLabel* l, QRgb colour, QRgb back, const QString& probe = {})
{
    const QString kept = l->text();
    if (!probe.isEmpty())
        l->setText(probe);
    const QImage shot = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!probe.isEmpty())
        l->setText(kept);
    if (back == 0)
        back = shot.pixel(0, 0);
    auto between = [](int c, int a, int b) { return c >= qMin(a, b) && c <= qMax(a, b); };
    int intext = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (!between(qRed(p), qRed(colour), qRed(back)) || !between(qGreen(p), qGreen(colour), qGreen(back)) ||
                !between(qBlue(p), qBlue(colour), qBlue(back))) {
                qWarning("pixel %d,%d is %06x, not between %06x and %06x", x, y, p & 0xffffff, colour & 0xffffff,
                         back & 0xffffff);
                return false;
            }
            intext += (p & 0xffffff) == (colour & 0xffffff);
        }
    if (intext == 0)
        qWarning("no pixel in %06x", colour & 0xffffff);
    return intext > 0;
}

const QString blocks = QStringLiteral("■■■■");

// The money line `line` of window `window`, loaded.
QLabel* moneyline(const QString& window, const QString& line)
{
    ui::form* w = test::windownamed(window);
    if (!w)
        return nullptr;
    w->load();
    if (auto* t = qobject_cast<townmap*>(w)) {
        if (line == "redmsgbox") return t->redmsgbox;
        if (line == "bluemsgbox1") return t->bluemsgbox1;
        if (line == "bluemsgbox2") return t->bluemsgbox2;
        if (line == "bluemsgbox3") return t->bluemsgbox3;
    } else if (auto* e = qobject_cast<ibentinfo*>(w)) {
        if (line == "redmsgbox") return e->redmsgbox;
        if (line == "bluemsgbox") return e->bluemsgbox;
    } else if (auto* s = qobject_cast<shopinfo*>(w)) {
        if (line == "redmsgbox") return s->redmsgbox;
        if (line == "bluemsgbox") return s->bluemsgbox;
    }
    return nullptr;
}

} // namespace

class test_colours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { session = std::make_unique<test::windowsession>(); }
    void cleanupTestCase() { session.reset(); }

    void namecolour_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("player 1 blue") << 1 << qRgb(0, 0, 255);
        QTest::newRow("player 2 red") << 2 << qRgb(255, 0, 0);
        QTest::newRow("player 3 green") << 3 << qRgb(0, 255, 0);
        QTest::newRow("player 4 yellow") << 4 << qRgb(255, 255, 0);
    }
    // When a player's turn begins, the status strip shows his name in his colour, whoever
    // had the turn before.
    void namecolour()
    {
        QFETCH(int, player);
        QFETCH(QRgb, colour);
        test::resetboard();
        gamedata.players = 4;
        for (int k = 1; k <= 4; ++k)
            gamedata.playername(k) = test::defaultname(k);
        map& m = win::map();
        for (int before = 1; before <= 4; ++before) {
            if (before == player)
                continue;
            m.showturn(int16_t(before));
            m.showturn(int16_t(player));
            QCOMPARE(m.namebox->text(), test::defaultname(player).trimmed());
            QVERIFY(drawnin(m.namebox, colour, 0, blocks));
        }
    }

    void linecolours_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QRgb>("colour");
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);
        QTest::newRow("city, the visitor's fees") << "townmap" << "redmsgbox" << red;
        for (const char* l : {"bluemsgbox1", "bluemsgbox2", "bluemsgbox3"})
            QTest::addRow("city, owner line %s", l) << "townmap" << QString(l) << blue;
        QTest::newRow("random event, gain") << "ibentinfo" << "bluemsgbox" << blue;
        QTest::newRow("random event, loss") << "ibentinfo" << "redmsgbox" << red;
        for (int k = 1; k <= 7; ++k) {
            QTest::addRow("shop%dinfo, gain", k) << QStringLiteral("shop%1info").arg(k) << "bluemsgbox" << blue;
            QTest::addRow("shop%dinfo, loss", k) << QStringLiteral("shop%1info").arg(k) << "redmsgbox" << red;
        }
    }
    // Gain lines are blue and loss lines red, each on white.
    void linecolours()
    {
        QFETCH(QString, window);
        QFETCH(QString, line);
        QFETCH(QRgb, colour);
        QLabel* l = moneyline(window, line);
        QVERIFY(l);
        QVERIFY(drawnin(l, colour, qRgb(255, 255, 255), blocks));
    }

    void eventlines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("gain");
        for (int k = 1; k <= 7; ++k)
            if (k != 3 && k != 6) {
                QTest::addRow("shop%dinfo, a won offer", k) << k << true;
                QTest::addRow("shop%dinfo, a lost offer", k) << k << false;
            }
    }
    // The line an offer's outcome writes shows in its colour: a gain blue, a loss red.
    void eventlines()
    {
        QFETCH(int, kind);
        QFETCH(bool, gain);
        test::ownedshop(kind);
        // No boom; captions 1 and 1; button 1 wins; the amount's draw.
        test::scriptdraws({{2, 10}, {1, 5}, {1, 5}, {1, 2}, {1, gain ? 7 : 6}});
        shopinfo& w = test::shopdialog(kind);
        w.start(1);
        (gain ? w.button1 : w.button2)->click();
        QLabel* shown = gain ? w.bluemsgbox : w.redmsgbox;
        QVERIFY(shown->text().startsWith(QStringLiteral("たろう")));
        QVERIFY(drawnin(shown, gain ? qRgb(0, 0, 255) : qRgb(255, 0, 0), qRgb(255, 255, 255), blocks));
        ui::scriptrandom({});
    }

private:
    std::unique_ptr<test::windowsession> session;
};

BROVA_TEST_MAIN(test_colours)
#include "test_colours.moc"
