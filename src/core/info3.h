#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/navigator.h"
#include "ui/spinbutton.h"

namespace brova {

// The number of years.
class info3 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info3();
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr; // the number of years; locked
    ui::spinbutton* SpinButton1 = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QTimer* mtimer = nullptr;

    void spinup();
    void spindown();
    void okclick();
    void cancelclick();

protected:
    void design() override;
    void onload() override;
    // The close box stores nothing and goes back, as CANCEL does.
    void closebox() override { cancelclick(); }
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

namespace win {
brova::info3& info3();
}

} // namespace brova
