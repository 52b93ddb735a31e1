#pragma once
#include <cstdint>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/records.h"
#include "ending/assets.h"
#include "ui/form.h"
#include "ui/sstab.h"

namespace brova {

// The results window of the ending: the ranking by total assets on one page, the leading
// owner of each shop kind on the other.
class endinginfo2 : public ui::form {
    Q_OBJECT
public:
    endinginfo2();
    // Computes the results and fills both pages; loads the window, centred on the board.
    void disprank();
    void putdata();     // totals and kind counts from the cities and the cash
    void putallrank();  // order by descending totals
    void putshoprank(); // the title holder of each kind

    arr4<int32_t> total;
    arr7 count1, count2, count3, count4; // shops per kind of players 1 to 4
    arr4<int16_t> order;                 // the player at each rank
    arr7 king;                           // the title holder of each kind, 0 nobody

    arr7& countof(int player);

    ui::sstab* SSTab1 = nullptr;
    QGroupBox* Frame1[4]{};
    QLabel* namebox[4]{};
    QLabel* moneybox[4]{};
    QLabel* Label1[4]{};
    QGroupBox* Frame2[7]{};
    QLabel* namebox2[7]{};
    QLabel* shopcount[7]{};
    QLabel* Label4[7]{};
    QPushButton* Command1 = nullptr;

protected:
    void design() override;
    void onload() override;
    void showEvent(QShowEvent* e) override;

private:
    // The frames are measured from the tab control's corner; the pages begin below the
    // tabs, so the frames are placed once the pages have their geometry.
    void placeframes();
};

namespace win {
brova::endinginfo2& endinginfo2();
}

} // namespace brova
