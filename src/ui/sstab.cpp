/*
 * Builds the tab container with empty, uncaptioned pages, numbered from 0 to tabs - 1.
 */
#include "ui/sstab.h"

#include "ui/layer.h"

namespace brova::ui {

sstab::sstab(QWidget* parent, int left, int top, int width, int height, int tabs) : QTabWidget(parent)
{
    place(this, left, top, width, height);
    for (int i = 0; i < tabs; ++i)
        addTab(new QWidget, QString());
}

} // namespace brova::ui
