/*
 * Gives tests a scratch folder, fixed random draws, record files and timers that act on modal
 * windows. A modal call blocks the test in a nested event loop, so whatever is to close the window
 * must be armed before that call and run from a QTimer inside the loop. whenmodal() and
 * autodismiss() poll for one given window, while modalwatch looks at whichever is active. On a
 * failure whenmodal() and modalwatch hide the open forms, which lets the blocked calls return.
 */
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/notice.h"
#include "core/state.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "ui/form.h"
#include "ui/layer.h"

namespace brova::test {

datadir::datadir(bool startdata) : previous(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
    if (startdata)
        for (const char* f : {"town1.brov", "tave1.bmp", "tave2.bmp", "tave3.bmp"})
            QFile::copy(gamefile(f), dir.filePath(f));
}

// Runs before the members are destroyed, so the process has left the folder when QTemporaryDir
// removes it.
datadir::~datadir() { QDir::setCurrent(previous); }

shopinfo& shopdialog(int kind)
{
    switch (kind) {
    case 1: return win::shop1info();
    case 2: return win::shop2info();
    case 3: return win::shop3info();
    case 4: return win::shop4info();
    case 5: return win::shop5info();
    case 6: return win::shop6info();
    default: return win::shop7info();
    }
}

QString gamefile(const QString& name) { return QDir(BROVA_GAME_DIR).filePath(name); }

// The middle of the k-th of n equal parts of 0..1, away from both edges so that rounding cannot
// reach a neighbour: k = 3, n = 6 gives 2.5 / 6, about 0.417.
double drawvalue(int k, int n) { return (k - 0.5) / n; }

void scriptdraws(const std::vector<std::pair<int, int>>& draws)
{
    std::vector<double> v;
    for (auto [k, n] : draws)
        v.push_back(drawvalue(k, n));
    ui::scriptrandom(v);
}

void hideall()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::form*>(w); f && f->isVisible())
            f->hidewindow();
}

// The timer belongs to qApp and is not stopped here, so w must outlive all later event handling.
void autodismiss(QWidget* w)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [w] {
        if (w->isVisible() && QApplication::activeModalWidget() == w)
            if (auto* f = qobject_cast<ui::form*>(w))
                f->hidewindow();
    });
    poll->start();
}

namespace {

// A window as a failure message names it: its caption and its class.
QString windowname(const QWidget* w)
{
    return QStringLiteral("\"%1\" (%2)").arg(w->windowTitle(), QString::fromLatin1(w->metaObject()->className()));
}

class modalwatch : public QObject {
public:
    explicit modalwatch(int limitms) : QObject(qApp), limit(limitms)
    {
        qApp->installEventFilter(this);
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [this] { look(); });
        poll.start();
    }

private:
    // Each modal showing is timed from its own start, however often the same window shows.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A repeated showing of one window restarts the clock here; look() alone could not tell it
        // from one long showing.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isModal()) {
            shown = static_cast<QWidget*>(o);
            clock.start();
        }
        return false;
    }
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // After a failure the limit no longer counts: the next poll, at most about 50 ms on, ends
        // the showing.
        if (QTest::currentTestFailed()) {
            endshowing(modal);
            return;
        }
        // If B opens over A and then goes, A is timed afresh from here. The QPointer turns null
        // when its window is deleted, so a new window at the same address is not taken for the old
        // one.
        if (modal != shown) { // shown before the watch began, or under a window that went
            shown = modal;
            clock.start();
            return;
        }
        if (clock.elapsed() < limit)
            return;
        // qFail() records the failure and returns, so the window must still be hidden for the test
        // to go on.
        QTest::qFail(qPrintable(QStringLiteral("window %1 stayed open for %2 s with nothing in the "
                                               "test to close it")
                                    .arg(windowname(modal))
                                    .arg(limit / 1000)),
                     __FILE__, __LINE__);
        endshowing(modal);
    }
    // Ends every showing of the game's windows, and the modal window's own if it is
    // another kind of window.
    static void endshowing(QWidget* modal)
    {
        hideall();
        if (modal->isVisible())
            modal->hide();
    }

    const int limit;
    QTimer poll;
    QPointer<QWidget> shown;
    QElapsedTimer clock;
};

} // namespace

void watchmodals(int limitms)
{
    // The first call fixes the limit; later calls change nothing.
    static modalwatch* watch = nullptr;
    if (!watch)
        watch = new modalwatch(limitms);
}

void whenmodal(QWidget* w, std::function<void()> act, int timeoutms)
{
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (w->isVisible() && QApplication::activeModalWidget() == w) {
            // Stopped before act(), which may run an event loop of its own; a live timer would
            // fire there and call act() again. deleteLater() is needed because the timer is still
            // emitting.
            poll->stop();
            poll->deleteLater();
            act();
        } else if (clock->elapsed() > timeoutms) {
            poll->stop();
            poll->deleteLater();
            QTest::qFail(qPrintable(QStringLiteral("window %1 did not show modally within %2 ms")
                                        .arg(windowname(w))
                                        .arg(timeoutms)),
                         __FILE__, __LINE__);
            hideall();
        }
    });
    poll->start();
}

const square* cell(int column, int row)
{
    for (const square& s : boardtable)
        if (s.column == column && s.row == row)
            return &s;
    return nullptr;
}

// Text already at fieldchars or longer gets no spaces and is not cut.
QString field(const QString& s) { return s + QString(fieldchars - s.size(), QLatin1Char(' ')); }

QByteArray filebytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writebytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void writecityfile(const std::vector<townrecord>& cities,
                   const std::function<void(int, QByteArray&)>& patch)
{
    // Closed before the file is rewritten, so that the reopening below starts from the new
    // content.
    townfile.close();
    QByteArray all;
    for (int r = 1; r <= int(cities.size()); ++r) {
        QByteArray b = encode(cities[r - 1]);
        if (patch)
            patch(r, b);
        all += b;
    }
    writebytes(workingtownfile, all);
    QVERIFY(townfile.open(workingtownfile, townrecordlen));
}

int shownportrait(const QLabel* picture)
{
    // Both images are brought to one format, so that the comparison rests on pixels and not on how
    // each was stored.
    const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull())
        return 0;
    for (int i = 1; i <= 3; ++i) {
        const QImage portrait(gamefile(QStringLiteral("tave%1.bmp").arg(i)));
        if (!portrait.isNull() && portrait.convertToFormat(QImage::Format_RGB32) == shown)
            return i;
    }
    return 0;
}

QString withnotice(const std::function<void()>& act)
{
    QString text;
    // Armed first, because act() does not return while the notice is open. If no notice shows, the
    // text stays empty.
    whenmodal(&win::notice(), [&] {
        text = win::notice().Label1->text();
        QTest::mouseClick(win::notice().okbutton, Qt::LeftButton);
    });
    act();
    return text;
}

void catchprogramend()
{
    ui::setendhandler([] { hideall(); });
}

} // namespace brova::test
