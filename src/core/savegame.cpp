#include "core/savegame.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

#include "core/datacheck.h"
#include "core/notice.h"
#include "core/state.h"
#include "ui/recordfile.h"

namespace brova {

namespace {

const QString town0 = QString::fromLatin1(workingtownfile);
const QString town1 = QString::fromLatin1(starttownfile);
const QString town2 = QString::fromLatin1(savedtownfile);
const QString player = QString::fromLatin1(gamefile);

QString missing(const QString& file)
{
    return QStringLiteral("ファイル「%1」が見つかりません。").arg(file);
}

// A city file that holds all 20 cities; else the message that says what is wrong.
bool cityfileok(const QString& file, QString& why)
{
    switch (checkcityfile(file)) {
    case cityfilestate::missing:
        why = missing(file);
        return false;
    case cityfilestate::tooshort:
        why = QStringLiteral("ファイル「%1」は20都市分のデータがそろっていないので使えません。").arg(file);
        return false;
    case cityfilestate::corrupt:
        why = QStringLiteral("ファイル「%1」のデータはこわれているので使えません。").arg(file);
        return false;
    case cityfilestate::ok:
        break;
    }
    return true;
}

// The saved game record: record 1 of the game file, read without opening the file for
// writing (which would create it).
bool savedgameok(QString& why)
{
    QFile f(player);
    if (!f.exists()) {
        why = missing(player);
        return false;
    }
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.read(gamerecordlen) : QByteArray();
    gamerecord saved;
    if (!decode(bytes, saved)) {
        why = QStringLiteral("ファイル「%1」にセーブデータが入っていません。").arg(player);
        return false;
    }
    // A record that no game writes (no players, month 13, a car off the board...) cannot
    // be played on; it is refused before any file changes.
    if (!gamerecordsound(saved)) {
        why = QStringLiteral("ファイル「%1」のセーブデータはこわれているので使えません。").arg(player);
        return false;
    }
    return true;
}

const QString nocontinue = QStringLiteral("セーブしたゲームのつづきはできません。");
const QString nonewgame = QStringLiteral("新しいゲームを始めることができません。");

QString unwritable(const QString& file)
{
    return QStringLiteral("ファイル「%1」に書き込めません。").arg(file);
}

bool slotok()
{
    QString why;
    if (cityfileok(town2, why) && savedgameok(why))
        return true;
    shownotice(why + nocontinue);
    return false;
}

// The game file open for reading and writing records, as play needs it (SAVE writes it).
// False, after the message, when it cannot be opened so; it is then left closed.
bool opengamefile()
{
    if (playerfile.isopen() || playerfile.open(player, gamerecordlen))
        return true;
    playerfile.close();
    shownotice(unwritable(player) + nocontinue);
    return false;
}

// Whether the game file can be opened for writing, as a new game opens it once the set-up
// is over, found without changing it: a file that is there is opened and closed again; one
// that is not is made and removed.
bool gamefilewritable()
{
    QFile f(player);
    if (f.exists())
        return f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    if (!f.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;
    f.remove();
    return true;
}

// Writes the bytes to the file, whole and synced to the disk; false on any failure, with
// the partial file removed.
bool writewhole(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) {
        QFile::remove(file);
        return false;
    }
    return true;
}

// Replaces `to` with `from` in one step.
bool replace(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool readall(const QString& file, QByteArray& out)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// How SAVE ended: the game saved; not saved, with the previous slot as it was; or not saved,
// and the previous saved cities could not be put back either.
enum class saveoutcome { saved, kept, lost };

saveoutcome writeslot()
{
    const QString newtown = town2 + QStringLiteral(".new");
    const QString newplayer = player + QStringLiteral(".new");

    // The saved cities: the working city file as it stands (each city is written to the
    // disk as it changes).
    QByteArray cities;
    if (!readall(town0, cities))
        return saveoutcome::kept;

    // The game file with record 1 replaced; any bytes after it are kept.
    QByteArray game;
    if (QFile::exists(player) && !readall(player, game))
        return saveoutcome::kept;
    const QByteArray record = encode(gamedata);
    if (game.size() < gamerecordlen)
        game.resize(gamerecordlen);
    game.replace(0, gamerecordlen, record);

    // The previous saved cities, to put back should the second rename fail.
    QByteArray oldcities;
    const bool hadcities = QFile::exists(town2);
    if (hadcities && !readall(town2, oldcities))
        return saveoutcome::kept;

    if (!writewhole(newtown, cities))
        return saveoutcome::kept;
    if (!writewhole(newplayer, game)) {
        QFile::remove(newtown);
        return saveoutcome::kept;
    }
    if (!replace(newtown, town2)) {
        QFile::remove(newtown);
        QFile::remove(newplayer);
        return saveoutcome::kept;
    }
    // The open game file keeps the file it opened; it must follow the new one.
    const bool wasopen = playerfile.isopen();
    playerfile.close();
    saveoutcome outcome = saveoutcome::saved;
    if (!replace(newplayer, player)) {
        QFile::remove(newplayer);
        // The new saved cities must not stand beside the previous game record.
        bool back = false;
        if (!hadcities) {
            back = QFile::remove(town2);
        } else if (writewhole(newtown, oldcities)) {
            back = replace(newtown, town2);
            if (!back)
                QFile::remove(newtown);
        }
        outcome = back ? saveoutcome::kept : saveoutcome::lost;
    }
    if (wasopen)
        playerfile.open(player, gamerecordlen);
    return outcome;
}

// LOAD's copy of the saved cities over the working city file, with the working city file
// opened again. The file in play is moved aside first and comes back, still open, should the
// copy or the opening fail; false then, with the reason in `why`, and the game as it was.
bool replaceworkingcities(QString& why)
{
    const QString aside = town0 + QStringLiteral(".old");
    const bool had = QFile::exists(town0);
    const QString unwritten = QStringLiteral("ファイル「%1」を書き込めません。").arg(town0);
    if (had && !replace(town0, aside)) {
        why = unwritten;
        return false;
    }
    ui::recordfile next;
    const bool copied = ui::copyfile(town2, town0);
    if (copied && next.open(town0, townrecordlen)) {
        townfile.swap(next); // the file in play is closed with `next`
        if (had)
            QFile::remove(aside);
        return true;
    }
    if (had)
        replace(aside, town0);
    else
        QFile::remove(town0);
    why = copied ? QStringLiteral("ファイル「%1」を開けません。").arg(town0) : unwritten;
    return false;
}

} // namespace

bool savetoslot()
{
    const saveoutcome outcome = writeslot();
    if (outcome != saveoutcome::saved) {
        shownotice(QStringLiteral("セーブできませんでした。ファイル「%1」と「%2」をこのフォルダーに書き込めません。")
                       .arg(town2, player) +
                   (outcome == saveoutcome::kept ? QStringLiteral("前のセーブデータはそのまま残っています。")
                                                 : QStringLiteral("前のセーブデータも元に戻せませんでした。")));
        return false;
    }
    gamemode = 2;
    return true;
}

bool loadfromslot()
{
    if (!slotok() || !opengamefile())
        return false;
    // The game to be loaded, read as play reads it (through the open game file) before
    // anything changes.
    gamerecord saved;
    if (!readgame(saved) || !gamerecordsound(saved)) {
        shownotice(QStringLiteral("ロードできませんでした。ファイル「%1」のセーブデータを読めません。").arg(player));
        return false;
    }
    QString why;
    if (!replaceworkingcities(why)) {
        shownotice(QStringLiteral("ロードできませんでした。") + why);
        return false;
    }
    gamemode = 2;
    gamedata = saved;
    return true;
}

bool continuefromslot()
{
    if (!slotok() || !opengamefile())
        return false;
    if (!ui::copyfile(town2, town0)) {
        playerfile.close(); // as it was before: the game file is opened by a game only
        shownotice(QStringLiteral("ロードできませんでした。ファイル「%1」を書き込めません。").arg(town0));
        return false;
    }
    gamemode = 2;
    return true;
}

bool newfromstartdata()
{
    // A new game that could not keep its game file is refused before the set-up begins
    // and before the working city file changes.
    if (!gamefilewritable()) {
        shownotice(unwritable(player) + nonewgame);
        return false;
    }
    QString why;
    if (!cityfileok(town1, why)) {
        shownotice(why + nonewgame);
        return false;
    }
    if (!ui::copyfile(town1, town0)) {
        shownotice(nonewgame + QStringLiteral("ファイル「%1」を書き込めません。").arg(town0));
        return false;
    }
    gamemode = 1;
    return true;
}

bool storecity()
{
    if (writecity(townno))
        return true;
    shownotice(QStringLiteral("ファイル「%1」に書き込めませんでした。この町の変更はファイルに残りません。").arg(town0));
    return false;
}

} // namespace brova
