#include <QApplication>

#include "core/map.h"
#include "ui/layer.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    brova::ui::setupapplication(app);
    brova::ui::seedfromclock();
    brova::win::map().startup();
    return app.exec();
}
