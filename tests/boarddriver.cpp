/*
 * Sets up the board window for tests and plays on it through the program's own shared state, files
 * and controls. A test loads the board once, then resets it and opens the data files in a fresh
 * folder before each game. The game starters fill in the state, arm the answer to the next dice
 * window and only then call start(), since the roll follows from it. Teardown hides the windows
 * and closes the files before the folder goes.
 */
#include "boarddriver.h"

#include <QPushButton>
#include <QTest>

#include "core/dice.h"
#include "core/info0.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

namespace brova::test {

void loadboard()
{
    if (win::map().loaded())
        return;
    // Must be armed before startup(), which brings up the greeting.
    whenmodal(&win::info0(), [] { win::info0().hidewindow(); });
    win::map().startup();
    // The caller's folder may go right after this, as the one in first() does, so neither file may
    // stay open in it.
    townfile.close();
    playerfile.close();
}

void resetboard()
{
    resetstate();
    map& m = win::map();
    m.mappic->move(64, -96);
    for (int i = 1; i <= 4; ++i) {
        m.player[i]->hide();
        m.player[i]->move(224, 256);
    }
    for (int d = 1; d <= 4; ++d)
        m.button[d]->setEnabled(false);
    m.bankmsg1->clear();
    m.bankmsg2->clear();
    ui::soundlog().clear();
    ui::resetprogramended();
}

void boardfixture::first()
{
    catchprogramend();
    datadir d(false);
    loadboard();
}

void boardfixture::begin(bool files)
{
    resetboard();
    dir = std::make_unique<datadir>(false);
    if (files)
        opendatafiles();
}

void boardfixture::end()
{
    hideall();
    // Both files live in the folder, so they are closed before it is removed.
    townfile.close();
    playerfile.close();
    dir.reset();
}

void opendatafiles()
{
    std::vector<townrecord> cities(citycount);
    for (int n = 1; n <= citycount; ++n) {
        townrecord& t = cities[n - 1];
        t.townname = QStringLiteral("CITY%1").arg(n).leftJustified(fieldchars);
        for (int s = 1; s <= 4; ++s) {
            t.slotname(s) = QStringLiteral("SLOT%1").arg(s).leftJustified(fieldchars);
            t.slotprice(s) = 1000 * s;
            t.slotpercent(s) = 10;
        }
    }
    writecityfile(cities);
    playerfile.open(brova::gamefile, gamerecordlen);
}

boardcase::boardcase()
{
    resetboard();
    dir = std::make_unique<datadir>(false);
    opendatafiles();
}

boardcase::~boardcase()
{
    hideall();
    townfile.close();
    playerfile.close();
    dir.reset();
}

namespace {
QPushButton* stopbutton()
{
    for (QPushButton* b : win::dice().findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("STOP"))
            return b;
    return nullptr;
}
} // namespace

void rollnext(int face, std::function<void()> whileopen)
{
    // The captures are copies because this runs after rollnext() has returned.
    whenmodal(&win::dice(), [face, whileopen] {
        if (whileopen)
            whileopen();
        dice& d = win::dice();
        // Stopped before the face is set, so that no later tick can change it.
        if (d.Timer1)
            d.Timer1->stop();
        diceface = int16_t(face);
        if (QPushButton* stop = stopbutton()) {
            stop->click();
            return;
        }
        // A dice window without its STOP yet: do what STOP does.
        stepsleft(currentplayer) = int16_t(face);
        d.hidewindow();
        win::map().showwindow();
        win::map().mappic->setFocus();
        win::map().pmove(currentplayer);
    });
}

QString defaultname(int player)
{
    // Players count from 1, so index 0 is only a filler; player must be 0 to 4.
    static const char* const names[5] = {"", "TAVELRO", "PELOMIRU", "ERUSA", "Q'v"};
    return QString::fromUtf8(names[player]).leftJustified(fieldchars);
}

void newgame(int players, int years, int face, std::function<void()> whileopen)
{
    gamedata.players = int16_t(players);
    gamedata.years = int16_t(years);
    for (int i = 1; i <= 4; ++i)
        gamedata.playername(i) = defaultname(i);
    gamemode = 1;
    rollnext(face, whileopen);
    win::map().start();
}

void continuedgame(const gamerecord& saved, int face, std::function<void()> whileopen)
{
    // Needs the game file open already, as opendatafiles() leaves it; the game goes into record 1.
    playerfile.write(1, encode(saved));
    gamemode = 2;
    rollnext(face, whileopen);
    win::map().start();
}

void clickarrow(int dir) { QTest::mouseClick(win::map().button[dir], Qt::LeftButton); }

void pressarrow(int dir)
{
    static const Qt::Key keys[5] = {Qt::Key_unknown, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down,
                                    Qt::Key_Right};
    map& m = win::map();
    // With no control in focus, the key goes to the board window itself.
    QWidget* target = m.focusWidget() ? m.focusWidget() : &m;
    QTest::keyClick(target, keys[dir]);
}

// Squares are 64 pixels wide, and the map moves against the car: a step east takes 64 off x.
// Column 3, row 3 gives (64, -96), the start view.
QPoint view(int column, int row) { return {256 - 64 * column, 96 - 64 * row}; }

gamerecord savedgame(int players, std::initializer_list<QPoint> views)
{
    gamerecord g;
    g.players = int16_t(players);
    g.years = 5;
    g.year = 1;
    g.month = 1;
    for (int i = 1; i <= 4; ++i) {
        g.playername(i) = defaultname(i);
        g.money(i) = 1000;
        g.mapleft(i) = 64;
        g.maptop(i) = -96;
    }
    int i = 1;
    // The views fill players from 1 on, so there may be four at most; players without one keep the
    // start view.
    for (QPoint v : views) {
        g.mapleft(i) = int16_t(v.x());
        g.maptop(i) = int16_t(v.y());
        ++i;
    }
    return g;
}

QString arrows()
{
    QString s;
    for (int d = 1; d <= 4; ++d)
        s += win::map().button[d]->isEnabled() ? '1' : '0';
    return s;
}

QPoint carinclient(int player)
{
    map& m = win::map();
    // The car's position counts from the map picture's corner, so the two add up: after
    // resetboard(), (64, -96) and (224, 256) give (288, 160).
    return m.mappic->pos() + m.player[player]->pos();
}

} // namespace brova::test
