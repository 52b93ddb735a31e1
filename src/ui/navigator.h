#pragma once
// The navigator's message window: a white message panel, the navigator's portrait, and
// the two mouths inside the portrait with their timers.
#include <QLabel>
#include <QRect>
#include <QTimer>

#include "ui/form.h"

namespace brova::ui {

class navigatorwindow : public form {
    Q_OBJECT
public:
    // Rectangles in twips within the client area; the usual layout by default.
    navigatorwindow(const QString& caption, int clientwidth, int clientheight, bool controlbox = false,
                    QRect panel = QRect(120, 120, 4215, 3135),
                    QRect portrait = QRect(4440, 120, 3135, 3135));

    QLabel* Label1 = nullptr;   // the message panel
    QLabel* Picture1 = nullptr; // the portrait
    QLabel* mouse1 = nullptr;   // the smiling mouth, 15 x 11
    QLabel* mouse2 = nullptr;   // the straight mouth, 11 x 11
    QTimer* mtimer1 = nullptr;  // 300 ms, drives mouse1
    QTimer* mtimer2 = nullptr;  // 300 ms, drives mouse2

    // Flips a mouth between shown and hidden.
    static void mouthblink(QLabel* mouth);

    // The portrait stored with the set-up dialogs and the shop dialog.
    static QPixmap storedportrait();

protected:
    // Puts the panel, portrait and mouths back as at design: mouths hidden, timers off.
    void design() override;
};

} // namespace brova::ui
