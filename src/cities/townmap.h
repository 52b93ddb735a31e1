#pragma once
// The city window: the four shop places of the city just reached, the visiting fees, and
// the choices to buy a free place or to invest in an own shop.
#include <array>
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

class QLineEdit;
class QPushButton;

namespace brova {

class townmap : public ui::form {
    Q_OBJECT
public:
    townmap();
    // The arrival: places the window, reads the city, charges the fees, fills the rows.
    void disptown();
    // Charges the visiting fees of the open city and writes the fee lines.
    void sontoku();
    // Writes the kind name of slot Index (1 to 4) into its row.
    void shopkind(int16_t Index);
    // Enables the choice buttons of the free places and places the focus.
    void buynew();
    // Enables the choice buttons of player Index's places and places the focus.
    void buymore(int16_t Index);
    // Sets nomoney: 1 when the current player cannot pay slot buyslot.
    void enoughmoney();
    // Takes the price of slot buyslot from the current player's money.
    void moneychange();

    // Controls.
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 4> shopname{};
    std::array<QLabel*, 4> kind{};
    std::array<QLabel*, 4> price{};
    std::array<QLabel*, 4> percent{};
    std::array<QLabel*, 4> owner{};
    std::array<QLabel*, 4> unitlabel{};    // Label2 .. Label5: "ﾋﾞｰｽﾞ"
    std::array<QLabel*, 4> percentlabel{}; // Label10, Label6, Label7, Label8: "%"
    QLabel* msgbox = nullptr;
    QLabel* redmsgbox = nullptr;
    QLabel* bluemsgbox1 = nullptr;
    QLabel* bluemsgbox2 = nullptr;
    QLabel* bluemsgbox3 = nullptr;
    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    QPushButton* button3 = nullptr;
    std::array<QPushButton*, 4> shopbutton{};
    QPushButton* cancelbutton = nullptr;
    QLineEdit* Text1 = nullptr;

private:
    void arrive(bool chargefees);
    void refreshrows();
    void clearlines();
    void startchoice(int16_t mode);
    void firstenabledfocus();
    void shopbuttonclick(int Index);
    void cancelclick();
    void leavetown();
};

namespace win {
brova::townmap& townmap();
}

} // namespace brova
