// The board's life of its own: the plane and the three ships on their timers, the SHOW
// menu with its two shortcut buttons, and the about box.
#include <QMenuBar>

#include "cities/totalshop.h"
#include "core/aboutinfo.h"
#include "core/map.h"
#include "core/state.h"
#include "ending/totalmoney.h"
#include "ui/layer.h"

namespace brova {

namespace {

// A ship's range on the board: it turns where its Left equals either end.
struct shiprange {
    int leftend;
    int rightend;
};
constexpr shiprange ship1range{408, 592};
constexpr shiprange ship2range{0, 928};
constexpr shiprange ship3range{0, 928};

constexpr int boardwidth = 960;
constexpr int boardheight = 640;

} // namespace

void map::buildanimations()
{
    QWidget* c = client();
    // The board picture, the shortcut buttons and the menu entries normally stand already;
    // only what is missing is made here, so that the animations always have their parent.
    if (!mappic) {
        mappic = ui::picturebox(c, 960, -1440, 14400, 9600, false);
        mappic->setObjectName("mappic");
        mappic->lower();
    }
    if (!SSCommand2) {
        SSCommand2 = new ui::sscommand(c, 9120, 0, 600, 600, ui::picture("money"));
        SSCommand2->setObjectName("SSCommand2");
    }
    if (!SSCommand1) {
        SSCommand1 = new ui::sscommand(c, 9120, 600, 600, 600, ui::picture("shops"));
        SSCommand1->setObjectName("SSCommand1");
    }
    if (!vmoney || !vshop) {
        QMenu* mshow = menubar()->addMenu(QStringLiteral("SHOW(&V)"));
        mshow->setObjectName("mshow");
        vmoney = mshow->addAction(QStringLiteral("総資産"));
        vmoney->setObjectName("vmoney");
        vshop = mshow->addAction(QStringLiteral("所有店舗"));
        vshop->setObjectName("vshop");
    }
    if (!about) {
        about = menubar()->addAction(QStringLiteral("ABOUT(&A)"));
        about->setObjectName("about");
    }

    // The ships' picture holders, hidden, outside the board picture.
    sswap1 = ui::image(c, 0, 144, 32, 32, ui::picture("shipleft"));
    sswap1->setObjectName("sswap1");
    sswap1->hide();
    sswap2 = ui::image(c, 0, 176, 32, 32, ui::picture("shipright"));
    sswap2->setObjectName("sswap2");
    sswap2->hide();

    // The moving pictures live on the board picture, so they scroll with it.
    ship3 = ui::image(mappic, 0, 608, 32, 32, sswap2->pixmap());
    ship3->setObjectName("ship3");
    ship2 = ui::image(mappic, 928, 0, 32, 32, sswap1->pixmap());
    ship2->setObjectName("ship2");
    ship1 = ui::image(mappic, 592, 256, 32, 32, sswap1->pixmap());
    ship1->setObjectName("ship1");
    plane = ui::image(mappic, -32, -32, 32, 32, ui::picture("plane"));
    plane->setObjectName("plane");
    plane->raise(); // the plane flies over the cars and the ships
    ship1dir = ship2dir = ship3dir = 0;

    // The timers run from the start to the end of the program, also behind every dialog.
    auto timer = [this](QTimer*& t, int ms, void (map::*tick)()) {
        if (!t)
            t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, tick);
        t->start();
    };
    timer(ptimer, 500, &map::planetick);
    timer(stimer1, 700, &map::ship1tick);
    timer(stimer2, 700, &map::ship2tick);
    timer(stimer3, 700, &map::ship3tick);

    connect(SSCommand2, &QPushButton::clicked, this, [this] { showtotalmoney(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { showtotalshop(); });
    connect(vmoney, &QAction::triggered, this, [this] { showtotalmoney(); });
    connect(vshop, &QAction::triggered, this, [this] { showtotalshop(); });
    connect(about, &QAction::triggered, this, [this] { showabout(); });
}

// The plane flies down to the right, 10 pixels each way per tick. Reaching the right edge
// column (Left 928) or the bottom row (Top 608) it jumps to the left edge, mirrored in
// height. Once it has left the board wholly, at the right or the bottom, it starts its
// flight again from just outside the upper-left corner, so the sky is never empty for long.
void map::planetick()
{
    int left = plane->x() + 10;
    int top = plane->y() + 10;
    if (left == 928 || top == 608) {
        left = 0;
        top = 640 - top;
    }
    if (left >= boardwidth || top >= boardheight) {
        left = -32;
        top = -32;
    }
    plane->move(left, top);
}

namespace {
// A ship turns at either end of its range (taking the picture of that way) and moves 8
// pixels the same tick; its Top never changes.
void shiptick(QLabel* ship, int16_t& dir, shiprange range, const QLabel* leftpic,
              const QLabel* rightpic)
{
    if (ship->x() == range.leftend) {
        ship->setPixmap(rightpic->pixmap());
        dir = 1;
    } else if (ship->x() == range.rightend) {
        ship->setPixmap(leftpic->pixmap());
        dir = 0;
    }
    ship->move(ship->x() + (dir == 0 ? -8 : 8), ship->y());
}
} // namespace

void map::ship1tick() { shiptick(ship1, ship1dir, ship1range, sswap1, sswap2); }
void map::ship2tick() { shiptick(ship2, ship2dir, ship2range, sswap1, sswap2); }
void map::ship3tick() { shiptick(ship3, ship3dir, ship3range, sswap1, sswap2); }

// Both views of the standings are filled afresh from the current money and city file
// at every opening.
void map::showtotalmoney()
{
    win::totalmoney().putdata();
    win::totalmoney().showmodal();
}

void map::showtotalshop()
{
    win::totalshop().intolist();
    win::totalshop().showmodal();
}

// The about box is loaded at its first showing (its mouth moves from then until OK) and
// centred on the board at every showing.
void map::showabout()
{
    aboutinfo& a = win::aboutinfo();
    a.load();
    a.winId(); // the native window exists, so that its outer size is known
    a.centeronmap();
    a.showmodal();
}

} // namespace brova
