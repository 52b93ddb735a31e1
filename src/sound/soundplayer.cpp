// The sound player, a module of its own that the game loads at its first sound, so that the
// audio libraries are not loaded before they are needed.
#include <QCoreApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <map>

namespace {

bool audioavailable()
{
    // Without an audio output a sound effect would report itself playing forever.
    static const bool available = !QMediaDevices::audioOutputs().isEmpty();
    return available;
}

QSoundEffect* playing = nullptr;

} // namespace

// Plays the WAV file at `path` (UTF-8) asynchronously; a new sound cuts off one still playing.
extern "C" Q_DECL_EXPORT void brova_playsound(const char* path)
{
    if (!audioavailable())
        return;
    const QString file = QString::fromUtf8(path);
    static std::map<QString, QSoundEffect*> effects; // each sound is loaded once
    QSoundEffect*& e = effects[file];
    if (!e) {
        if (!QFile::exists(file))
            return;
        e = new QSoundEffect(QCoreApplication::instance());
        e->setSource(QUrl::fromLocalFile(file));
    }
    if (playing && playing != e)
        playing->stop();
    e->stop();
    e->play();
    playing = e;
}
