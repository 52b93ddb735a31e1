// Whole games as a player plays them, the real program driven from outside (endtoend.h).
#include "endtoend.h"
#include "ui/layer.h"

using namespace endtoend;

class test_endtoend : public QObject {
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

    // One player, one year, the keyboard alone: twelve rolls and the farewell ending.
    void oneplayerbykeyboard()
    {
        player p(folder->path(), player::keyboard, shots("oneplayer-keyboard"));
        p.start();
        if (QTest::currentTestFailed())
            return;
        p.newgame(1, 1);
        if (QTest::currentTestFailed())
            return;
        p.play(50000);
        QCOMPARE(p.exitcode(), 0);
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, 12);
        QVERIFY(QFile::exists(folder->filePath("town0.brov")));
        QVERIFY(QFile::exists(folder->filePath("player.brov")));
        QCOMPARE(contents(folder->filePath("town1.brov")), contents(gamedir() + "/town1.brov"));
    }

    // SAVE in the middle of a game, play on, LOAD: the game goes on from the save. After a
    // restart "つづき" resumes the same save, and both plays from it take the same rolls.
    void saveloadandcontinue()
    {
        int fromload = 0;
        {
            player p(folder->path(), player::keyboard, shots("saveload"));
            p.start();
            if (QTest::currentTestFailed())
                return;
            p.newgame(1, 1);
            if (QTest::currentTestFailed())
                return;
            p.play(20000, [&] { return p.rolls == 3; });
            p.filemenu("s");
            QVERIFY(QFile::exists(folder->filePath("town2.brov")));
            const QByteArray saved = contents(folder->filePath("player.brov"));
            QVERIFY(!saved.isEmpty());
            p.play(20000, [&] { return p.rolls == 6; });
            p.filemenu("o");
            QCOMPARE(contents(folder->filePath("player.brov")), saved);
            const int before = p.rolls;
            p.play(50000);
            QCOMPARE(p.exitcode(), 0);
            QCOMPARE(p.ending, QStringLiteral("farewell"));
            fromload = p.rolls - before;
            QVERIFY(fromload > 0);
        }
        player p(folder->path(), player::keyboard, shots("continue"));
        p.start();
        if (QTest::currentTestFailed())
            return;
        const window w = p.waitfor("^INFOMATION$");
        QVERIFY(!w.id.isEmpty());
        p.keys(w, {"Tab", "Return"}); // つづき
        p.play(50000);
        QCOMPARE(p.exitcode(), 0);
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, fromload);
    }

private:
    QString shotroot;
    std::unique_ptr<QTemporaryDir> folder;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    brova::ui::setupapplication(app);
    test_endtoend t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_endtoend.moc"
