#pragma once
// The tabbed container: one page per tab, captions settable by index.
#include <QTabWidget>

namespace brova::ui {

class sstab : public QTabWidget {
    Q_OBJECT
public:
    // `tabs` pages, placed in twips within the parent.
    sstab(QWidget* parent, int left, int top, int width, int height, int tabs);
    QWidget* page(int i) const { return widget(i); }
    void setcaption(int i, const QString& caption) { setTabText(i, caption); }
};

} // namespace brova::ui
