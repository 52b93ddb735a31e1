// The random-event window: birthday, boom and recession with their money, the lines,
// portraits, sounds and mouths, OK, and the year notices written into the window.
#include <QApplication>
#include <QTest>

#include "testmain.h"
#include "core/state.h"
#include "events/eventrules.h"
#include "events/ibentinfo.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Fills all four slots whatever the number of players, because the tests also check the money of
// slots nobody plays. Every slot starts at 1000, so an expected balance is 1000 plus or minus the
// event's amount.
void newgame(int players, int year)
{
    resetstate();
    gamedata.players = static_cast<int16_t>(players);
    gamedata.years = 10;
    gamedata.year = static_cast<int16_t>(year);
    gamedata.month = 1;
    const char* names[4] = {"たろう", "はなこ", "じろう", "さくら"};
    for (int k = 1; k <= 4; ++k) {
        // Names are padded with spaces to 20 characters, so a message that forgot to trim them
        // would fail the comparisons below.
        gamedata.playername(k) = QString::fromUtf8(names[k - 1]).leftJustified(20, ' ');
        gamedata.money(k) = 1000;
    }
    currentplayer = 1;
}

using money4 = QList<int>;
money4 balances() { return {gamedata.money(1), gamedata.money(2), gamedata.money(3), gamedata.money(4)}; }

// Runs the window's modal showing, checking it while shown, then presses OK.
void showandok(ibentinfo& w, std::function<void()> check = {})
{
    // The answer has to be arranged before showmodal(), which does not return until the window is
    // closed. OK is clicked after the check even if the check has already closed the window.
    test::whenmodal(&w, [&] {
        if (check)
            check();
        w.okbutton->click();
    });
    w.showmodal();
}

} // namespace

// Each event test scripts the draws first, then calls start(), which picks the event, moves the
// money and fills the window without showing it. The results can therefore be compared before
// showandok() runs the modal part, where the mouths move.
class test_ibentinfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    // The window is one shared object, so it must not stay open into the next test.
    void cleanup() { test::hideall(); }

    void birthday_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("draws"); // player draws of randomdraw(4), then the amount's
        QTest::addColumn<int>("birthdayplayer");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<QString>("red");
        QTest::addColumn<money4>("money");

        // The amount is (draw + 1) * 100 * year: draw 1 in year 1 gives 200. The three others pay
        // 200 / 3, cut to 66, so they lose 198 in all while the birthday player still gains 200.
        QTest::newRow("four players, multiple 2") << 4 << 1 << QList<int>{2, 1} << 2
                                                 << "はなこはプラス200ﾋﾞｰｽﾞ" << "他のプレイヤーはマイナス66ﾋﾞｰｽﾞ"
                                                 << money4{934, 1200, 934, 934};
        QTest::newRow("four players, multiple 5") << 4 << 2 << QList<int>{4, 4} << 4
                                                 << "さくらはプラス1000ﾋﾞｰｽﾞ" << "他のプレイヤーはマイナス333ﾋﾞｰｽﾞ"
                                                 << money4{667, 667, 667, 2000};
        // The share is divided by the other players in the game, not by the other slots: draw 2
        // gives 300, and 300 / 1 is taken from each of the three remaining slots.
        QTest::newRow("two players: the unused slots pay too")
            << 2 << 1 << QList<int>{1, 2} << 1 << "たろうはプラス300ﾋﾞｰｽﾞ" << "他のプレイヤーはマイナス300ﾋﾞｰｽﾞ"
            << money4{1300, 700, 700, 700};
        // Draw 4 names nobody among three players and is thrown away; the next draw, 3, picks the
        // player. Amount draw 3 in year 2 gives 4 * 100 * 2 = 800, half of it from each other
        // slot.
        QTest::newRow("three players, a redrawn player")
            << 3 << 2 << QList<int>{4, 3, 3} << 3 << "じろうはプラス800ﾋﾞｰｽﾞ" << "他のプレイヤーはマイナス400ﾋﾞｰｽﾞ"
            << money4{600, 600, 1800, 600};
        // Draws 3 and 2 are rejected until 1 comes. Alone, the player gets the draw itself times
        // 100 times the year, 5 * 100 * 3 = 1500, and no slot pays.
        QTest::newRow("one player: a present") << 1 << 3 << QList<int>{3, 2, 1, 5} << 1
                                              << "たろうはプラス1500ﾋﾞｰｽﾞ" << "" << money4{2500, 1000, 1000, 1000};
    }
    void birthday()
    {
        QFETCH(int, players);
        QFETCH(int, year);
        QFETCH(QList<int>, draws);
        QFETCH(int, birthdayplayer);
        QFETCH(QString, blue);
        QFETCH(QString, red);
        QFETCH(money4, money);

        test::datadir dir;
        newgame(players, year);
        // Each pair is a result and the range it is drawn from. The first one, 1 of 3, chooses the
        // birthday.
        std::vector<std::pair<int, int>> script{{1, 3}};
        for (int i = 0; i + 1 < draws.size(); ++i)
            script.push_back({draws[i], 4});
        // The last entry is the amount's draw. Its range is the number of players, except for a
        // lone player, who draws from 5.
        script.push_back({draws.back(), players == 1 ? 5 : players});
        test::scriptdraws(script);
        // The log is shared by all tests and is compared as a whole below, so older sounds have to
        // go first.
        ui::soundlog().clear();

        ibentinfo& w = win::ibentinfo();
        w.start();
        QVERIFY(!w.isVisible());
        QCOMPARE(eventkind, 1);
        QCOMPARE(w.eventplayer, birthdayplayer);
        QCOMPARE(balances(), money);
        QCOMPARE(w.bluemsgbox->text(), blue);
        QCOMPARE(w.redmsgbox->text(), red);
        const QString name = gamedata.playername(birthdayplayer).trimmed();
        QCOMPARE(w.Label1->text(), players == 1
                                       ? "突然ですが、今日は" + name + "の誕生日です おめでとう！"
                                       : "突然ですが、今日は" + name + "の誕生日です 他のプレイヤーから贈り物が届きました");
        QCOMPARE(test::shownportrait(w.Picture1), 1);
        QCOMPARE(ui::soundlog(), std::vector<QString>{"info.wav"});
        QVERIFY(w.mtimer1->isActive());
        QVERIFY(!w.mtimer2->isActive());
        // The mouth can only become visible once its window is shown, so this waits inside the
        // modal loop.
        showandok(w, [&] { QTRY_VERIFY(w.mouse1->isVisible()); });
        QCOMPARE(balances(), money); // nothing more moves once the window shows
    }

    void boomandrecession_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("change");

        // A boom pays draw * 100 * year: 5 * 100 * 1 = 500.
        QTest::newRow("boom year 1, 5") << 2 << 1 << 5 << 500;
        QTest::newRow("boom year 4, 10") << 2 << 4 << 10 << 4000;
        // A recession costs 200 * year * draw / 3 with the fraction dropped. In year 1, draw 1
        // costs 66 and draw 2 costs 133, not twice 66.
        QTest::newRow("recession year 1, 1") << 3 << 1 << 1 << -66;
        QTest::newRow("recession year 1, 2") << 3 << 1 << 2 << -133;
        QTest::newRow("recession year 1, 3") << 3 << 1 << 3 << -200;
        QTest::newRow("recession year 3, 1") << 3 << 3 << 1 << -200;
        QTest::newRow("recession year 3, 2") << 3 << 3 << 2 << -400;
        QTest::newRow("recession year 3, 3") << 3 << 3 << 3 << -600;
    }
    // Both change all four slots, also those no player uses; the player draw is made anyway.
    void boomandrecession()
    {
        QFETCH(int, kind);
        QFETCH(int, year);
        QFETCH(int, draw);
        QFETCH(int, change);

        test::datadir dir;
        newgame(2, year);
        gamedata.money(2) = 10; // a balance may go negative
        // The middle pair feeds the player draw, whose result is not used here; without it the
        // amount would take the wrong entry. The amount is drawn from 10 in a boom and from 3 in a
        // recession.
        test::scriptdraws({{kind, 3}, {1, 4}, {draw, kind == 2 ? 10 : 3}});
        ui::soundlog().clear();

        ibentinfo& w = win::ibentinfo();
        w.start();
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(balances(), (money4{1000 + change, 10 + change, 1000 + change, 1000 + change}));
        // The lines show the amount without a sign; the word before it says plus or minus.
        const QString amount = QString::number(std::abs(change));
        if (kind == 2) {
            QCOMPARE(w.Label1->text(), QString("好景気でプレイヤー全員に臨時収入が入りました"));
            QCOMPARE(w.bluemsgbox->text(), "全員、プラス" + amount + "ﾋﾞｰｽﾞ");
            QCOMPARE(w.redmsgbox->text(), QString());
            QCOMPARE(test::shownportrait(w.Picture1), 2);
            QCOMPARE(ui::soundlog(), std::vector<QString>{"cash.wav"});
        } else {
            QCOMPARE(w.Label1->text(), QString("不景気のためプレイヤー全員が緊急出費"));
            QCOMPARE(w.redmsgbox->text(), "全員、マイナス" + amount + "ﾋﾞｰｽﾞ");
            QCOMPARE(w.bluemsgbox->text(), QString());
            QCOMPARE(test::shownportrait(w.Picture1), 3);
            QCOMPARE(ui::soundlog(), std::vector<QString>{"lost.wav"});
        }
        QCOMPARE(w.mtimer1->isActive(), kind == 2);
        QCOMPARE(w.mtimer2->isActive(), kind == 3);
        QLabel* moving = kind == 2 ? w.mouse1 : w.mouse2;
        QLabel* still = kind == 2 ? w.mouse2 : w.mouse1;
        // Seeing the mouth appear and vanish again proves that it moves. The other mouth is
        // checked after that, when it has had time to show up.
        showandok(w, [&] {
            QTRY_VERIFY(moving->isVisible());
            QTRY_VERIFY(!moving->isVisible());
            QVERIFY(!still->isVisible());
        });
    }

    // OK empties the lines, stops the mouths and hides the window; a notice written into
    // it afterwards shows no line, no moving mouth, and stays where the event stood.
    void okthennotice()
    {
        test::datadir dir;
        newgame(4, 1);
        ui::form board("board", 9780, 7200);
        // Away from the origin, so that a window centred without regard to the board's position
        // would be noticed.
        board.movetw(1500, 900);
        ui::setboardwindow(&board);
        test::scriptdraws({{1, 3}, {3, 4}, {2, 4}});

        ibentinfo& w = win::ibentinfo();
        w.start();
        // centred on the board, to the pixel
        const int left = ui::tw(ui::px(board.lefttw() + board.widthtw() / 2 - w.widthtw() / 2));
        const int top = ui::tw(ui::px(board.toptw() + board.heighttw() / 2 - w.heighttw() / 2));
        QCOMPARE(w.lefttw(), left);
        QCOMPARE(w.toptw(), top);
        const QString message = w.Label1->text();
        // Enter presses OK wherever the focus is.
        showandok(w, [&] {
            w.Picture1->setFocus();
            QTest::keyClick(w.Picture1, Qt::Key_Return);
            QVERIFY(!w.isVisible());
        });
        // OK hides the window but keeps it loaded, so the message stays and a notice can be
        // written straight into its controls.
        QVERIFY(w.loaded());
        QCOMPARE(w.bluemsgbox->text(), QString());
        QCOMPARE(w.redmsgbox->text(), QString());
        QVERIFY(!w.mtimer1->isActive() && !w.mtimer2->isActive());
        QVERIFY(!w.mouse1->isVisible() && !w.mouse2->isVisible());
        QCOMPARE(w.Label1->text(), message);

        board.movetw(3000, 2000); // the notice does not re-centre the window
        // A notice sets only the text and the portrait and does not call start(), so whatever OK
        // failed to clear would show up beside it.
        w.Label1->setText("2年目です");
        w.Picture1->setPixmap(ui::navpicture("tave1.bmp"));
        showandok(w, [&] {
            // The wait keeps the event loop running, giving a mouth timer that was still active
            // the chance to fire.
            QTest::qWait(700);
            QVERIFY(!w.mouse1->isVisible() && !w.mouse2->isVisible());
            QCOMPARE(w.bluemsgbox->text(), QString());
            QCOMPARE(w.redmsgbox->text(), QString());
            QCOMPARE(w.Label1->text(), QString("2年目です"));
            QCOMPARE(w.lefttw(), left);
            QCOMPARE(w.toptw(), top);
        });
        // The board is a local object, so the pointer to it is withdrawn before it is destroyed.
        ui::setboardwindow(nullptr);
    }
};

BROVA_TEST_MAIN(test_ibentinfo)
#include "test_ibentinfo.moc"
