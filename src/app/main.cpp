#include <QApplication>

#include "core/map.h"
#include "ui/layer.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    brova::ui::setupapplication(app);
    // The board window's load handler runs the whole start-up, greeting and set-up included.
    brova::win::map().startup();
    return app.exec();
}
