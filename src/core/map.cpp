#include "core/map.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "core/boardtable.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/notice.h"
#include "core/savegame.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/singleinstance.h"
#include "ui/window.h"

BROVA_WINDOW(map)

namespace brova {

namespace {

constexpr QRgb navy = ui::bgr(0x800000);
constexpr QRgb lightgrey = ui::bgr(0xC0C0C0);
constexpr QRgb white = ui::bgr(0xFFFFFF);
constexpr QRgb blue = ui::bgr(0xFF0000);
constexpr QRgb yellow = ui::bgr(0x00FFFF);

void setbackground(QWidget* w, QRgb colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void settextcolour(QWidget* w, QRgb colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QLabel* named(QLabel* l, const char* name)
{
    l->setObjectName(name);
    return l;
}

// A caption label of the status strip and the game panel.
QLabel* caption(QWidget* parent, const char* name, int left, int top, int width, int height,
                const QString& text)
{
    QLabel* l = named(ui::label(parent, left, top, width, height, text), name);
    l->setFont(ui::gamefont(9, true));
    return l;
}

// A value label, empty until a game starts.
QLabel* value(QWidget* parent, const char* name, int left, int top, int width, int height,
              Qt::Alignment align)
{
    QLabel* l = named(ui::label(parent, left, top, width, height), name);
    l->setAlignment(align | Qt::AlignTop);
    return l;
}

} // namespace

map::map() : ui::form(QStringLiteral("MAP"), 9780, 6855, true)
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    buildlayout();
    buildmenus();
    buildanimations();
    ui::setboardwindow(this);
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    movetw(1335, 1065);
}

void map::buildlayout()
{
    QWidget* c = client();
    setbackground(c, navy);

    // The board picture lies under every other control.
    // Its picture comes when the board first shows (showEvent), not behind the greeting.
    mappic = named(ui::picturebox(c, 960, -1440, 14400, 9600, false), "mappic");
    static const char* const facing[5] = {"", "s", "n", "w", "e"};
    for (int i = 1; i <= 4; ++i) {
        player[i] = ui::image(mappic, 224, 256, 32, 32);
        player[i]->setObjectName(QStringLiteral("player%1").arg(i));
        std::array<QLabel*, 5>* stores[5] = {nullptr, &player1, &player2, &player3, &player4};
        for (int d = 1; d <= 4; ++d) {
            const int left = (d == 1 || d == 3) ? 648 : 680;
            QLabel* h = ui::image(c, left, 32 * (i - 1), 32, 32,
                                  ui::picture(QStringLiteral("car%1%2").arg(i).arg(facing[d])));
            h->setObjectName(QStringLiteral("player%1_%2").arg(d).arg(i));
            h->hide();
            (*stores[d])[i] = h;
        }
    }

    // Text1 lies behind the arrow pad; it only serves the clean-up of names.
    Text1 = ui::textbox(c, 9720, 6360, 495, 270, QStringLiteral("Text1"));
    Text1->setObjectName("Text1");

    Picture6 = named(ui::picturebox(c, 9120, 1245, 660, 4050), "Picture6");
    setbackground(Picture6, lightgrey);
    Picture1 = named(ui::picturebox(c, 9120, 0, 660, 1260), "Picture1");
    setbackground(Picture1, lightgrey);
    SSCommand2 = new ui::sscommand(Picture1, 0, 0, 600, 600, ui::picture("money"));
    SSCommand2->setObjectName("SSCommand2");
    SSCommand1 = new ui::sscommand(Picture1, 0, 600, 600, 600, ui::picture("shops"));
    SSCommand1->setObjectName("SSCommand1");

    Picture5 = named(ui::picturebox(c, 7800, 5760, 1995, 1095), "Picture5");
    setbackground(Picture5, lightgrey);
    static const char* const arrows[5] = {"", "上", "左", "下", "右"};
    static const int arrowplace[5][2] = {{0, 0}, {650, 40}, {50, 300}, {650, 540}, {1250, 300}};
    for (int d = 1; d <= 4; ++d) {
        button[d] = ui::button(Picture5, arrowplace[d][0], arrowplace[d][1], 615, 495,
                               QString::fromUtf8(arrows[d]));
        button[d]->setObjectName(QStringLiteral("button%1").arg(d));
        connect(button[d], &QPushButton::clicked, this, [this, d] { arrowclick(int16_t(d)); });
    }

    Picture4 = named(ui::picturebox(c, 6000, 5760, 1815, 1095), "Picture4");
    setbackground(Picture4, lightgrey);
    caption(Picture4, "Label4", 120, 120, 615, 255, QStringLiteral("人数："));
    caption(Picture4, "Label7", 120, 360, 615, 255, QStringLiteral("年数："));
    ninzubox = value(Picture4, "ninzubox", 720, 120, 615, 255, Qt::AlignRight);
    nensubox = value(Picture4, "nensubox", 720, 360, 615, 255, Qt::AlignRight);
    nokoribox = value(Picture4, "nokoribox", 0, 720, 1695, 255, Qt::AlignHCenter);
    caption(Picture4, "Label9", 1440, 120, 375, 255, QStringLiteral("人"));
    caption(Picture4, "Label10", 1440, 360, 375, 255, QStringLiteral("年"));

    Picture3 = named(ui::picturebox(c, 0, 5760, 6015, 1095), "Picture3");
    setbackground(Picture3, white);
    Label1 = value(Picture3, "Label1", 0, 0, 5295, 495, Qt::AlignLeft);
    bankmsg1 = value(Picture3, "bankmsg1", 0, 480, 4935, 255, Qt::AlignLeft);
    bankmsg2 = value(Picture3, "bankmsg2", 0, 720, 4335, 255, Qt::AlignLeft);
    settextcolour(bankmsg2, blue);

    Picture2 = named(ui::picturebox(c, 0, 5280, 9780, 495), "Picture2");
    setbackground(Picture2, lightgrey);
    caption(Picture2, "Label2", 120, 120, 615, 255, QStringLiteral("名前："));
    namebox = value(Picture2, "namebox", 600, 120, 1815, 255, Qt::AlignRight);
    caption(Picture2, "Label3", 2640, 120, 735, 255, QStringLiteral("所持金："));
    moneybox = value(Picture2, "moneybox", 3360, 120, 2415, 255, Qt::AlignRight);
    caption(Picture2, "Label5", 5880, 120, 615, 255, QStringLiteral("ﾋﾞｰｽﾞ"));
    yearbox = value(Picture2, "yearbox", 7200, 120, 615, 255, Qt::AlignRight);
    caption(Picture2, "Label6", 7920, 120, 495, 255, QStringLiteral("年目"));
    monthbox = value(Picture2, "monthbox", 8640, 120, 495, 255, Qt::AlignRight);
    caption(Picture2, "Label8", 9240, 120, 255, 255, QStringLiteral("月"));

    mappic->lower();
    Text1->stackUnder(Picture5);
    design();
}

void map::buildmenus()
{
    QMenuBar* bar = menubar();
    QMenu* file = bar->addMenu(QStringLiteral("FILE(&F)"));
    file->setObjectName("file");
    savegame = file->addAction(QStringLiteral("SAVE(&S)"));
    savegame->setObjectName("savegame");
    loadgame = file->addAction(QStringLiteral("LOAD(&O)"));
    loadgame->setObjectName("loadgame");
    file->addSeparator()->setObjectName("sep");
    endgame = file->addAction(QStringLiteral("END(&X)"));
    endgame->setObjectName("endgame");
    QMenu* mshow = bar->addMenu(QStringLiteral("SHOW(&V)"));
    mshow->setObjectName("mshow");
    vmoney = mshow->addAction(QStringLiteral("総資産"));
    vmoney->setObjectName("vmoney");
    vshop = mshow->addAction(QStringLiteral("所有店舗"));
    vshop->setObjectName("vshop");
    about = bar->addAction(QStringLiteral("ABOUT(&A)"));
    about->setObjectName("about");

    connect(savegame, &QAction::triggered, this, [this] { savegameclick(); });
    connect(loadgame, &QAction::triggered, this, [this] { loadgameclick(); });
    connect(endgame, &QAction::triggered, this, [] { ui::endprogram(); });
}

// The controls as they stand before any game: empty values, hidden cars at the start
// square, the start view, disabled arrows.
void map::design()
{
    for (QLabel* l : {ninzubox, nensubox, nokoribox, namebox, moneybox, yearbox, monthbox, Label1,
                      bankmsg1, bankmsg2})
        l->clear();
    settextcolour(namebox, yellow);
    mappic->move(64, -96);
    for (int i = 1; i <= 4; ++i) {
        player[i]->hide();
        player[i]->move(224, 256);
        player[i]->setPixmap(player1[i]->pixmap());
    }
    for (int d = 1; d <= 4; ++d)
        button[d]->setEnabled(false);
    Text1->setText(QStringLiteral("Text1"));
}

// The board's own load sets nothing up: the program's start is startup(), so that a dialog
// that shows the board again never runs the set-up a second time.
void map::onload() {}

// The program's start, the board window's load handler.
void map::startup()
{
    load();
    setCursor(Qt::WaitCursor);
    if (!ui::claiminstance()) {
        ui::endprogram(); // another copy runs: leave before any window shows
        return;
    }
    centeronscreen();
    gamedata.shopflag = 0;
    ui::seedfromclock();
    // Test aid: BROVA_RANDOM_SCRIPT="v1,v2,...", values in [0,1) drawn first, in order; an
    // item "v*n" stands for n copies of v. Unset, every draw comes from the clock's seed; when
    // the script runs out, standard error says so.
    if (const QByteArray env = qgetenv("BROVA_RANDOM_SCRIPT"); !env.isEmpty()) {
        std::vector<double> values;
        for (const QByteArray& item : env.split(',')) {
            const QList<QByteArray> part = item.trimmed().split('*');
            const double v = part[0].toDouble();
            const int n = part.size() > 1 ? part[1].toInt() : 1;
            if (v >= 0 && v < 1)
                values.insert(values.end(), std::size_t(std::clamp(n, 0, 1000000)), v);
        }
        ui::scriptrandom(values, true);
    }

    // The whole set-up and the first dice roll run inside the greeting.
    win::info0().showmodal();
    if (ui::programended())
        return;

    // Without its working files the game could neither show a city nor keep a purchase:
    // the player is told and the program ends, leaving every file as it is.
    const char* unopened = nullptr;
    if (!townfile.open(workingtownfile, townrecordlen))
        unopened = workingtownfile;
    else if (gamemode == 1 && !playerfile.open(gamefile, gamerecordlen))
        unopened = gamefile;
    if (unopened) {
        townfile.close();
        playerfile.close();
        setCursor(Qt::ArrowCursor);
        shownotice(QStringLiteral("ファイル「%1」を開けません。ゲームを続けることができません。")
                       .arg(QString::fromLatin1(unopened)));
        ui::endprogram();
        return;
    }
    static bool closerset = false;
    if (!closerset) {
        closerset = true;
        ui::atprogramend([] {
            townfile.close();
            playerfile.close();
        });
    }
    setCursor(Qt::ArrowCursor);
}

void map::closebox() { ui::endprogram(); }

void map::showEvent(QShowEvent* e)
{
    if (mappic && mappic->pixmap().isNull())
        mappic->setPixmap(ui::picture("board"));
    ui::form::showEvent(e);
}

void map::keyPressEvent(QKeyEvent* e) { ui::form::keyPressEvent(e); }

// The cursor keys steer the car, whichever control of the window has the focus; the key
// still reaches that control afterwards.
bool map::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !o->isWidgetType())
        return ui::form::eventFilter(o, e);
    auto* w = static_cast<QWidget*>(o);
    // Handle each key press once: at the control it is first delivered to.
    QWidget* first = focusWidget() ? focusWidget() : this;
    if (w->window() != this || w != first || keyenabled != 1)
        return ui::form::eventFilter(o, e);
    int16_t dir = 0;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Up: dir = 1; break;
    case Qt::Key_Left: dir = 2; break;
    case Qt::Key_Down: dir = 3; break;
    case Qt::Key_Right: dir = 4; break;
    default: break;
    }
    if (dir && button[dir]->isEnabled())
        arrowclick(dir);
    return false;
}

// Begins a new game or resumes the saved one, and opens its first dice roll.
void map::start()
{
    const int16_t n = gamedata.players;
    for (int i = 1; i <= 4; ++i)
        player[i]->hide();
    if (n >= 1 && n <= 4)
        for (int i = 1; i <= n; ++i)
            player[i]->show();

    if (gamemode == 1) {
        gamedata.year = 1;
        gamedata.month = 1;
        for (int i = 1; i <= 4; ++i) {
            gamedata.money(i) = 1000;
            gamedata.mapleft(i) = 64;
            gamedata.maptop(i) = -96;
        }
    } else {
        readgame();
        setplayer();
        mappic->move(gamedata.mapleft(1), gamedata.maptop(1));
        player[1]->move(288 - gamedata.mapleft(1), 160 - gamedata.maptop(1));
        player[1]->show();
    }

    ninzubox->setText(QString::number(gamedata.players));
    nensubox->setText(QString::number(gamedata.years));
    nokoribox->setText(QStringLiteral("あと%1年です").arg(gamedata.years - gamedata.year + 1));
    yearbox->setText(QString::number(gamedata.year));
    monthbox->setText(QString::number(gamedata.month));
    currentplayer = 1;
    showturn(1);
    opendice();
}

// The next roll: the dice window, modally; its STOP hands over to pmove.
void map::opendice()
{
    dice& d = win::dice();
    d.load();
    if (d.Timer1)
        d.Timer1->start();
    d.showmodal();
}

// The square under player Index's car: its roads and its kind.
void map::position(int16_t Index)
{
    if (const square* s = squareat(gamedata.mapleft(Index), gamedata.maptop(Index))) {
        posexit(Index) = s->exitkind;
        poskind = s->squarekind;
    }
}

void map::settown()
{
    cleanname(townbuf.townname);
    for (int s = 1; s <= 4; ++s)
        cleanname(townbuf.slotname(s));
}

void map::setplayer()
{
    for (int i = 1; i <= 4; ++i)
        cleanname(gamedata.playername(i));
}

void map::savegameclick() { savetoslot(); }

void map::loadgameclick()
{
    if (loadfromslot())
        start();
}

} // namespace brova
