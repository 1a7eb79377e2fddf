// Reading a large content download: a plain pugixml parse of the response
// against the records (parse into an XmlElement, read the TransferDataList,
// take ContentsXML). The records should cost at most twice the plain parse.
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/TransferDataList.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::ServiceAccess::TransferDataList;
using Vantel::Pagora::ServiceAccess::Transfer::EntireContentViewResponse;

namespace {

// A response like the one of a download of one language: `Data` holding an
// `EntireContentViewResponse` with `Contents` (a few thousand content items,
// each with its data element) and `MediaItems`, about 10 MB in all.
const QByteArray& responseDocument()
{
    static const QByteArray document = [] {
        QByteArray text;
        text.reserve(11 * 1024 * 1024);
        text += "<Data><EntireContentViewResponse RequestId=\"3\" LanguageId=\"2\"><Contents>";
        const char* kinds[] = {"Text", "Page", "Link", "Image", "Timetable"};
        const QByteArray paragraph =
            "Die theoretische Pr&#252;fung besteht aus 30 Fragen &amp; dauert 45 Minuten. "
            "Bitte bringen Sie Ihren Ausweis und die Anmeldebest&#228;tigung mit &lt;Pflicht&gt;. "
            "Fahrstunden k&#246;nnen bis 24 Stunden vorher kostenlos abgesagt werden. ";
        for (int i = 1; i <= 5000; ++i) {
            const QByteArray id = QByteArray::number(1000 + i);
            const char* kind = kinds[i % 5];
            text += "<Content contentId=\"" + id + "\" parentId=\"" + QByteArray::number(1000 + i / 20)
                + "\" isActive=\"" + (i % 17 ? "true" : "false") + "\" position=\"" + QByteArray::number(i % 20)
                + "\" validFrom=\"01.01.2019 00:00\" validTo=\"31.12.2025 23:59\" restrictTo=\""
                + (i % 3 ? "" : "Role.Student") + "\">";
            text += QByteArray("<") + kind + " label=\"Seite " + id + " – Übersicht\" header=\"Kapitel "
                + QByteArray::number(i / 20) + "\" image=\"id=" + QByteArray::number(5000 + i)
                + "&amp;crop=0,0,640,480\" isHTML=\"false\" text=\"";
            for (int p = 0; p < 7; ++p)
                text += paragraph;
            text += "\"><Item key=\"a" + id + "\" value=\"1\"/><Item key=\"b" + id + "\" value=\"2\"/></";
            text += kind;
            text += "></Content>";
        }
        text += "</Contents><MediaItems>";
        for (int i = 1; i <= 3000; ++i)
            text += "<MediaItem MediaItemId=\"" + QByteArray::number(7000 + i) + "\" MediaItemTypeId=\""
                + (i % 10 ? "1" : "9") + "\" Size=\"" + QByteArray::number(10000 + i * 37) + "\"/>";
        text += "</MediaItems></EntireContentViewResponse></Data>";
        return text;
    }();
    return document;
}

void PlainParse(benchmark::State& state)
{
    const QByteArray& bytes = responseDocument();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            state.SkipWithError(result.description());
        benchmark::DoNotOptimize(document.document_element());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);

void Records(benchmark::State& state)
{
    const QByteArray& bytes = responseDocument();
    for (auto _ : state) {
        const TransferDataList list(XmlElement::parse(bytes));
        const auto response = std::dynamic_pointer_cast<EntireContentViewResponse>(list.at(0));
        XmlElement contents = response->ContentsXML();
        benchmark::DoNotOptimize(contents);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(Records)->Unit(benchmark::kMillisecond);

// The same two with the memory given back to the system before each run, so
// that both fault in fresh pages, as a single download in the app does. (The
// loops above run on warm memory: main() fixes glibc's thresholds, since with
// its moving defaults the records, which hold the response and the copy of
// its contents at once, would pass the trim threshold and fault their pages
// in again on every run, while the plain parse would stay warm.)
void PlainParse_Cold(benchmark::State& state)
{
    const QByteArray& bytes = responseDocument();
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        pugi::xml_document document;
        document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(document.document_element());
    }
}
BENCHMARK(PlainParse_Cold)->Unit(benchmark::kMillisecond);

void Records_Cold(benchmark::State& state)
{
    const QByteArray& bytes = responseDocument();
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        const TransferDataList list(XmlElement::parse(bytes));
        const auto response = std::dynamic_pointer_cast<EntireContentViewResponse>(list.at(0));
        XmlElement contents = response->ContentsXML();
        benchmark::DoNotOptimize(contents);
    }
}
BENCHMARK(Records_Cold)->Unit(benchmark::kMillisecond);

// The two parts of Records, to see where its time goes.
void Records_ParseOnly(benchmark::State& state)
{
    const QByteArray& bytes = responseDocument();
    for (auto _ : state) {
        const TransferDataList list(XmlElement::parse(bytes));
        benchmark::DoNotOptimize(list.at(0));
    }
}
BENCHMARK(Records_ParseOnly)->Unit(benchmark::kMillisecond);

void Records_ContentsXMLOnly(benchmark::State& state)
{
    const TransferDataList list(XmlElement::parse(responseDocument()));
    const auto response = std::dynamic_pointer_cast<EntireContentViewResponse>(list.at(0));
    for (auto _ : state) {
        XmlElement contents = response->ContentsXML();
        benchmark::DoNotOptimize(contents);
    }
}
BENCHMARK(Records_ContentsXMLOnly)->Unit(benchmark::kMillisecond);

// The console output, plus the mean time per run of each benchmark for the
// ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the aggregates come as "<name>_median" and so on.
        for (const Run& run : runs)
            if (run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Fixed allocator thresholds: freed memory stays with the process between
    // runs (the cold benchmarks give it back explicitly with malloc_trim).
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    std::printf("response document: %.2f MB\n", double(responseDocument().size()) / (1024.0 * 1024.0));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto time = [&](const std::string& name) {
        auto it = reporter.times.find(name + "_median");
        if (it == reporter.times.end())
            it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const auto ratio = [&](const char* records, const char* plain) {
        const double r = time(records);
        const double p = time(plain);
        if (r > 0 && p > 0)
            std::printf("%s / %s: %.2f (target: at most 2.00)\n", records, plain, r / p);
    };
    ratio("Records", "PlainParse");
    ratio("Records_Cold", "PlainParse_Cold");
    return 0;
}
