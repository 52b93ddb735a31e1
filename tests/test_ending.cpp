// The total-assets window, the closing message and the results window, driven as the
// players drive them.
#include <QApplication>
#include <cstdlib>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include "testmain.h"
#include "core/state.h"
#include "ending/endinginfo.h"
#include "ending/endinginfo2.h"
#include "ending/totalmoney.h"
#include "ending_fixture.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

const QString farewelltext =
    QStringLiteral("お疲れ様、根気よくこのゲームを続けてくれてありがとうございました また遊んでね！");
const QString resultstext = QStringLiteral("お疲れ様でした これまでの皆さんの業績を発表します！");

void setgame(int players, int16_t shopflag, const QStringList& names, arr4<int32_t> money)
{
    gamedata.players = static_cast<int16_t>(players);
    gamedata.shopflag = shopflag;
    for (int i = 1; i <= 4; ++i)
        gamedata.playername(i) = namefield(i <= names.size() ? names[i - 1] : QStringLiteral("nobody"));
    gamedata.money = money;
}

// Whether a window stands centred on another, to the pixels that the twips round away.
bool centredon(const QWidget& w, const QWidget& on)
{
    const QPoint d = w.frameGeometry().center() - on.frameGeometry().center();
    return std::abs(d.x()) <= 3 && std::abs(d.y()) <= 3;
}

// The rightmost column of a label that holds text pixels.
int rightmostink(QLabel* l)
{
    const QImage img = l->grab().toImage();
    const QRgb bg = img.pixel(0, 0);
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != bg)
                return x;
    return -1;
}

// Runs a check inside a modal showing; a failed check returns early, so the window is hidden
// on the way out whatever happens and the test never hangs.
struct hideonexit {
    QWidget* w;
    ~hideonexit()
    {
        if (w->isVisible())
            test::hideall();
    }
};

} // namespace

class test_ending : public QObject {
    Q_OBJECT
    ui::form board{QStringLiteral("BOARD"), 9780, 7000};

private slots:
    void initTestCase()
    {
        test::catchprogramend();
        ui::setboardwindow(&board);
        board.showwindow();
        board.movetw(1500, 900);
    }

    void init()
    {
        resetstate();
        ui::resetprogramended();
        win::totalmoney().unload();
        win::endinginfo().unload();
        win::endinginfo2().unload();
    }

    void cleanup()
    {
        test::hideall();
        board.showwindow();
        resetstate();
    }

    // One player: only the first row is filled, with the stored name, spaces and all; the
    // other rows keep their frames and units but no text. OK unloads the window.
    void totalmoneyoneplayer()
    {
        test::datadir dir(false);
        test::writetowns({{5, 3, 1, 2, 130, 5}, {6, 1, 2, 2, 999, 0}});
        setgame(1, 1, {QStringLiteral("たろう")}, {{1000, 50, 50, 50}});
        totalmoney& w = win::totalmoney();
        w.putdata();
        QCOMPARE(w.namebox[0]->text(), gamedata.playername(1));
        QCOMPARE(w.namebox[0]->text().size(), 20);
        QCOMPARE(w.moneybox[0]->text(), QStringLiteral("1136"));
        bool checked = false;
        test::whenmodal(&w, [&] {
            hideonexit guard{&w};
            for (int i = 1; i < 4; ++i) {
                QVERIFY(w.Frame1[i]->isVisible());
                QVERIFY(w.Label1[i]->isVisible());
                QCOMPARE(w.Label1[i]->text(), QStringLiteral("ﾋﾞｰｽﾞ"));
                QVERIFY(w.namebox[i]->text().isEmpty());
                QVERIFY(w.moneybox[i]->text().isEmpty());
            }
            // The trailing spaces keep the letters off the right edge of the box.
            const int ink = rightmostink(w.namebox[0]);
            QVERIFY(ink >= 0);
            QVERIFY2(ink < w.namebox[0]->width() - 30, qPrintable(QString::number(ink)));
            QVERIFY(centredon(w, board));
            checked = true;
            w.Command1->click();
        });
        w.showmodal();
        QVERIFY(checked);
        QVERIFY(!w.loaded());
        QVERIFY(!w.isVisible());
    }

    // Four players, a negative total, and the close box; a second opening computes again
    // from the file and shows the same figures.
    void totalmoneyfourplayers()
    {
        test::datadir dir(false);
        test::writetowns({{1, 1, 2, 1, 150, 5}, {2, 1, 2, 1, 150, 5}, {3, 4, 4, 5, 300, 10}});
        setgame(4, 1, {"a", "b", "c", "d"}, {{1000, -400, -1, 0}});
        totalmoney& w = win::totalmoney();
        for (int round = 0; round < 2; ++round) {
            w.putdata();
            QCOMPARE(w.moneybox[0]->text(), QStringLiteral("1000"));
            QCOMPARE(w.moneybox[1]->text(), QStringLiteral("-84"));
            QCOMPARE(w.moneybox[2]->text(), QStringLiteral("-1"));
            QCOMPARE(w.moneybox[3]->text(), QStringLiteral("330"));
            test::whenmodal(&w, [&] { w.close(); });
            w.showmodal();
            QVERIFY(!w.loaded());
        }
    }

    void closingmessage_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("shopflag");
        QTest::addColumn<bool>("farewell");
        QTest::newRow("one player with shops") << 1 << 1 << true;
        QTest::newRow("one player without") << 1 << 0 << true;
        QTest::newRow("two players, no shop bought") << 2 << 0 << true;
        QTest::newRow("four players, no shop bought") << 4 << 0 << true;
        QTest::newRow("two players with a shop") << 2 << 1 << false;
        QTest::newRow("four players with a shop") << 4 << 1 << false;
    }
    void closingmessage()
    {
        QFETCH(int, players);
        QFETCH(int, shopflag);
        QFETCH(bool, farewell);
        setgame(players, static_cast<int16_t>(shopflag), {}, {});
        endinginfo& w = win::endinginfo();
        w.ending();
        QCOMPARE(w.Label1->text(), farewell ? farewelltext : resultstext);
        QCOMPARE(w.okbutton->text(), farewell ? QStringLiteral("END") : QStringLiteral("NEXT"));
        QCOMPARE(w.windowTitle(), QStringLiteral("ENDING"));
    }

    // The mouth opens and shuts every 300 ms, its timer running from the load.
    void closingmessagemouth()
    {
        setgame(1, 0, {}, {});
        endinginfo& w = win::endinginfo();
        w.ending();
        QVERIFY(w.mtimer->isActive());
        QCOMPARE(w.mtimer->interval(), 300);
        QVERIFY(w.mouse1->isHidden());
        QVERIFY(!w.mtimer2->isActive());
        bool blinked = false;
        test::whenmodal(&w, [&] {
            hideonexit guard{&w};
            QTRY_VERIFY_WITH_TIMEOUT(w.mouse1->isVisible(), 3000);
            QTRY_VERIFY_WITH_TIMEOUT(!w.mouse1->isVisible(), 3000);
            blinked = true;
        });
        w.showmodal();
        QVERIFY(blinked);
    }

    // The farewell's END, pressed with Enter as soon as the window shows, ends the program.
    void farewellends()
    {
        setgame(2, 0, {}, {});
        endinginfo& w = win::endinginfo();
        w.ending();
        test::whenmodal(&w, [&] {
            hideonexit guard{&w};
            QVERIFY(centredon(w, board));
            QTest::keyClick(&w, Qt::Key_Return);
        });
        w.showmodal();
        QVERIFY(ui::programended());
        QVERIFY(!win::endinginfo2().loaded());
    }

    // NEXT hides the message and opens the results on the titles page, centred on the
    // board: 3000/5000/5000 rank players 2, 3, 1 and "４位" stays empty; the results' own
    // button ends the program.
    void resultsafternext()
    {
        test::datadir dir(false);
        test::writetowns({{1, 1, 2, 1, 100, 0}, {8, 2, 2, 1, 100, 0}, {12, 4, 3, 1, 100, 0},
                          {13, 1, 3, 2, 100, 0}, {14, 1, 1, 2, 50, 0}, {20, 3, 2, 7, 100, 0}});
        setgame(3, 1, {QStringLiteral("  花子"), QStringLiteral("次郎"), QStringLiteral(" 三郎 ")},
                {{2950, 4700, 4800, 0}});
        endinginfo& w = win::endinginfo();
        endinginfo2& r = win::endinginfo2();
        w.ending();
        bool checked = false;
        test::whenmodal(&w, [&] {
            test::whenmodal(&r, [&] {
                hideonexit guard{&r};
                QVERIFY(!w.isVisible());
                QVERIFY(centredon(r, board));
                QCOMPARE(r.SSTab1->currentIndex(), 1);
                QCOMPARE(r.SSTab1->tabText(1), QStringLiteral("店舗別ランキング"));
                QCOMPARE(r.SSTab1->tabText(0), QStringLiteral("総資産ランキング"));
                QVERIFY(r.Frame2[0]->isVisible());
                QVERIFY(!r.Frame1[0]->isVisible());
                // The frames stand where they are measured from: the tab control's corner.
                QCOMPARE(r.Frame2[6]->mapTo(r.SSTab1, QPoint(0, 0)), QPoint(ui::px(360), ui::px(480 + 720 * 6)));
                QTest::mouseClick(r.SSTab1->tabBar(), Qt::LeftButton, {},
                                  r.SSTab1->tabBar()->tabRect(0).center());
                QCOMPARE(r.SSTab1->currentIndex(), 0);
                QVERIFY(r.Frame1[3]->isVisible());
                QCOMPARE(r.Frame1[3]->mapTo(r.SSTab1, QPoint(0, 0)), QPoint(ui::px(360), ui::px(600 + 1200 * 3)));
                QVERIFY(r.Frame1[3]->geometry().bottom() < r.SSTab1->page(0)->height());
                checked = true;
                r.Command1->click();
            });
            w.okbutton->click();
        });
        w.showmodal();
        QVERIFY(checked);
        QVERIFY(ui::programended());

        const QStringList names = {QStringLiteral("次郎"), QStringLiteral("三郎"), QStringLiteral("花子"), {}};
        const QStringList money = {QStringLiteral("5000"), QStringLiteral("5000"), QStringLiteral("3000"), {}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.namebox[i]->text(), names[i]);
            QCOMPARE(r.moneybox[i]->text(), money[i]);
        }
        QCOMPARE(r.Frame1[3]->title(), QStringLiteral("４位"));
        QCOMPARE(r.Label1[3]->text(), QStringLiteral("ﾋﾞｰｽﾞ"));
        // Ramen 0/2/1 to player 2; restaurants 1/0/1 to player 1; the park to player 2.
        const QStringList kingnames = {QStringLiteral("次郎"), QStringLiteral("花子"), {}, {}, {}, {},
                                       QStringLiteral("次郎")};
        const QStringList counts = {"2", "1", {}, {}, {}, {}, "1"};
        for (int i = 0; i < kindcount; ++i) {
            QCOMPARE(r.namebox2[i]->text(), kingnames[i]);
            QCOMPARE(r.shopcount[i]->text(), counts[i]);
        }
        QCOMPARE(r.Frame2[0]->title(), QStringLiteral("ラーメン王"));
        QCOMPARE(r.Frame2[6]->title(), QStringLiteral("遊園地王"));
    }

    // Two players, the first one in debt: he comes second with his minus sign, and the
    // rows of the absent ranks stay empty.
    void resultsnegativetotal()
    {
        test::datadir dir(false);
        test::writetowns({{3, 2, 2, 4, 200, 5}});
        setgame(2, 1, {"debtor", "owner"}, {{-500, 100, 9000, 9000}});
        endinginfo2& r = win::endinginfo2();
        r.disprank();
        QCOMPARE(r.namebox[0]->text(), QStringLiteral("owner"));
        QCOMPARE(r.moneybox[0]->text(), QStringLiteral("310"));
        QCOMPARE(r.namebox[1]->text(), QStringLiteral("debtor"));
        QCOMPARE(r.moneybox[1]->text(), QStringLiteral("-500"));
        for (int i = 2; i < 4; ++i) {
            QVERIFY(r.namebox[i]->text().isEmpty());
            QVERIFY(r.moneybox[i]->text().isEmpty());
        }
        QCOMPARE(r.order, (arr4<int16_t>{{2, 1, 0, 0}}));
        QCOMPARE(r.namebox2[3]->text(), QStringLiteral("owner"));
        QCOMPARE(r.shopcount[3]->text(), QStringLiteral("1"));
        QCOMPARE(townbuf.townname.trimmed(), QStringLiteral("city20"));
    }

    void resultsbuttonends()
    {
        setgame(2, 1, {}, {});
        endinginfo2& r = win::endinginfo2();
        r.disprank();
        test::whenmodal(&r, [&] { r.Command1->click(); });
        r.showmodal();
        QVERIFY(ui::programended());
        QCOMPARE(r.Command1->text(), QStringLiteral("THANK YOU FOR YOUR PLAYING...  SEE YOU!"));
    }
};

BROVA_TEST_MAIN(test_ending)
#include "test_ending.moc"
