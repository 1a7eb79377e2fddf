// Opening a cache with a 10 MB content view: the first lookup of a language
// loads the stored "Content." document of the device cache and builds the
// language's content index. Measured beside a plain pugixml parse of the same
// file; the index should cost at most three times the plain parse.
#include "BL/CacheManager.h"
#include "BL/ContentCache.h"
#include "BL/DeviceCache.h"
#include "Core/Xml/XmlElement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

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
        file = folder.path() + QStringLiteral("/id103Content.1");
        bytes = QFile(file).size();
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
        const CacheManager::ContentPtr content = manager->getContent(kFirstId, kLanguage);
        if (!content)
            state.SkipWithError("the index holds no content");
        benchmark::DoNotOptimize(content.get());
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

// The memory one language's index holds while it lives.
void reportIndexMemory()
{
    const long before = statusKilobytes("VmRSS");
    {
        CacheManager* manager = CacheManager::instance();
        manager->initialize(fixture().cache);
        manager->getContent(kFirstId, kLanguage);
        const long after = statusKilobytes("VmRSS");
        std::printf("resident memory of the index of a %.1f MB content view: %.1f MB\n",
                    double(fixture().bytes) / (1024.0 * 1024.0), double(after - before) / 1024.0);
        manager->initialize(fixture().cache);
    }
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reportIndexMemory();
    return 0;
}
