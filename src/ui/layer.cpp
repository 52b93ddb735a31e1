/*
 * Makes the controls that windows place in twips and holds what the whole program shares: the
 * board window, the sound log, the random source and the closers run at the end. setupapplication
 * registers the pictures before it reads the icon from them. Random draws go through rnd, which
 * uses up the scripted values before it turns to the generator. endprogram runs the closers, then
 * either calls the installed handler and returns, or leaves the process.
 */
#include "ui/layer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <unistd.h>

#include "ui/form.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function, which inside brova::ui
// would be looked for under the wrong name.
static void initpictures()
{
    // The pictures are a resource of the static library; it has to be pulled in by name.
#ifdef BROVA_HAVE_PICTURES
    Q_INIT_RESOURCE(pictures);
#endif
}

namespace brova::ui {

namespace {
form* board = nullptr;
}

void setupapplication(QApplication& app)
{
    // Must come first: the window icon below is read from this resource.
    initpictures();
    // Substitutes count when the named family is not installed, and are tried in the order listed.
    QFont::insertSubstitutions(gamefontname, {"IPAPGothic", "IPA Pゴシック", "IPAGothic"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    app.setFont(gamefont(9));
    app.setWindowIcon(windowicon());
}

void setboardwindow(form* b) { board = b; }
form* boardwindow() { return board; }

QPixmap picture(const QString& name)
{
    // An unknown name gives a null pixmap, not an error.
    QPixmap p(QStringLiteral(":/pics/%1.png").arg(name));
    return p;
}

QPixmap windowicon() { return picture("icon"); }

QFont gamefont(double points, bool bold)
{
    QFont f(gamefontname);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    // Position and size are rounded separately, so an edge can lie a pixel away from the rounded
    // sum: left 100 and width 100 give 7 + 7 = 14, while px(200) is 13.
    w->setGeometry(px(left), px(top), px(width), px(height));
}

QLabel* label(QWidget* parent, int left, int top, int width, int height, const QString& text)
{
    auto* l = new QLabel(parent);
    // Names come from the records and from the players' typing: shown as they stand, never
    // taken for markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    place(l, left, top, width, height);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void onwhite(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    // Without this a child label leaves its background unpainted and the white does not show.
    l->setAutoFillBackground(true);
}

QLabel* whitelabel(QWidget* parent, int left, int top, int width, int height, const QString& text)
{
    QLabel* l = label(parent, left, top, width, height, text);
    onwhite(l);
    return l;
}

QString astyped(const QString& text)
{
    QString t = text;
    // "A&B" becomes "A&&B", which Qt draws as "A&B".
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QPushButton* button(QWidget* parent, int left, int top, int width, int height, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    place(b, left, top, width, height);
    // No button becomes a default button by taking the focus; a window names its own.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* textbox(QWidget* parent, int left, int top, int width, int height, const QString& text)
{
    auto* t = new QLineEdit(text, parent);
    place(t, left, top, width, height);
    return t;
}

QLabel* picturebox(QWidget* parent, int left, int top, int width, int height, bool border)
{
    auto* p = new QLabel(parent);
    place(p, left, top, width, height);
    if (border)
        p->setFrameStyle(QFrame::Box | QFrame::Plain);
    p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel takes no focus by default; this lets it in by click and by Tab.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

QLabel* image(QWidget* parent, int x, int y, int w, int h, const QPixmap& pic)
{
    auto* i = new QLabel(parent);
    // Pixels, unlike the twips of the helpers above.
    i->setGeometry(x, y, w, h);
    i->setPixmap(pic);
    // Clicks on the image go to the widget beneath it.
    i->setAttribute(Qt::WA_TransparentForMouseEvents);
    return i;
}

namespace {
class focuspasser : public QObject {
public:
    focuspasser(QObject* parent, std::function<QWidget*()> t) : QObject(parent), to(std::move(t)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (QWidget* w = to())
                w->setFocus(Qt::OtherFocusReason);
        // The event is not swallowed, so the widget still handles its own focus-in.
        return false;
    }
    // Asked at each focus-in, so the target may change while the program runs.
    std::function<QWidget*()> to;
};
} // namespace

void passfocus(QWidget* from, std::function<QWidget*()> to)
{
    // The filter is a child of the widget it watches and is deleted with it.
    from->installEventFilter(new focuspasser(from, std::move(to)));
}

// Sounds ------------------------------------------------------------------------------

std::vector<QString>& soundlog()
{
    static std::vector<QString> log;
    return log;
}

void playsound(const QString& name)
{
    soundlog().push_back(name);
    // The 4097th entry drops the oldest 2048 and leaves 2049, so positions in the log shift.
    if (soundlog().size() > 4096)
        soundlog().erase(soundlog().begin(), soundlog().begin() + 2048);
    // The player lives in a module beside the program, loaded at the first sound; without it
    // (or with BROVA_NO_SOUND set) the game plays silently.
    using player = void (*)(const char*);
    // Set up once: the variable and the module are looked at for the first sound, and a null
    // result stays for the rest of the run.
    static const player play = []() -> player {
        if (qEnvironmentVariableIsSet("BROVA_NO_SOUND"))
            return nullptr;
        // Destroying a QLibrary does not unload its module, so the resolved pointer stays good
        // after this returns.
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath("brovasound"));
        return reinterpret_cast<player>(module.resolve("brova_playsound"));
    }();
    // The path's bytes last until this call returns; the player must not keep the pointer.
    if (play)
        play(QDir(QCoreApplication::applicationDirPath()).filePath(name).toUtf8().constData());
}

QPixmap navpicture(const QString& file)
{
    return QPixmap(QDir::current().filePath(file));
}

// Random source -----------------------------------------------------------------------

namespace {
std::mt19937_64& generator()
{
    // A fixed seed: until seedfromclock runs, each run draws the same numbers.
    static std::mt19937_64 g(5489u);
    return g;
}
std::deque<double>& script()
{
    static std::deque<double> s;
    return s;
}
bool saywhendry = false;
}

void seedfromclock()
{
    generator().seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double rnd()
{
    // A scripted value is returned as given, without a range check, and does not advance the
    // generator.
    if (!script().empty()) {
        const double v = script().front();
        script().pop_front();
        return v;
    }
    if (saywhendry) {
        // Cleared before printing, so the line appears once per call of scriptrandom.
        saywhendry = false;
        std::fputs("brova: the random script ran dry\n", stderr);
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

int randomdraw(int n)
{
    // Takes one value from rnd. With n = 6, 0.0 gives 1, 0.5 gives 4 and 0.999 gives 6.
    int k = static_cast<int>(n * rnd()) + 1;
    // A scripted 1.0 would give n + 1; it is held to n.
    return k > n ? n : k;
}

void scriptrandom(const std::vector<double>& values, bool saydry)
{
    // Replaces what was left of an earlier script; an empty list ends scripting.
    script().assign(values.begin(), values.end());
    saywhendry = saydry;
}

std::size_t scriptedleft() { return script().size(); }

// The end of the program ----------------------------------------------------------------

namespace {
std::function<void()> endhandler;
bool ended = false;
std::vector<std::function<void()>>& closers()
{
    static std::vector<std::function<void()>> c;
    return c;
}
}

void atprogramend(std::function<void()> closer) { closers().push_back(std::move(closer)); }

void endprogram()
{
    // Set before the closers run, so they already see programended() as true.
    ended = true;
    // Runs in order of registration. A closer must not register another, since growing the vector
    // would invalidate this loop.
    for (auto& c : closers())
        c();
    // With a handler installed endprogram returns, so its callers go on running. The closers stay
    // listed and run again at the next call.
    if (endhandler) {
        endhandler();
        return;
    }
    // _exit skips static destructors and the flushing of stdio, so buffered output is written out
    // here.
    std::fflush(nullptr);
    ::_exit(0);
}

bool programended() { return ended; }
// Clears the flag alone; the handler and the closers stay.
void resetprogramended() { ended = false; }
void setendhandler(std::function<void()> handler) { endhandler = std::move(handler); }

} // namespace brova::ui
