// What every window says before anything happens in it: its caption and client size, and
// each fixed text of its labels, buttons, frames, tabs, boxes, lists and menus; and the
// captions of every business offer.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "testmain.h"
#include "allwindows.h"
#include "boarddriver.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Every text that the window shows or holds in a control, one entry per control (list
// items and tab captions one entry each). A line break that a label sets to steer its
// wrapping is layout, not text, and is left out.
QStringList textsof(ui::form* w)
{
    QStringList all;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(c))
            all << QString(l->text()).remove(QLatin1Char('\n'));
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            all << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            all << g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            all << e->text();
        else if (auto* list = qobject_cast<QListWidget*>(c))
            for (int i = 0; i < list->count(); ++i)
                all << list->item(i)->text();
        else if (auto* tabs = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < tabs->count(); ++i)
                all << tabs->tabText(i);
        else if (auto* bar = qobject_cast<QMenuBar*>(c))
            for (QAction* a : bar->actions()) {
                all << a->text();
                if (a->menu())
                    for (QAction* item : a->menu()->actions())
                        all << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
    }
    return all;
}

// The window loaded as the game loads it.
ui::form* loadedwindow(const QString& name)
{
    if (name == "map")
        return &win::map(); // loaded by the session
    ui::form* w = test::windownamed(name);
    if (w)
        w->load();
    return w;
}

} // namespace

class test_texts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        session = std::make_unique<test::windowsession>();
        QFile::copy("town1.brov", workingtownfile);
        QVERIFY(townfile.open(workingtownfile, townrecordlen));
    }

    void cleanupTestCase()
    {
        townfile.close();
        session.reset();
    }

    void captions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("widthtw");
        QTest::addColumn<int>("heighttw");
        QTest::newRow("board") << "map" << "MAP" << 9780 << 6855;
        QTest::newRow("greeting") << "info0" << "INFOMATION" << 7695 << 3855;
        QTest::newRow("players") << "info1" << "INFOMATION" << 7725 << 3870;
        QTest::newRow("names") << "info2" << "INFOMATION" << 7725 << 3870;
        QTest::newRow("years") << "info3" << "INFORMATION" << 7725 << 3825;
        QTest::newRow("dice") << "dice" << "DICE" << 1695 << 1230;
        QTest::newRow("income") << "syunyu" << "収入" << 3735 << 1095;
        QTest::newRow("expense") << "sisyutu" << "支出" << 3750 << 1095;
        QTest::newRow("about") << "aboutinfo" << "INFORMATION" << 7695 << 3855;
        QTest::newRow("city before an arrival") << "townmap" << "CITY" << 9105 << 3855;
        QTest::newRow("shop founding") << "shop" << "SHOP" << 5415 << 5295;
        QTest::newRow("owned shops") << "totalshop" << "所有店舗一覧" << 6735 << 5775;
        QTest::newRow("random event") << "ibentinfo" << "INFOMATION" << 7695 << 3840;
        QTest::newRow("ramen shop") << "shop1info" << "INFORMATION" << 7725 << 3870;
        QTest::newRow("restaurant") << "shop2info" << "INFOMATION" << 7740 << 3870;
        QTest::newRow("convenience store") << "shop3info" << "INFOMATION" << 7740 << 3840;
        QTest::newRow("book shop") << "shop4info" << "INFORMATION" << 7725 << 3855;
        QTest::newRow("music shop") << "shop5info" << "INFORMATION" << 7725 << 3855;
        QTest::newRow("hotel") << "shop6info" << "INFORMATION" << 7725 << 3870;
        QTest::newRow("amusement park") << "shop7info" << "INFORMATION" << 7740 << 3870;
        QTest::newRow("total assets") << "totalmoney" << "総資産" << 7575 << 5295;
        QTest::newRow("closing message") << "endinginfo" << "ENDING" << 7710 << 3870;
        QTest::newRow("results") << "endinginfo2" << "ENDING" << 8310 << 6375;
    }
    // The title bar and the client area of every window.
    void captions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(int, widthtw);
        QFETCH(int, heighttw);
        ui::form* w = loadedwindow(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->client()->size(), QSize(widthtw / 15, heighttw / 15));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // how many controls of the window show it

        auto row = [](const char* window, const char* text, int count = 1) {
            QTest::addRow("%s %s", window, text) << QString::fromUtf8(window) << QString::fromUtf8(text) << count;
        };
        // The board: arrow pad, game panel, status strip, menus.
        for (const char* t : {"上", "左", "下", "右", "人数：", "年数：", "人", "年", "名前：", "所持金：",
                              "ﾋﾞｰｽﾞ", "年目", "月", "FILE(&F)", "SAVE(&S)", "LOAD(&O)", "-", "END(&X)",
                              "SHOW(&V)", "総資産", "所有店舗", "ABOUT(&A)"})
            row("map", t);
        // The greeting.
        row("info0", "はじめまして、ナビゲーターを担当させていただきますタベルロといいます");
        row("info0", "はじめて");
        row("info0", "つづき");
        row("info0", "END");
        row("info0", "初めてやる人と、最初からやり直したい人は            「はじめて」を、");
        row("info0", "セーブデータをロードしたい人は「つづき」をクリックしてください");
        row("info0", "なお、このゲームはキーボードでも操作できます     "
                     "カーソルキーまたはTABキーで選んで、リターンキーで決定します");
        // The number of players.
        for (const char* t : {"何人で遊びますか？", "１人", "２人", "３人", "４人", "CANCEL"})
            row("info1", t);
        // The names.
        for (const char* t : {"プレイヤーの名前を入力してください", "キーボードで操作する場合は",
                              "TABキーで移動します", "1人め", "2人め", "3人め", "4人め", "TAVELRO",
                              "PELOMIRU", "ERUSA", "Q'v", "ＯＫ", "CANCEL"})
            row("info2", t);
        // The years.
        for (const char* t : {"最後に、遊ぶ年数を選んでください", "キーボードで操作する場合は",
                              "ROLLUPキーで年数が増えます", "ROLLDOWNキーで年数が減ります", "1", "ＯＫ",
                              "CANCEL"})
            row("info3", t);
        row("dice", "STOP");
        for (const char* t : {"ﾌﾟﾗｽ", "ﾋﾞｰｽﾞ", "STOP"})
            row("syunyu", t);
        for (const char* t : {"ﾏｲﾅｽ", "ﾋﾞｰｽﾞ", "STOP"})
            row("sisyutu", t);
        for (const char* t : {"BROVA", "作った日：1996/5/19", "OK"})
            row("aboutinfo", t);
        // The city: buttons, and the units of the four rows.
        for (const char* t : {"店を買う", "店に増資する", "町を出る", "CANCEL"})
            row("townmap", t);
        row("townmap", "ﾋﾞｰｽﾞ", 4);
        row("townmap", "%", 4);
        // The shop founding (its kind list below).
        for (const char* t : {"店の名前：", "店の種類：", "店の名前を入力し、店の種類を選んでください",
                              "キーボードで操作する場合は", "TABキーで移動します", "ＯＫ", "CANCEL"})
            row("shop", t);
        row("totalshop", "OK");
        row("ibentinfo", "OK");
        for (const char* w : {"shop1info", "shop2info", "shop3info", "shop4info", "shop5info", "shop6info",
                              "shop7info"})
            row(w, "OK");
        row("totalmoney", "ﾋﾞｰｽﾞ", 4);
        row("totalmoney", "OK");
        row("endinginfo", "OK");
        // The results: both tabs, the ranks and the titles, their units, the last button.
        for (const char* t : {"総資産ランキング", "店舗別ランキング", "１位", "２位", "３位", "４位",
                              "ラーメン王", "レストラン王", "コンビニ王", "本屋王", "楽器屋王", "ホテル王",
                              "遊園地王", "THANK YOU FOR YOUR PLAYING...  SEE YOU!"})
            row("endinginfo2", t);
        row("endinginfo2", "ﾋﾞｰｽﾞ", 4);
        row("endinginfo2", "件", 7);
    }
    // Each fixed text, exactly as the player reads it, on as many controls as carry it.
    void texts()
    {
        QFETCH(QString, window);
        QFETCH(QString, text);
        QFETCH(int, count);
        ui::form* w = loadedwindow(window);
        QVERIFY(w);
        const QStringList all = textsof(w);
        QVERIFY2(all.count(text) == count,
                 qPrintable(QStringLiteral("\"%1\" on %2 controls, expected %3; the window holds: %4")
                                .arg(text).arg(all.count(text)).arg(count).arg(all.join(" | "))));
    }

    // The kind list of the shop founding is in code order: position p is kind p + 1.
    void kindlistorder()
    {
        QVERIFY(loadedwindow("shop"));
        const QStringList expected = {"ラーメン屋", "レストラン", "コンビニ", "本屋", "楽器屋", "ホテル", "遊園地"};
        QStringList shown;
        for (int i = 0; i < win::shop().shopkind->count(); ++i)
            shown << win::shop().shopkind->item(i)->text();
        QCOMPARE(shown, expected);
    }

    void offercaptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const struct {
            int kind;
            const char* first[5];
            const char* second[5];
        } lists[] = {
            {1,
             {"カレーラーメン", "イタリアンラーメン", "納豆ラーメン", "チョコラーメン", "トマトラーメン"},
             {"アイスラーメン", "ソースラーメン", "ステーキラーメン", "和風ラーメン", "たこ焼きラーメン"}},
            {2,
             {"ステーキランチ", "山掛けそば", "長崎チャンポン", "お寿司セット", "特製ケーキ"},
             {"しゃぶしゃぶ", "とうきび", "フィッシュ＆チップス", "パエリア", "広島風お好み焼き"}},
            {4,
             {"漫画家のサイン会", "小説家の講演会", "推理小説フェア", "同人誌フェア", "キッズコミックフェア"},
             {"参考書フェア", "問題集フェア", "懐かしの漫画フェア", "コミック祭り", "古本たたき売り"}},
            {5,
             {"ギターフェア", "ミニライブ", "エフェクターフェア", "世界の楽器大会", "楽器何でも相談会"},
             {"ピアノ教室", "ロックギター講座", "中古楽器たたき売り", "洋楽スコアフェア",
              "ニューモデルギターの開発"}},
            {7,
             {"ジェットコースター", "メリーゴーランド", "お化け屋敷", "急流滑り", "ミュージカルシアター"},
             {"フリーフォール", "ゲームセンター", "動物牧場", "カリブの海賊船", "パレード"}},
        };
        for (const auto& l : lists)
            for (int d = 1; d <= 5; ++d)
                QTest::addRow("shop%dinfo draw %d", l.kind, d)
                    << l.kind << d << QString::fromUtf8(l.first[d - 1]) << QString::fromUtf8(l.second[d - 1]);
    }
    // Every caption of both choice lists of the five offers, by its draw.
    void offercaptions()
    {
        QFETCH(int, kind);
        QFETCH(int, draw);
        QFETCH(QString, first);
        QFETCH(QString, second);
        test::ownedshop(kind);
        // No boom (draw 2 of 10), then both captions by the same draw, then the winner.
        test::scriptdraws({{2, 10}, {draw, 5}, {draw, 5}, {1, 2}});
        shopinfo& w = test::shopdialog(kind);
        w.start(1);
        QCOMPARE(w.button1->text(), first);
        QCOMPARE(w.button2->text(), second);
        w.button1->click(); // settles the offer, so that OK closes the window again
        QVERIFY(w.okbutton->isEnabled());
        ui::scriptrandom({});
    }

    void offertexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("won");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QString>("outcome");
        const struct {
            int kind;
            const char* intro;
            const char* win;
            const char* loss;
        } texts[] = {
            {1, "に、新しいメニューを加えましょう", "新しいメニューは大当たりです！",
             "残念ながら新しいメニューはさっぱり人気がでません"},
            {2, "に、新しいメニューを加えましょう", "新しいメニューは大当たりです！",
             "残念ながら新しいメニューはさっぱり人気がでません"},
            {4, "にお客を呼ぶために、イベントを開きましょう", "イベントは大盛況です！",
             "残念ながらイベントは失敗してしまいました"},
            {5, "にお客を呼ぶために、イベントを開きましょう", "イベントは大盛況です！",
             "残念ながらイベントは失敗してしまいました"},
            {7, "に、新しいアトラクションを加えましょう", "新しいアトラクションは大当たりです！",
             "残念ながら新しいアトラクションはさっぱり人気がでません "}, // one space at its end
        };
        for (const auto& t : texts) {
            QTest::addRow("shop%dinfo won", t.kind) << t.kind << true << QString::fromUtf8(t.intro)
                                                   << QString::fromUtf8(t.win);
            QTest::addRow("shop%dinfo lost", t.kind) << t.kind << false << QString::fromUtf8(t.intro)
                                                    << QString::fromUtf8(t.loss);
        }
    }
    // The navigator's words of every offer: the proposal, and what came of it either way.
    void offertexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, won);
        QFETCH(QString, intro);
        QFETCH(QString, outcome);
        test::ownedshop(kind);
        // No boom, captions 1 and 1, button 1 wins, then the amount's draw.
        test::scriptdraws({{2, 10}, {1, 5}, {1, 5}, {1, 2}, {1, won ? 7 : 6}});
        shopinfo& w = test::shopdialog(kind);
        w.start(1);
        QCOMPARE(w.Label1->text(), QStringLiteral("たろうさん、駅前店") + intro);
        (won ? w.button1 : w.button2)->click();
        QCOMPARE(w.Label1->text(), outcome);
        ui::scriptrandom({});
    }

private:
    std::unique_ptr<test::windowsession> session;
};

BROVA_TEST_MAIN(test_texts)
#include "test_texts.moc"
