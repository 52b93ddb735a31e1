// Names from the records and from the players' typing, as every window shows them: as
// plain text, never as markup, and trimmed by the one rule wherever they are trimmed.
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "testmain.h"
#include "cities/totalshop.h"
#include "cities/townmap.h"
#include "core/map.h"
#include "core/records.h"
#include "core/state.h"
#include "ending/endinginfo2.h"
#include "ending/totalmoney.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

enum window { board, bank, city, randomevent, inshopevent, totals, results };

// Two players; player 1 is named `name` and owns place 1 of city 3, named `name` too.
// Player 2 stands on city 3.
void game(const QString& name)
{
    resetstate();
    gamedata.players = 2;
    gamedata.years = 10;
    gamedata.year = 1;
    gamedata.month = 1;
    gamedata.shopflag = 1;
    gamedata.playername(1) = namefield(name);
    gamedata.playername(2) = namefield(QStringLiteral("ZZ"));
    gamedata.money(1) = 1000;
    gamedata.money(2) = 1000;
    std::vector<townrecord> cities(citycount);
    for (int n = 1; n <= citycount; ++n) {
        townrecord& t = cities[n - 1];
        t.townname = namefield(QStringLiteral("CITY%1").arg(n));
        for (int s = 1; s <= 4; ++s) {
            t.slotname(s) = namefield(QStringLiteral("SHOP%1").arg(s));
            t.slotprice(s) = 1000;
            t.slotpercent(s) = 10;
        }
    }
    cities[2].slotname(1) = namefield(name);
    cities[2].slotowner(1) = 1;
    cities[2].slotkind(1) = 1;
    test::writecityfile(cities);
    poskind = 12;
}

// Every label of the window that shows `part`.
QList<QLabel*> showing(QWidget* w, const QString& part)
{
    QList<QLabel*> found;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().contains(part))
            found.append(l);
    return found;
}

} // namespace

class test_names : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::catchprogramend();
        win::map().movetw(1500, 1500);
        map& m = win::map();
        if (!m.bankmsg1) // the board's panel lines, when this build's board does not make them
            m.bankmsg1 = new QLabel(m.client());
    }
    void cleanup()
    {
        test::hideall();
        resetstate();
    }

    // One rule for every window: all white space around a name goes, half-width and
    // full-width spaces and tabs alike; what stands inside the name stays.
    void trimrule_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half-width spaces") << "  花子  " << "花子";
        QTest::newRow("full-width spaces") << "　花子　" << "花子";
        QTest::newRow("tabs and both spaces") << "\t　花子 \t" << "花子";
        QTest::newRow("a space inside stays") << "花 子　" << "花 子";
        QTest::newRow("a full-width space inside stays") << " 花　子 " << "花　子";
        QTest::newRow("only spaces") << "　 　" << "";
    }
    void trimrule()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(trimname(field), shown);
        QCOMPARE(trimname(namefield(field)), shown); // the padded field as the records keep it
    }

    // A name shown in each window that shows one: the label reads the name as typed, tags
    // and all, trimmed where the window trims (the total assets show the stored field).
    void everywindow_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // one label's whole text; %1 the name shown
        QTest::addColumn<bool>("trimmed");
        const struct {
            const char* what;
            int where;
            const char* text;
            bool trimmed;
        } windows[] = {
            {"board status bar", board, "%1", true},
            {"board message line", board, "%1さんの番です", true},
            {"bank line", bank, "%1の所有している店の収入が入りました", true},
            {"city window owner", city, "%1", true},
            {"city window fee line", city, "%1はプラス100ﾋﾞｰｽﾞ", true},
            {"city window shop row", city, "%1", false},
            {"birthday", randomevent, "突然ですが、今日は%1の誕生日です おめでとう！", true},
            {"shop event", inshopevent, "%1の所有する%1が大繁盛しています", true},
            {"total assets", totals, "%1", false},
            {"results", results, "%1", true},
        };
        for (const auto& w : windows)
            for (const QString& name : {QStringLiteral("<b>ab</b>"), QStringLiteral("　花子　"),
                                       QStringLiteral("<i>x</i>&amp;")})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(w.what, name)))
                    << w.where << name << QString::fromUtf8(w.text) << w.trimmed;
    }
    void everywindow()
    {
        QFETCH(int, where);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, trimmed);
        test::datadir dir(false);
        game(name);
        QWidget* w = nullptr;
        switch (where) {
        case board:
            win::map().showturn(1);
            w = &win::map();
            break;
        case bank:
            currentplayer = 1;
            win::map().bankmsg();
            w = &win::map();
            break;
        case city:
            currentplayer = 2;
            win::townmap().disptown();
            w = &win::townmap();
            break;
        case randomevent:
            gamedata.players = 1;
            test::scriptdraws({{1, 3}, {1, 4}, {1, 5}});
            win::ibentinfo().start();
            w = &win::ibentinfo();
            break;
        case inshopevent:
            QVERIFY(readcity(3));
            test::scriptdraws({{1, 10}, {1, 10}});
            win::shop1info().start(1);
            w = &win::shop1info();
            break;
        case totals:
            win::totalmoney().putdata();
            w = &win::totalmoney();
            break;
        default:
            win::endinginfo2().disprank();
            w = &win::endinginfo2();
            break;
        }
        const QString shown = trimmed ? trimname(namefield(name)) : namefield(name);
        const QString whole = expected.arg(shown);
        bool found = false;
        for (QLabel* l : showing(w, trimname(name))) {
            QCOMPARE(l->textFormat(), Qt::PlainText);
            found = found || l->text() == whole;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no label reads \"%1\"").arg(whole)));
    }

    // A name on a button or a tab: an ampersand in it is a character, not an access key.
    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("R&B") << "R&B";
        QTest::newRow("&&") << "&&";
        QTest::newRow("no ampersand") << "<b>ab</b>";
    }
    void captions()
    {
        QFETCH(QString, name);
        test::datadir dir(false);
        game(name);
        currentplayer = 2;
        townmap& t = win::townmap();
        t.disptown();
        QVERIFY(QKeySequence::mnemonic(t.shopbutton[0]->text()).isEmpty());
        QCOMPARE(t.shopbutton[0]->text().replace("&&", "&"), namefield(name));
        totalshop& s = win::totalshop();
        s.unload();
        s.intolist();
        QVERIFY(QKeySequence::mnemonic(s.shoptab->tabText(0)).isEmpty());
        QCOMPARE(s.shoptab->tabText(0).replace("&&", "&"), name);
        s.unload();
    }
};

BROVA_TEST_MAIN(test_names)
#include "test_names.moc"
