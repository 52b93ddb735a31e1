#include <QApplication>

#include "core/map.h"
#include "ui/layer.h"
#include "ui/platform.h"

int main(int argc, char** argv)
{
    if (const QByteArray p = brova::ui::qpaplatform(QProcessEnvironment::systemEnvironment()); !p.isEmpty())
        qputenv("QT_QPA_PLATFORM", p);
    QApplication app(argc, argv);
    brova::ui::setupapplication(app);
    // The board window's load handler runs the whole start-up, greeting and set-up included.
    brova::win::map().startup();
    return app.exec();
}
