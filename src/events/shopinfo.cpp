/*
 * Runs one shop event in a dialog whose size, odds and event come from a row of the kind table.
 * start() keeps the slot and draws between ibent1(), which pays the owner at once, and ibent2(),
 * which opens the kind's own event. Where that event offers a choice, ibent2() draws winbutton and
 * locks OK, and the click goes through choose() to settleoffer(), pay() or search(), which settle
 * the event for the owner of shopslot and unlock OK. Money moves only when that owner is a player
 * from 1 to 4.
 */
#include "events/shopinfo.h"

#include "core/money.h"
#include "core/moneylines.h"
#include "core/state.h"
#include "events/eventrules.h"
#include "ui/layer.h"

namespace brova {

namespace {

// The intro opens with the particle に because ibent2() joins it straight onto the shop's name; the
// other offers do the same.
const offertexts menuoffer1 = {
    100,
    "に、新しいメニューを加えましょう",
    "新しいメニューは大当たりです！",
    "残念ながら新しいメニューはさっぱり人気がでません",
    {"カレーラーメン", "イタリアンラーメン", "納豆ラーメン", "チョコラーメン", "トマトラーメン"},
    {"アイスラーメン", "ソースラーメン", "ステーキラーメン", "和風ラーメン", "たこ焼きラーメン"},
};

const offertexts menuoffer2 = {
    100,
    "に、新しいメニューを加えましょう",
    "新しいメニューは大当たりです！",
    "残念ながら新しいメニューはさっぱり人気がでません",
    {"ステーキランチ", "山掛けそば", "長崎チャンポン", "お寿司セット", "特製ケーキ"},
    {"しゃぶしゃぶ", "とうきび", "フィッシュ＆チップス", "パエリア", "広島風お好み焼き"},
};

const offertexts eventoffer4 = {
    100,
    "にお客を呼ぶために、イベントを開きましょう",
    "イベントは大盛況です！",
    "残念ながらイベントは失敗してしまいました",
    {"漫画家のサイン会", "小説家の講演会", "推理小説フェア", "同人誌フェア", "キッズコミックフェア"},
    {"参考書フェア", "問題集フェア", "懐かしの漫画フェア", "コミック祭り", "古本たたき売り"},
};

const offertexts eventoffer5 = {
    100,
    "にお客を呼ぶために、イベントを開きましょう",
    "イベントは大盛況です！",
    "残念ながらイベントは失敗してしまいました",
    {"ギターフェア", "ミニライブ", "エフェクターフェア", "世界の楽器大会", "楽器何でも相談会"},
    {"ピアノ教室", "ロックギター講座", "中古楽器たたき売り", "洋楽スコアフェア", "ニューモデルギターの開発"},
};

// The loss text ends with a half-width space, as the park has always shown it.
const offertexts attractionoffer7 = {
    1000,
    "に、新しいアトラクションを加えましょう",
    "新しいアトラクションは大当たりです！",
    "残念ながら新しいアトラクションはさっぱり人気がでません ",
    {"ジェットコースター", "メリーゴーランド", "お化け屋敷", "急流滑り", "ミュージカルシアター"},
    {"フリーフォール", "ゲームセンター", "動物牧場", "カリブの海賊船", "パレード"},
};

// Rows stand in kind order because shopkind() indexes by kind - 1. The last column is null for the
// threat and the robbery; an offer row must fill it, since the offer code follows the pointer
// unchecked.
const shopkindinfo kinds[7] = {
    {1, "INFORMATION", 7725, 3870, 10, 0, 1, 1, 100, "cash.wav", shopevent::offer, &menuoffer1},
    {2, "INFOMATION", 7740, 3870, 10, 0, 1, 1, 100, "cash.wav", shopevent::offer, &menuoffer2},
    {3, "INFOMATION", 7740, 3840, 12, 1, 2, 7, 200, "cash.wav", shopevent::robbery, nullptr},
    {4, "INFORMATION", 7725, 3855, 10, 0, 1, 1, 100, "cash.wav", shopevent::offer, &eventoffer4},
    {5, "INFORMATION", 7725, 3855, 10, 0, 1, 1, 100, "cash.wav", shopevent::offer, &eventoffer5},
    {6, "INFORMATION", 7725, 3870, 2, 0, 1, 1, 1000, "cash.wav", shopevent::bombthreat, nullptr},
    {7, "INFORMATION", 7740, 3870, 10, 0, 1, 1, 800, nullptr, shopevent::offer, &attractionoffer7},
};

bool isplayer(int p) { return p >= 1 && p <= 4; }
QString shopname(int slot) { return trimname(townbuf.slotname(slot)); }

QLabel* moneybox(QWidget* parent, int top, const char* name, const char* colour)
{
    QLabel* l = ui::label(parent, 240, top, 3975, 255);
    l->setObjectName(name);
    l->setWordWrap(false);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; color: %1; }").arg(colour));
    return l;
}

} // namespace

const shopkindinfo& shopkind(int kind) { return kinds[kind - 1]; }

// The base class is built before info is bound, so its arguments ask shopkind() directly. The
// closing load() calls design(), which touches the labels and buttons, so they must exist by then.
shopinfo::shopinfo(int kind)
    : ui::navigatorwindow(QString::fromUtf8(shopkind(kind).caption), shopkind(kind).width,
                          shopkind(kind).height),
      info(shopkind(kind))
{
    bluemsgbox = moneybox(client(), 1680, "bluemsgbox", "rgb(0, 0, 255)");
    redmsgbox = moneybox(client(), 2040, "redmsgbox", "rgb(255, 0, 0)");
    // Without these buttons button1 stays null, which is what haschoices() tests for start() and
    // design() before they touch either one.
    if (info.event != shopevent::robbery) {
        button1 = ui::button(client(), 600, 2160, 3255, 375, QString());
        button1->setObjectName("button1");
        button2 = ui::button(client(), 600, 2640, 3255, 375, QString());
        button2->setObjectName("button2");
        connect(button1, &QPushButton::clicked, this, [this] { choose(1); });
        connect(button2, &QPushButton::clicked, this, [this] { choose(2); });
    }
    okbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("OK"));
    okbutton->setObjectName("okbutton");
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &shopinfo::okclick);

    if (haschoices()) {
        setTabOrder(okbutton, button1);
        setTabOrder(button1, button2);
        setTabOrder(button2, Picture1);
        // While a choice is open, neither the portrait nor OK keeps the focus.
        auto firstchoice = [this]() -> QWidget* { return button1->isHidden() ? nullptr : button1; };
        ui::passfocus(Picture1, firstchoice);
        ui::passfocus(okbutton, firstchoice);
    } else {
        setTabOrder(okbutton, Picture1);
    }
    // Only the smiling mouth moves in these dialogs.
    disconnect(mtimer2, nullptr, this, nullptr);

    // Created hidden at first use and never unloaded.
    load();
}

void shopinfo::design()
{
    navigatorwindow::design();
    Label1->clear();
    bluemsgbox->clear();
    redmsgbox->clear();
    if (haschoices()) {
        button1->setText(QString());
        button2->setText(QString());
        button1->hide();
        button2->hide();
    }
    okbutton->setEnabled(true);
    shopslot = 0;
    winbutton = 0;
}

void shopinfo::start(int16_t Index)
{
    centeronmap();
    // The click handlers are given no slot, so it is kept here for settleoffer(), pay() and
    // search().
    shopslot = Index;
    if (haschoices()) {
        // The window is reused, so buttons left from an earlier event go first. The focus step at
        // the end reads isHidden(), which reports an explicit hide even while the window itself is
        // not showing.
        button1->hide();
        button2->hide();
    }
    bluemsgbox->clear();
    redmsgbox->clear();
    // Row 3 turns draws of 1 to 12 into 2 to 13, and 2 to 7 bring the boom: six values of twelve.
    // Row 1 has no offset and booms on 1 alone, one value of ten.
    eventkind = static_cast<int16_t>(ui::randomdraw(info.drawn) + info.drawoffset);
    if (eventkind >= info.boomfrom && eventkind <= info.boomto)
        ibent1(Index);
    else
        ibent2(Index);
    // The focus the window opens with: the first choice while one is open, else OK.
    if (haschoices() && !button1->isHidden())
        button1->setFocus();
    else
        okbutton->setFocus();
}

void shopinfo::ibent1(int16_t Index)
{
    Picture1->setPixmap(ui::navpicture("tave2.bmp"));
    mtimer1->start();
    if (info.boomsound)
        ui::playsound(info.boomsound);
    const int p = townbuf.slotowner(Index);
    if (!isplayer(p))
        return;
    Label1->setText(trimmedname(p) + QStringLiteral("の所有する") + shopname(Index) +
                    QStringLiteral("が大繁盛しています"));
    const int32_t a = events::shopboom(info.boombase, ui::randomdraw(10), gamedata.year);
    bluemsgbox->setText(gainline(trimmedname(p), a));
    addmoney(gamedata.money(p), a);
}

// Opens the kind's own event. An offer or a threat just asks here and moves no money until a
// button is clicked, while a robbery is settled on the spot.
void shopinfo::ibent2(int16_t Index)
{
    const int p = townbuf.slotowner(Index);
    switch (info.event) {
    case shopevent::offer: {
        const offertexts& o = *info.offer;
        Picture1->setPixmap(ui::navpicture("tave1.bmp"));
        mtimer1->start();
        button1->show();
        button2->show();
        // OK is locked while the choice is open. Whichever method settles it must enable OK again,
        // because start() does not.
        okbutton->setEnabled(false);
        if (isplayer(p))
            Label1->setText(trimmedname(p) + QStringLiteral("さん、") + shopname(Index) +
                            QString::fromUtf8(o.intro));
        // The draws count from 1 and the lists from 0: a choice1 of 3 at kind 1 shows first[2],
        // 納豆ラーメン. The two lists of an offer share no caption, so the buttons differ.
        choice1 = static_cast<int16_t>(ui::randomdraw(5));
        choice2 = static_cast<int16_t>(ui::randomdraw(5));
        button1->setText(QString::fromUtf8(o.first[choice1 - 1]));
        button2->setText(QString::fromUtf8(o.second[choice2 - 1]));
        // Drawn apart from the captions, so the idea shown on a button says nothing about its
        // outcome.
        winbutton = static_cast<int16_t>(ui::randomdraw(2));
        break;
    }
    case shopevent::bombthreat:
        Picture1->setPixmap(ui::navpicture("tave3.bmp"));
        button1->show();
        button2->show();
        okbutton->setEnabled(false);
        if (isplayer(p)) {
            ui::playsound("phone.wav");
            Label1->setText(trimmedname(p) + QStringLiteral("さん、テロリストから") + shopname(Index) +
                            QStringLiteral("に爆弾を仕掛けたと脅迫がきました"));
        }
        button1->setText(QStringLiteral("要求金額を払う"));
        button2->setText(QStringLiteral("爆弾を探す"));
        // Here the draw decides only whether a search finds the bomb: 1 means found, 2 means it
        // goes off. Paying ignores it.
        winbutton = static_cast<int16_t>(ui::randomdraw(2));
        break;
    // This kind has no choice buttons, so the branch must not touch button1 or button2, which are
    // null. OK stays enabled since nothing is left to decide.
    case shopevent::robbery:
        Picture1->setPixmap(ui::navpicture("tave3.bmp"));
        ui::playsound("goto.wav");
        if (isplayer(p)) {
            Label1->setText(trimmedname(p) + QStringLiteral("の所有する") + shopname(Index) +
                            QStringLiteral("が強盗に襲われました"));
            const int32_t a = events::robberyloss(ui::randomdraw(15), gamedata.year);
            redmsgbox->setText(lossline(trimmedname(p), a));
            addmoney(gamedata.money(p), -a);
        }
        break;
    }
}

// b is 1 or 2, by button. A robbery has no buttons to click, so what is not an offer here is the
// bomb threat: 1 pays, 2 searches.
void shopinfo::choose(int b)
{
    if (info.event == shopevent::offer)
        settleoffer(b);
    else if (b == 1)
        pay();
    else
        search();
}

void shopinfo::settleoffer(int b)
{
    const offertexts& o = *info.offer;
    // Hidden once a choice is made, so that the same event is not settled by a second click.
    button1->hide();
    button2->hide();
    const int p = townbuf.slotowner(shopslot);
    if (winbutton == b) {
        Picture1->setPixmap(ui::navpicture("tave2.bmp"));
        mtimer1->start();
        ui::playsound("cash.wav");
        Label1->setText(QString::fromUtf8(o.win));
        // The offer's own base counts here, not the row's boombase: kind 7 uses 1000 for its offer
        // and 800 for its boom.
        const int32_t g = events::offergain(o.base, ui::randomdraw(7), gamedata.year);
        if (isplayer(p)) {
            bluemsgbox->setText(gainline(trimmedname(p), g));
            addmoney(gamedata.money(p), g);
        }
    } else {
        Picture1->setPixmap(ui::navpicture("tave3.bmp"));
        ui::playsound("lost.wav");
        Label1->setText(QString::fromUtf8(o.loss));
        const int32_t l = events::offerloss(o.base, ui::randomdraw(6), gamedata.year);
        if (isplayer(p)) {
            redmsgbox->setText(lossline(trimmedname(p), l));
            addmoney(gamedata.money(p), -l);
        }
    }
    okbutton->setEnabled(true);
}

void shopinfo::pay()
{
    Picture1->setPixmap(ui::navpicture("tave3.bmp"));
    ui::playsound("lost.wav");
    button1->hide();
    button2->hide();
    Label1->setText(QStringLiteral("テロリストの指示どうり、要求金額を払いました"));
    const int32_t a = events::bombpayment(ui::randomdraw(14), gamedata.year);
    const int p = townbuf.slotowner(shopslot);
    if (isplayer(p)) {
        redmsgbox->setText(lossline(trimmedname(p), a));
        addmoney(gamedata.money(p), -a);
    }
    okbutton->setEnabled(true);
}

// Settles the threat by winbutton: a found bomb leaves the money alone, while an explosion costs a
// player who owns the shop the drawn damage.
void shopinfo::search()
{
    button1->hide();
    button2->hide();
    if (winbutton == 1) {
        Picture1->setPixmap(ui::navpicture("tave1.bmp"));
        mtimer1->start();
        ui::playsound("claps.wav");
        Label1->setText(QStringLiteral("爆弾は警備員によって発見され、無事処理されました"));
    } else {
        Picture1->setPixmap(ui::navpicture("tave3.bmp"));
        ui::playsound("bomb.wav");
        Label1->setText(QStringLiteral(
            "爆弾は発見できないまま、とうとう爆発してしまいました 建物がひどい損害を受けました"));
        const int32_t a = events::bombdamage(ui::randomdraw(19), gamedata.year);
        const int p = townbuf.slotowner(shopslot);
        if (isplayer(p)) {
            redmsgbox->setText(lossline(trimmedname(p), a));
            addmoney(gamedata.money(p), -a);
        }
    }
    okbutton->setEnabled(true);
}

void shopinfo::okclick()
{
    // Stopped here because the window is only hidden, and its timers would otherwise run on behind
    // it.
    mtimer1->stop();
    mtimer2->stop();
    mouse1->hide();
    mouse2->hide();
    // If the window was shown with showmodal(), hiding it also ends the wait there.
    hidewindow();
}

} // namespace brova
