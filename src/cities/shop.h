#pragma once
// The shop-founding dialog: the buyer names the newly bought place and picks its kind.
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace brova {

class shop : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop();

    // Controls (Label1 the message panel, Picture1 the portrait, mouse1 the mouth).
    QLabel* Label2 = nullptr;
    QLineEdit* nameinputbox = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* shopkind = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QTimer* mtimer = nullptr; // 500 ms, drives mouse1

protected:
    void design() override;
    void onload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void okclick();
};

namespace win {
brova::shop& shop();
}

} // namespace brova
