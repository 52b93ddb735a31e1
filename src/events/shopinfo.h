#pragma once
// The business-event dialog that the seven shop kinds share: the boom, and the kind's own
// event (an offer between two choices, the hotel's bomb threat, the convenience store's
// robbery). Each kind is a row of the kind table; shop1info ... shop7info are its windows.
#include <cstdint>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

enum class shopevent { offer, bombthreat, robbery };

// The texts and the base of a kind's offer.
struct offertexts {
    int32_t base;
    const char* intro; // after the owner's and the shop's names
    const char* win;
    const char* loss;
    const char* first[5];  // captions of button1, by choice1
    const char* second[5]; // captions of button2, by choice2
};

struct shopkindinfo {
    int kind;
    const char* caption;
    int width, height;       // client area, twips
    int drawn, drawoffset;   // start draws randomdraw(drawn) + drawoffset
    int boomfrom, boomto;    // the draws that bring the boom
    int32_t boombase;
    const char* boomsound;   // null: the boom is silent
    shopevent event;
    const offertexts* offer; // for the offer kinds
};

// The row of kind 1 to 7.
const shopkindinfo& shopkind(int kind);

class shopinfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    explicit shopinfo(int kind);

    // Prepares the event of slot Index of townbuf; the window stays hidden.
    void start(int16_t Index);
    void ibent1(int16_t Index); // the boom
    void ibent2(int16_t Index); // the event of the kind

    const shopkindinfo& info;

    QLabel* bluemsgbox = nullptr;     // the gain line
    QLabel* redmsgbox = nullptr;      // the loss line
    QPushButton* button1 = nullptr;   // the first choice (none at the convenience store)
    QPushButton* button2 = nullptr;   // the second choice
    QPushButton* okbutton = nullptr;

    int16_t shopslot = 0;  // the event's slot in townbuf
    int16_t winbutton = 0; // the outcome drawn before the choice

protected:
    void design() override;

private:
    bool haschoices() const { return button1 != nullptr; }
    void choose(int b);
    void settleoffer(int b);
    void pay();
    void search();
    void okclick();
};

} // namespace brova
