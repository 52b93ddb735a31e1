#pragma once
// The common body of the two roulette windows: a running amount flickers every 30 ms, and
// STOP adds it to or takes it from the current player's money.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdint>

#include "ui/form.h"

namespace brova {

class roulette : public ui::form {
    Q_OBJECT
public:
    // The number the amount label shows and STOP applies; 0 until the first tick.
    int16_t roulettenum = 0;

    QLabel* Label3 = nullptr;      // the sign
    QLabel* amountbox = nullptr;   // the running amount
    QLabel* Label2 = nullptr;      // the unit
    QPushButton* stopbutton = nullptr;
    QTimer* Timer1 = nullptr;

    // The amount that STOP would apply now.
    int32_t amount() const;

    void timertick();
    void stopclick();

protected:
    struct look {
        const char* caption;
        int clientwidth;
        const char* sign;
        unsigned colour;   // &H00BBGGRR&
        int signwidth;
        const char* sound;
        int direction;     // +1 income, -1 expense
    };
    explicit roulette(const look& l);

    void design() override;
    void onload() override;

private:
    const char* sound;
    int direction;
};

} // namespace brova
