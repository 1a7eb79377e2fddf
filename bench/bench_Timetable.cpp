// A timetable page over a cached timetable of 100,000 rows: from the stored
// document to the first paint of the table (read, filter over every row,
// sort, lay out, paint), beside a plain pugixml parse of the same file. The
// page should cost at most three times the plain parse.
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Controls/TimetableControl.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::Controls::TimetableControl;

namespace {

// Times three things on one generated timetable: a pugixml load of the stored file, a new control
// brought up to its grabbed picture, and the cache's own load. A fixture built on first use stores
// the document through DeviceCache and holds the file path, size and page content that the
// benchmarks share. The reporter notes each run's time and, once all have run, prints the page's
// time divided by the plain parse's.
constexpr int kRows = 100000;

// The regular timetable: lessons of many days and classes; the class "X"
// the page filters on only in the last rows, so every row is read.
QByteArray timetableDocument()
{
    QByteArray text;
    text.reserve(kRows * 200);
    text += "<Timetable>";
    const char* classes[] = {"A", "A2", "B", "BE", "C"};
    const char* days[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int i = 0; i < kRows; ++i) {
        const int day = 1 + i % 28;
        // Adding 100 or 108 and dropping the first digit pads to two places: row 0 gives 101 and
        // 108, so "01.03.2026 08:30". The last 300 rows, from 99700 on, get class "X"; fewer than
        // TimetableControl::MAX_ROWS of them would fail the page benchmark's row check.
        text += "<TimetableEntry datum=\"" + QByteArray::number(100 + day).mid(1) + ".03.2026 "
            + QByteArray::number(108 + i % 12).mid(1) + ":30\" wochentag=\"" + days[i % 6] + "\" stunde=\""
            + QByteArray::number(1 + i % 8) + "\" klasse=\"" + (i >= kRows - 300 ? "X" : classes[i % 5])
            + "\" thema=\"Grundstoff " + QByteArray::number(i % 12)
            + ": Verkehrszeichen und Verkehrseinrichtungen\" raum=\"Schulungsraum " + QByteArray::number(i % 3)
            + "\" lehrer=\"Frau Kessler\" unterrichtsnummer=\"" + QByteArray::number(i) + "\"/>";
    }
    text += "</Timetable>";
    return text;
}

// The folder is declared first and so destroyed last, after the fixture has dropped its own
// reference to the cache.
struct Fixture
{
    QTemporaryDir folder;
    std::shared_ptr<DeviceCache> cache;
    QString file;
    qint64 bytes = 0;
    std::unique_ptr<Content> content;

    Fixture()
    {
        cache = std::make_shared<DeviceCache>(folder.path());
        cache->initialize(QStringLiteral("id103"));
        cache->saveXML(QStringLiteral("Timetable.School.TimeTable"), XmlElement::parse(timetableDocument()));
        // The file must be complete before its size is taken below and before the plain parse
        // opens it by path.
        cache->waitForWrites();
        file = folder.path() + QStringLiteral("/id103Timetable.School.TimeTable");
        bytes = QFile(file).size();
        // The filter value must equal the class given to the last rows in timetableDocument. The
        // sort priorities run against the field order: stunde has 1, datum 2.
        content = Content::fromXML(XmlElement::parse(QStringLiteral(
            "<ContentItem contentId=\"32\" parentId=\"30\" isActive=\"true\" position=\"1\">"
            "<Timetable type=\"School.TimeTable\" sortEnabled=\"true\"><FieldList>"
            "<Field name=\"datum\" text=\"Datum\" selected=\"true\" sort=\"asc\" priority=\"2\"/>"
            "<Field name=\"wochentag\" text=\"Tag\" selected=\"true\"/>"
            "<Field name=\"thema\" text=\"Thema\" selected=\"true\"/>"
            "<Field name=\"raum\" text=\"Raum\" selected=\"true\"/>"
            "<Field name=\"stunde\" sort=\"asc\" priority=\"1\"/>"
            "<Field name=\"klasse\" filter=\"X\"/>"
            "</FieldList></Timetable></ContentItem>")));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_PlainPugixmlParse(benchmark::State& state)
{
    // Asking for the path here builds the fixture before the timed loop starts.
    const std::string path = fixture().file.toStdString();
    for (auto _ : state) {
        // Declared inside the loop, so reading the file, building the tree and freeing it all
        // count in each iteration.
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_file(path.c_str());
        if (!result)
            state.SkipWithError("the stored document does not parse");
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_PlainPugixmlParse)->Unit(benchmark::kMillisecond);

void BM_TimetablePageToFirstPaint(benchmark::State& state)
{
    // The number matches the "id103" the fixture's cache was initialized with.
    CacheManager::instance()->initialize(fixture().cache, 103);
    for (auto _ : state) {
        TimetableControl control;
        // The fixture's unique_ptr keeps owning the content, which serves every iteration.
        control.setContent(fixture().content.get());
        control.resize(412, 732);
        control.initializeControl();
        // No event loop runs between the calls, so the rows must be there when initializeControl
        // returns. An error marks the run, and RatioReporter then leaves its time out.
        if (control.entries().size() != TimetableControl::MAX_ROWS)
            state.SkipWithError("the page does not show the capped rows");
        // Lays out and paints the page once, as its first frame does.
        const QPixmap painted = control.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_TimetablePageToFirstPaint)->Unit(benchmark::kMillisecond);

// The parts of the above: reading the stored document, and the page from a read one.
void BM_LoadStoredDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().cache->loadXML(QStringLiteral("Timetable.School.TimeTable")));
}
BENCHMARK(BM_LoadStoredDocument)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates such as means are passed over. Repeated runs share a name, so the last one's
        // time stays.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                _Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The keys are the benchmark function names, so renaming one silently drops the ratio
        // line, as does a filter that leaves one out. Both use milliseconds, so the units cancel:
        // 150 ms over 60 ms prints 2.50x. Missing the target does not change the exit status.
        const auto plain = _Times.find("BM_PlainPugixmlParse");
        const auto page = _Times.find("BM_TimetablePageToFirstPaint");
        if (plain != _Times.end() && page != _Times.end() && plain->second > 0)
            std::printf("timetable of %d rows, %.1f MB: page to first paint / plain parse = %.2fx (target <= 3x)\n",
                        kRows, double(fixture().bytes) / (1024.0 * 1024.0), page->second / plain->second);
    }

private:
    std::map<std::string, double> _Times;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    // Messages go to stderr, apart from the results on stdout.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Takes the benchmark flags out of argv, so whatever is left is unknown and ends the program
    // with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
