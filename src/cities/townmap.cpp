/*
 * Runs a visit to a city, from the fees on arrival through buying or investing to the return to
 * the board. arrive() turns the board square in poskind into a city number and reads that city
 * into the shared townbuf, from which the fees, the rows and the choices work. startchoice()
 * records the choice in buymode and opens the four place buttons. A click stores the place in
 * buyslot, which enoughmoney() and moneychange() read, so it must be set before either runs.
 * refreshrows() has to follow a change to townbuf, since the labels hold copies.
 */
#include "cities/townmap.h"

#include <QLineEdit>
#include <QPushButton>

#include "cities/fees.h"
#include "cities/shop.h"
#include "core/map.h"
#include "core/money.h"
#include "core/moneylines.h"
#include "core/shopkinds.h"
#include "core/savegame.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(townmap)

namespace brova {

namespace {

// The colour goes into the style sheet as it stands, so a name such as black and a form such as
// rgb(255, 0, 0) both work.
QLabel* whitelabel(QWidget* parent, int left, int top, int width, int height, const QString& text = {},
                   const QString& color = QStringLiteral("black"))
{
    QLabel* l = ui::label(parent, left, top, width, height, text);
    l->setStyleSheet(QStringLiteral("background: white; color: %1;").arg(color));
    return l;
}

QLabel* framelabel(QWidget* parent, int left, int top, int width, int height)
{
    QLabel* l = ui::label(parent, left, top, width, height);
    l->setStyleSheet(QStringLiteral("background: white; color: black; border: 1px solid black;"));
    return l;
}

} // namespace

townmap::townmap() : ui::form(QStringLiteral("CITY"), 9105, 3855)
{
    QWidget* c = client();
    Label1 = framelabel(c, 120, 120, 8895, 1575);
    static const char* const unitnames[4] = {"Label2", "Label3", "Label4", "Label5"};
    static const char* const percentnames[4] = {"Label10", "Label6", "Label7", "Label8"};
    for (int r = 0; r < 4; ++r) {
        // The rows start at 240, 600, 960 and 1320; the last ends at 1575, inside the frame, which
        // ends at 1695.
        const int top = 240 + 360 * r;
        shopname[r] = whitelabel(c, 240, top, 2175, 255);
        kind[r] = whitelabel(c, 2520, top, 1455, 255);
        price[r] = whitelabel(c, 4080, top, 1095, 255);
        price[r]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        unitlabel[r] = whitelabel(c, 5280, top, 615, 255, QStringLiteral("ﾋﾞｰｽﾞ"));
        unitlabel[r]->setFont(ui::gamefont(9, true));
        unitlabel[r]->setObjectName(unitnames[r]);
        percent[r] = whitelabel(c, 6000, top, 375, 255);
        percent[r]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        percentlabel[r] = whitelabel(c, 6480, top, 255, 255, QStringLiteral("%"));
        percentlabel[r]->setFont(ui::gamefont(9, true));
        percentlabel[r]->setObjectName(percentnames[r]);
        owner[r] = whitelabel(c, 6840, top, 2055, 255);
    }

    msgbox = framelabel(c, 1920, 1800, 7095, 1935);
    redmsgbox = whitelabel(c, 2040, 2280, 6735, 255, {}, QStringLiteral("rgb(255, 0, 0)"));
    bluemsgbox1 = whitelabel(c, 2040, 2640, 6735, 255, {}, QStringLiteral("rgb(0, 0, 255)"));
    bluemsgbox2 = whitelabel(c, 2040, 3000, 6735, 255, {}, QStringLiteral("rgb(0, 0, 255)"));
    bluemsgbox3 = whitelabel(c, 2040, 3360, 6735, 255, {}, QStringLiteral("rgb(0, 0, 255)"));

    button1 = ui::button(c, 120, 1800, 1695, 375, QStringLiteral("店を買う"));
    button2 = ui::button(c, 120, 2280, 1695, 375, QStringLiteral("店に増資する"));
    button3 = ui::button(c, 120, 3360, 1695, 375, QStringLiteral("町を出る"));
    // The choice buttons lie over the message frame and its lower lines. They are made after those
    // labels, so they stack above them when shown.
    static const int choiceplace[4][2] = {{2040, 2760}, {4680, 2760}, {2040, 3240}, {4680, 3240}};
    for (int i = 0; i < 4; ++i)
        shopbutton[i] = ui::button(c, choiceplace[i][0], choiceplace[i][1], 2535, 375, {});
    cancelbutton = ui::button(c, 7440, 3240, 1455, 375, QStringLiteral("CANCEL"));
    // Its top of 4560 is below the form's height of 3855, so the player does not see it; arrive()
    // passes the city name through it.
    Text1 = ui::textbox(c, 360, 4560, 1215, 270, QStringLiteral("Text1"));

    QWidget::setTabOrder(button1, button2);
    QWidget::setTabOrder(button2, button3);
    QWidget::setTabOrder(button3, shopbutton[0]);
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(shopbutton[i], shopbutton[i + 1]);
    QWidget::setTabOrder(shopbutton[3], cancelbutton);
    QWidget::setTabOrder(cancelbutton, Text1);

    connect(button1, &QPushButton::clicked, this, [this] { startchoice(1); });
    connect(button2, &QPushButton::clicked, this, [this] { startchoice(2); });
    connect(button3, &QPushButton::clicked, this, [this] { leavetown(); });
    for (int i = 0; i < 4; ++i)
        connect(shopbutton[i], &QPushButton::clicked, this, [this, i] { shopbuttonclick(i); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { cancelclick(); });

    for (QPushButton* b : shopbutton)
        b->hide();
    cancelbutton->hide();
    button1->setFocus();
}

void townmap::disptown() { arrive(true); }

// Shared by the real arrival and by the end of a choice; only the first passes true, so that one
// visit is charged once.
void townmap::arrive(bool chargefees)
{
    load();
    placebymap(0, 1110);
    // City squares have the kinds 10 to 29, so kind 12 reads city 3. With another kind no city is
    // read and townbuf and townno stay as they are.
    if (poskind >= 10 && poskind <= 29) {
        readcity(poskind - 9);
        townno = static_cast<int16_t>(poskind - 9);
    }
    cleanname(townbuf.townname);
    Text1->setText(townbuf.townname);
    townbuf.townname = Text1->text();

    const QString city = trimname(townbuf.townname);
    setWindowTitle(city + QStringLiteral("CITY"));
    msgbox->setText(city + QStringLiteral("CITYに着きました"));
    if (chargefees)
        sontoku();
    refreshrows();
    ui::playsound(QStringLiteral("town.wav"));
}

// Charges on every call, with no record of an earlier one, so it must run once per visit and after
// the city is in townbuf.
void townmap::sontoku()
{
    const int v = currentplayer;
    const visitfees f = visitingfees(townbuf, v);
    paytotal = f.paytotal;
    income = f.income;

    if (v >= 1 && v <= 4)
        addmoney(gamedata.money(v), -double(paytotal));
    // The visitor is skipped here because the payment above has already settled that player's
    // share.
    for (int k = 1; k <= 4; ++k)
        if (k != v)
            addmoney(gamedata.money(k), income(k));

    // The lines below are written only for amounts other than zero, so old text would stay without
    // this.
    clearlines();
    if (paytotal != 0 && v >= 1 && v <= 4)
        redmsgbox->setText(lossline(trimmedname(v), paytotal));
    // The three blue lines belong to the players named by ownerlines(), in its order; a player who
    // earned nothing leaves a blank line, and the others do not move up.
    const std::array<int, 3> who = ownerlines(v);
    QLabel* const boxes[3] = {bluemsgbox1, bluemsgbox2, bluemsgbox3};
    for (int b = 0; b < 3; ++b) {
        const int k = who[b];
        if (income(k) != 0)
            boxes[b]->setText(gainline(trimmedname(k), income(k)));
    }
}

void townmap::shopkind(int16_t Index)
{
    if (Index < 1 || Index > 4)
        return;
    // Slots count from 1 and the label array from 0. A kind outside 1 to kindcount leaves the
    // label's old text.
    const int k = townbuf.slotkind(Index);
    if (k >= 1 && k <= kindcount)
        kind[Index - 1]->setText(kindname(k));
}

void townmap::refreshrows()
{
    for (int i = 1; i <= 4; ++i) {
        shopname[i - 1]->setText(townbuf.slotname(i));
        shopbutton[i - 1]->setText(ui::astyped(townbuf.slotname(i)));
    }
    for (int i = 1; i <= 4; ++i) {
        // Kind 0 marks a place without a shop; shopkind() writes nothing for it, so the text is
        // set here.
        if (townbuf.slotkind(i) == 0)
            kind[i - 1]->setText(QStringLiteral("NOTHING"));
        else
            shopkind(static_cast<int16_t>(i));
    }
    for (int i = 1; i <= 4; ++i) {
        price[i - 1]->setText(QString::number(townbuf.slotprice(i)));
        percent[i - 1]->setText(QString::number(townbuf.slotpercent(i)));
    }
    for (int i = 1; i <= 4; ++i) {
        const int o = townbuf.slotowner(i);
        if (o == 0)
            owner[i - 1]->setText(QStringLiteral("NO-ONE"));
        else if (o >= 1 && o <= 4)
            owner[i - 1]->setText(trimmedname(o));
    }
}

void townmap::clearlines()
{
    redmsgbox->clear();
    bluemsgbox1->clear();
    bluemsgbox2->clear();
    bluemsgbox3->clear();
}

void townmap::leavetown()
{
    clearlines();
    button1->setFocus();
    hidewindow();
    win::map().showwindow();
}

// Mode 1 buys a free place and mode 2 invests in an own one. The three main buttons stay disabled
// until cancelclick(), so a second choice cannot start inside the first.
void townmap::startchoice(int16_t mode)
{
    // The place buttons are about to cover the blue lines, and the fee text would otherwise show
    // around them.
    clearlines();
    msgbox->setText(mode == 1 ? QStringLiteral("どの店を買いますか？") : QStringLiteral("どの店に増資しますか？"));
    buymode = mode;
    button1->setEnabled(false);
    button2->setEnabled(false);
    button3->setEnabled(false);
    for (QPushButton* b : shopbutton)
        b->show();
    cancelbutton->show();
    if (mode == 1)
        buynew();
    else
        buymore(currentplayer);
}

// Needs the enabled states set first. With owners 2, 0, 1, 0 in a purchase, places 2 and 4 are
// enabled and place 2 gets the focus; when no place qualifies, CANCEL gets it.
void townmap::firstenabledfocus()
{
    for (QPushButton* b : shopbutton)
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
    cancelbutton->setFocus();
}

void townmap::buynew()
{
    for (int i = 1; i <= 4; ++i)
        shopbutton[i - 1]->setEnabled(townbuf.slotowner(i) == 0);
    firstenabledfocus();
}

void townmap::buymore(int16_t Index)
{
    // Index is a player number here, compared with the owner, while i is the slot.
    for (int i = 1; i <= 4; ++i)
        shopbutton[i - 1]->setEnabled(townbuf.slotowner(i) == Index);
    firstenabledfocus();
}

void townmap::enoughmoney()
{
    // Cleared first, so that a refusal from an earlier click does not block this one.
    nomoney = 0;
    if (buyslot < 1 || buyslot > 4 || currentplayer < 1 || currentplayer > 4)
        return;
    // Money equal to the price is enough: 500 pays for 500 and leaves 0.
    if (gamedata.money(currentplayer) < townbuf.slotprice(buyslot)) {
        nomoney = 1;
        msgbox->setText(QStringLiteral("お金が足りません！"));
    }
}

// Does not check the balance itself; the caller runs enoughmoney() first.
void townmap::moneychange()
{
    if (buyslot < 1 || buyslot > 4 || currentplayer < 1 || currentplayer > 4)
        return;
    addmoney(gamedata.money(currentplayer), -double(townbuf.slotprice(buyslot)));
}

// Index counts from 0 and buyslot from 1. The choice stays open afterwards, so a player can invest
// repeatedly: with 1200 and a price of 500, two investments leave 200 and a third is refused, if
// the percent could still rise.
void townmap::shopbuttonclick(int Index)
{
    win::shop().load();
    buyslot = static_cast<int16_t>(Index + 1);
    // An empty result matters only when investing; a purchase goes on without it.
    const std::optional<int16_t> raised = raisepercent(townbuf.slotpercent(buyslot));
    if (buymode == 2 && !raised) {
        // The percent cannot take the whole raise any more: nothing is invested or paid,
        // whatever the money, and the player is told why.
        msgbox->setText(QStringLiteral("この店にはこれ以上増資できません！"));
    } else {
        enoughmoney();
        if (nomoney == 0 && buymode == 1) {
            win::shop().showmodal();
        } else if (nomoney == 0 && buymode == 2) {
            // Paid only once the raised percent is on disk; a failed write keeps neither.
            const int16_t was = townbuf.slotpercent(buyslot);
            // Changed in townbuf before storecity() so that the new percent is what gets written;
            // the old one is kept in was for a failed write.
            townbuf.slotpercent(buyslot) = *raised;
            if (storecity())
                moneychange();
            else
                townbuf.slotpercent(buyslot) = was;
        }
    }
    // Runs on every path, so the rows and button captions match townbuf after a purchase, an
    // investment or a refusal.
    refreshrows();
}

void townmap::cancelclick()
{
    // Enabled before the focus is set, because Qt gives no focus to a disabled button.
    button1->setEnabled(true);
    button2->setEnabled(true);
    button3->setEnabled(true);
    button1->setFocus();
    for (QPushButton* b : shopbutton)
        b->hide();
    cancelbutton->hide();
    // The fees of this visit were charged at the arrival: ending a choice shows the city
    // again as the arrival does, but charges nothing a second time.
    arrive(false);
}

} // namespace brova
