#pragma once
#include <cstdint>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/records.h"
#include "ui/form.h"

namespace brova {

// The players' total assets, one framed row per player.
class totalmoney : public ui::form {
    Q_OBJECT
public:
    totalmoney();
    // Loads the window (centred on the board) and fills the rows afresh.
    void putdata();

    arr4<int32_t> total; // per player, computed by putdata

    QGroupBox* Frame1[4]{};
    QLabel* namebox[4]{};
    QLabel* moneybox[4]{};
    QLabel* Label1[4]{};
    QPushButton* Command1 = nullptr;

protected:
    void design() override;
    void onload() override;
};

namespace win {
brova::totalmoney& totalmoney();
}

} // namespace brova
