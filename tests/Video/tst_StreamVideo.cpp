// The logic of the mobile system's stream video over a fake stream: the
// letterbox table by numbers, a video of unknown size, and the stream's
// status reports (start, pause, resume, end with and without loop, the two
// failures, others ignored).

#include "Support/FakeStreamVideo.h"
#include "Viewer/Controls/iOS/StreamVideo.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Vantel::Pagora::Viewer::Controls::iOS;


// Checks fitViewport and StreamPlayback without a window or a real stream. Sizes go straight into
// the fitting function, while status reports go through a FakeStream into a StreamPlayback, whose
// state name, seek log and failure signals are then compared with the row. The playback cases
// build the stream first and the playback on a pointer to it second, so that the playback is
// destroyed before the stream it points to.
class StreamVideoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void letterbox_data()
    {
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRectF>("viewport");
        QTest::newRow("bars top and bottom") << QSize(512, 384) << QSize(640, 360) << QRectF(0, 48, 512, 288);
        QTest::newRow("bars at the sides") << QSize(800, 480) << QSize(400, 300) << QRectF(80, 0, 640, 480);
        // The spare width is 501 - 300 = 201, half of it 100.5, and the offset is cut to 100. The
        // left bar is therefore 100 wide and the odd pixel goes to the right one, which is 101.
        QTest::newRow("odd pixel right") << QSize(501, 200) << QSize(300, 200) << QRectF(100, 0, 300, 200);
        // The scale is 1000 / 7, so the picture is about 428.57 wide and half the spare width
        // about 285.71. The offset is again cut, to 285, but the width keeps its fraction.
        QTest::newRow("fractions kept") << QSize(1000, 1000) << QSize(3, 7) << QRectF(285, 0, 3 * (1000.0 / 7), 1000);
    }
    void letterbox()
    {
        QFETCH(QSize, stage);
        QFETCH(QSize, video);
        QFETCH(QRectF, viewport);
        const std::optional<QRectF> fitted = fitViewport(stage, video);
        QVERIFY(fitted);
        QCOMPARE(*fitted, viewport);
    }

    void unknownSizeKeepsTheViewport_data()
    {
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QSize>("video");
        QTest::newRow("0 x 0") << QSize(800, 480) << QSize(0, 0);
        QTest::newRow("width 0") << QSize(800, 480) << QSize(0, 300);
        QTest::newRow("height 0") << QSize(800, 480) << QSize(400, 0);
        QTest::newRow("no stage") << QSize(0, 0) << QSize(400, 300);
    }
    void unknownSizeKeepsTheViewport()
    {
        QFETCH(QSize, stage);
        QFETCH(QSize, video);
        QVERIFY(!fitViewport(stage, video));
    }

    void statusReports_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("failures");
        // The reports travel through the table as plain int, so the enum need not be known to Qt's
        // meta-type system. The test casts them back before it sends them.
        const auto s = [](StreamStatus v) { return int(v); };
        QTest::newRow("started") << false << QList<int>{ s(StreamStatus::Started) } << "playing" << QStringList() << 0;
        QTest::newRow("paused") << false << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Paused) } << "pause" << QStringList() << 0;
        QTest::newRow("resumed") << false << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Paused), s(StreamStatus::Resumed) } << "playing" << QStringList() << 0;
        QTest::newRow("end, loop") << true << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Stopped) } << "playing" << QStringList{ "seek 0" } << 0;
        QTest::newRow("end, no loop") << false << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Stopped) } << "pause" << QStringList() << 0;
        QTest::newRow("not found") << false << QList<int>{ s(StreamStatus::NotFound) } << "pause" << QStringList() << 1;
        // A failure after the start raises the signal but leaves the state name at "playing", just
        // as NotFound without a start leaves it at "pause": the two failures do not change the
        // state.
        QTest::newRow("failed while playing") << false << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Failed) } << "playing" << QStringList() << 1;
        QTest::newRow("other") << false << QList<int>{ s(StreamStatus::Started), s(StreamStatus::Other) } << "playing" << QStringList() << 0;
    }
    void statusReports()
    {
        QFETCH(bool, loop);
        QFETCH(QList<int>, reports);
        FakeStream stream;
        StreamPlayback playback(&stream, loop);
        QSignalSpy failures(&playback, &StreamPlayback::failure);
        for (int report : reports)
            stream.report(StreamStatus(report));
        QTEST(playback.skinState(false, false), "state");
        QTEST(stream.log, "log");
        QTEST(int(failures.count()), "failures");
        for (const QList<QVariant>& failure : failures)
            QCOMPARE(failure.at(0).toString(), QStringLiteral("Error_Video_NotFoundOrNoPlayback"));
        QCOMPARE(playback.skinState(true, true), QStringLiteral("default"));
    }

    void durationFromMetadata()
    {
        FakeStream stream;
        StreamPlayback playback(&stream, false);
        // NaN stands for a length not known yet. It needs isnan, as NaN does not compare equal
        // even to itself.
        QVERIFY(std::isnan(playback.duration()));
        Q_EMIT stream.metadata(93.5);
        QCOMPARE(playback.duration(), 93.5);
        stream.report(StreamStatus::Started);
        QCOMPARE(playback.skinState(false, true), QStringLiteral("playingWithControls"));
    }
};

QTEST_MAIN(StreamVideoTest)
#include "tst_StreamVideo.moc"
