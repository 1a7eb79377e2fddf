// The map data of a language: building the tree and the flat lists from the
// device cache (5,000 points of interest, 50 routes) and loading the 50
// routes' GPX tracks of 10,000 points each, beside a plain pugixml parse of
// the same stored content view and GPX files (target: at most 2x); and the
// copies that getMapData() hands out, by the number of records (target:
// linear).
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/Geo/GpxReader.h"
#include "BL/Geo/Route.h"
#include "BL/Geo/RouteFileLoader.h"
#include "BL/InMemoryCache.h"
#include "BL/Interface/IOutputStream.h"
#include "BL/MapDataManager.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Xml/XmlElement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::MapDataManager;
using Vantel::Pagora::BL::Geo::Route;
using Vantel::Pagora::BL::Geo::RouteFileLoader;

namespace {

// The same language appears as the 1 in the stored name "Content.1" and as LanguageId="1" in the
// list main() loads. The three have to change together.
constexpr double kLanguage = 1;
// contentsDocument() spreads routes over 10 roots and points over 100 categories with whole-number
// division, so kRoutes should stay a multiple of 10 and kPoints of 100. 55 routes would yield 50,
// and the check for kRoutes loaded tracks would then fail.
constexpr int kRoutes = 50;
constexpr int kTrackPoints = 10'000;
constexpr int kPoints = 5'000;

// A content view with 10 root categories of 9 sub-categories each, the points
// of interest spread over them and the routes among the roots.
QByteArray contentsDocument(int points, int routes)
{
    QByteArray text = "<Contents>";
    // Ids run on in document order and a parent is written before its children. With 5,000 points
    // and 50 routes a root uses 515 ids (itself, 5 routes, 9 sub-categories, 500 points), so the
    // first root is 1, the second 516, and the document ends at 5150.
    int id = 1;
    int point = 0;
    int route = 0;
    // The data is put in as it stands, without escaping, so it has to be well-formed XML already.
    const auto item = [&text](int contentId, int parent, int position, const QByteArray& data) {
        text += "<ContentItem contentId=\"" + QByteArray::number(contentId) + "\" parentId=\""
            + QByteArray::number(parent) + "\" isActive=\"true\" position=\"" + QByteArray::number(position) + "\">"
            + data + "</ContentItem>";
    };
    for (int root = 0; root < 10; ++root) {
        const int rootId = id++;
        item(rootId, -1, root, "<Category uid=\"cat-" + QByteArray::number(rootId) + "\" name=\"Kategorie\" icon=\"id=5104\"/>");
        // Positions keep the kinds of sibling apart: sub-categories take 1 to 9, routes start at
        // 100 and points at 200. The routeId counts up from 9000 over all roots and is the media
        // id under which Fixture stores the GPX file.
        for (int r = 0; r < routes / 10; ++r, ++route)
            item(id++, rootId, 100 + r,
                 "<Route uid=\"route-" + QByteArray::number(route) + "\" name=\"Strecke\" lat=\"47.1\" long=\"15.1\" routeId=\""
                     + QByteArray::number(9000 + route) + "\" color=\"255\"/>");
        // Round 0 stands for the root itself, which takes points directly and gets no new
        // category. Rounds 1 to 9 each add a sub-category, which makes 100 parents in all.
        for (int sub = 0; sub < 10; ++sub) {
            const int parent = sub == 0 ? rootId : id++;
            if (sub > 0)
                item(parent, rootId, sub, "<Category uid=\"cat-" + QByteArray::number(parent) + "\" name=\"Unterkategorie\"/>");
            // The coordinates form a grid 100 points wide, so no two points coincide: point 4999
            // lies at 47.099, 15.049.
            for (int p = 0; p < points / 100; ++p, ++point)
                item(id++, parent, 200 + p,
                     "<PointOfInterest uid=\"poi-" + QByteArray::number(point) + "\" name=\"Punkt " + QByteArray::number(point)
                         + "\" description=\"Beschreibung des Punktes\" lat=\"" + QByteArray::number(47 + (point % 100) * 0.001)
                         + "\" long=\"" + QByteArray::number(15 + (point / 100) * 0.001)
                         + "\" showStatus=\"true\" link=\"12\" icon=\"id=5104\"/>");
        }
    }
    text += "</Contents>";
    return text;
}

QByteArray gpxDocument(int points, int seed)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                      "<trk><name>Strecke</name><trkseg>\n";
    // A track point takes 62 bytes here, so 64 for each also covers the header and the closing
    // tags for the 10,000 points used, and the text does not grow step by step.
    text.reserve(points * 64);
    // Six fixed decimals keep neighbouring points apart. The default of six significant digits
    // would write 47.00001 as 47 and merge many points into one. The seed moves each route 0.01
    // degrees north of the one before.
    for (int i = 0; i < points; ++i)
        text += "<trkpt lat=\"" + QByteArray::number(47.0 + seed * 0.01 + i * 0.00001, 'f', 6) + "\" lon=\""
            + QByteArray::number(15.0 + i * 0.00001, 'f', 6) + "\"><ele>" + QByteArray::number(300 + i % 50) + "</ele></trkpt>\n";
    text += "</trkseg></trk></gpx>\n";
    return text;
}

// The stored data that the plain parse and the map data benchmarks share, written through the
// device cache so that both sides read the same files. The folder is declared before the cache and
// so outlives it; its destructor removes the files.
struct Fixture
{
    QTemporaryDir folder;
    std::shared_ptr<DeviceCache> cache;
    QString contentFile;
    std::vector<std::string> files; // the content view and the GPX files
    qint64 bytes = 0;

    Fixture()
    {
        Vantel::Core::Files::StorageFolder::setPath(folder.path());
        cache = std::make_shared<DeviceCache>(folder.path());
        // This name becomes the prefix of the stored file, which contentFile below spells out as
        // "id103Content.1".
        cache->initialize(QStringLiteral("id103"));
        cache->saveXML(QStringLiteral("Content.1"), XmlElement::parse(contentsDocument(kPoints, kRoutes)));
        contentFile = folder.path() + QStringLiteral("/id103Content.1");
        // The content view has to stay the first entry, because BM_ReadTracksOnly starts at index
        // 1 to reach only the GPX files.
        files.push_back(contentFile.toStdString());
        bytes += QFile(contentFile).size();
        for (int r = 0; r < kRoutes; ++r) {
            const QByteArray gpx = gpxDocument(kTrackPoints, r);
            auto stream = cache->getMediaItemOutputStream(9000 + r, Route::GPX_MEDIA_TYPE);
            stream->writeBytes(gpx);
            stream->close();
            const auto url = cache->getMediaItemURL(9000 + r, Route::GPX_MEDIA_TYPE);
            files.push_back(QUrl(*url).toLocalFile().toStdString());
            bytes += gpx.size();
        }
    }
};

// The first call writes all files and later callers get the same ones. The object lives until the
// process exits.
Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_PlainPugixmlParse(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& path : fixture().files) {
            // A new document for each file puts allocating and freeing the tree into the reference
            // time as well.
            pugi::xml_document document;
            if (!document.load_file(path.c_str()))
                state.SkipWithError("a stored file does not parse");
            benchmark::DoNotOptimize(document.first_child());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_PlainPugixmlParse)->Unit(benchmark::kMillisecond);

// Opens the cache anew (the index is dropped), builds the map data and loads
// the track of every route of the flat list.
void BM_BuildMapDataWithTracks(benchmark::State& state)
{
    CacheManager* cache = CacheManager::instance();
    MapDataManager* manager = MapDataManager::instance();
    manager->setLanguageId(kLanguage);
    for (auto _ : state) {
        cache->initialize(fixture().cache);
        const auto routes = manager->getRoutes();
        const auto roots = manager->getRootCategories();
        int loaded = 0;
        for (const auto& route : routes) {
            // The track can be looked at straight after this call only because the loader
            // installed in main() answers before it returns. With an answer on a later frame, the
            // count below would fall short.
            route->loadRoute();
            loaded += route->track() && route->track()->hasChildren() ? 1 : 0;
        }
        // Guards against a good time for work left undone: a route without a track, or with an
        // empty one, is not counted, and contentsDocument() makes exactly 10 roots.
        if (loaded != kRoutes || roots.size() != 10)
            state.SkipWithError("the map data is not complete");
        benchmark::DoNotOptimize(roots.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes);
}
BENCHMARK(BM_BuildMapDataWithTracks)->Unit(benchmark::kMillisecond);

// The parts of the above: the tree and the lists alone, and the tracks alone.
void BM_BuildMapDataOnly(benchmark::State& state)
{
    CacheManager* cache = CacheManager::instance();
    MapDataManager* manager = MapDataManager::instance();
    manager->setLanguageId(kLanguage);
    for (auto _ : state) {
        cache->initialize(fixture().cache);
        benchmark::DoNotOptimize(manager->getRootCategories().size());
    }
}
BENCHMARK(BM_BuildMapDataOnly)->Unit(benchmark::kMillisecond);

// The tracks alone: the 50 stored files read into their tracks.
void BM_ReadTracksOnly(benchmark::State& state)
{
    for (auto _ : state) {
        // Goes past the cache and the map data manager: the time covers opening, reading and
        // parsing each file and freeing its track.
        for (std::size_t i = 1; i < fixture().files.size(); ++i) {
            QFile file(QString::fromStdString(fixture().files[i]));
            file.open(QIODevice::ReadOnly);
            const auto read = Vantel::Pagora::BL::Geo::GpxReader::read(file.readAll());
            benchmark::DoNotOptimize(read.track.get());
        }
    }
}
BENCHMARK(BM_ReadTracksOnly)->Unit(benchmark::kMillisecond);

// getMapData() of a language of n points of interest (and n/100 routes,
// 100 categories), once the manager has read it: copies only.
void BM_GetMapDataCopies(benchmark::State& state)
{
    const int points = int(state.range(0));
    auto memory = std::make_shared<InMemoryCache>();
    // The routes stay at 10 and the categories at 100 for every size, so only the points grow.
    memory->saveXML(QStringLiteral("Content.1"), XmlElement::parse(contentsDocument(points, 10)));
    CacheManager::instance()->initialize(memory);
    MapDataManager* manager = MapDataManager::instance();
    manager->setLanguageId(kLanguage);
    // This first call lets the manager read the data before timing starts. The records are counted
    // from the answer because the argument is rounded down: 1024 asks for 1024 points, but 10 in
    // each of 100 categories makes 1000.
    const qsizetype records = manager->getMapData().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->getMapData().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * records);
    state.SetComplexityN(records);
}
// The range runs through 1000, 1024, 2048, 4096 and 8000. RatioReporter looks up the two ends by
// name, so a change here must be made there too.
BENCHMARK(BM_GetMapDataCopies)->RangeMultiplier(2)->Range(1000, 8000)->Unit(benchmark::kMillisecond)->Complexity();

// Prints the usual table and keeps the times from which Finalize() works out the two ratios after
// the last run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Complexity() adds fitted results that are not iteration runs; they are left out here. A
        // repeated run replaces the earlier time of the same name.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                _Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto plain = _Times.find("BM_PlainPugixmlParse");
        const auto built = _Times.find("BM_BuildMapDataWithTracks");
        // A command-line filter can leave out either benchmark, and then no ratio is printed. Both
        // times are in milliseconds, so they divide directly: 70 ms over 40 ms gives 1.75x.
        if (plain != _Times.end() && built != _Times.end() && plain->second > 0)
            std::printf("map data of %d points of interest and %d routes of %d points (%.1f MB): "
                        "build / plain parse = %.2fx (target <= 2x)\n",
                        kPoints, kRoutes, kTrackPoints, double(fixture().bytes) / (1024.0 * 1024.0),
                        built->second / plain->second);
        const auto small = _Times.find("BM_GetMapDataCopies/1000");
        const auto large = _Times.find("BM_GetMapDataCopies/8000");
        // With the fixed routes and categories the document grows from 1,110 to 8,110 items, about
        // 7.3 times, so a value slightly below 8 still fits linear growth.
        if (small != _Times.end() && large != _Times.end() && small->second > 0)
            std::printf("getMapData copies: 8x the points take %.2fx the time (linear: about 8x)\n",
                        large->second / small->second);
    }

private:
    std::map<std::string, double> _Times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    AppStringTableManager::Instance()->LoadLanguageListFromXML(XmlElement::parse(
        QStringLiteral("<LanguageListResponse><Language LanguageId=\"1\" Key=\"DE\"/></LanguageListResponse>")));
    // The route files are read at once here instead of on the next frame,
    // as the built-in loader does; the reading is the same.
    RouteFileLoader::install([](const QString& address, QObject*, RouteFileLoader::Answer answer) {
        // A file that does not open is answered with no data and the error text, which differs
        // from an empty file, answered with empty data.
        QFile file(QUrl(address).toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            answer(std::nullopt, file.errorString());
            return;
        }
        answer(file.readAll(), QString());
    });
    // Takes the benchmark library's own options out of argv, so whatever remains is unknown and
    // ends the program with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
