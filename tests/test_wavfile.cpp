// Reading WAV files into the sound player's form: 16-bit mono at 22 050 Hz.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <sys/resource.h>

#include "testmain.h"
#include "wavfile.h"

namespace {

// The low `bytes` bytes of v, little-endian.
QByteArray le(quint32 v, int bytes)
{
    char b[4];
    qToLittleEndian(v, b);
    // qToLittleEndian puts the lowest byte first, so cutting the four bytes short keeps the low
    // end of v: le(16, 2) is 10 00 in hex.
    return QByteArray(b, bytes);
}

// A RIFF WAVE file: "fmt " chunk, any chunks given, then "data" (its length as given, or the
// length of the bytes).
QByteArray wav(int format, int channels, int rate, int bits, const QByteArray& data,
               const QByteArray& between = {}, qint64 datalen = -1)
{
    QByteArray fmt = le(quint32(format), 2) + le(quint32(channels), 2) + le(quint32(rate), 4) +
                     le(quint32(rate * channels * bits / 8), 4) + le(quint32(channels * bits / 8), 2) +
                     le(quint32(bits), 2);
    QByteArray body = "WAVEfmt " + le(16, 4) + fmt + between + "data" +
                      le(quint32(datalen < 0 ? data.size() : datalen), 4) + data;
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

QByteArray s16(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le(quint32(quint16(qint16(x))), 2);
    return b;
}

} // namespace

class test_wavfile : public QObject {
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("samples");
        QTest::newRow("16-bit mono at 22050 Hz")
            << wav(1, 1, 22050, 16, s16({1000, -2000, 32767, -32768})) << QList<int>{1000, -2000, 32767, -32768};
        // An 8-bit sample b becomes (b - 128) * 256, so 0xff gives 127 * 256 = 32512. The explicit
        // length 3 keeps the closing zero byte.
        QTest::newRow("8-bit mono, 128 is silence")
            << wav(1, 1, 22050, 8, QByteArray("\x80\xff\x00", 3)) << QList<int>{0, 32512, -32768};
        // Each left and right pair is averaged: (1000 + 3000) / 2 = 2000.
        QTest::newRow("16-bit stereo mixed down")
            << wav(1, 2, 22050, 16, s16({1000, 3000, -100, -300})) << QList<int>{2000, -200};
        // The expected 0 and 200 are every second sample; averaging pairs would give 50 and 250.
        QTest::newRow("44100 Hz brought to half the samples")
            << wav(1, 1, 44100, 16, s16({0, 100, 200, 300})) << QList<int>{0, 200};
        // RIFF chunks start on even offsets, so a chunk of length 3 is followed by one pad byte
        // that its length does not count.
        QTest::newRow("an odd-length chunk before the data")
            << wav(1, 1, 22050, 16, s16({5, 6}), "LIST" + le(3, 4) + QByteArray("abc\0", 4))
            << QList<int>{5, 6};
        QTest::newRow("data shorter than its chunk says")
            << wav(1, 1, 22050, 16, s16({7, 8}), {}, 400) << QList<int>{7, 8};
        QTest::newRow("floating-point samples") << wav(3, 1, 22050, 32, QByteArray(8, '\0')) << QList<int>{};
        QTest::newRow("not a RIFF file") << QByteArray("RIFX\0\0\0\0WAVE", 12) << QList<int>{};
        // The cut at 36 falls just before "data": 12 bytes of RIFF header, 8 of chunk header and
        // 16 of format.
        QTest::newRow("no data chunk") << wav(1, 1, 22050, 16, {}).left(36) << QList<int>{};
        QTest::newRow("empty file") << QByteArray() << QList<int>{};
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, samples);
        QTemporaryDir dir;
        QFile f(dir.filePath("x.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        // Closing flushes the bytes to disk before readwav opens the file by its path.
        f.close();
        const std::vector<short> got = brova::readwav(f.fileName().toStdString(), 22050);
        QCOMPARE(QList<int>(got.begin(), got.end()), samples);
    }

    // A file whose header no sound file could sanely have is silent: it is never decoded into
    // the buffer its header asks for, nor read whole, and the game plays on. Each file is
    // `head`, then a hole of `hole` bytes (a sparse file: it takes no room on disk), then `tail`.
    void outside_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("hole");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("samples");
        const qint64 gib = qint64(1) << 30;
        const QByteArray tenth(4410, '\x11'); // a tenth of a second of 16-bit mono at 22 050 Hz
        // Each bound on its own: every file outside one bound is well inside the others (a
        // few seconds at most), and the file at the bound beside it is heard.
        QTest::newRow("a rate of 1 Hz") << wav(1, 1, 1, 16, QByteArray(40, '\x11')) << qint64(0)
                                        << QByteArray() << 0;
        QTest::newRow("7999 Hz") << wav(1, 1, 7999, 16, QByteArray(15998, '\x11')) << qint64(0)
                                 << QByteArray() << 0;
        QTest::newRow("8000 Hz") << wav(1, 1, 8000, 16, QByteArray(16000, '\x11')) << qint64(0)
                                 << QByteArray() << 22050;
        QTest::newRow("192000 Hz") << wav(1, 1, 192000, 16, QByteArray(384000, '\x11')) << qint64(0)
                                   << QByteArray() << 22050;
        QTest::newRow("192001 Hz") << wav(1, 1, 192001, 16, QByteArray(384002, '\x11')) << qint64(0)
                                   << QByteArray() << 0;
        QTest::newRow("a rate of 1 MHz") << wav(1, 1, 1000000, 16, QByteArray(200000, '\x11'))
                                         << qint64(0) << QByteArray() << 0;
        QTest::newRow("8 channels") << wav(1, 8, 22050, 16, QByteArray(2205 * 16, '\x11')) << qint64(0)
                                    << QByteArray() << 2205;
        QTest::newRow("9 channels") << wav(1, 9, 22050, 16, QByteArray(2205 * 18, '\x11')) << qint64(0)
                                    << QByteArray() << 0;
        QTest::newRow("1000 channels") << wav(1, 1000, 22050, 16, QByteArray(200000, '\x11'))
                                       << qint64(0) << QByteArray() << 0;
        QTest::newRow("a sound of 59 s") << wav(1, 1, 22050, 16, QByteArray(59 * 44100, '\x11'))
                                         << qint64(0) << QByteArray() << 59 * 22050;
        QTest::newRow("a sound of 60 s") << wav(1, 1, 22050, 16, QByteArray(60 * 44100, '\x11'))
                                         << qint64(0) << QByteArray() << 60 * 22050;
        QTest::newRow("a sound of 61 s") << wav(1, 1, 22050, 16, QByteArray(61 * 44100, '\x11'))
                                         << qint64(0) << QByteArray() << 0;
        QTest::newRow("48000 Hz stereo") << wav(1, 2, 48000, 16, QByteArray(192000, '\x11'))
                                         << qint64(0) << QByteArray() << 22050;
        // Files of absurd size: a data chunk of 3 GiB, and an unknown chunk of 2 GiB before a
        // short data chunk.
        QTest::newRow("3 GiB of data") << wav(1, 1, 22050, 16, {}, {}, int(3 * gib)) << 3 * gib
                                       << QByteArray() << 0;
        QTest::newRow("a chunk of 2 GiB before the data")
            << wav(1, 1, 22050, 16, {}, {}, 0).chopped(8) + "junk" + le(quint32(2 * gib), 4)
            << 2 * gib << "data" + le(quint32(tenth.size()), 4) + tenth << 2205;
        // Chunks walked one by one: a file has a handful before its data; one whose format and
        // data come only after 32 MiB of empty chunks (four million of them) is silent.
        const QByteArray sound = wav(1, 1, 22050, 16, tenth);
        QByteArray dozen;
        for (int i = 0; i < 12; ++i)
            dozen += "junk" + le(2, 4) + "ab";
        QTest::newRow("a dozen chunks before the format and the data")
            << sound.left(12) + dozen + sound.mid(12) << qint64(0) << QByteArray() << 2205;
        QTest::newRow("four million empty chunks before the format and the data")
            << sound.left(12) << (qint64(32) << 20) << sound.mid(12) << 0;
    }
    void outside()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, hole);
        QFETCH(QByteArray, tail);
        QFETCH(int, samples);
        QTemporaryDir dir;
        QFile f(dir.filePath("x.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(head), head.size());
        QVERIFY(f.resize(head.size() + hole) && f.seek(head.size() + hole));
        QCOMPARE(f.write(tail), tail.size());
        f.close();
        rusage before, after;
        getrusage(RUSAGE_SELF, &before);
        const std::vector<short> got = brova::readwav(f.fileName().toStdString(), 22050);
        getrusage(RUSAGE_SELF, &after);
        QCOMPARE(int(got.size()), samples);
        // The longest sound that is heard, a minute, takes 2.6 MB as the player holds it.
        const long grownkb = after.ru_maxrss - before.ru_maxrss;
        QVERIFY2(grownkb < 32 * 1024, qPrintable(QStringLiteral("reading took %1 MB").arg(grownkb / 1024)));
    }

    void missingfile()
    {
        QTemporaryDir dir;
        QVERIFY(brova::readwav(dir.filePath("none.wav").toStdString(), 22050).empty());
    }
};

BROVA_TEST_MAIN(test_wavfile)
#include "test_wavfile.moc"
