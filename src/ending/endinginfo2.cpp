/*
 * Builds the two-page results window and fills it from the city file and the game record.
 * disprank() drives it in a fixed order: putdata() computes totals and kind counts, putallrank()
 * and putshoprank() derive the order and the title holders from them, and only then are the labels
 * written. The results are kept in public members, which design() resets together with the labels.
 * Arrays of widgets count from 0, while players, ranks and kinds count from 1, hence the many "-
 * 1".
 */
#include "ending/endinginfo2.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(endinginfo2)

namespace brova {

namespace {

const char16_t* const rankcaptions[4] = {u"１位", u"２位", u"３位", u"４位"};
const char16_t* const titlecaptions[kindcount] = {u"ラーメン王", u"レストラン王", u"コンビニ王",
                                                  u"本屋王",     u"楽器屋王",     u"ホテル王",
                                                  u"遊園地王"};

// Wrapping is off so that a long name or amount stays on its single line.
QLabel* rightlabel(QWidget* parent, int left, int top, int width, int height)
{
    QLabel* l = ui::label(parent, left, top, width, height);
    l->setWordWrap(false);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
}

QLabel* unitlabel(QWidget* parent, int left, int top, int width, int height, const QString& text)
{
    QLabel* l = ui::label(parent, left, top, width, height, text);
    l->setFont(ui::gamefont(9, true));
    return l;
}

// A frame whose caption sits on its top border line, so that the lines inside it stay clear
// of the border (the platform style puts the caption above the border, which then runs
// through the first line of text).
void captiononborder(QGroupBox* g)
{
    g->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; top: 0px; padding: 0px 2px; }"));
}

// Frame places in twips from the tab control's corner.
int frame1top(int i) { return 600 + 1200 * i; }
// Frames 615 high at every 720 leave gaps of 105; the seventh starts at 480 + 720 * 6 = 4800 and
// ends at 5415, within the control's height of 5655.
int frame2top(int i) { return 480 + 720 * i; }

} // namespace

endinginfo2::endinginfo2() : ui::form(QStringLiteral("ENDING"), 8310, 6375)
{
    SSTab1 = new ui::sstab(client(), 120, 120, 8055, 5655, 2);
    SSTab1->setcaption(0, QStringLiteral("総資産ランキング"));
    SSTab1->setcaption(1, QStringLiteral("店舗別ランキング"));
    for (int i = 0; i < 4; ++i) {
        // The frames are children of the pages, yet these coordinates are measured from the tab
        // control; placeframes() corrects the difference when the window is shown.
        Frame1[i] = new QGroupBox(QString::fromUtf16(rankcaptions[i]), SSTab1->page(0));
        ui::place(Frame1[i], 360, frame1top(i), 7335, 1095);
        captiononborder(Frame1[i]);
        namebox[i] = rightlabel(Frame1[i], 240, 480, 2655, 255);
        moneybox[i] = rightlabel(Frame1[i], 3840, 480, 2535, 255);
        Label1[i] = unitlabel(Frame1[i], 6480, 480, 615, 255, QStringLiteral("ﾋﾞｰｽﾞ"));
    }
    for (int i = 0; i < kindcount; ++i) {
        Frame2[i] = new QGroupBox(QString::fromUtf16(titlecaptions[i]), SSTab1->page(1));
        ui::place(Frame2[i], 360, frame2top(i), 7335, 615);
        captiononborder(Frame2[i]);
        namebox2[i] = rightlabel(Frame2[i], 240, 240, 2535, 255);
        shopcount[i] = rightlabel(Frame2[i], 6000, 240, 495, 255);
        Label4[i] = unitlabel(Frame2[i], 6600, 240, 375, 255, QStringLiteral("件"));
    }
    Command1 = ui::button(client(), 240, 5880, 7815, 375,
                          QStringLiteral("THANK YOU FOR YOUR PLAYING...  SEE YOU!"));
    connect(Command1, &QPushButton::clicked, this, [] { ui::endprogram(); });
    // Must come last, since design() uses the labels and the tab control made above. The class
    // name is spelled out because a virtual call in a constructor stops at this class anyway.
    endinginfo2::design();
}

// Returns a reference, so putdata() can store through it. Numbers other than 1 to 3 all reach
// count4, so callers must keep to 1 to 4.
arr7& endinginfo2::countof(int player)
{
    switch (player) {
    case 1: return count1;
    case 2: return count2;
    case 3: return count3;
    default: return count4;
    }
}

void endinginfo2::design()
{
    total = {};
    count1 = count2 = count3 = count4 = {};
    order = {};
    king = {};
    for (int i = 0; i < 4; ++i) {
        namebox[i]->clear();
        moneybox[i]->clear();
    }
    for (int i = 0; i < kindcount; ++i) {
        namebox2[i]->clear();
        shopcount[i]->clear();
    }
    // Index 1 is the second page, so the window opens on the ranking by shop kind.
    SSTab1->setCurrentIndex(1);
}

void endinginfo2::onload() { centeronmap(); }

void endinginfo2::showEvent(QShowEvent* e)
{
    ui::form::showEvent(e);
    placeframes();
}

// Turns positions measured from the tab control into positions within a page by subtracting the
// page's own corner. If the page starts 30 pixels down, a frame meant for 100 pixels below the
// control's top moves to 70 in the page. Each move is computed from the fixed twips, not from the
// current place, so repeated showings do not add up.
void endinginfo2::placeframes()
{
    // Every page shares the tab control's geometry, the hidden one included.
    const QPoint corner = SSTab1->page(SSTab1->currentIndex())->mapTo(SSTab1, QPoint(0, 0));
    for (int i = 0; i < 4; ++i)
        Frame1[i]->move(ui::px(360) - corner.x(), ui::px(frame1top(i)) - corner.y());
    for (int i = 0; i < kindcount; ++i)
        Frame2[i]->move(ui::px(360) - corner.x(), ui::px(frame2top(i)) - corner.y());
}

// Reads the cities once and uses the same holdings for totals and counts, so both rest on the same
// data. Afterwards townbuf holds the last city read, not the one it held before.
void endinginfo2::putdata()
{
    const holdings h = countshops(gamedata.players);
    total = totalassets(h, gamedata.money, gamedata.players);
    for (int p = 1; p <= 4; ++p)
        countof(p) = h.counts(p);
}

// Needs the totals from putdata(); run earlier, it would rank old or zero values.
void endinginfo2::putallrank() { order = rankbytotal(total, gamedata.players); }

void endinginfo2::putshoprank() { king = kings({{count1, count2, count3, count4}}); }

void endinginfo2::disprank()
{
    load();
    putdata();
    putallrank();
    putshoprank();
    // Stops at the number of players because later ranks hold 0, which is no player number. With
    // order 3, 1, 2 the first row shows player 3.
    for (int i = 1; i <= playersingame(gamedata.players); ++i) {
        const int p = order(i);
        namebox[i - 1]->setText(trimname(gamedata.playername(p)));
        moneybox[i - 1]->setText(QString::number(total(p)));
    }
    for (int k = 1; k <= kindcount; ++k) {
        const int p = king(k);
        // Nobody owns a shop of this kind, so there is no name to look up and its row is skipped.
        if (p == 0)
            continue;
        namebox2[k - 1]->setText(trimname(gamedata.playername(p)));
        shopcount[k - 1]->setText(QString::number(countof(p)(k)));
    }
}

} // namespace brova
