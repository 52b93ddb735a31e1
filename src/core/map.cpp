#include "core/map.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(map)

namespace brova {

map::map() : ui::form(QStringLiteral("MAP"), 9780, 6855, true)
{
    buildlayout();
    buildmenus();
    buildanimations();
    ui::setboardwindow(this);
}

void map::buildlayout() {}
void map::buildmenus() {}

void map::onload() {}
void map::startup() { load(); }
void map::closebox() { ui::endprogram(); }
void map::keyPressEvent(QKeyEvent* e) { ui::form::keyPressEvent(e); }
bool map::eventFilter(QObject* o, QEvent* e) { return ui::form::eventFilter(o, e); }

void map::start() {}
void map::position(int16_t) {}
void map::settown() {}
void map::setplayer() {}
void map::savegameclick() {}
void map::loadgameclick() {}

} // namespace brova
