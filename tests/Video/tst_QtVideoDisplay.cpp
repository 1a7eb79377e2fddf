// The Qt Multimedia display on this machine: a file that is not there ends
// in the playback error (the one state the video control answers with its
// message), and a display without a source stays uninitialised and plays
// nothing. A backend that gives no answer at all skips the first case. The
// demo video (made by tools/demo-content/make-videos.sh) either plays, with
// its length, its picture's size and its frames, or ends in the playback
// error where this machine cannot play it; it never hangs in between.

#include "Util/Lib/QtVideoDisplay.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Vantel::Pagora::Util::Lib::QtVideoDisplay;
using Vantel::Pagora::Util::Lib::VideoDisplay;

class QtVideoDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileIsAPlaybackError()
    {
        QTemporaryDir dir;
        QtVideoDisplay display;
        display.resize(160, 90);
        display.show();
        QSignalSpy states(&display, &VideoDisplay::stateChanged);
        display.setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.mp4"))).toString());
        display.play();
        QTRY_VERIFY_WITH_TIMEOUT(display.state() == VideoDisplay::State::PlaybackError || states.count() > 4, 8000);
        if (display.state() != VideoDisplay::State::PlaybackError)
            QSKIP("the media backend reported no error for a missing file");
        QVERIFY(!display.playing());
        QVERIFY(display.videoSize().isEmpty());
    }

    void demoVideoPlaysOrFails()
    {
        const QString file = QStringLiteral(VANTEL_DEMO_CONTENT_DIR "/media/video-road.webm");
        QVERIFY(QFileInfo::exists(file));
        QtVideoDisplay display;
        display.resize(320, 180);
        display.show();
        display.setSource(QUrl::fromLocalFile(file).toString());
        display.play();
        QTRY_VERIFY_WITH_TIMEOUT(display.state() == VideoDisplay::State::PlaybackError
                                     || (display.playing() && display.currentTime() > 0.2), 15000);
        if (display.state() == VideoDisplay::State::PlaybackError) {
            QVERIFY(!display.playing());
            qInfo("this machine cannot play the demo video");
            return;
        }
        QVERIFY(display.duration() > 5.5 && display.duration() < 6.5);
        QTRY_COMPARE_WITH_TIMEOUT(display.videoSize(), QSize(320, 180), 5000);
        display.pause();
        QTRY_COMPARE_WITH_TIMEOUT(display.state(), VideoDisplay::State::Paused, 5000);
        display.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!display.playing(), 5000);
    }

    void noSourcePlaysNothing()
    {
        QtVideoDisplay display;
        QCOMPARE(display.state(), VideoDisplay::State::Uninitialized);
        display.play();
        QCoreApplication::processEvents();
        QVERIFY(!display.playing());
        QCOMPARE(display.duration(), 0.0);
        display.setSource(std::nullopt);
        QCOMPARE(display.state(), VideoDisplay::State::Uninitialized);
    }
};

QTEST_MAIN(QtVideoDisplayTest)
#include "tst_QtVideoDisplay.moc"
