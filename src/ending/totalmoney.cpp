/*
 * Shows each player's cash plus shop worth in a window of four fixed rows. putdata() is the entry
 * point: it loads the window, has the totals computed from the city file and gamedata.money, and
 * writes the rows in player order, unranked. The OK button unloads the window, so each opening
 * goes through putdata() again for fresh figures.
 */
#include "ending/totalmoney.h"

#include "core/state.h"
#include "ending/assets.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(totalmoney)

namespace brova {

totalmoney::totalmoney() : ui::form(QStringLiteral("総資産"), 7575, 5295, true)
{
    for (int i = 0; i < 4; ++i) {
        Frame1[i] = new QGroupBox(client());
        // Rows stand 1200 apart and are 1095 high, so the last one ends at 4695, above the button
        // at 4800.
        ui::place(Frame1[i], 120, 1200 * i, 7335, 1095);
        namebox[i] = ui::label(Frame1[i], 240, 480, 2655, 255);
        namebox[i]->setWordWrap(false);
        namebox[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        moneybox[i] = ui::label(Frame1[i], 3840, 480, 2535, 255);
        moneybox[i]->setWordWrap(false);
        moneybox[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        Label1[i] = ui::label(Frame1[i], 6480, 480, 615, 255, QStringLiteral("ﾋﾞｰｽﾞ"));
        Label1[i]->setFont(ui::gamefont(9, true));
    }
    Command1 = ui::button(client(), 3120, 4800, 1335, 375, QStringLiteral("OK"));
    connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
    totalmoney::design();
}

void totalmoney::design()
{
    total = {};
    for (int i = 0; i < 4; ++i) {
        namebox[i]->clear();
        moneybox[i]->clear();
    }
}

void totalmoney::onload() { centeronmap(); }

void totalmoney::putdata()
{
    load();
    // This goes through the whole city file and leaves its last readable city in townbuf; a caller
    // that still needs the earlier city must read it again.
    total = totalassets(gamedata.players);
    const int players = playersingame(gamedata.players);
    // Runs over all four rows, not just the players', so that rows 3 and 4 are emptied in a game
    // of two.
    for (int i = 1; i <= 4; ++i) {
        if (i > players) { // an absent player's row stays empty
            namebox[i - 1]->clear();
            moneybox[i - 1]->clear();
            continue;
        }
        // The stored field, trailing spaces and all, so short names stand off the right edge.
        namebox[i - 1]->setText(gamedata.playername(i));
        moneybox[i - 1]->setText(QString::number(total(i)));
    }
}

} // namespace brova
