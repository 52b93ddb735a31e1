// The city window and the shop-founding dialog, driven as a player drives them, against a
// working city file in a scratch folder.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "testmain.h"
#include "cities/shop.h"
#include "cities/townmap.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Players are numbered from 1 everywhere in these tests, so player k's name is names[k - 1].
const QString names[4] = {QStringLiteral("たろう"), QStringLiteral("じろう"), QStringLiteral("さぶろう"),
                          QStringLiteral("しろう")};

// The city with four places priced 500, 1000, 1500 and 2000 at 10 %: fees 50, 100, 150, 200.
townrecord harbour(std::array<int16_t, 4> owners, std::array<int16_t, 4> kinds = {})
{
    townrecord t;
    t.townname = namefield(QStringLiteral("港町"));
    const char* const places[4] = {"駅前", "港通り", "市場", "丘の上"};
    for (int i = 1; i <= 4; ++i) {
        t.slotname(i) = namefield(QString::fromUtf8(places[i - 1]));
        // With 10 % everywhere, place i charges 50 * i per visit. The four fees differ, so an
        // expected amount shows which places were charged: 300 can come from places 1, 2 and 3 (50
        // + 100 + 150).
        t.slotprice(i) = 500 * i;
        t.slotpercent(i) = 10;
        t.slotowner(i) = owners[i - 1];
        // An owned place without a given kind becomes kind 1, and an unowned one kind 0.
        // harbour({2, 3, 2, 0}) therefore gets kinds 1, 1, 1, 0, while a nonzero kind is kept even
        // on an unowned place, which leavingandthenextcity needs for its kind 8.
        t.slotkind(i) = kinds[i - 1] ? kinds[i - 1] : (owners[i - 1] ? 1 : 0);
    }
    return t;
}

// A scratch folder whose "town0.brov" holds 20 cities, the harbour as city 3 (and an
// optional city 4), opened as the working city file; four players with 1000 each, the
// visitor standing on city 3.
struct world {
    // As a member the folder exists before the constructor body writes the city file, and it is
    // removed only after the destructor body has run. onfile() opens the file by its bare name, so
    // it must be called while a world is alive.
    test::datadir dir{false};
    explicit world(const townrecord& city3, int visitor = 1, const townrecord* city4 = nullptr)
    {
        resetstate();
        std::vector<townrecord> cities(citycount);
        for (int n = 1; n <= citycount; ++n) {
            townrecord& r = cities[n - 1];
            // The filler cities are unowned harbours with names of their own, so a visit that
            // lands on the wrong record shows up in the title and in the fees.
            r = harbour({});
            r.townname = namefield(QStringLiteral("町%1").arg(n));
            if (n == 3)
                r = city3;
            if (n == 4 && city4)
                r = *city4;
        }
        test::writecityfile(cities);
        gamedata.players = 4;
        for (int k = 1; k <= 4; ++k) {
            gamedata.playername(k) = namefield(names[k - 1]);
            // A test that wants another balance sets it after building the world and before
            // disptown(), because disptown() is what charges the fees.
            gamedata.money(k) = 1000;
        }
        gamedata.year = 1;
        gamedata.month = 1;
        currentplayer = static_cast<int16_t>(visitor);
        // The position decides which city is entered: 12 leads to city 3, and
        // leavingandthenextcity moves on to 13 for city 4.
        poskind = 12;
        // Emptying the log here lets a test compare the whole log with the sounds of its own
        // visit.
        ui::soundlog().clear();
    }
    ~world() { resetstate(); }
};

// City n as the file holds it now.
townrecord onfile(int n)
{
    // This reads the disk and bypasses townbuf, so a change made only in memory is told apart from
    // one that was saved.
    QFile f(QStringLiteral("town0.brov"));
    f.open(QIODevice::ReadOnly);
    // Records have a fixed length and follow each other from the start of the file, so city 3
    // begins at 2 * townrecordlen.
    f.seek(qint64(n - 1) * townrecordlen);
    townrecord r;
    decode(f.read(townrecordlen), r);
    return r;
}

// Shows a window modally and runs `act` in it; the window is hidden afterwards whatever
// the checks inside found, so that a failure never hangs the test.
void drive(ui::form& w, std::function<void()> act)
{
    // The action has to be registered first, because showmodal() does not return until the window
    // is hidden. A failed QCOMPARE leaves only `act`, so the caller's lines after drive() still
    // run.
    test::whenmodal(&w, [&w, act] {
        struct closer {
            ui::form& w;
            ~closer()
            {
                // Most actions leave the town themselves, and then there is nothing left to hide.
                // The guard matters when a check returns early from `act`.
                if (w.isVisible())
                    w.hidewindow();
            }
        } guard{w};
        act();
    });
    w.showmodal();
}

// Ends the choice and leaves the town (when a choice is running).
void endvisit(townmap& t)
{
    // While a choice runs button3 is disabled, and click() on a disabled button does nothing.
    // Without CANCEL first, the window would stay open until drive() hides it, and the ordinary
    // way out would not be exercised.
    if (t.cancelbutton->isVisible())
        t.cancelbutton->click();
    t.button3->click();
}

// The order is the payer's red line, then the three blue lines for the owners. Which blue box an
// owner gets depends on the visitor: player 1's credit is in the second box when player 3 visits
// and in the third when player 4 does.
QStringList lines(const townmap& t)
{
    return {t.redmsgbox->text(), t.bluemsgbox1->text(), t.bluemsgbox2->text(), t.bluemsgbox3->text()};
}

QList<int> money()
{
    return {gamedata.money(1), gamedata.money(2), gamedata.money(3), gamedata.money(4)};
}

// Types a text into a box one character at a time, as the keyboard (or an input method)
// delivers it.
void type(QWidget* box, const QString& text)
{
    // A character outside the basic plane takes two code units, and both must travel in one event.
    // In "A한😀B" the emoji sits at indexes 2 and 3: n is 2, i moves on to 3, and the loop's own
    // step reaches B at 4.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
        // The line edit takes its input from the event's text, so the key code can stay unknown.
        // sendEvent() delivers at once and straight to the box, so the text is there when type()
        // returns and the box needs no focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(box, &release);
        i += n - 1;
    }
}

QString minus(int k, int amount) { return names[k - 1] + "はマイナス" + QString::number(amount) + "ﾋﾞｰｽﾞ"; }
QString plus(int k, int amount) { return names[k - 1] + "はプラス" + QString::number(amount) + "ﾋﾞｰｽﾞ"; }

} // namespace

// The windows behind win::townmap(), win::shop() and win::map() are shared by all the tests, so
// texts and focus outlive a single test. Qt runs the slots in the order they are declared and
// feeds each _data slot's rows to the test of the same name.
class test_townmap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::catchprogramend();
        // Moving the board away from the origin gives the position checks something to prove: a
        // city window left at 0, 0 would fail them.
        win::map().movetw(1500, 1500);
    }
    void init()
    {
        // Qt calls init() before every test function and every data row, so a window left open by
        // a failed test cannot disturb the next one.
        test::hideall();
        // The dialog keeps its name and selected entry after CANCEL. Unloading it makes each test
        // start with an empty name and the first entry, as founding() expects.
        win::shop().unload();
    }

    void arrival_data()
    {
        QTest::addColumn<int>("visitor");
        QTest::addColumn<QList<int>>("owners");
        QTest::addColumn<int>("visitormoney");
        QTest::addColumn<QStringList>("expectedlines");
        QTest::addColumn<QList<int>>("expectedmoney");

        QTest::newRow("no place owned") << 1 << QList<int>{0, 0, 0, 0} << 1000 << QStringList{"", "", "", ""}
                                        << QList<int>{1000, 1000, 1000, 1000};
        // Places 1 and 3 give player 2 50 + 150 = 200, and place 2 gives player 3 100. The visitor
        // pays the sum of 300, which leaves 700 of 1000.
        QTest::newRow("player 2 owns two places, player 3 one")
            << 1 << QList<int>{2, 3, 2, 0} << 1000 << QStringList{minus(1, 300), plus(2, 200), plus(3, 100), ""}
            << QList<int>{700, 1200, 1100, 1000};
        QTest::newRow("visitor 3, only player 1 owns")
            << 3 << QList<int>{0, 1, 0, 0} << 1000 << QStringList{minus(3, 100), "", plus(1, 100), ""}
            << QList<int>{1100, 1000, 900, 1000};
        // Own places cost nothing and produce no line, not even one with an amount of 0.
        QTest::newRow("visitor owns every owned place")
            << 2 << QList<int>{2, 0, 2, 0} << 1000 << QStringList{"", "", "", ""}
            << QList<int>{1000, 1000, 1000, 1000};
        // The full 50 + 100 is taken from 30, leaving -120, and player 1 receives all 150. The
        // payment is not cut down to what the visitor has.
        QTest::newRow("fees take the balance below zero")
            << 4 << QList<int>{1, 1, 0, 0} << 30 << QStringList{minus(4, 150), "", "", plus(1, 150)}
            << QList<int>{1150, 1000, 1000, -120};
        // Only place 4 is owned, so the fee is 200 and -500 becomes -700.
        QTest::newRow("an already negative balance pays too")
            << 2 << QList<int>{0, 0, 0, 3} << -500 << QStringList{minus(2, 200), "", plus(3, 200), ""}
            << QList<int>{1000, -700, 1200, 1000};
    }
    void arrival()
    {
        QFETCH(int, visitor);
        QFETCH(QList<int>, owners);
        QFETCH(int, visitormoney);
        QFETCH(QStringList, expectedlines);
        QFETCH(QList<int>, expectedmoney);

        const townrecord city = harbour({int16_t(owners[0]), int16_t(owners[1]), int16_t(owners[2]),
                                         int16_t(owners[3])});
        world w(city, visitor);
        // This replaces the 1000 that world gave the visitor, and has to come before disptown()
        // takes the fees.
        gamedata.money(visitor) = visitormoney;
        townmap& t = win::townmap();
        // Loading the record, charging the fees, filling the rows and playing the sound are all
        // done when disptown() returns, so they are checked before drive() shows the window
        // modally.
        t.disptown();

        QCOMPARE(townno, int16_t(3));
        QCOMPARE(townbuf, city);
        QCOMPARE(t.windowTitle(), QStringLiteral("港町CITY"));
        QCOMPARE(t.msgbox->text(), QStringLiteral("港町CITYに着きました"));
        QCOMPARE(lines(t), expectedlines);
        QCOMPARE(money(), expectedmoney);
        QCOMPARE(ui::soundlog(), std::vector<QString>{"town.wav"});
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(t.shopname[r]->text(), city.slotname(r + 1)); // with its trailing spaces
            QCOMPARE(t.shopbutton[r]->text(), city.slotname(r + 1));
            QCOMPARE(t.kind[r]->text(), owners[r] ? QStringLiteral("ラーメン屋") : QStringLiteral("NOTHING"));
            QCOMPARE(t.price[r]->text(), QString::number(500 * (r + 1)));
            QCOMPARE(t.percent[r]->text(), QStringLiteral("10"));
            QCOMPARE(t.owner[r]->text(), owners[r] ? names[owners[r] - 1] : QStringLiteral("NO-ONE"));
        }
        // This also shows that the record in the file equals townbuf after the visit.
        QCOMPARE(onfile(3), city); // the fees change no city
        // The window stands at the board's left edge, 1110 twips below its top.
        QVERIFY(qAbs(t.lefttw() - win::map().lefttw()) <= ui::twipsperpixel);
        // Windows stand on whole pixels, so a position converted from twips may be off by up to
        // one pixel.
        QVERIFY(qAbs(t.toptw() - (win::map().toptw() + 1110)) <= ui::twipsperpixel);
        drive(t, [&] {
            // Focus settles only while the event loop runs, so this and the other focus checks
            // wait for it instead of comparing at once.
            QTRY_COMPARE(t.focusWidget(), t.button1);
            QVERIFY(t.button1->isEnabled() && t.button2->isEnabled() && t.button3->isEnabled());
            QVERIFY(!t.cancelbutton->isVisible());
            endvisit(t);
        });
    }

    // Leaving clears the fee lines, hides the window and shows the board; the next city
    // shows its own rows, and a row whose owner or kind is out of range keeps its text.
    void leavingandthenextcity()
    {
        // Each bad value gets a row of its own: owner 9 on place 1 with a valid kind, and kind 8
        // on place 2 without an owner. The players go up to 4 and the kinds up to 7.
        townrecord city4 = harbour({9, 0, 0, 0}, {1, 8, 0, 0});
        city4.townname = namefield(QStringLiteral("山里"));
        // These rows supply the texts that must survive in city 4. Place 2's kind 7 stays readable
        // under kind 8, and place 1's NO-ONE under owner 9. Visitor 2 pays 100 to player 1 and 200
        // to player 3.
        world w(harbour({0, 1, 0, 3}, {0, 7, 0, 6}), 2, &city4);
        townmap& t = win::townmap();
        t.disptown();
        QCOMPARE(t.owner[1]->text(), names[0]);
        QCOMPARE(t.owner[3]->text(), names[2]);
        QCOMPARE(t.owner[0]->text(), QStringLiteral("NO-ONE"));
        QCOMPARE(t.owner[2]->text(), QStringLiteral("NO-ONE"));
        QCOMPARE(t.kind[1]->text(), QStringLiteral("遊園地"));
        QCOMPARE(t.kind[3]->text(), QStringLiteral("ホテル"));
        QCOMPARE(t.redmsgbox->text(), minus(2, 300));

        drive(t, [&] {
            // Without moving the focus first, the check on the second visit would pass even if
            // nothing set it back to button1.
            QTest::keyClick(t.button1, Qt::Key_Tab); // the focus wanders off button1
            QTRY_COMPARE(t.focusWidget(), t.button2);
            t.button3->click();
        });
        QVERIFY(!t.isVisible());
        QVERIFY(win::map().isVisible());
        QCOMPARE(lines(t), (QStringList{"", "", "", ""}));
        QCOMPARE(t.msgbox->text(), QStringLiteral("港町CITYに着きました"));
        // Leaving the town shows the board, so the test hides it again before the next visit.
        win::map().hidewindow();

        // No new world is built here, so the balances and the window's rows carry over from the
        // harbour.
        poskind = 13;
        t.disptown();
        QCOMPARE(townno, int16_t(4));
        QCOMPARE(t.windowTitle(), QStringLiteral("山里CITY"));
        QCOMPARE(lines(t), (QStringList{"", "", "", ""})); // an owner 9 is charged nothing
        QCOMPARE(money(), (QList<int>{1100, 700, 1200, 1000})); // as the harbour left them
        QCOMPARE(t.owner[0]->text(), QStringLiteral("NO-ONE")); // owner 9: left as it was
        QCOMPARE(t.kind[0]->text(), QStringLiteral("ラーメン屋"));
        QCOMPARE(t.kind[1]->text(), QStringLiteral("遊園地")); // kind 8: left as it was
        QCOMPARE(t.owner[1]->text(), QStringLiteral("NO-ONE"));
        drive(t, [&] {
            QTRY_COMPARE(t.focusWidget(), t.button1); // every visit starts on button1
            endvisit(t);
        });
        win::map().hidewindow();
    }

    void choice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("owners");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("focus"); // choice button, or 4 for CANCEL

        // When buying, exactly the places with owner 0 are enabled, and the focus goes to the
        // first of them. Here those are places 1 and 3.
        QTest::newRow("buy, first free place first") << 1 << QList<int>{0, 1, 0, 2}
                                                     << QList<bool>{true, false, true, false} << 0;
        QTest::newRow("buy, first free is the second") << 1 << QList<int>{1, 0, 2, 0}
                                                       << QList<bool>{false, true, false, true} << 1;
        // With no place to choose, the focus goes to CANCEL, the one button that can still be
        // used.
        QTest::newRow("buy, no free place") << 1 << QList<int>{1, 2, 3, 4}
                                            << QList<bool>{false, false, false, false} << 4;
        // When investing, the enabled places are those the visitor, player 1, owns: places 2 and
        // 4. The free place 3 stays disabled.
        QTest::newRow("invest in own shops") << 2 << QList<int>{2, 1, 0, 1}
                                             << QList<bool>{false, true, false, true} << 1;
        QTest::newRow("invest, owning nothing here") << 2 << QList<int>{2, 0, 3, 0}
                                                     << QList<bool>{false, false, false, false} << 4;
    }
    void choice()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, owners);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, focus);
        world w(harbour({int16_t(owners[0]), int16_t(owners[1]), int16_t(owners[2]), int16_t(owners[3])}));
        townmap& t = win::townmap();
        t.disptown();
        // Every row has a place owned by another player, so there is a fee line to begin with.
        // Otherwise finding the lines empty after the click would prove nothing.
        QVERIFY(!t.redmsgbox->text().isEmpty());
        drive(t, [&] {
            (mode == 1 ? t.button1 : t.button2)->click();
            QCOMPARE(buymode, int16_t(mode));
            QCOMPARE(t.msgbox->text(), mode == 1 ? QStringLiteral("どの店を買いますか？")
                                                 : QStringLiteral("どの店に増資しますか？"));
            QCOMPARE(lines(t), (QStringList{"", "", "", ""}));
            // A running choice locks the three main buttons. All four place buttons are shown, and
            // the ones that cannot be chosen are merely disabled.
            QVERIFY(!t.button1->isEnabled() && !t.button2->isEnabled() && !t.button3->isEnabled());
            QVERIFY(t.cancelbutton->isVisible());
            for (int i = 0; i < 4; ++i) {
                QVERIFY(t.shopbutton[i]->isVisible());
                QCOMPARE(t.shopbutton[i]->isEnabled(), enabled[i]);
            }
            QTRY_COMPARE(t.focusWidget(), focus == 4 ? t.cancelbutton : t.shopbutton[focus]);
            endvisit(t);
        });
    }

    // CANCEL ends the choice and shows the arrival again, but the visit's fees were paid.
    void cancelchargesnothing()
    {
        // Places 1 and 3 cost 50 and 150, so visitor 1 drops to 800 while players 2 and 3 gain 50
        // and 150.
        world w(harbour({2, 0, 3, 0}));
        townmap& t = win::townmap();
        t.disptown();
        QCOMPARE(money(), (QList<int>{800, 1050, 1150, 1000}));
        drive(t, [&] {
            t.button1->click();
            // The window and the buffer are disturbed on purpose, so the checks after CANCEL can
            // tell that the position was set again and the record reloaded.
            t.movetw(4000, 4000);
            townbuf.townname = QStringLiteral("x"); // read again from the file
            t.cancelbutton->click();
            QCOMPARE(money(), (QList<int>{800, 1050, 1150, 1000}));
            QCOMPARE(lines(t), (QStringList{"", "", "", ""}));
            QCOMPARE(t.msgbox->text(), QStringLiteral("港町CITYに着きました"));
            QCOMPARE(t.windowTitle(), QStringLiteral("港町CITY"));
            QCOMPARE(townbuf, onfile(3));
            // The arrival sound plays a second time although no second fee is taken, so the two
            // must not be tied together.
            QCOMPARE(ui::soundlog(), (std::vector<QString>{"town.wav", "town.wav"}));
            QVERIFY(qAbs(t.lefttw() - win::map().lefttw()) <= ui::twipsperpixel);
            QVERIFY(t.button1->isEnabled() && t.button2->isEnabled() && t.button3->isEnabled());
            QTRY_COMPARE(t.focusWidget(), t.button1);
            for (QPushButton* b : t.shopbutton)
                QVERIFY(!b->isVisible());
            QVERIFY(!t.cancelbutton->isVisible());
            t.button3->click();
        });
        QCOMPARE(money(), (QList<int>{800, 1050, 1150, 1000}));
        win::map().hidewindow();
    }

    // Investing pays the price again and adds 5 % at once in the file; money equal to the
    // price suffices, one less does not.
    void investing()
    {
        world w(harbour({1, 1, 0, 1}));
        // The visitor owns every owned place and pays no fee, so the 1500 is whole: two
        // investments of 500 leave 500.
        gamedata.money(1) = 1500;
        townmap& t = win::townmap();
        t.disptown();
        drive(t, [&] {
            t.button2->click();
            t.shopbutton[0]->click(); // 500 of 1500
            QCOMPARE(gamedata.money(1), 1000);
            QCOMPARE(onfile(3).slotpercent(1), int16_t(15));
            QCOMPARE(t.percent[0]->text(), QStringLiteral("15"));
            // The price stays at 500 after an investment, so each further one costs the same and
            // again adds 5 to the percent.
            t.shopbutton[0]->click(); // again, 500 of 1000
            QCOMPARE(gamedata.money(1), 500);
            QCOMPARE(onfile(3).slotpercent(1), int16_t(20));
            QCOMPARE(t.percent[0]->text(), QStringLiteral("20"));
            QCOMPARE(t.price[0]->text(), QStringLiteral("500"));

            // This snapshot is compared with both the file and townbuf, because a refusal must
            // leave neither changed.
            const townrecord before = onfile(3);
            t.shopbutton[1]->click(); // 1000 with 500: refused
            QCOMPARE(nomoney, int16_t(1));
            QCOMPARE(t.msgbox->text(), QStringLiteral("お金が足りません！"));
            QCOMPARE(gamedata.money(1), 500);
            QCOMPARE(onfile(3), before);
            QCOMPARE(townbuf, before);

            // 999 and 1000 test both sides of the limit for a price of 1000.
            gamedata.money(1) = 999;
            t.shopbutton[1]->click(); // 1000 with 999: refused
            QCOMPARE(gamedata.money(1), 999);
            QCOMPARE(onfile(3), before);

            gamedata.money(1) = 1000;
            t.shopbutton[1]->click(); // 1000 with exactly 1000
            // A successful investment clears the flag that the refusal set, though the message
            // stays.
            QCOMPARE(nomoney, int16_t(0));
            QCOMPARE(gamedata.money(1), 0);
            QCOMPARE(onfile(3).slotpercent(2), int16_t(15));
            QCOMPARE(t.msgbox->text(), QStringLiteral("お金が足りません！")); // stays until a new choice
            QCOMPARE(buymode, int16_t(2));
            QVERIFY(t.shopbutton[0]->isEnabled() && t.shopbutton[1]->isEnabled() && t.shopbutton[3]->isEnabled());
            QVERIFY(win::shop().loaded() && !win::shop().isVisible()); // loaded, never shown
            endvisit(t);
        });
        // Investing leaves this flag at 0, whereas founding a shop sets it to 1.
        QCOMPARE(gamedata.shopflag, int16_t(0));
    }

    // A shop whose percent cannot take the whole raise is not invested in and costs
    // nothing, whatever the visitor's money; the choice goes on, and another own shop is
    // invested in as ever.
    void percentlimit()
    {
        townrecord city = harbour({1, 1, 0, 0});
        // 32764 + 5 = 32769 would exceed the 32767 that an int16_t can hold. The visitor owns this
        // place, so the huge percent brings no fee on arrival.
        city.slotpercent(1) = 32764;
        world w(city);
        townmap& t = win::townmap();
        t.disptown();
        drive(t, [&] {
            t.button2->click();
            // Both balances must give the same message. With 100 the price of 500 is out of reach
            // too, so the percent limit has to be tested before the money.
            for (int32_t money : {1000, 100}) { // enough for the price, and too little
                gamedata.money(1) = money;
                t.shopbutton[0]->click();
                QCOMPARE(t.msgbox->text(), QStringLiteral("この店にはこれ以上増資できません！"));
                QCOMPARE(gamedata.money(1), money);
                QCOMPARE(t.percent[0]->text(), QStringLiteral("32764"));
                QCOMPARE(onfile(3), city);
            }
            QVERIFY(t.cancelbutton->isVisible());
            QVERIFY(t.shopbutton[0]->isEnabled() && t.shopbutton[1]->isEnabled());
            gamedata.money(1) = 1000;
            t.shopbutton[1]->click(); // 1000 at 10 %
            QCOMPARE(gamedata.money(1), 0);
            QCOMPARE(t.percent[1]->text(), QStringLiteral("15"));
            endvisit(t);
        });
        QCOMPARE(onfile(3).slotpercent(1), int16_t(32764));
        QCOMPARE(onfile(3).slotpercent(2), int16_t(15));
    }

    void refusedpurchase()
    {
        world w(harbour({0, 0, 0, 0}));
        // One less than the cheapest place's price of 500.
        gamedata.money(1) = 499;
        townmap& t = win::townmap();
        t.disptown();
        // The founding dialog, were it opened, would be modal within the click: the watch
        // would see it there and close it.
        bool shopshown = false;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            if (win::shop().isVisible()) {
                shopshown = true;
                win::shop().hidewindow();
            }
        });
        // The watch has to run before the click, because a modal dialog would hold the click until
        // it was closed. Its timer still fires inside that dialog's event loop.
        watch.start();
        drive(t, [&] {
            t.button1->click();
            t.shopbutton[0]->click();
            QVERIFY(!win::shop().isVisible());
            QCOMPARE(t.msgbox->text(), QStringLiteral("お金が足りません！"));
            QVERIFY(t.shopbutton[0]->isEnabled());
            endvisit(t);
        });
        watch.stop();
        // A look at the dialog after the click is not enough, since by then it would have been
        // closed again. shopshown remembers whether it was ever visible.
        QVERIFY(!shopshown);
        QCOMPARE(gamedata.money(1), 499);
        QCOMPARE(onfile(3), harbour({0, 0, 0, 0}));
        QCOMPARE(gamedata.shopflag, int16_t(0));
    }

    void founding_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kindcode");
        // The stored kind is the list row plus 1, so row 6 gives kind 7.
        QTest::newRow("25 characters keep their first 20")
            << "ABCDEFGHIJKLMNOPQRSTUVWXY" << 6 << "ABCDEFGHIJKLMNOPQRST" << 7;
        // Twelve kana are typed. Each takes two bytes in Shift-JIS, so ten fill the 20 bytes and
        // the last two are dropped; the expected text is those ten followed by ten spaces.
        QTest::newRow("double-byte name keeps 20 bytes")
            << "あいうえおかきくけこさし" << 0 << "あいうえおかきくけこ          " << 1;
        // Spaces count as a name: OK becomes enabled, and the shop is stored under a blank name.
        QTest::newRow("spaces only") << "   " << 3 << QString(20, ' ') << 4;
        QTest::newRow("no entry selected founds kind 1") << "店" << -1 << namefield("店") << 1;
    }
    void founding()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, stored);
        QFETCH(int, kindcode);
        // Player 2 owns place 3, so visitor 3 pays 150 on arrival and 500 for the shop: 1000 - 150
        // - 500 = 350.
        world w(harbour({0, 0, 2, 0}), 3);
        townmap& t = win::townmap();
        shop& s = win::shop();
        t.disptown(); // visitor 3 pays player 2 150
        QCOMPARE(gamedata.money(3), 850);
        drive(t, [&] {
            t.button1->click();
            // The handler is set before the click, because the click opens the dialog modally and
            // returns only once it has closed.
            test::whenmodal(&s, [&] {
                QCOMPARE(s.nameinputbox->text(), QString());
                QVERIFY(!s.okbutton->isEnabled());
                QCOMPARE(s.shopkind->count(), 7);
                QCOMPARE(s.shopkind->item(6)->text(), QStringLiteral("遊園地"));
                QCOMPARE(s.shopkind->currentRow(), 0);
                QTRY_COMPARE(s.focusWidget(), s.nameinputbox);
                type(s.nameinputbox, typed);
                QVERIFY(s.okbutton->isEnabled());
                // A row of -1 removes the selection. clearSelection() leaves the current row
                // alone, so that is still the first entry, and kind 1 is expected.
                if (row >= 0)
                    s.shopkind->setCurrentRow(row);
                else
                    s.shopkind->clearSelection();
                s.okbutton->click();
            });
            t.shopbutton[0]->click(); // 500 of 850
            // Founding unloads the dialog and stops its timer, whereas CANCEL only hides it. The
            // object itself remains, so `s` can still be used.
            QVERIFY(!s.loaded());
            QVERIFY(!s.mtimer->isActive());
            QCOMPARE(t.shopname[0]->text(), stored);
            QCOMPARE(t.shopbutton[0]->text(), stored);
            QCOMPARE(t.owner[0]->text(), names[2]);
            endvisit(t);
        });
        const townrecord r = onfile(3);
        QCOMPARE(r.slotname(1), stored);
        QCOMPARE(r.slotkind(1), int16_t(kindcode));
        QCOMPARE(r.slotowner(1), int16_t(3));
        QCOMPARE(r.slotprice(1), 500);
        QCOMPARE(r.slotpercent(1), int16_t(10));
        QCOMPARE(gamedata.shopflag, int16_t(1));
        QCOMPARE(money(), (QList<int>{1000, 1150, 350, 1000}));
    }

    // Two purchases in one visit: each disables its place's button and hands the focus on
    // to the first free place left, then to CANCEL.
    void twopurchases()
    {
        world w(harbour({0, 2, 0, 0}));
        // After the fee of 100 exactly 4000 is left, which is what the places cost together: 1500
        // + 500 + 2000. The last one therefore also tests paying with the exact amount.
        gamedata.money(1) = 4100;
        townmap& t = win::townmap();
        shop& s = win::shop();
        t.disptown(); // pays 100
        // Founding unloads the dialog every time, so each call starts with an empty name box. The
        // handler again has to be in place before the click.
        auto buy = [&](int index, const QString& name) {
            test::whenmodal(&s, [&s, name] {
                type(s.nameinputbox, name);
                s.okbutton->click();
            });
            t.shopbutton[index]->click();
        };
        drive(t, [&] {
            t.button1->click();
            QTRY_COMPARE(t.focusWidget(), t.shopbutton[0]);
            // Buying place 3 first shows that the focus returns to the first free place, not to
            // the next one along. After place 1 is bought it skips place 2, which player 2 owns,
            // and lands on place 4.
            buy(2, "一号店"); // 1500
            QVERIFY(!t.shopbutton[2]->isEnabled());
            QTRY_COMPARE(t.focusWidget(), t.shopbutton[0]);
            QCOMPARE(onfile(3).slotowner(3), int16_t(1));
            buy(0, "二号店"); // 500
            QTRY_COMPARE(t.focusWidget(), t.shopbutton[3]);
            QCOMPARE(onfile(3).slotowner(1), int16_t(1));
            buy(3, "三号店"); // 2000 of 2000: nothing free is left
            QTRY_COMPARE(t.focusWidget(), t.cancelbutton);
            QCOMPARE(gamedata.money(1), 0);
            QCOMPARE(buymode, int16_t(1));
            endvisit(t);
        });
        const townrecord r = onfile(3);
        QCOMPARE(r.slotname(1), namefield("二号店"));
        QCOMPARE(r.slotname(3), namefield("一号店"));
        QCOMPARE(r.slotname(4), namefield("三号店"));
        QCOMPARE(r.slotowner(2), int16_t(2));
        // After several purchases the buffer and the file must still agree, so none of them may
        // have been lost on the way to disk.
        QCOMPARE(townbuf, r);
    }

    // A purchase cancelled in the dialog changes nothing; the dialog comes back as it was left.
    void cancelledpurchase()
    {
        world w(harbour({0, 0, 0, 0}));
        townmap& t = win::townmap();
        shop& s = win::shop();
        t.disptown();
        drive(t, [&] {
            t.button1->click();
            test::whenmodal(&s, [&] {
                type(s.nameinputbox, "ABC");
                s.shopkind->setCurrentRow(2);
                s.cancelbutton->click();
            });
            t.shopbutton[1]->click();
            // A cancelled dialog stays loaded, and that is how the typed name and the selected
            // entry survive.
            QVERIFY(s.loaded() && !s.isVisible());
            QVERIFY(t.shopbutton[1]->isEnabled());
            QCOMPARE(t.shopname[1]->text(), harbour({}).slotname(2));
            QCOMPARE(t.owner[1]->text(), QStringLiteral("NO-ONE"));
            // This opening belongs to another place than the first, yet it shows the same text and
            // entry: the dialog keeps one set of inputs for all places.
            test::whenmodal(&s, [&] {
                QCOMPARE(s.nameinputbox->text(), QStringLiteral("ABC"));
                QCOMPARE(s.shopkind->currentRow(), 2);
                QCOMPARE(s.shopkind->count(), 7); // not filled twice
                QVERIFY(s.okbutton->isEnabled());
                s.cancelbutton->click();
            });
            t.shopbutton[0]->click();
            endvisit(t);
        });
        QCOMPARE(gamedata.money(1), 1000);
        QCOMPARE(gamedata.shopflag, int16_t(0));
        QCOMPARE(onfile(3), harbour({0, 0, 0, 0}));
    }

    // The dialog's own behaviour: OK follows the name, characters without a Shift-JIS form
    // are refused, Enter in the list, the focus order, the mouth.
    void shopdialog()
    {
        // The dialog is opened here directly, without a city window behind it.
        world w(harbour({}));
        shop& s = win::shop();
        drive(s, [&] {
            QVERIFY(!s.okbutton->isEnabled());
            QTest::keyClick(s.shopkind, Qt::Key_Return); // no name yet: the focus stays
            QVERIFY(s.isVisible());
            QCOMPARE(s.okbutton->text(), QStringLiteral("ＯＫ"));

            type(s.nameinputbox, QStringLiteral("A한😀B"));
            QCOMPARE(s.nameinputbox->text(), QStringLiteral("AB"));
            QVERIFY(s.okbutton->isEnabled());
            // Two characters were accepted, so two backspaces empty the box, and OK must follow it
            // back to disabled.
            QTest::keyClick(s.nameinputbox, Qt::Key_Backspace);
            QTest::keyClick(s.nameinputbox, Qt::Key_Backspace);
            QVERIFY(!s.okbutton->isEnabled());
            // Half-width kana and the circled digit must get through. The digit is found in the
            // Windows variant of Shift-JIS, so a check against a narrower table would refuse it.
            type(s.nameinputbox, QStringLiteral("ｶﾞｰﾃﾞﾝ①"));
            QCOMPARE(s.nameinputbox->text(), QStringLiteral("ｶﾞｰﾃﾞﾝ①"));

            s.nameinputbox->setFocus();
            QTRY_COMPARE(s.focusWidget(), s.nameinputbox);
            // The list starts with what follows the name box and ends with the name box itself, so
            // the loop goes once round the whole Tab ring.
            const QWidget* order[] = {s.shopkind, s.okbutton, s.cancelbutton, s.nameinputbox};
            for (const QWidget* next : order) {
                QTest::keyClick(s.focusWidget(), Qt::Key_Tab);
                QTRY_COMPARE(s.focusWidget(), next); // the portrait hands its focus to the name box
            }
            // This time a name is present and OK is enabled, so Enter in the list can pass the
            // focus on.
            s.shopkind->setFocus();
            QTest::keyClick(s.shopkind, Qt::Key_Return);
            QTRY_COMPARE(s.focusWidget(), s.okbutton);
            QVERIFY(s.isVisible()); // Enter only moves the focus

            QCOMPARE(s.mtimer->interval(), 500);
            QVERIFY(s.mtimer->isActive());
            // The timer may be at any phase here, so the test notes the current state and waits
            // for it to flip. The 3000 ms allow for six intervals of 500.
            const bool mouth = s.mouse1->isVisible();
            QTRY_VERIFY_WITH_TIMEOUT(s.mouse1->isVisible() != mouth, 3000);
            s.cancelbutton->click();
        });
        QVERIFY(s.loaded());
        QVERIFY(s.mtimer->isActive()); // runs while hidden
        // Cancelling has founded nothing, so the flag stays as world left it.
        QCOMPARE(gamedata.shopflag, int16_t(0));
    }
};

BROVA_TEST_MAIN(test_townmap)
#include "test_townmap.moc"
