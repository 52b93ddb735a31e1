/*
 * Collects the players' names and writes them to gamedata when OK is clicked. The constructor
 * builds four rows, design hides them and fills in the default names, and onload then shows as
 * many rows as gamedata.players asks for, so that count has to be set beforehand. Both ways out
 * unload the window; OK saves the names first, and CANCEL or Escape in a name box goes back
 * without saving.
 */
#include "core/info2.h"

#include <QKeyEvent>
#include <QValidator>

#include "core/info1.h"
#include "core/info3.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/sjis.h"
#include "ui/window.h"

BROVA_WINDOW(info2)

namespace brova {

namespace {

// A name holds only characters that Shift-JIS can store: an edit that would bring in any
// other character is refused as it is typed or pasted.
class sjisvalidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // QLineEdit drops an edit judged Invalid and keeps the old text. The null character gets
        // its own test beside the Shift-JIS check.
        return ui::sjisable(input) && !input.contains(QChar(u'\0')) ? Acceptable : Invalid;
    }
};

} // namespace

const std::array<QString, 4>& info2::defaultnames()
{
    static const std::array<QString, 4> names = {QStringLiteral("TAVELRO"), QStringLiteral("PELOMIRU"),
                                                 QStringLiteral("ERUSA"), QStringLiteral("Q'v")};
    return names;
}

info2::info2() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7725, 3870)
{
    mtimer = mtimer1;
    Label1->setText(QStringLiteral("プレイヤーの名前を入力してください"));
    Label7 = ui::whitelabel(client(), 150, 600, 3615, 255, QStringLiteral("キーボードで操作する場合は"));
    Label6 = ui::whitelabel(client(), 150, 960, 3615, 255, QStringLiteral("TABキーで移動します"));
    // One validator serves all four boxes; the window owns it, as setValidator does not take
    // ownership.
    auto* validator = new sjisvalidator(this);
    for (int i = 0; i < 4; ++i) {
        const int top = 1800 + 360 * i;
        rowlabel[i] = ui::whitelabel(client(), 600, top, 495, 255, QStringLiteral("%1人め").arg(i + 1));
        rowlabel[i]->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        nameinputbox[i] = ui::textbox(client(), 1320, top, 2535, 270);
        nameinputbox[i]->setValidator(validator);
        nameinputbox[i]->installEventFilter(this);
        // Only the box that changed counts.
        connect(nameinputbox[i], &QLineEdit::textChanged, this,
                [this](const QString& text) { okbutton->setEnabled(!text.isEmpty()); });
    }
    okbutton = ui::button(client(), 4320, 3360, 1575, 375, QStringLiteral("ＯＫ"));
    cancelbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("CANCEL"));
    connect(okbutton, &QPushButton::clicked, this, &info2::okclick);
    connect(cancelbutton, &QPushButton::clicked, this, &info2::cancelclick);

    for (int i = 0; i < 3; ++i)
        setTabOrder(nameinputbox[i], nameinputbox[i + 1]);
    setTabOrder(nameinputbox[3], okbutton);
    setTabOrder(okbutton, cancelbutton);
    setTabOrder(cancelbutton, Picture1);
    ui::passfocus(Picture1, [this] { return nameinputbox[0]; });
    // Has to come last: design sets the box texts, which fires textChanged, and that handler uses
    // okbutton.
    info2::design();
}

void info2::design()
{
    ui::navigatorwindow::design();
    Picture1->setPixmap(storedportrait());
    for (int i = 0; i < 4; ++i) {
        rowlabel[i]->hide();
        nameinputbox[i]->hide();
        nameinputbox[i]->setText(defaultnames()[i]);
    }
    okbutton->setEnabled(true);
}

void info2::onload()
{
    centeronscreen();
    for (int i = 0; i < 4; ++i) {
        // With players = 2, rows 0 and 1 appear and rows 2 and 3 stay hidden.
        const bool shown = i < gamedata.players;
        rowlabel[i]->setVisible(shown);
        nameinputbox[i]->setVisible(shown);
    }
    mtimer->start();
}

void info2::showEvent(QShowEvent* e)
{
    ui::navigatorwindow::showEvent(e);
    nameinputbox[0]->setFocus();
}

bool info2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        for (QLineEdit* box : nameinputbox)
            if (o == box) {
                cancelclick();
                // The key is used up here, so neither the box nor the window acts on Escape as
                // well.
                return true;
            }
    return ui::navigatorwindow::eventFilter(o, e);
}

void info2::okclick()
{
    // All four names are stored whatever the player count, so hidden rows hand over their default
    // names. They are read before unload, which discards the box contents; playername counts from
    // 1, the boxes from 0.
    for (int i = 1; i <= 4; ++i)
        gamedata.playername(i) = namefield(nameinputbox[i - 1]->text());
    mtimer->stop();
    unload();
    win::info3().showmodal();
}

void info2::cancelclick()
{
    mtimer->stop();
    unload(); // the names typed are lost
    win::info1().showmodal();
}

} // namespace brova
