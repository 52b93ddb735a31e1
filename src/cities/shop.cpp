#include "cities/shop.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include "cities/townmap.h"
#include "core/shopkinds.h"
#include "core/savegame.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/sjis.h"
#include "ui/window.h"

BROVA_WINDOW(shop)

namespace brova {

namespace {

// A shop's name is stored in Shift-JIS: characters without a Shift-JIS form are refused
// as they are typed or pasted.
class sjisvalidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return ui::sjisable(input) ? Acceptable : Invalid;
    }
};


} // namespace

shop::shop()
    : ui::navigatorwindow(QStringLiteral("SHOP"), 5415, 5295, false, QRect(120, 3360, 5175, 1335),
                          QRect(2160, 120, 3135, 3135))
{
    QWidget* c = client();
    Label1->setText(QStringLiteral("店の名前を入力し、店の種類を選んでください"));
    Picture1->setPixmap(storedportrait());

    Label2 = ui::label(c, 120, 240, 975, 255, QStringLiteral("店の名前："));
    nameinputbox = ui::textbox(c, 120, 480, 1935, 375);
    nameinputbox->setValidator(new sjisvalidator(nameinputbox));
    Label3 = ui::label(c, 120, 1080, 975, 255, QStringLiteral("店の種類："));
    shopkind = new QListWidget(c);
    ui::place(shopkind, 600, 1320, 975, 1320);
    shopkind->setSortingEnabled(false);
    shopkind->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows one text line high, as the list was drawn: all seven kinds fit without a scroll
    // bar, and so the longest names show whole.
    shopkind->setUniformItemSizes(true);
    shopkind->setTextElideMode(Qt::ElideNone);
    shopkind->setStyleSheet(QStringLiteral("QListWidget::item { height: 12px; padding: 0px 1px; }"));
    shopkind->installEventFilter(this);

    Label4 = ui::label(c, 150, 3840, 3615, 255, QStringLiteral("キーボードで操作する場合は"));
    Label5 = ui::label(c, 150, 4200, 3735, 255, QStringLiteral("TABキーで移動します"));
    for (QLabel* l : {Label4, Label5}) {
        l->setStyleSheet(QStringLiteral("background: white; color: black;"));
        l->raise();
    }

    okbutton = ui::button(c, 2040, 4800, 1575, 375, QStringLiteral("ＯＫ"));
    cancelbutton = ui::button(c, 3720, 4800, 1575, 375, QStringLiteral("CANCEL"));

    QWidget::setTabOrder(nameinputbox, shopkind);
    QWidget::setTabOrder(shopkind, okbutton);
    QWidget::setTabOrder(okbutton, cancelbutton);
    QWidget::setTabOrder(cancelbutton, Picture1);
    ui::passfocus(Picture1, [this] { return nameinputbox; });

    mtimer = mtimer1;
    mtimer->setInterval(500);

    connect(nameinputbox, &QLineEdit::textChanged, this,
            [this](const QString& t) { okbutton->setEnabled(!t.isEmpty()); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { hidewindow(); });
    connect(okbutton, &QPushButton::clicked, this, [this] { okclick(); });

    shop::design();
}

void shop::design()
{
    navigatorwindow::design();
    nameinputbox->clear();
    okbutton->setEnabled(false);
    shopkind->clear();
    nameinputbox->setFocus();
}

void shop::onload()
{
    centeronmap();
    for (int k = 1; k <= kindcount; ++k)
        shopkind->addItem(kindname(k));
    shopkind->setCurrentRow(0);
    mtimer->start();
}

bool shop::eventFilter(QObject* o, QEvent* e)
{
    if (o == shopkind && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter hands on to OK; while OK is disabled (no name yet) it does nothing.
            if (okbutton->isEnabled())
                okbutton->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return ui::navigatorwindow::eventFilter(o, e);
}

void shop::okclick()
{
    townmap& t = win::townmap();
    // The shop is paid for only once it is on disk. When the city cannot be written the
    // purchase does not happen: the place stays free, nothing is charged, and the dialog
    // steps back with the name and kind as typed, as CANCEL leaves it.
    const townrecord before = townbuf;
    const bool place = buyslot >= 1 && buyslot <= 4;
    if (place) {
        townbuf.slotname(buyslot) = namefield(nameinputbox->text());
        const int row = shopkind->currentItem() && shopkind->currentItem()->isSelected() ? shopkind->currentRow() : -1;
        townbuf.slotkind(buyslot) = static_cast<int16_t>(row >= 0 ? row + 1 : 1);
        townbuf.slotowner(buyslot) = currentplayer;
    }
    if (!storecity()) {
        townbuf = before;
        hidewindow();
        return;
    }
    t.moneychange();
    gamedata.shopflag = 1;
    if (place)
        t.shopbutton[buyslot - 1]->setEnabled(false);
    unload();
    mtimer->stop(); // the mouth rests until the next load
    for (QPushButton* b : t.shopbutton)
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
    t.cancelbutton->setFocus();
}

} // namespace brova
