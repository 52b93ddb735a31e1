// The seven shop-event dialogs: the kind table, the boom, the offers, the hotel's bomb
// threat and the convenience store's robbery; OK, the focus and the mouth; the money
// always goes to the owner of the drawn shop.
#include <QApplication>
#include <QTest>

#include "testmain.h"
#include "core/state.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Checks the shop-event dialogs by scripting the random draws, calling start on a prepared city
// and comparing texts, portrait, sounds and balances. A script entry is a pair of the value drawn
// and the size of the range it is drawn from, listed in the order the dialog asks. eventcity must
// run before start, which settles a boom or a robbery at once but leaves an offer or a bomb threat
// open until a button is clicked. whileshown then shows the window modally, runs the checks inside
// it and closes it. Game state, the sound log and the dialogs outlast a single test, so the
// fixture clears the log and hides the windows between tests.
shopinfo& dialog(int kind) { return test::shopdialog(kind); }

// Slot 2, owner 3 and landing player 1 are three different numbers, so code that mixes up slot,
// owner and current player credits the wrong balance and checkmoney notices.
constexpr int16_t slot = 2;  // the drawn shop's slot
constexpr int owner = 3;     // its owner; player 1 landed

// Four players with 1000 each; the drawn city has the event shop of that kind in slot 2,
// owned by player 3, and another player's shop beside it.
void eventcity(int kind, int year)
{
    // The reset comes first because the lines below fill in just part of the state; slots 1 and 3
    // get a name but neither kind nor owner, and ownerlessslot relies on that for slot 1.
    resetstate();
    gamedata.players = 4;
    gamedata.years = 10;
    gamedata.year = static_cast<int16_t>(year);
    gamedata.month = 5;
    gamedata.shopflag = 1;
    const char* names[4] = {"たろう", "はなこ", "じろう", "さくら"};
    for (int k = 1; k <= 4; ++k) {
        // Names are padded with spaces to 20 characters here, while the expected texts hold them
        // unpadded, as in "じろうの所有する駅前店". The tests therefore also prove that the dialogs trim
        // player, shop and owner names.
        gamedata.playername(k) = QString::fromUtf8(names[k - 1]).leftJustified(20, ' ');
        gamedata.money(k) = 1000;
        // All four slots start as empty land; slots 2 and 4 are overwritten with shops below.
        townbuf.slotname(k) = QStringLiteral("空き地").leftJustified(20, ' ');
    }
    townbuf.townname = QStringLiteral("港町").leftJustified(20, ' ');
    townbuf.slotname(slot) = QStringLiteral("駅前店").leftJustified(20, ' ');
    townbuf.slotkind(slot) = static_cast<int16_t>(kind);
    townbuf.slotowner(slot) = owner;
    // The second shop has the same kind but another name and owner, so a dialog that looks a shop
    // up by kind instead of by slot can be caught. boomafteroffer also starts its second event
    // here.
    townbuf.slotname(4) = QStringLiteral("裏通り店").leftJustified(20, ' ');
    townbuf.slotkind(4) = static_cast<int16_t>(kind);
    townbuf.slotowner(4) = 2;
    currentplayer = 1;
}

// Every slot's balance but the owner's is still 1000; the owner's moved by `change`.
void checkmoney(int change)
{
    // The change counts from the 1000 set by eventcity, not from the previous call: after a loss
    // of 66, checkmoney(-66) expects 934 for player 3. A failed QCOMPARE returns from this helper
    // alone, so the calling test runs on although it is marked as failed.
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(gamedata.money(k), k == owner ? 1000 + change : 1000);
}

// The draw of start that brings the boom (true) or the kind's own event.
std::pair<int, int> startdraw(int kind, bool boom)
{
    // The pair is the value drawn and its range. Kind 3 draws from 12 and adds one, kind 6 draws
    // from 2, and the other kinds draw from 10 with 1 as the boom. The values for the kind's own
    // event are the top of the range, which tests its upper end.
    switch (kind) {
    case 3: return boom ? std::pair{1, 12} : std::pair{12, 12}; // 2 and 13
    case 6: return {boom ? 1 : 2, 2};
    default: return {boom ? 1 : 10, 10};
    }
}

// Shows the dialog modally, runs `act` while it is shown; the test never hangs.
void whileshown(shopinfo& w, std::function<void()> act)
{
    // The callback has to be registered before showmodal, which does not return until the window
    // is closed.
    test::whenmodal(&w, [&] {
        // The Qt Test macros leave the enclosing function when they fail. This inner lambda
        // confines that return, so the closing code below still runs after a failed activation
        // check and showmodal can come back.
        [&] {
            // The offscreen platform keeps a hidden window as its focus window, so a window
            // shown again is not activated by itself.
            if (QApplication::activeWindow() != &w)
                QApplication::setActiveWindow(&w);
            QTRY_VERIFY(QApplication::activeWindow() == &w);
            act();
        }();
        // An action may already have closed the window, as the Return key does in robbery; then
        // there is nothing left to click.
        if (w.isVisible()) {
            // The state is read before the click because a disabled button ignores click. In that
            // case the window is hidden by force first and the failure reported afterwards, since
            // QFAIL returns at once and would leave the modal loop running.
            const bool closable = w.okbutton->isEnabled();
            w.okbutton->click();
            if (!closable) {
                w.hidewindow();
                QFAIL("OK must be available to close the dialog");
            }
        }
    });
    w.showmodal();
    QVERIFY(!w.isVisible());
}

} // namespace

class test_shopinfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    // Qt Test calls init and cleanup around every data row, not just once per test function, so
    // each row starts with its own data directory and an empty sound log.
    void init()
    {
        dir = std::make_unique<test::datadir>();
        ui::soundlog().clear();
    }
    void cleanup()
    {
        // Windows are hidden before the data directory goes away, so none stays open into the next
        // row.
        test::hideall();
        dir.reset();
    }

    void windows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("choices");
        QTest::newRow("shop1info") << 1 << "INFORMATION" << QSize(7725, 3870) << true;
        QTest::newRow("shop2info") << 2 << "INFOMATION" << QSize(7740, 3870) << true;
        // Kind 3 is the one dialog without choice buttons, as both of its events are settled in
        // start.
        QTest::newRow("shop3info") << 3 << "INFOMATION" << QSize(7740, 3840) << false;
        QTest::newRow("shop4info") << 4 << "INFORMATION" << QSize(7725, 3855) << true;
        QTest::newRow("shop5info") << 5 << "INFORMATION" << QSize(7725, 3855) << true;
        QTest::newRow("shop6info") << 6 << "INFORMATION" << QSize(7725, 3870) << true;
        QTest::newRow("shop7info") << 7 << "INFORMATION" << QSize(7740, 3870) << true;
    }
    void windows()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QSize, area);
        QFETCH(bool, choices);
        shopinfo& w = dialog(kind);
        QCOMPARE(w.windowTitle(), caption);
        // The areas in the table are converted with ui::px before the comparison, because
        // client()->size() is in pixels.
        QCOMPARE(w.client()->size(), QSize(ui::px(area.width()), ui::px(area.height())));
        QCOMPARE(w.findChild<QPushButton*>("button1") != nullptr, choices);
        QCOMPARE(w.findChild<QPushButton*>("button2") != nullptr, choices);
        QVERIFY(w.okbutton->isDefault());
    }

    void boom_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("gain");
        QTest::addColumn<QString>("sound");
        // The gain is year times draw times a unit: 100 for kinds 1, 2, 4 and 5, 200 for kind 3,
        // 1000 for kind 6 and 800 for kind 7. Kind 2 in year 2 with draw 3 gives 2 x 3 x 100 =
        // 600.
        QTest::newRow("kind 1, year 1, 1") << 1 << 1 << 1 << 100 << "cash.wav";
        QTest::newRow("kind 1, year 1, 10") << 1 << 1 << 10 << 1000 << "cash.wav";
        QTest::newRow("kind 2, year 2, 3") << 2 << 2 << 3 << 600 << "cash.wav";
        QTest::newRow("kind 3, year 1, 4") << 3 << 1 << 4 << 800 << "cash.wav";
        QTest::newRow("kind 4, year 1, 5") << 4 << 1 << 5 << 500 << "cash.wav";
        QTest::newRow("kind 5, year 1, 7") << 5 << 1 << 7 << 700 << "cash.wav";
        QTest::newRow("kind 6, year 3, 7") << 6 << 3 << 7 << 21000 << "cash.wav";
        // 99 x 10 x 1000 = 990000 does not fit in 16 bits, although the year itself is stored as
        // int16_t, so this row fails if the product or the balance is narrowed.
        QTest::newRow("kind 6, year 99, 10") << 6 << 99 << 10 << 990000 << "cash.wav";
        QTest::newRow("kind 7 is silent") << 7 << 2 << 2 << 3200 << "";
    }
    // The owner of the drawn shop gains, whoever landed; the window opens with the
    // focus on OK and the smiling mouth moving.
    void boom()
    {
        QFETCH(int, kind);
        QFETCH(int, year);
        QFETCH(int, draw);
        QFETCH(int, gain);
        QFETCH(QString, sound);
        eventcity(kind, year);
        // A boom takes two draws, the event and then an amount from 1 to 10; both are used up
        // inside start.
        test::scriptdraws({startdraw(kind, true), {draw, 10}});
        shopinfo& w = dialog(kind);
        w.start(slot);
        // start prepares the window without showing it, so money, texts and sound can be checked
        // before the modal loop begins.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.shopslot, slot);
        checkmoney(gain);
        QCOMPARE(w.Label1->text(), QString("じろうの所有する駅前店が大繁盛しています"));
        QCOMPARE(w.bluemsgbox->text(), "じろうはプラス" + QString::number(gain) + "ﾋﾞｰｽﾞ");
        QCOMPARE(w.redmsgbox->text(), QString());
        QCOMPARE(test::shownportrait(w.Picture1), 2);
        // An empty sound name stands for no log entry at all, not for an entry with an empty name.
        QCOMPARE(ui::soundlog(), sound.isEmpty() ? std::vector<QString>{} : std::vector<QString>{sound});
        whileshown(w, [&] {
            QCOMPARE(QApplication::focusWidget(), w.okbutton);
            // Seeing mouse1 appear and then vanish proves that the timer toggles it; a mouth that
            // was merely left visible would fail the second wait.
            QTRY_VERIFY(w.mouse1->isVisible());
            QTRY_VERIFY(!w.mouse1->isVisible());
            QVERIFY(!w.mouse2->isVisible());
        });
        // Closing the window must stop the timer and hide the mouth, or the reused dialog would
        // open with a mouth moving for an event that has none.
        QVERIFY(!w.mtimer1->isActive());
        QVERIFY(!w.mouse1->isVisible());
        QCOMPARE(w.bluemsgbox->text(), "じろうはプラス" + QString::number(gain) + "ﾋﾞｰｽﾞ"); // kept after OK
        // The second check makes sure that showing the window and pressing OK do not pay the gain
        // again.
        checkmoney(gain);
    }

    void storedraw_data()
    {
        QTest::addColumn<int>("draw"); // of randomdraw(12); the event number is one more
        // The rows cover the whole range, including the border: draw 6 is event 7, the last boom,
        // and draw 7 is event 8, the first robbery.
        for (int d = 1; d <= 12; ++d)
            QTest::newRow(qPrintable(QString("event %1").arg(d + 1))) << d;
    }
    // The convenience store draws 2 to 13: 2 to 7 boom, 8 to 13 rob the store.
    void storedraw()
    {
        QFETCH(int, draw);
        eventcity(3, 1);
        // A boom draws its amount from 10 and a robbery from 15, so both are scripted and a row
        // needs just one of them. With an amount draw of 1 in year 1 the boom brings 200 and the
        // robbery costs 100.
        test::scriptdraws({{draw, 12}, {1, 10}, {1, 15}});
        shopinfo& w = dialog(3);
        w.start(slot);
        QCOMPARE(eventkind, draw + 1);
        const bool boom = draw + 1 <= 7;
        checkmoney(boom ? 200 : -100);
        QCOMPARE(ui::soundlog(), std::vector<QString>{boom ? "cash.wav" : "goto.wav"});
        whileshown(w, [] {});
    }

    void robbery_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("loss");
        // The loss is 100 x year x draw, with the draw from 1 to 15: year 3 and draw 15 give 4500.
        // Losses above 1000 push the owner's balance below zero, and the test expects no clamping:
        // a loss of 1500 leaves -500.
        QTest::newRow("year 1, 1") << 1 << 1 << 100;
        QTest::newRow("year 1, 15") << 1 << 15 << 1500;
        QTest::newRow("year 3, 1") << 3 << 1 << 300;
        QTest::newRow("year 3, 2") << 3 << 2 << 600;
        QTest::newRow("year 3, 15") << 3 << 15 << 4500;
    }
    // No choice: OK closes at once, no mouth moves, the loss is the owner's.
    void robbery()
    {
        QFETCH(int, year);
        QFETCH(int, draw);
        QFETCH(int, loss);
        eventcity(3, year);
        gamedata.money(owner) = 1000;
        // Draw 8 of 12 becomes event 9, which lies in the robbery range.
        test::scriptdraws({{8, 12}, {draw, 15}});
        shopinfo& w = dialog(3);
        w.start(slot);
        checkmoney(-loss);
        QCOMPARE(w.Label1->text(), QString("じろうの所有する駅前店が強盗に襲われました"));
        QCOMPARE(w.redmsgbox->text(), "じろうはマイナス" + QString::number(loss) + "ﾋﾞｰｽﾞ");
        QCOMPARE(w.bluemsgbox->text(), QString());
        QCOMPARE(test::shownportrait(w.Picture1), 3);
        QCOMPARE(ui::soundlog(), std::vector<QString>{"goto.wav"});
        QVERIFY(w.okbutton->isEnabled());
        QVERIFY(!w.mtimer1->isActive());
        whileshown(w, [&] {
            // The wait gives a mouth time to show up; checked right after opening, its absence
            // would prove little.
            QTest::qWait(400);
            QVERIFY(!w.mouse1->isVisible() && !w.mouse2->isVisible());
            QTest::keyClick(w.okbutton, Qt::Key_Return);
        });
    }

    void offer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("c1");
        QTest::addColumn<int>("c2");
        QTest::addColumn<int>("winner");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("amountdraw");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QString>("caption1");
        QTest::addColumn<QString>("caption2");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("change");

        const QString menu = "に、新しいメニューを加えましょう";
        const QString event = "にお客を呼ぶために、イベントを開きましょう";
        const QString ride = "に、新しいアトラクションを加えましょう";
        // A click on the winning button gains year x draw x 100, or x 1000 for kind 7, with a draw
        // from 7. Year 2 and draw 3 give 600 for the music shop.
        QTest::newRow("ramen, a win of 100") << 1 << 1 << 1 << 5 << 1 << 1 << 1 << menu << "カレーラーメン"
                                            << "たこ焼きラーメン" << "新しいメニューは大当たりです！" << 100;
        QTest::newRow("ramen, a win of 700") << 1 << 1 << 3 << 4 << 2 << 2 << 7 << menu << "納豆ラーメン"
                                            << "和風ラーメン" << "新しいメニューは大当たりです！" << 700;
        // A loss is two thirds of the unit times year and draw, with a draw from 6, cut to a whole
        // number: 200 / 3 becomes 66. The cut comes after the multiplication, since draw 2 costs
        // 400 / 3 = 133 and not 2 x 66 = 132. This row also has equal choice numbers with
        // different captions, so each button has its own list.
        QTest::newRow("ramen, a loss of 66, not 67")
            << 1 << 1 << 2 << 2 << 2 << 1 << 1 << menu << "イタリアンラーメン" << "ソースラーメン"
            << "残念ながら新しいメニューはさっぱり人気がでません" << -66;
        QTest::newRow("restaurant, a loss of 133") << 2 << 1 << 5 << 3 << 1 << 2 << 2 << menu << "特製ケーキ"
                                                  << "フィッシュ＆チップス"
                                                  << "残念ながら新しいメニューはさっぱり人気がでません" << -133;
        QTest::newRow("book shop, a loss of 400") << 4 << 1 << 1 << 5 << 1 << 2 << 6 << event
                                                 << "漫画家のサイン会" << "古本たたき売り"
                                                 << "残念ながらイベントは失敗してしまいました" << -400;
        QTest::newRow("music shop, a win in year 2") << 5 << 2 << 5 << 5 << 1 << 1 << 3 << event
                                                    << "楽器何でも相談会" << "ニューモデルギターの開発"
                                                    << "イベントは大盛況です！" << 600;
        QTest::newRow("park, a loss of 666") << 7 << 1 << 4 << 1 << 1 << 2 << 1 << ride << "急流滑り"
                                            << "フリーフォール"
                                            << "残念ながら新しいアトラクションはさっぱり人気がでません " << -666;
        QTest::newRow("park, a win of 1000 x 7 x 5") << 7 << 5 << 5 << 5 << 2 << 2 << 7 << ride
                                                    << "ミュージカルシアター" << "パレード"
                                                    << "新しいアトラクションは大当たりです！" << 35000;
    }
    // An offer opens with both choices and OK disabled; one click settles it, the amount
    // drawn at the click goes to the owner, and OK closes.
    void offer()
    {
        QFETCH(int, kind);
        QFETCH(int, year);
        QFETCH(int, c1);
        QFETCH(int, c2);
        QFETCH(int, winner);
        QFETCH(int, clicked);
        QFETCH(int, amountdraw);
        QFETCH(QString, intro);
        QFETCH(QString, caption1);
        QFETCH(QString, caption2);
        QFETCH(QString, result);
        QFETCH(int, change);

        eventcity(kind, year);
        // The order matters: start takes the event, the two captions from 5 each and the winning
        // button, and the amount is drawn at the click. Its range depends on the outcome, 7 for a
        // win and 6 for a loss.
        test::scriptdraws({startdraw(kind, false), {c1, 5}, {c2, 5}, {winner, 2}, {amountdraw, change > 0 ? 7 : 6}});
        shopinfo& w = dialog(kind);
        w.start(slot);
        // choice1 and choice2 are shared variables outside the dialog, while the winning button is
        // kept in the window.
        QCOMPARE(choice1, c1);
        QCOMPARE(choice2, c2);
        QCOMPARE(w.winbutton, winner);
        checkmoney(0);
        QCOMPARE(ui::soundlog(), std::vector<QString>{});
        QCOMPARE(w.Label1->text(), "じろうさん、駅前店" + intro);
        QCOMPARE(w.button1->text(), caption1);
        QCOMPARE(w.button2->text(), caption2);
        QCOMPARE(test::shownportrait(w.Picture1), 1);
        QVERIFY(w.mtimer1->isActive());

        whileshown(w, [&] {
            QVERIFY(w.button1->isVisible() && w.button2->isVisible());
            QVERIFY(!w.okbutton->isEnabled());
            QCOMPARE(QApplication::focusWidget(), w.button1);
            w.okbutton->click(); // no way out before a choice
            QVERIFY(w.isVisible());
            checkmoney(0);
            (clicked == 1 ? w.button1 : w.button2)->click();
            QVERIFY(!w.button1->isVisible() && !w.button2->isVisible());
            QVERIFY(w.okbutton->isEnabled());
            QVERIFY(w.mtimer1->isActive()); // the mouth goes on, also after a loss
            QTRY_VERIFY(w.mouse1->isVisible());
            QVERIFY(!w.mouse2->isVisible());
        });
        checkmoney(change);
        QCOMPARE(w.Label1->text(), result);
        const QString amount = QString::number(std::abs(change));
        if (change > 0) {
            QCOMPARE(w.bluemsgbox->text(), "じろうはプラス" + amount + "ﾋﾞｰｽﾞ");
            QCOMPARE(w.redmsgbox->text(), QString());
            QCOMPARE(test::shownportrait(w.Picture1), 2);
            QCOMPARE(ui::soundlog(), std::vector<QString>{"cash.wav"});
        } else {
            QCOMPARE(w.redmsgbox->text(), "じろうはマイナス" + amount + "ﾋﾞｰｽﾞ");
            QCOMPARE(w.bluemsgbox->text(), QString());
            QCOMPARE(test::shownportrait(w.Picture1), 3);
            QCOMPARE(ui::soundlog(), std::vector<QString>{"lost.wav"});
        }
        QVERIFY(!w.mtimer1->isActive() && !w.mouse1->isVisible());
    }

    // While a choice is open neither the portrait nor OK keeps the focus, and Tab goes
    // round the two choices.
    void choicefocus()
    {
        // The bomb threat serves as the open choice here. The script makes event 2, winner 1 and,
        // for the click on button1, a payment draw of 1 from 14.
        eventcity(6, 1);
        test::scriptdraws({{2, 2}, {1, 2}, {1, 14}});
        shopinfo& w = dialog(6);
        w.start(slot);
        whileshown(w, [&] {
            QCOMPARE(QApplication::focusWidget(), w.button1);
            QTest::keyClick(w.button1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.button2);
            QTest::keyClick(w.button2, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.button1);
            // Focus given to the portrait must bounce back to button1 while the choice is open;
            // otherwise the keyboard could leave the pair of choices.
            w.Picture1->setFocus();
            QCOMPARE(QApplication::focusWidget(), w.button1);
            w.button1->click();
            // Settled: the portrait keeps the focus, and Enter presses OK from there.
            w.Picture1->setFocus();
            QCOMPARE(QApplication::focusWidget(), w.Picture1);
            QTest::keyClick(w.Picture1, Qt::Key_Return);
            QVERIFY(!w.isVisible());
        });
    }

    void bomb_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("winner");
        QTest::addColumn<int>("amountdraw");
        QTest::addColumn<int>("loss");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("portrait");
        QTest::addColumn<QString>("message");
        const QString paid = "テロリストの指示どうり、要求金額を払いました";
        const QString found = "爆弾は警備員によって発見され、無事処理されました";
        const QString blast = "爆弾は発見できないまま、とうとう爆発してしまいました 建物がひどい損害を受けました";
        // Paying costs 500 x year x draw, the draw being from 14, whatever the winner is: year 4
        // and draw 3 give 6000. An explosion costs 1000 x year x draw, the draw being from 19.
        QTest::newRow("pay 500") << 1 << 1 << 1 << 1 << 500 << "lost.wav" << 3 << paid;
        QTest::newRow("pay 7000, a search would have found it") << 1 << 1 << 1 << 14 << 7000 << "lost.wav" << 3 << paid;
        QTest::newRow("pay in year 4") << 4 << 1 << 2 << 3 << 6000 << "lost.wav" << 3 << paid;
        // Here the winner does not name the button to click, as it does in an offer: after
        // button2, winner 1 means the bomb is found and winner 2 that it explodes. The amount draw
        // of 0 marks that none is scripted.
        QTest::newRow("found") << 1 << 2 << 1 << 0 << 0 << "claps.wav" << 1 << found;
        QTest::newRow("explosion 1000") << 1 << 2 << 2 << 1 << 1000 << "bomb.wav" << 3 << blast;
        QTest::newRow("explosion 19000") << 1 << 2 << 2 << 19 << 19000 << "bomb.wav" << 3 << blast;
        QTest::newRow("explosion in year 2") << 2 << 2 << 2 << 5 << 10000 << "bomb.wav" << 3 << blast;
    }
    void bomb()
    {
        QFETCH(int, year);
        QFETCH(int, clicked);
        QFETCH(int, winner);
        QFETCH(int, amountdraw);
        QFETCH(int, loss);
        QFETCH(QString, sound);
        QFETCH(int, portrait);
        QFETCH(QString, message);

        eventcity(6, year);
        // The threat has fixed captions, so no caption draws come between the event and the
        // winner.
        std::vector<std::pair<int, int>> draws{{2, 2}, {winner, 2}};
        if (amountdraw)
            draws.push_back({amountdraw, clicked == 1 ? 14 : 19});
        test::scriptdraws(draws);
        shopinfo& w = dialog(6);
        w.start(slot);
        QCOMPARE(w.Label1->text(), QString("じろうさん、テロリストから駅前店に爆弾を仕掛けたと脅迫がきました"));
        QCOMPARE(w.button1->text(), QString("要求金額を払う"));
        QCOMPARE(w.button2->text(), QString("爆弾を探す"));
        QCOMPARE(test::shownportrait(w.Picture1), 3);
        QCOMPARE(ui::soundlog(), std::vector<QString>{"phone.wav"});
        QVERIFY(!w.mtimer1->isActive()); // no mouth during the threat
        checkmoney(0);

        whileshown(w, [&] {
            QVERIFY(!w.okbutton->isEnabled());
            (clicked == 1 ? w.button1 : w.button2)->click();
            QVERIFY(!w.button1->isVisible() && !w.button2->isVisible());
            QVERIFY(w.okbutton->isEnabled());
            // The mouth starts after the click only if the bomb was found, the single outcome
            // without a loss.
            QCOMPARE(w.mtimer1->isActive(), loss == 0);
        });
        checkmoney(-loss);
        QCOMPARE(w.Label1->text(), message);
        QCOMPARE(w.redmsgbox->text(), loss ? "じろうはマイナス" + QString::number(loss) + "ﾋﾞｰｽﾞ" : QString());
        QCOMPARE(w.bluemsgbox->text(), QString());
        QCOMPARE(test::shownportrait(w.Picture1), portrait);
        // The extra parentheses keep the comma inside the braces from being read as a separator of
        // macro arguments.
        QCOMPARE(ui::soundlog(), (std::vector<QString>{"phone.wav", sound}));
        QVERIFY(ui::scriptedleft() == 0); // a found bomb draws no amount
    }

    // A boom after an offer in the same window: the lines of the offer are gone, the
    // choices hidden, OK enabled and focused.
    void boomafteroffer()
    {
        eventcity(1, 1);
        // The first round is an offer won with draw 3, which brings player 3 to 1300; that balance
        // must survive the second round untouched.
        test::scriptdraws({{2, 10}, {1, 5}, {1, 5}, {1, 2}, {3, 7}});
        shopinfo& w = dialog(1);
        w.start(slot);
        whileshown(w, [&] { w.button1->click(); });
        QCOMPARE(w.bluemsgbox->text(), QString("じろうはプラス300ﾋﾞｰｽﾞ"));

        // The board is placed off the origin, so a dialog centred on the screen or at a fixed
        // position does not match the expected coordinates.
        ui::form board("board", 9780, 7200);
        board.movetw(1200, 600);
        ui::setboardwindow(&board);
        test::scriptdraws({{1, 10}, {2, 10}});
        w.start(4); // now the neighbour's shop, player 2's
        // The board is a local object, so the pointer to it is withdrawn as soon as start has
        // positioned the dialog.
        ui::setboardwindow(nullptr);
        // The expected position is the board's centre minus half the dialog's size, passed through
        // px and tw so that it carries the rounding to whole pixels.
        QCOMPARE(w.lefttw(), ui::tw(ui::px(board.lefttw() + board.widthtw() / 2 - w.widthtw() / 2)));
        QCOMPARE(w.toptw(), ui::tw(ui::px(board.toptw() + board.heighttw() / 2 - w.heighttw() / 2)));
        // The window is not shown yet, so isVisible would be false for any child; isHidden tells
        // whether the buttons themselves were hidden.
        QVERIFY(w.button1->isHidden() && w.button2->isHidden());
        QVERIFY(w.okbutton->isEnabled());
        QCOMPARE(w.Label1->text(), QString("はなこの所有する裏通り店が大繁盛しています"));
        QCOMPARE(w.bluemsgbox->text(), QString("はなこはプラス200ﾋﾞｰｽﾞ"));
        QCOMPARE(gamedata.money(2), 1200);
        QCOMPARE(gamedata.money(owner), 1300);
        whileshown(w, [&] {
            QVERIFY(!w.button1->isVisible() && !w.button2->isVisible());
            QCOMPARE(QApplication::focusWidget(), w.okbutton);
        });
    }

    // A slot without owner (never handed over by the board) moves no money.
    void ownerlessslot()
    {
        eventcity(1, 1);
        // Just the event is scripted and no amount, because without an owner the boom has nobody
        // to pay.
        test::scriptdraws({{1, 10}});
        shopinfo& w = dialog(1);
        // The marker text shows that start leaves the label alone for such a slot, while the
        // message box is still expected to be empty.
        w.Label1->setText("前の話");
        w.start(1);
        QCOMPARE(w.Label1->text(), QString("前の話"));
        QCOMPARE(w.bluemsgbox->text(), QString());
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(gamedata.money(k), 1000);
        whileshown(w, [] {});
    }

private:
    // Owns the data directory of the running row, from init until cleanup releases it.
    std::unique_ptr<test::datadir> dir;
};

BROVA_TEST_MAIN(test_shopinfo)
#include "test_shopinfo.moc"
