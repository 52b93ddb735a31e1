#pragma once
// The owned-shops list: one tab per player, one line per shop he owns, read afresh from
// the working city file at each opening.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "ui/sstab.h"

namespace brova {

class totalshop : public ui::form {
    Q_OBJECT
public:
    totalshop();
    // Fills the four lists from the city records 1 to 20 (loading the window first).
    void intolist();
    // kindname := the kind text of slot `listslot` of townbuf, in its 15-character field.
    void intokindname();

    // One line of a player's list, from the fields as the list shows them.
    static QString listline(const QString& town, const QString& shopname, const QString& kind,
                            int32_t price, int16_t percent);

    static constexpr int kindchars = 15;
    QString kindname = QString(kindchars, QLatin1Char(' '));
    int16_t listslot = 0;

    ui::sstab* shoptab = nullptr;
    std::array<QListWidget*, 4> shoplist{}; // shoplist[i]: player i + 1, on tab i
    QPushButton* okbutton = nullptr;
    QLineEdit* Text1 = nullptr;

protected:
    void design() override;
    void onload() override;
};

namespace win {
brova::totalshop& totalshop();
}

} // namespace brova
