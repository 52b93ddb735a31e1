// A two-player game by the mouse, the real program driven from outside (endtoend.h).
#include "endtoend.h"
#include "ui/layer.h"

using namespace endtoend;

class test_endtoend_mouse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char* tool : {"xdotool", "import"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
        QVERIFY(QFile::exists(gamedir() + "/brova"));
        xs = new xserver;
        if (!xs->start()) {
            delete xs;
            xs = nullptr;
            QSKIP("Xvfb cannot be started");
        }
        shotroot = QDir(QStringLiteral(BROVA_GAME_DIR "/../tests/endtoend-screens")).absolutePath();
        QDir().mkpath(shotroot);
    }
    void cleanupTestCase()
    {
        delete xs;
        xs = nullptr;
    }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QDir game(gamedir());
        for (const QString& f : game.entryList({"town1.brov", "*.bmp"}, QDir::Files))
            QVERIFY(QFile::copy(game.filePath(f), folder->filePath(f)));
    }

    QString shots(const char* name)
    {
        const QString d = shotroot + "/" + name;
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        return d;
    }

    // Two players, two years, by the mouse, buying a shop wherever the money goes far enough:
    // the results window at the end; the shops bought stand in the city file under the names
    // typed.
    void twoplayersbymouse()
    {
        player p(folder->path(), player::mouse, shots("twoplayers-mouse"));
        p.buyshops = true;
        p.start();
        if (QTest::currentTestFailed())
            return;
        p.newgame(2, 2);
        if (QTest::currentTestFailed())
            return;
        p.play(150000);
        QCOMPARE(p.exitcode(), 0);
        QCOMPARE(p.ending, QStringLiteral("results"));
        QCOMPARE(p.rolls, 48);
        QVERIFY(p.shopsbought > 0);
        const QByteArray towns = contents(folder->filePath("town0.brov"));
        QVERIFY2(towns.contains("SHOP"), "no shop of the ones named is in the city file");
    }

private:
    QString shotroot;
    std::unique_ptr<QTemporaryDir> folder;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    brova::ui::setupapplication(app);
    test_endtoend_mouse t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_endtoend_mouse.moc"
