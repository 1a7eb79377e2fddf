// Opening a cache with a 10 MB content view: the first lookup of a language
// loads the stored "Content." document of the device cache and builds the
// language's content index. Measured beside a plain pugixml parse of the same
// file; the index should cost at most three times the plain parse. Its
// memory is measured in a fresh process (the program runs itself again).
#include "BL/CacheManager.h"
#include "BL/ContentCache.h"
#include "BL/DeviceCache.h"
#include "Core/Xml/XmlElement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::ContentCache;
using Vantel::Pagora::BL::DeviceCache;

namespace {

constexpr double kLanguage = 1;
constexpr double kFirstId = 1001;

// A content view of one language as the service sends it: a few thousand
// content items in a tree, each with its data element, about 10 MB.
QByteArray contentsDocument()
{
    QByteArray text;
    text.reserve(11 * 1024 * 1024);
    text += "<Contents>";
    const char* kinds[] = {"Text", "Page", "Link", "Image", "Timetable"};
    const QByteArray paragraph =
        "Die theoretische Pr&#252;fung besteht aus 30 Fragen &amp; dauert 45 Minuten. "
        "Bitte bringen Sie Ihren Ausweis und die Anmeldebest&#228;tigung mit &lt;Pflicht&gt;. "
        "Fahrstunden k&#246;nnen bis 24 Stunden vorher kostenlos abgesagt werden. ";
    for (int i = 1; i <= 5600; ++i) {
        const QByteArray id = QByteArray::number(1000 + i);
        const QByteArray parent = i == 1 ? QByteArray("-1") : QByteArray::number(1000 + (i + 18) / 20);
        const char* kind = kinds[i % 5];
        text += "<ContentItem contentId=\"" + id + "\" parentId=\"" + parent + "\" isActive=\""
            + (i % 17 ? "true" : "false") + "\" position=\"" + QByteArray::number(i % 20)
            + "\" validFrom=\"2019-01-01 00:00:00\" validTo=\"2030-12-31 23:59:59\""
            + (i % 3 ? QByteArray() : QByteArray(" restrictTo=\"Role.Student\"")) + ">";
        text += QByteArray("<") + kind + " label=\"Seite " + id + " – Übersicht\" header=\"Kapitel "
            + QByteArray::number(i / 20) + "\" image=\"id=" + QByteArray::number(5000 + i)
            + "&amp;crop=0,0,640,480\" isHTML=\"false\" text=\"";
        for (int p = 0; p < 7; ++p)
            text += paragraph;
        text += "\"><Item key=\"a" + id + "\" value=\"1\"/><Item key=\"b" + id + "\" value=\"2\"/></";
        text += kind;
        text += "></ContentItem>";
    }
    text += "</Contents>";
    return text;
}

// What the first page asks of a cache just opened: the root content and its
// children (the index makes its records as they are first looked up).
bool firstPageLookup(CacheManager* manager)
{
    const CacheManager::ContentPtr root = manager->getContent(kFirstId, kLanguage);
    const CacheManager::ContentList children = manager->getChildContents(kFirstId, kLanguage);
    benchmark::DoNotOptimize(children.size());
    return root && !children.isEmpty();
}

struct Fixture
{
    QTemporaryDir folder;
    std::shared_ptr<DeviceCache> cache;
    QString file;
    qint64 bytes = 0;

    Fixture()
    {
        cache = std::make_shared<DeviceCache>(folder.path());
        cache->initialize(QStringLiteral("id103"));
        const XmlElement contents = XmlElement::parse(contentsDocument());
        cache->saveXML(QStringLiteral("Content.1"), contents);
        // Written off the thread: until it is on the disk, the cache answers
        // the saved document itself and nothing would be read.
        cache->waitForWrites();
        file = folder.path() + QStringLiteral("/id103Content.1");
        bytes = QFile(file).size();
        if (bytes <= 0 || cache->pendingWrites() != 0) {
            std::fprintf(stderr, "bench_cacheindex: the content view was not stored in %s\n", qPrintable(file));
            std::exit(1);
        }
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_PlainPugixmlParse(benchmark::State& state)
{
    const std::string path = fixture().file.toStdString();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_file(path.c_str());
        if (!result)
            state.SkipWithError("the stored document does not parse");
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_PlainPugixmlParse)->Unit(benchmark::kMillisecond);

void BM_OpenCacheAndBuildIndex(benchmark::State& state)
{
    CacheManager* manager = CacheManager::instance();
    for (auto _ : state) {
        manager->initialize(fixture().cache); // drops the index
        if (!firstPageLookup(manager))
            state.SkipWithError("the index holds no content");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_OpenCacheAndBuildIndex)->Unit(benchmark::kMillisecond);

// The parts of the above: reading the stored document, and the index from a parsed one.
void BM_LoadStoredDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().cache->loadXML(QStringLiteral("Content.1")));
}
BENCHMARK(BM_LoadStoredDocument)->Unit(benchmark::kMillisecond);

void BM_BuildIndexFromParsedDocument(benchmark::State& state)
{
    const XmlElement contents = fixture().cache->loadXML(QStringLiteral("Content.1"));
    for (auto _ : state) {
        ContentCache index(contents);
        benchmark::DoNotOptimize(index.getContent(kFirstId));
        benchmark::DoNotOptimize(index.getChildContents(kFirstId));
    }
}
BENCHMARK(BM_BuildIndexFromParsedDocument)->Unit(benchmark::kMillisecond);

// Prints the runs and, at the end, the index's cost over the plain parse.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                _Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto plain = _Times.find("BM_PlainPugixmlParse");
        const auto index = _Times.find("BM_OpenCacheAndBuildIndex");
        if (plain != _Times.end() && index != _Times.end() && plain->second > 0)
            std::printf("content view %.1f MB: index / plain parse = %.2fx (target <= 3x)\n",
                        double(fixture().bytes) / (1024.0 * 1024.0), index->second / plain->second);
    }

private:
    std::map<std::string, double> _Times;
};

// A field of /proc/self/status in kB; -1 when unreadable.
long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

const char* const kMemoryOption = "--index-memory";

// In a fresh process (this program run again with --index-memory FOLDER):
// opens the device cache in FOLDER and builds the index of its content view,
// as an app that starts on a stored cache does, and prints the resident
// memory before, the resident memory while the index lives and the peak of
// the process since before, in kB, on one line "idle resident peak".
int measureIndexMemory(const QString& folder)
{
    auto cache = std::make_shared<DeviceCache>(folder);
    cache->initialize(QStringLiteral("id103"));
    CacheManager* manager = CacheManager::instance();
    // The peak is counted from here (writing 5 resets the process's peak
    // resident memory); without that, the peak of the start-up stands.
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    const long idle = statusKilobytes("VmRSS");
    manager->initialize(cache);
    if (!firstPageLookup(manager)) {
        std::fprintf(stderr, "bench_cacheindex: the index holds no content\n");
        return 1;
    }
    const long resident = statusKilobytes("VmRSS");
    const long peak = statusKilobytes("VmHWM");
    std::printf("%ld %ld %ld\n", idle, resident, peak);
    return 0;
}

// Runs the memory measurement in fresh processes and prints its median with
// the target. A fresh process, because a heap that the benchmarks have
// already grown and freed takes the index without growing.
bool reportIndexMemory(int runs)
{
    std::vector<double> resident, peak;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMemoryOption), fixture().folder.path()});
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_cacheindex: the memory measurement failed\n");
            return false;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 3) {
            std::fprintf(stderr, "bench_cacheindex: the memory measurement printed no figures\n");
            return false;
        }
        const double idle = fields[0].toDouble();
        resident.push_back((fields[1].toDouble() - idle) / 1024.0);
        peak.push_back((fields[2].toDouble() - idle) / 1024.0);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double viewMB = double(fixture().bytes) / (1024.0 * 1024.0);
    const double target = std::max(64.0, 2 * viewMB);
    std::printf("opening the cache, a fresh process, median of %d: resident +%.1f MB while the index lives, "
                "peak +%.1f MB\n",
                runs, median(resident), median(peak));
    std::printf("peak memory of opening a %.1f MB content view: +%.1f MB (target: at most +%.0f MB, "
                "64 MB or 2x the content view, whichever is larger)\n",
                viewMB, median(peak), target);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (argc == 3 && std::strcmp(argv[1], kMemoryOption) == 0)
        return measureIndexMemory(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reportIndexMemory(3) ? 0 : 1;
}
