// The signal sounds: the three WAV files the build puts into the program directory, read here by a
// reader of the format's own (RIFF chunks, PCM header, length, pitch counted from zero crossings), and
// the real sound back end playing them. Playing needs a sound server or device: without one (as on a
// build machine) that part is skipped, the rest runs everywhere.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/services.h"
#include "support/file_bytes.h"

namespace {

using testfiles::ReadAll;

std::string ProgramSound(const char* file) { return std::string(VORNEX_PROGRAM_DIR) + "/Sounds/" + file; }

uint32_t Le32(const std::string& b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, std::size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

struct Wave {
    std::string fault;  // empty: a valid file
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks after "RIFF....WAVE"; needs "fmt " before "data", both inside the file.
Wave ReadWave(const std::string& b) {
    Wave w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        w.fault = "no RIFF/WAVE header";
        return w;
    }
    if (Le32(b, 4) != b.size() - 8) {
        w.fault = "RIFF size does not match the file";
        return w;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size()) {
            w.fault = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt " && size >= 16) {
            w.format = Le16(b, at + 8);
            w.channels = Le16(b, at + 10);
            w.rate = Le32(b, at + 12);
            w.bits = Le16(b, at + 22);
            if (Le32(b, at + 16) != w.rate * w.channels * w.bits / 8 || Le16(b, at + 20) != w.channels * w.bits / 8) {
                w.fault = "byte rate or frame size does not match";
                return w;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || w.bits != 16 || size % 2 != 0) {
                w.fault = "data without a 16-bit format";
                return w;
            }
            for (uint32_t i = 0; i < size; i += 2) w.samples.push_back(static_cast<int16_t>(Le16(b, at + 8 + i)));
            return w;
        }
        at += 8 + size + (size & 1);
    }
    w.fault = "no data chunk";
    return w;
}

// The tones of a sound: runs of samples above 1 % of full scale, split at silences of 10 ms or more;
// each with its length and its pitch from the number of upward zero crossings.
struct Tone {
    double seconds, hz;
};
std::vector<Tone> Tones(const Wave& w) {
    std::vector<Tone> tones;
    const int quietRun = static_cast<int>(w.rate / 100);
    int start = -1, lastLoud = -1, crossings = 0;
    auto close = [&] {
        if (start < 0) return;
        const double seconds = double(lastLoud - start + 1) / w.rate;
        tones.push_back({seconds, crossings / seconds});
        start = -1;
        crossings = 0;
    };
    for (int i = 0; i < int(w.samples.size()); ++i) {
        const bool loud = std::abs(int(w.samples[i])) > 327;
        if (loud) {
            if (start < 0) start = i;
            lastLoud = i;
        } else if (start >= 0 && i - lastLoud >= quietRun) {
            close();
        }
        if (start >= 0 && i > 0 && w.samples[i - 1] < 0 && w.samples[i] >= 0) ++crossings;
    }
    close();
    return tones;
}

}  // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void shippedFilesAreShortDistinctPcmSounds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<double>>("pitchesHz");  // in the order played
        QTest::newRow("point saved: one high tone") << "ID_WAVE_OK1.wav" << QList<double>{1046.5};
        QTest::newRow("computation done: a rising pair") << "ID_WAVE_OK2.wav" << QList<double>{784.0, 1046.5};
        QTest::newRow("input error: a falling pair") << "ID_WAVE_FEHLER2.wav" << QList<double>{440.0, 311.1};
    }

    void shippedFilesAreShortDistinctPcmSounds() {
        QFETCH(QString, file);
        QFETCH(QList<double>, pitchesHz);
        const std::string bytes = ReadAll(ProgramSound(file.toUtf8().constData()));
        QVERIFY2(!bytes.empty(), qPrintable(file + " missing in the program directory"));
        const Wave w = ReadWave(bytes);
        QVERIFY2(w.fault.empty(), w.fault.c_str());
        QCOMPARE(w.format, uint16_t(1));  // PCM: every player reads it
        QCOMPARE(w.channels, uint16_t(1));
        QCOMPARE(w.rate, uint32_t(22050));
        QCOMPARE(w.bits, uint16_t(16));
        const double seconds = double(w.samples.size()) / w.rate;
        QVERIFY2(seconds > 0.08 && seconds < 0.5, qPrintable(QString::number(seconds)));  // a short signal
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        QVERIFY2(peak > 3000 && peak < 32767, qPrintable(QString::number(peak)));  // audible, not clipped
        // starts and ends in silence: no click
        QVERIFY(std::abs(int(w.samples.front())) < 100 && std::abs(int(w.samples.back())) < 100);
        const std::vector<Tone> tones = Tones(w);
        QCOMPARE(int(tones.size()), int(pitchesHz.size()));
        for (int i = 0; i < int(tones.size()); ++i) {
            // one crossing more or less over the tone's length
            const double tolerance = 1.5 / tones[i].seconds;
            QVERIFY2(std::fabs(tones[i].hz - pitchesHz[i]) < tolerance,
                     qPrintable(QString("tone %1: %2 Hz").arg(i).arg(tones[i].hz)));
            QVERIFY(tones[i].seconds > 0.05);
        }
    }

    void backEndNamesTheProgramDirectoryFiles() {
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", "/opt/vornex");
        QCOMPARE(platform::QtSoundPlayer::SoundFile(platform::Sound::ID_WAVE_OK1), std::string("/opt/vornex/Sounds/ID_WAVE_OK1.wav"));
        QCOMPARE(platform::QtSoundPlayer::SoundFile(platform::Sound::ID_WAVE_OK2), std::string("/opt/vornex/Sounds/ID_WAVE_OK2.wav"));
        QCOMPARE(platform::QtSoundPlayer::SoundFile(platform::Sound::ID_WAVE_FEHLER2),
                 std::string("/opt/vornex/Sounds/ID_WAVE_FEHLER2.wav"));
        platform::ProgramDir[0] = '\0';
    }

    void missingFileIsNoSoundAndPlayGoesOn() {
        QTemporaryDir dir;
        platform::QtSoundPlayer player;
        QCOMPARE(player.PlayFile((dir.path() + "/none.wav").toStdString(), "Input error"),
                 platform::QtSoundPlayer::Result::NoFile);
        // Through the service: the program directory has no Sounds folder; the beep stands in and
        // nothing waits or fails.
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", dir.path().toUtf8().constData());
        player.Play(platform::Sound::ID_WAVE_FEHLER2);
        platform::ProgramDir[0] = '\0';
    }

    // The real files through the real back end, into a sound device that writes what it is given to
    // a file (ALSA's file plugin, set up in this test's home folder), so the samples that reach the
    // device are compared with the files'. Where the desktop's sound server takes the sounds instead,
    // they are heard but not captured; where nothing takes them, the test is skipped.
    void realSoundsReachTheSoundDevice_data() {
        QTest::addColumn<int>("sound");
        QTest::addColumn<QString>("file");
        QTest::newRow("point saved") << int(platform::Sound::ID_WAVE_OK1) << "ID_WAVE_OK1.wav";
        QTest::newRow("computation done") << int(platform::Sound::ID_WAVE_OK2) << "ID_WAVE_OK2.wav";
        QTest::newRow("input error") << int(platform::Sound::ID_WAVE_FEHLER2) << "ID_WAVE_FEHLER2.wav";
    }

    void realSoundsReachTheSoundDevice() {
        QFETCH(int, sound);
        QFETCH(QString, file);
        const Wave w = ReadWave(ReadAll(ProgramSound(file.toUtf8().constData())));
        QVERIFY2(w.fault.empty(), w.fault.c_str());
        const QString played = home_.path() + "/played.raw";
        QFile::remove(played);
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", VORNEX_PROGRAM_DIR);
        const auto r = player_.PlayFile(platform::QtSoundPlayer::SoundFile(platform::Sound(sound)), "probe");
        if (r == platform::QtSoundPlayer::Result::NoServer) QSKIP("no sound server or sound device answers here");
        if (r == platform::QtSoundPlayer::Result::Disabled) QSKIP("event sounds are switched off on this desktop");
        QCOMPARE(r, platform::QtSoundPlayer::Result::Playing);
        const qint64 bytes = qint64(w.samples.size() * 2);
        if (!QTest::qWaitFor([&] { return QFileInfo(played).size() == bytes; }, 5000)) {
            if (!QFileInfo::exists(played)) QSKIP("the desktop's sound server took the sound; nothing to compare");
            QFAIL(qPrintable(QString("%1 bytes reached the device, %2 expected").arg(QFileInfo(played).size()).arg(bytes)));
        }
        // once more through the program's own call: the same samples
        QFile::remove(played);
        player_.Play(platform::Sound(sound));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(played).size() == bytes, 5000);
        const std::string raw = ReadAll(played.toStdString());
        QVERIFY(std::memcmp(raw.data(), w.samples.data(), raw.size()) == 0);
        platform::ProgramDir[0] = '\0';
    }

    void initTestCase() {
        // ALSA reads ~/.asoundrc when it is first used: the home folder is this test's own.
        QVERIFY(home_.isValid());
        QFile rc(home_.path() + "/.asoundrc");
        QVERIFY(rc.open(QIODevice::WriteOnly));
        rc.write(QString("pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"%1/played.raw\"\n"
                         "  format \"raw\"\n}\n").arg(home_.path()).toUtf8());
        rc.close();
        qputenv("HOME", home_.path().toUtf8());
    }

private:
    QTemporaryDir home_;
    platform::QtSoundPlayer player_;
};

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
