#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "ui/navigator.h"

namespace brova {

// The players' names.
class info2 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info2();
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QLabel*, 4> rowlabel{};         // Label2 .. Label5: "1人め" .. "4人め"
    std::array<QLineEdit*, 4> nameinputbox{};  // nameinputbox[i]: player i + 1
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QTimer* mtimer = nullptr;

    void okclick();
    void cancelclick();

    // The names the boxes show at design.
    static const std::array<QString, 4>& defaultnames();

protected:
    void design() override;
    void onload() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

namespace win {
brova::info2& info2();
}

} // namespace brova
