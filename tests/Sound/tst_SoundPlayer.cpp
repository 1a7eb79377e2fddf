// The sound player: its statuses and their events in order, the start rule
// while loading, the sampled position and the stall guard on a manual frame
// clock, the bounded load, the path without an output device, and one real
// short file played through Qt Multimedia.

#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Support/Clocks.h"
#include "Support/FakeMedia.h"
#include "Util/Lib/QtMediaBackend.h"
#include "Util/Lib/SoundPlayer.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <cmath>
#include <memory>

using Vantel::Pagora::Util::Lib::FakeMediaBackend;
using Vantel::Pagora::Util::Lib::FakeMediaChannel;
using Vantel::Pagora::Util::Lib::FakeMediaSource;
using Vantel::Pagora::Util::Lib::QtMediaBackend;
using Vantel::Pagora::Util::Lib::QtMediaSource;
using Vantel::Pagora::Util::Lib::SoundPlayer;
using Vantel::Tests::ManualClocks;

namespace {

// Records every event of a player as its name, a status change with the new status.
struct EventLog
{
    // Kept in the order the signals arrive, so a test can compare sequences and not only counts.
    QStringList events;

    // The lambdas capture this log and the player by address, and the connections have no context
    // object. A log must therefore stay where it was built, and the player must emit nothing once
    // the log is gone.
    explicit EventLog(SoundPlayer& player)
    {
        // The status is read from the player while the signal is being delivered. An entry such as
        // "statusChanged:playing" thus also shows that the new status was stored before the signal
        // went out.
        QObject::connect(&player, &SoundPlayer::statusChanged, [this, &player] {
            events << QStringLiteral("statusChanged:") + player.Status();
        });
        QObject::connect(&player, &SoundPlayer::positionChanged, [this] { events << QStringLiteral("positionChanged"); });
        QObject::connect(&player, &SoundPlayer::lengthChanged, [this] { events << QStringLiteral("lengthChanged"); });
        QObject::connect(&player, &SoundPlayer::noPlaybackError, [this] { events << QStringLiteral("noPlaybackError"); });
        QObject::connect(&player, &SoundPlayer::noOutputDevice, [this] { events << QStringLiteral("noOutputDevice"); });
    }
    // Hands out the events since the last call and leaves an empty list. Successive calls cut the
    // record into steps, and a call whose result is ignored drops the events of a test's
    // preparation.
    QStringList take() { return std::exchange(events, {}); }
};

// The address makePlayer() passes by default. shortFileStartsWhenLoaded() compares it with what
// the fake source was asked to load.
const QString kAddress = QStringLiteral("file:///cache/12.mi");

// A mono 16-bit PCM WAV file of a 440 Hz tone.
void writeWav(const QString& path, int ms)
{
    const int rate = 8000;
    // For 700 ms this gives 8000 * 700 / 1000 = 5600 samples, hence 11200 bytes of data.
    const int samples = rate * ms / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        // The amplitude of 6000 stays well inside the 16-bit range, so the conversion to qint16
        // cannot overflow.
        const auto value = qint16(6000 * std::sin(2 * M_PI * 440 * i / rate));
        // WAV stores samples with the low byte first, so the two bytes are split by hand and do
        // not depend on the byte order of the machine.
        data[2 * i] = char(value & 0xff);
        data[2 * i + 1] = char((value >> 8) & 0xff);
    }
    QFile file(path);
    // QVERIFY returns from this helper only: a failed open marks the running test as failed, but
    // its caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The stream writes the numbers and the file the tags, both to the same device in turn. The
    // tags bypass the stream because QDataStream would put a length in front of each string.
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    file.write("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // header of the data chunk, together 36, plus the samples. A 700 ms tone gives 11236.
    out << quint32(36 + data.size());
    file.write("WAVEfmt ");
    // Chunk length 16, format 1 for PCM, one channel, 8000 samples per second, 16000 bytes per
    // second, 2 bytes per sample frame, 16 bits per sample. The last four depend on each other and
    // must change together.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    file.write("data");
    out << quint32(data.size());
    file.write(data);
}

} // namespace

// Most tests drive a player by hand: the fake source says how much has arrived, the fake channel
// says where playback stands, and the manual clocks decide when a frame or a span of time passes.
// makePlayer() names no backend, yet its loads turn up in _Backend, so the fake has to exist
// before a player loads. The last two tests use Qt Multimedia instead.
class TestSoundPlayer : public QObject
{
    Q_OBJECT

private:
    // Time stands still until a test calls now.advance(), and no frame happens until runFrames().
    // The two are moved separately.
    std::unique_ptr<ManualClocks> _Clocks;
    // Keeps a source for each load. last() is the newest one and is null before the first load.
    std::unique_ptr<FakeMediaBackend> _Backend;
    // The component a player samples its position for. It must not own the player:
    // componentGoneEndsTheSampling() destroys it and goes on using the player.
    std::unique_ptr<QObject> _UI;

    // Leaving the argument out gives kAddress, while passing std::nullopt gives a player that has
    // no address at all.
    std::unique_ptr<SoundPlayer> makePlayer(const std::optional<QString>& uri = kAddress)
    {
        return std::make_unique<SoundPlayer>(uri, _UI.get());
    }
    // A player that plays from 0 a sound of `length` ms that has loaded completely.
    std::unique_ptr<SoundPlayer> playingPlayer(double length = 60000)
    {
        auto player = makePlayer();
        // Play() has to come before last(), since only the first Play() creates the source.
        // completeAt() then starts the playback before it returns, so callers get a player that is
        // already in "playing".
        player->Play();
        _Backend->last()->completeAt(length);
        return player;
    }
    // The channel of the newest source, or null before any load. Playing again after a pause
    // replaces the channel, so a test that needs the old one must keep the pointer beforehand.
    FakeMediaChannel* channel() const { return _Backend->last() ? _Backend->last()->channel.data() : nullptr; }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no clock, source or
    // component carries over from one test to the next.
    void init()
    {
        _Clocks = std::make_unique<ManualClocks>();
        _Backend = std::make_unique<FakeMediaBackend>();
        _UI = std::make_unique<QObject>();
    }
    // Takes things down in the reverse order of init(). The tests with real files also call it
    // themselves; the second, automatic run then finds empty pointers and does nothing.
    void cleanup()
    {
        _UI.reset();
        _Backend.reset();
        _Clocks.reset();
    }

    void constantsAndStart()
    {
        QCOMPARE(SoundPlayer::EVENT_STATUS_CHANGED, QStringLiteral("statusChanged"));
        QCOMPARE(SoundPlayer::EVENT_POSITION_CHANGED, QStringLiteral("positionChanged"));
        // The constant is spelled LENGHT while its value is "lengthChanged"; code that uses it
        // must follow the spelling of the name.
        QCOMPARE(SoundPlayer::EVENT_LENGHT_CHANGED, QStringLiteral("lengthChanged"));
        QCOMPARE(SoundPlayer::EVENT_NO_PLAYBACK_ERROR, QStringLiteral("noPlaybackError"));
        QCOMPARE(SoundPlayer::EVENT_NO_OUTPUT_DEVICE, QStringLiteral("noOutputDevice"));
        auto player = makePlayer();
        QCOMPARE(player->Status(), QStringLiteral("notloaded"));
        QCOMPARE(player->Position(), 0.0);
        QCOMPARE(player->PositionString(), QStringLiteral("0:00"));
        // An unknown length has its own text, so it cannot be mistaken for a sound of zero length
        // at "0:00".
        QCOMPARE(player->Length(), QStringLiteral("--:-"));
        // Nothing loads before the first Play().
        QVERIFY(_Backend->sources.isEmpty());
    }

    // A sound below the 20-second rule waits for its complete load. The 12 seconds that have
    // arrived are not yet taken as the length, because more could follow.
    void shortFileStartsWhenLoaded()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        QCOMPARE(log.take(), QStringList { QStringLiteral("statusChanged:loading") });
        FakeMediaSource* source = _Backend->last();
        QCOMPARE(source->loadedAddresses, QStringList { kAddress });
        source->arrive(12000);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(player->Length(), QStringLiteral("--:-"));
        source->completeAt(12000);
        // The length first, then the start of playback.
        QCOMPARE(log.take(), (QStringList { QStringLiteral("lengthChanged"), QStringLiteral("statusChanged:playing") }));
        QCOMPARE(player->Length(), QStringLiteral("0:12"));
        QCOMPARE(channel()->startPosition, 0.0);
        // A plain Play() passes 0 loops on; playStoresTheLoops() covers another number.
        QCOMPARE(channel()->loops, 0);
    }

    // Crossing the threshold starts the sound before its load is complete. 20000 ms is not enough,
    // 20001 ms is.
    void longFileStartsAfterTwentySeconds()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        log.take();
        FakeMediaSource* source = _Backend->last();
        source->arrive(20000);
        // Strictly more than 20 seconds.
        QVERIFY(log.take().isEmpty());
        QCOMPARE(source->playCalls, 0);
        source->arrive(20001);
        QCOMPARE(log.take(), QStringList { QStringLiteral("statusChanged:playing") });
        QCOMPARE(player->Length(), QStringLiteral("--:-"));
        source->arrive(40000);
        // Completion now adds the length only. playCalls stays at 1, so the start rule must not
        // fire a second time for a sound that already plays. 187000 ms are 187 s, shown as 3:07.
        source->completeAt(187000);
        QCOMPARE(log.take(), QStringList { QStringLiteral("lengthChanged") });
        QCOMPARE(player->Status(), QStringLiteral("playing"));
        QCOMPARE(player->Length(), QStringLiteral("3:07"));
        QCOMPARE(source->playCalls, 1);
    }

    // Pausing during the load overrides both reasons to start: 25000 ms is past the threshold, and
    // the load even completes. The length is still told, and the next Play() starts at once from
    // what is there.
    void pauseWhileLoadingKeepsItFromStarting()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        player->Pause();
        FakeMediaSource* source = _Backend->last();
        source->arrive(25000);
        source->completeAt(30000);
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:loading"), QStringLiteral("statusChanged:paused"),
                                            QStringLiteral("lengthChanged") }));
        QCOMPARE(source->playCalls, 0);
        player->Play();
        QCOMPARE(player->Status(), QStringLiteral("playing"));
        QCOMPARE(channel()->startPosition, 0.0);
        // The download went on: no second load.
        QCOMPARE(_Backend->sources.size(), 1);
    }

    // The position a player knows is the one of its last frame, and pausing takes no fresh
    // reading. Here 1000 was sampled and 1100 was not, so playback resumes at 1000 and repeats the
    // last 100 ms instead of skipping any.
    void playInPausedResumesAtTheSampledPosition()
    {
        auto player = playingPlayer();
        channel()->setPosition(1000);
        _Clocks->runFrames(1);
        QCOMPARE(player->Position(), 1000.0);
        QCOMPARE(player->PositionString(), QStringLiteral("0:01"));
        // Moved on after the last frame: not sampled.
        channel()->setPosition(1100);
        // Kept because channel() returns another object after the resume.
        FakeMediaChannel* first = channel();
        player->Pause();
        QVERIFY(first->stopped);
        QCOMPARE(player->Position(), 1000.0);
        QVERIFY(!player->isSampling());
        player->Play();
        // Resuming does not wake the old channel: it was stopped, and a new one begins at the
        // stored position.
        QVERIFY(channel() != first);
        QCOMPARE(channel()->startPosition, 1000.0);
        QCOMPARE(player->Status(), QStringLiteral("playing"));
    }

    // The order matters to listeners: "stopped" is announced before the position falls back to
    // zero. Each event is told only for a real change, as the second half shows.
    void stopTellsTheStatusFirstThenThePosition()
    {
        auto player = playingPlayer();
        EventLog log(*player);
        channel()->setPosition(500);
        _Clocks->runFrames(1);
        QCOMPARE(log.take(), QStringList { QStringLiteral("positionChanged") });
        player->Stop();
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:stopped"), QStringLiteral("positionChanged") }));
        QCOMPARE(player->Position(), 0.0);
        QVERIFY(!player->isSampling());
        // At position 0 already: the status only.
        player->Play();
        // No frame has run since this Play(), so the position is still 0 and stopping has no
        // position change to report.
        log.take();
        player->Stop();
        QCOMPARE(log.take(), QStringList { QStringLiteral("statusChanged:stopped") });
    }

    // Unlike a pause, a stop forgets the sampled 4000 ms. The loaded source is used again: still
    // one source, asked for one address.
    void playInStoppedStartsAtZeroWithoutLoadingAgain()
    {
        auto player = playingPlayer();
        channel()->setPosition(4000);
        _Clocks->runFrames(1);
        player->Stop();
        player->Play();
        QCOMPARE(channel()->startPosition, 0.0);
        QCOMPARE(_Backend->sources.size(), 1);
        QCOMPARE(_Backend->last()->loadedAddresses.size(), 1);
    }

    // The channel reaches its end without any call to Stop(). The first event belongs to the frame
    // that sampled 2990; the other two are the same pair, in the same order, that Stop() gives.
    void endOfSoundActsAsStop()
    {
        auto player = playingPlayer(3000);
        EventLog log(*player);
        channel()->setPosition(2990);
        _Clocks->runFrames(1);
        channel()->finish();
        QCOMPARE(log.take(), (QStringList { QStringLiteral("positionChanged"), QStringLiteral("statusChanged:stopped"),
                                            QStringLiteral("positionChanged") }));
        QCOMPARE(player->PositionString(), QStringLiteral("0:00"));
        QVERIFY(!player->isSampling());
    }

    // The stall guard counts frames in a row whose position did not change. The frame that reads
    // 700 starts the count anew, so STALL_FRAMES - 1 still frames leave it one short.
    void tenStillFramesStopThePlayback()
    {
        auto player = playingPlayer();
        EventLog log(*player);
        channel()->setPosition(700);
        _Clocks->runFrames(1);
        log.take();
        _Clocks->runFrames(SoundPlayer::STALL_FRAMES - 1);
        QCOMPARE(player->Status(), QStringLiteral("playing"));
        QVERIFY(log.take().isEmpty());
        // A move resets the count: the frame that sees it, then nine still ones.
        channel()->setPosition(710);
        _Clocks->runFrames(SoundPlayer::STALL_FRAMES);
        QCOMPARE(player->Status(), QStringLiteral("playing"));
        QCOMPARE(log.take(), QStringList { QStringLiteral("positionChanged") });
        // One more still frame completes the count, and the player behaves as after Stop(): status
        // first, then the position back to 0.
        _Clocks->runFrames(1);
        QCOMPARE(player->Status(), QStringLiteral("stopped"));
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:stopped"), QStringLiteral("positionChanged") }));
        QCOMPARE(player->Position(), 0.0);
        QVERIFY(channel()->stopped);
        // No more sampling: further frames tell nothing.
        _Clocks->runFrames(20);
        QVERIFY(log.take().isEmpty());
    }

    // Without a component the sound plays but its position stays 0. The stall guard depends on the
    // same sampling, so 30 frames, far more than it needs, do not stop the player.
    void withoutComponentNothingIsSampled()
    {
        SoundPlayer player(kAddress, nullptr);
        player.Play();
        _Backend->last()->completeAt(5000);
        QCOMPARE(player.Status(), QStringLiteral("playing"));
        QVERIFY(!player.isSampling());
        channel()->setPosition(3000);
        _Clocks->runFrames(30);
        QCOMPARE(player.Position(), 0.0);
        QCOMPARE(player.Status(), QStringLiteral("playing"));
    }

    // Destroying the component ends the sampling, while the player itself lives on and keeps the
    // last position it read, 100.
    void componentGoneEndsTheSampling()
    {
        auto player = playingPlayer();
        channel()->setPosition(100);
        _Clocks->runFrames(1);
        // Done in the middle of playback, so the sampling is active when its component disappears.
        _UI.reset();
        channel()->setPosition(200);
        _Clocks->runFrames(30);
        QCOMPARE(player->Position(), 100.0);
        QVERIFY(!player->isSampling());
    }

    // The status changes before the error is told, so a handler of noPlaybackError already finds
    // the player in "error".
    void loadErrorTellsTheStatusThenTheError()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        _Backend->last()->fail();
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:loading"), QStringLiteral("statusChanged:error"),
                                            QStringLiteral("noPlaybackError") }));
        // Play does nothing in "error"; pause and stop still change the status.
        player->Play();
        QVERIFY(log.take().isEmpty());
        QCOMPARE(_Backend->last()->playCalls, 0);
        player->Pause();
        QCOMPARE(log.take(), QStringList { QStringLiteral("statusChanged:paused") });
    }

    // 30000 ms are past the start threshold, so the sound plays while its load is still open. The
    // failure changes the status but does not cut off the channel, and the end of the channel then
    // moves the player from "error" to "stopped".
    void loadErrorWhilePlayingLetsTheChannelPlayOn()
    {
        auto player = makePlayer();
        player->Play();
        _Backend->last()->arrive(30000);
        // Created only here, so the earlier "loading" and "playing" are not in the log.
        EventLog log(*player);
        _Backend->last()->fail();
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:error"), QStringLiteral("noPlaybackError") }));
        QVERIFY(!channel()->stopped);
        channel()->finish();
        QCOMPARE(player->Status(), QStringLiteral("stopped"));
    }

    void noOutputDeviceIsOneMessageAndNoBusyLoop()
    {
        // Set before Play(), so that the one attempt to start already finds no device.
        _Backend->noOutputDevice = true;
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        _Backend->last()->completeAt(8000);
        // The load itself succeeds and gives a length; only the start of playback fails. That is
        // why noOutputDevice appears here and not noPlaybackError.
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:loading"), QStringLiteral("lengthChanged"),
                                            QStringLiteral("statusChanged:error"), QStringLiteral("noOutputDevice") }));
        QVERIFY(!player->isSampling());
        // Nothing waits on the frames: no retry, no second message.
        _Clocks->runFrames(100);
        // Twice the stall time also shows that the guard on loading leaves a completed load alone.
        _Clocks->now.advance(qint64(SoundPlayer::LOAD_STALL_TIME) * 2);
        _Clocks->runFrames(5);
        QVERIFY(log.take().isEmpty());
        // An empty queue proves more than the silence above: a retry that merely had not spoken
        // yet would still be waiting here.
        QCOMPARE(_Clocks->frames.pendingCount(), 0);
        player->Play();
        QVERIFY(log.take().isEmpty());
        QCOMPARE(_Backend->last()->playCalls, 1);
    }

    // The guard measures the time since the last news of the load, not since its start. Frames run
    // after every step of the clock so that the guard gets a chance to look.
    void aLoadThatNeverEndsFailsAfterTheStallTime()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        log.take();
        const auto stall = qint64(SoundPlayer::LOAD_STALL_TIME);
        _Clocks->now.advance(stall - 5000);
        _Clocks->runFrames(3);
        // A word from the download restarts the time.
        _Backend->last()->arrive(1000);
        // Both spans together are well beyond the stall time, but only stall - 1 has passed since
        // data arrived, so the load is still accepted.
        _Clocks->now.advance(stall - 1);
        _Clocks->runFrames(3);
        QVERIFY(log.take().isEmpty());
        // The last millisecond makes it exactly the stall time, and that is enough: the limit is
        // inclusive.
        _Clocks->now.advance(1);
        _Clocks->runFrames(3);
        QCOMPARE(log.take(), (QStringList { QStringLiteral("statusChanged:error"), QStringLiteral("noPlaybackError") }));
        // Once.
        _Clocks->now.advance(stall * 3);
        _Clocks->runFrames(3);
        QVERIFY(log.take().isEmpty());
    }

    // A completed load may sit in a pause for as long as the user likes. Neither the guard on
    // loading nor the count of still frames may end it.
    void aCompletedLoadIsNotTimedOut()
    {
        auto player = playingPlayer(5000);
        EventLog log(*player);
        channel()->setPosition(10);
        _Clocks->runFrames(1);
        log.take();
        player->Pause();
        log.take();
        _Clocks->now.advance(qint64(SoundPlayer::LOAD_STALL_TIME) * 2);
        _Clocks->runFrames(3);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(player->Status(), QStringLiteral("paused"));
    }

    // A missing address is not an error: the player stays in "notloaded", tells nothing and
    // creates no source.
    void withoutAddressPlayDoesNothing()
    {
        auto player = makePlayer(std::nullopt);
        EventLog log(*player);
        player->Play();
        QVERIFY(log.take().isEmpty());
        QCOMPARE(player->Status(), QStringLiteral("notloaded"));
        QVERIFY(_Backend->sources.isEmpty());
    }

    // Stopping a player that never loaded leaves it in "stopped" without a source. Play() must
    // notice this and load, where otherwise "stopped" means that a loaded sound starts again from
    // zero.
    void playAfterStopBeforeAnyLoadLoads()
    {
        auto player = makePlayer();
        player->Stop();
        QCOMPARE(player->Status(), QStringLiteral("stopped"));
        QVERIFY(_Backend->sources.isEmpty());
        player->Play();
        QCOMPARE(player->Status(), QStringLiteral("loading"));
        _Backend->last()->completeAt(4000);
        QCOMPARE(player->Status(), QStringLiteral("playing"));
    }

    // setStatus() compares first and signals only a difference, so the second "paused" adds
    // nothing to the count.
    void settingTheSameStatusTellsNothing()
    {
        auto player = makePlayer();
        QSignalSpy spy(player.get(), &SoundPlayer::statusChanged);
        player->setStatus(QStringLiteral("notloaded"));
        QCOMPARE(spy.size(), 0);
        player->setStatus(QStringLiteral("paused"));
        player->setStatus(QStringLiteral("paused"));
        QCOMPARE(spy.size(), 1);
        // Setting the status starts nothing.
        QVERIFY(_Backend->sources.isEmpty());
    }

    // Completion is enough to start even a sound with nothing in it. No lengthChanged is told,
    // since the displayed length does not change.
    void aSoundOfLengthZero()
    {
        auto player = makePlayer();
        EventLog log(*player);
        player->Play();
        log.take();
        _Backend->last()->completeAt(0);
        // The length stays unknown ("--:-"), and nothing divides by it.
        QCOMPARE(log.take(), QStringList { QStringLiteral("statusChanged:playing") });
        QCOMPARE(player->Length(), QStringLiteral("--:-"));
        channel()->finish();
        QCOMPARE(player->Status(), QStringLiteral("stopped"));
        QCOMPARE(player->PositionString(), QStringLiteral("0:00"));
    }

    // The number is given while nothing is loaded, so the player has to keep it until the channel
    // starts later.
    void playStoresTheLoops()
    {
        auto player = makePlayer();
        player->Play(3);
        _Backend->last()->completeAt(1000);
        QCOMPARE(channel()->loops, 3);
    }

    // Parts of a second are cut off, not rounded: 65400 ms are 65 s, so 1:05, and 59999 ms stay at
    // 0:59. Minutes run on past the hour, so 37830000 ms read 630:30. Values that are negative or
    // not finite show 0:00.
    void timeText_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0:00");
        QTest::newRow("65.4 s") << 65400.0 << QStringLiteral("1:05");
        QTest::newRow("just under a minute") << 59999.0 << QStringLiteral("0:59");
        QTest::newRow("3:07") << 187000.0 << QStringLiteral("3:07");
        QTest::newRow("an hour") << 3600000.0 << QStringLiteral("60:00");
        QTest::newRow("ten hours and a half") << 37830000.0 << QStringLiteral("630:30");
        QTest::newRow("NaN") << std::nan("") << QStringLiteral("0:00");
        QTest::newRow("negative") << -5.0 << QStringLiteral("0:00");
        QTest::newRow("infinite") << HUGE_VAL << QStringLiteral("0:00");
    }
    void timeText()
    {
        QFETCH(double, ms);
        QFETCH(QString, text);
        QCOMPARE(SoundPlayer::timeText(ms), text);
    }

    // A real short file through Qt Multimedia, where a backend decodes WAV:
    // it loads, tells its length, plays on the real clock with a moving
    // position and stops at its end. The sound goes nowhere when the machine
    // has no output device.
    void realFilePlaysThroughQtMultimedia()
    {
        // Removes the manual clocks and the fake backend that init() has just set up, as this test
        // needs the real ones.
        cleanup();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tone.wav"));
        writeWav(path, 700);
        QtMediaBackend backend(false);
        QObject ui;
        SoundPlayer player(QUrl::fromLocalFile(path).toString(), &ui, &backend);
        QStringList events;
        connect(&player, &SoundPlayer::statusChanged, this, [&] { events << player.Status(); });
        // The position is 0 again once the sound has stopped, so the furthest value has to be
        // collected on the way.
        double furthest = 0;
        connect(&player, &SoundPlayer::positionChanged, this, [&] { furthest = std::max(furthest, player.Position()); });
        player.Play();
        // Waits while events keep running, since loading and decoding happen over time. Leaving
        // "loading" can mean success or failure, hence the check for "error" next.
        QTRY_VERIFY_WITH_TIMEOUT(player.Status() != QStringLiteral("loading"), 10000);
        if (player.Status() == QStringLiteral("error"))
            QSKIP("No Qt Multimedia backend decodes WAV on this machine");
        // 700 ms are less than a full second and display as 0:00. The length is therefore checked
        // in milliseconds too, with some room for how a decoder counts.
        QCOMPARE(player.Length(), QStringLiteral("0:00"));
        QVERIFY2(std::abs(player.lengthMs() - 700) < 50, qPrintable(QString::number(player.lengthMs())));
        QTRY_COMPARE_WITH_TIMEOUT(player.Status(), QStringLiteral("stopped"), 10000);
        // A loose bound on purpose: how far the last sample gets depends on the frames of the
        // machine, but a position that never moved would fail.
        QVERIFY2(furthest > 100, qPrintable(QString::number(furthest)));
        QCOMPARE(player.Position(), 0.0);
        QCOMPARE(events, (QStringList { QStringLiteral("loading"), QStringLiteral("playing"), QStringLiteral("stopped") }));
    }

    // The same file with the app's backend, as the machine is: without an
    // output device one "noOutputDevice" and nothing more; with one it plays.
    void realFileOnThisMachinesOutput()
    {
        // As above, the fakes from init() have to go before the real backend is used.
        cleanup();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tone.wav"));
        writeWav(path, 300);
        QtMediaBackend backend;
        QObject ui;
        SoundPlayer player(QUrl::fromLocalFile(path).toString(), &ui, &backend);
        QSignalSpy noDevice(&player, &SoundPlayer::noOutputDevice);
        QSignalSpy noPlayback(&player, &SoundPlayer::noPlaybackError);
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(player.Status() != QStringLiteral("loading"), 10000);
        // A missing decoder and a missing device both end in "error". Only the signal tells them
        // apart, so the skip looks at noPlaybackError.
        if (noPlayback.size() > 0)
            QSKIP("No Qt Multimedia backend decodes WAV on this machine");
        if (!QtMediaSource::hasOutputDevice()) {
            QCOMPARE(player.Status(), QStringLiteral("error"));
            QCOMPARE(noDevice.size(), 1);
            // Gives a repeated attempt time to show itself before the count is compared again.
            QTest::qWait(300);
            QCOMPARE(noDevice.size(), 1);
            QVERIFY(!player.isSampling());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(player.Status(), QStringLiteral("stopped"), 10000);
            QCOMPARE(noDevice.size(), 0);
        }
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_SoundPlayer.moc"
