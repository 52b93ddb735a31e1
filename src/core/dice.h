#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "ui/form.h"

namespace brova {

// The dice window: faces change every 50 ms until STOP takes the one on display.
class dice : public ui::form {
    Q_OBJECT
public:
    dice();
    QTimer* Timer1 = nullptr;
    QPushButton* stopbutton = nullptr;
    QLabel* dicemain = nullptr;           // the face on display
    std::array<QLabel*, 6> dicepic{};     // dicepic[k]: the face with k + 1 pips

    // The face dicemain shows, 1 to 6.
    int shownface() const { return shown; }

    void tick();
    void stopclick();

protected:
    void design() override;
    void onload() override;
    void onactivate() override;

private:
    int shown = 1;
};

namespace win {
brova::dice& dice();
}

} // namespace brova
