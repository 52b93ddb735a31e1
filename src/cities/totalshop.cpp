#include "cities/totalshop.h"

#include <algorithm>

#include "core/shopkinds.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(totalshop)

namespace brova {

totalshop::totalshop() : ui::form(QStringLiteral("所有店舗一覧"), 6735, 5775, true)
{
    QWidget* c = client();
    shoptab = new ui::sstab(c, 120, 120, 6495, 5055, 4);
    shoptab->setObjectName("shoptab");
    for (int i = 0; i < 4; ++i) {
        // The page starts below the tab strip; the list keeps a small margin inside it.
        auto* l = new QListWidget(shoptab->page(i));
        ui::place(l, 90, 90, 6255, 4200);
        l->setObjectName(QStringLiteral("shoplist%1").arg(i));
        l->setSortingEnabled(false);
        shoplist[i] = l;
    }
    okbutton = ui::button(c, 2760, 5280, 1215, 375, QStringLiteral("OK"));
    okbutton->setObjectName("okbutton");
    connect(okbutton, &QPushButton::clicked, this, [this] { unload(); });
    // Below the visible area; only the clean-up of names ever used it.
    Text1 = ui::textbox(c, 120, 6120, 1335, 270, QStringLiteral("Text1"));
    Text1->setObjectName("Text1");
    design();
}

void totalshop::design()
{
    for (int i = 0; i < 4; ++i) {
        shoptab->setcaption(i, QString());
        shoplist[i]->clear();
    }
    shoptab->setCurrentIndex(1);
    Text1->setText(QStringLiteral("Text1"));
}

void totalshop::onload()
{
    const int players = std::clamp<int>(gamedata.players, 0, 4);
    for (int i = 1; i <= players; ++i)
        shoptab->setcaption(i - 1, ui::astyped(trimname(gamedata.playername(i))));
    winId(); // the native window exists, so that its outer size is known
    centeronmap();
}

void totalshop::intokindname()
{
    if (listslot < 1 || listslot > 4)
        return;
    const int kind = townbuf.slotkind(listslot);
    if (kind < 1 || kind > 7)
        return; // an unknown kind leaves the field as it was
    kindname = brova::kindname(kind).leftJustified(kindchars, QLatin1Char(' '), true);
}

QString totalshop::listline(const QString& town, const QString& shopname, const QString& kind,
                            int32_t price, int16_t percent)
{
    const QString gap = QStringLiteral("  ");
    return town + gap + shopname + gap + kind + gap + QString::number(price) + gap +
           QString::number(percent) + QStringLiteral(" %");
}

void totalshop::intolist()
{
    load();
    for (int r = 1; r <= citycount; ++r) {
        // A record the file does not hold is skipped, so that no city is listed twice.
        if (!readcity(r))
            continue;
        for (int j = 1; j <= 4; ++j)
            for (int p = 1; p <= 4; ++p) {
                if (townbuf.slotowner(j) != p)
                    continue;
                listslot = int16_t(j);
                intokindname();
                cleanname(townbuf.townname);
                cleanname(townbuf.slotname(j));
                shoplist[p - 1]->addItem(listline(townbuf.townname, townbuf.slotname(j), kindname,
                                                  townbuf.slotprice(j), townbuf.slotpercent(j)));
            }
    }
}

} // namespace brova
