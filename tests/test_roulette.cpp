// The income and expense roulettes: the running amount, STOP, the hidden window's timer
// and the place taken at the first load.
#include <QApplication>
#include <QTest>
#include <memory>

#include "testmain.h"
#include "core/map.h"
#include "core/sisyutu.h"
#include "core/state.h"
#include "core/syunyu.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Gives the caller ownership through the base class, so one test body can run on both windows.
// Code that needs a member of the derived class must cast back using the same flag.
std::unique_ptr<roulette> make(bool incomewindow)
{
    if (incomewindow)
        return std::make_unique<syunyu>();
    return std::make_unique<sisyutu>();
}

// Waits until the window's timer has ticked `n` more times.
bool waitticks(roulette& w, int n)
{
    // The window's own timer is left alone; a second slot on its timeout signal only counts.
    // qWaitFor runs the event loop so that ticks can arrive, and gives up after 2000 ms, far
    // longer than the few 30 ms ticks the tests ask for.
    int ticks = 0;
    auto c = QObject::connect(w.Timer1, &QTimer::timeout, [&] { ++ticks; });
    const bool ok = QTest::qWaitFor([&] { return ticks >= n; }, 2000);
    // The slot holds a reference to the local counter, so it must be gone before this function
    // returns, whether the wait succeeded or timed out.
    QObject::disconnect(c);
    return ok;
}

} // namespace

// Most tests take a flag from their data rows and run the same steps on the income and the expense
// window. Ticks are either called directly with scripted draws, when an exact amount matters, or
// awaited from the real timer, when the point is that it keeps running.
class test_roulette : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    void init()
    {
        resetstate();
        // stopapplies compares the whole log with a single sound, so nothing may remain from an
        // earlier test.
        ui::soundlog().clear();
    }
    void cleanup() { test::hideall(); }

    void layout_data()
    {
        QTest::addColumn<bool>("incomewindow");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("clientwidth");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("signwidth");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("income") << true << "収入" << 3735 << "ﾌﾟﾗｽ" << 495 << QColor(0, 0, 255);
        QTest::newRow("expense") << false << "支出" << 3750 << "ﾏｲﾅｽ" << 615 << QColor(255, 0, 0);
    }
    void layout()
    {
        QFETCH(bool, incomewindow);
        QFETCH(QString, caption);
        QFETCH(int, clientwidth);
        QFETCH(QString, sign);
        QFETCH(int, signwidth);
        QFETCH(QColor, colour);
        auto w = make(incomewindow);
        // The cast follows the flag given to make(). The label named in each derived class must be
        // the very object the base class writes to as amountbox.
        QLabel* box = incomewindow ? static_cast<syunyu&>(*w).syunyubox
                                   : static_cast<sisyutu&>(*w).sisyutubox;
        QCOMPARE(box, w->amountbox);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->client()->size(), QSize(ui::px(clientwidth), ui::px(1095)));
        QCOMPARE(w->Label3->text(), sign);
        QCOMPARE(w->Label3->geometry(), QRect(ui::px(120), ui::px(120), ui::px(signwidth), ui::px(255)));
        QCOMPARE(w->Label2->text(), QStringLiteral("ﾋﾞｰｽﾞ"));
        for (QLabel* l : {w->Label3, w->Label2}) {
            QVERIFY(l->font().bold());
            // pointSizeF() is -1 for a font sized in pixels, so this also demands a size set in
            // points.
            QCOMPARE(l->font().pointSizeF(), 9.0);
        }
        QCOMPARE(w->Label3->palette().color(QPalette::WindowText), colour);
        QCOMPARE(box->palette().color(QPalette::WindowText), colour);
        QVERIFY(box->alignment() & Qt::AlignRight);
        QCOMPARE(w->stopbutton->text(), QStringLiteral("STOP"));
        QVERIFY(w->stopbutton->isDefault());
        QCOMPARE(w->Timer1->interval(), 30);
        // Construction alone must not start the drawing; load() does that, and the amount stays
        // empty until a tick arrives.
        QVERIFY(!w->Timer1->isActive());
        w->load();
        QVERIFY(w->Timer1->isActive());
        QVERIFY(box->text().isEmpty());
        QCOMPARE(w->roulettenum, int16_t(0));
    }

    // STOP (here by Enter, the default button) applies the amount on screen to the current
    // player alone.
    void stopapplies_data()
    {
        QTest::addColumn<bool>("incomewindow");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        // The amount is year x number x 100: 3 x 7 x 100 = 2100, added to 1000 for income or taken
        // from it for expense.
        QTest::newRow("income, year 3") << true << 3 << 7 << "2100" << 3100;
        QTest::newRow("expense, year 3, below zero") << false << 3 << 7 << "2100" << -1100;
        // 37 x 9 x 100 = 33300 is above 32767, so this row fails if the amount passes through 16
        // bits.
        QTest::newRow("income, year 37") << true << 37 << 9 << "33300" << 34300;
        QTest::newRow("expense, year 37") << false << 37 << 9 << "33300" << -32300;
        QTest::newRow("income, year 99") << true << 99 << 9 << "89100" << 90100;
        QTest::newRow("expense, year 1") << false << 1 << 1 << "100" << 900;
    }
    void stopapplies()
    {
        QFETCH(bool, incomewindow);
        QFETCH(int, year);
        QFETCH(int, number);
        QFETCH(QString, shown);
        QFETCH(int, after);
        auto w = make(incomewindow);
        gamedata.year = static_cast<int16_t>(year);
        gamedata.money = {{1000, 1000, 1000, 1000}};
        // Players count from 1, so player 3 is the third entry of money.
        currentplayer = 3;
        QString onscreen;
        // The steps are registered first because showmodal() returns only once the window has
        // closed.
        test::whenmodal(w.get(), [&] {
            // Stopped before the draw is scripted, so that a real tick can neither use it up nor
            // replace the number before Enter.
            w->Timer1->stop();
            test::scriptdraws({{number, 9}});
            w->timertick();
            onscreen = w->amountbox->text();
            QTest::keyClick(w.get(), Qt::Key_Return);
        });
        w->showmodal();
        QCOMPARE(onscreen, shown);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->amountbox->text(), shown); // the amount stays until the next tick
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(gamedata.money, (arr4<int32_t>{{1000, 1000, after, 1000}}));
        QCOMPARE(ui::soundlog(),
                 std::vector<QString>{QString(incomewindow ? "cash.wav" : "lost.wav")});
        // The test stopped this timer itself, so it is active here only because closing by STOP
        // started it again.
        QVERIFY(w->Timer1->isActive());
    }

    // Before the first tick the number is 0 and the label empty: STOP changes no money.
    void stopbeforefirsttick_data()
    {
        QTest::addColumn<bool>("incomewindow");
        QTest::newRow("income") << true;
        QTest::newRow("expense") << false;
    }
    void stopbeforefirsttick()
    {
        QFETCH(bool, incomewindow);
        auto w = make(incomewindow);
        gamedata.year = 5;
        gamedata.money = {{1000, 250, 1000, 1000}};
        currentplayer = 2;
        w->load();
        // No event loop runs between load() and this click, so no tick can come first and the
        // number is still 0.
        w->stopbutton->click();
        QCOMPARE(gamedata.money, (arr4<int32_t>{{1000, 250, 1000, 1000}}));
        QVERIFY(w->amountbox->text().isEmpty());
    }

    // The hidden window goes on drawing into its own number; the window on screen applies
    // only its own, and goes on drawing itself once hidden.
    void eachwindowkeepsitsnumber_data()
    {
        QTest::addColumn<bool>("incomeonscreen");
        QTest::newRow("income on screen") << true;
        QTest::newRow("expense on screen") << false;
    }
    void eachwindowkeepsitsnumber()
    {
        QFETCH(bool, incomeonscreen);
        auto shown = make(incomeonscreen);
        auto hidden = make(!incomeonscreen);
        gamedata.year = 2;
        gamedata.money = {{5000, 5000, 5000, 5000}};
        currentplayer = 1;
        hidden->load();
        bool hiddendrew = false;
        test::whenmodal(shown.get(), [&] {
            shown->Timer1->stop();
            // The first draw, 4, goes to the window on screen: 2 x 4 x 100 = 800. All the later
            // ones are 9, so the hidden window shows 1800 however many times it ticks.
            std::vector<std::pair<int, int>> draws{{4, 9}};
            draws.resize(200, {9, 9});
            test::scriptdraws(draws);
            // Called straight after scripting, before the event loop can let the hidden window's
            // timer take the 4.
            shown->timertick();
            hiddendrew = waitticks(*hidden, 3);
            shown->stopbutton->click();
        });
        shown->showmodal();
        QVERIFY(hiddendrew);
        QCOMPARE(hidden->roulettenum, int16_t(9));
        QCOMPARE(hidden->amountbox->text(), QStringLiteral("1800"));
        // 5000 plus or minus 800. Had the hidden window's 9 leaked in, the change would be 1800.
        QCOMPARE(gamedata.money(1), incomeonscreen ? 5800 : 4200);
        QVERIFY(waitticks(*shown, 2)); // hidden now, still drawing
        ui::scriptrandom({});
    }

    // The place is taken from the board at the first load only.
    void placedatfirstload()
    {
        map& board = win::map();
        board.movetw(1500, 900);
        syunyu income;
        income.load();
        QCOMPARE(income.lefttw(), board.lefttw() + 5205);
        QCOMPARE(income.toptw(), board.toptw() + 4335);
        const QPoint first(income.lefttw(), income.toptw());
        // STOP needs a year and a current player to work with, though the money is not checked
        // here.
        gamedata.year = 1;
        currentplayer = 1;
        test::whenmodal(&income, [&] { income.stopbutton->click(); });
        income.showmodal();

        // Taking the place again would now shift the window along with the board, so equal
        // positions show that it was kept.
        board.movetw(3000, 2400);
        QPoint second;
        test::whenmodal(&income, [&] {
            second = QPoint(income.lefttw(), income.toptw());
            income.stopbutton->click();
        });
        income.showmodal();
        QCOMPARE(second, first);
        QCOMPARE(QPoint(income.lefttw(), income.toptw()), first);

        // A new window loaded after the move takes the board's new position, so the place is
        // remembered by each window and not shared.
        sisyutu expense;
        expense.load();
        QCOMPARE(expense.lefttw(), board.lefttw() + 5205);
        QCOMPARE(expense.toptw(), board.toptw() + 4335);
    }
};

BROVA_TEST_MAIN(test_roulette)
#include "test_roulette.moc"
