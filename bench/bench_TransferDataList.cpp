// Reading a large content answer the way the app does, from the bytes of the
// SOAP answer as they arrive: the envelope is parsed where it lies, the
// result's text (the escaped `Data` document) is read as a document in
// place (SoapClient::readDocumentResponse), then the record list is made and
// the contents taken where they are (TransferDataList,
// EntireContentViewResponse::contentsInPlace). The reference is a plain
// pugixml parse of the same answer bytes. Target: the records cost at most
// 1.5 times the plain parse, and the cost per MB stays the same from 10 MB
// to 50 MB (linear).
//
// The answers are written by the content stand-in's own SOAP writer, so the
// bytes are those the app receives from it. The allocator is left as the app
// leaves it (glibc's defaults).
//
// The figures at the end come from paired rounds: in each round the plain
// parse, the plain parse in place (for comparison: pugixml's plain parse
// copies the bytes first, the app's does not) and the app's path run once
// each, one after the other (the order turning), and the median of the
// per-round ratios is printed, which holds up on a shared machine. The
// Google Benchmark runs before them show the parts.
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "ServiceAccess/Soap/SoapDescription.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/TransferDataList.h"
#include "StandIn/ServiceShape.h"
#include "StandIn/SoapMessage.h"
#include "StandIn/WsdlDocument.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::ServiceAccess::TransferDataList;
using Vantel::Pagora::ServiceAccess::Soap::SoapClient;
using Vantel::Pagora::ServiceAccess::Soap::SoapDescription;
using Vantel::Pagora::ServiceAccess::Soap::SoapFault;
using Vantel::Pagora::ServiceAccess::Soap::SoapOperation;
using Vantel::Pagora::ServiceAccess::Soap::SoapResult;
using Vantel::Pagora::ServiceAccess::Transfer::EntireContentViewResponse;
namespace StandIn = Vantel::Tools::StandIn;

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The inner document of a content download of one language: `Data` holding
// an `EntireContentViewResponse` with `Contents` (`items` content items, each
// with its data element) and `MediaItems`.
QByteArray innerDocument(int items)
{
    QByteArray text;
    text.reserve(qsizetype(items) * 2100 + 200 * 1024);
    text += "<Data><EntireContentViewResponse RequestId=\"3\" LanguageId=\"1\"><Contents>";
    const char* kinds[] = {"Text", "Page", "Link", "Image", "Timetable"};
    const QByteArray paragraph =
        "Die theoretische Pr&#252;fung besteht aus 30 Fragen &amp; dauert 45 Minuten. "
        "Bitte bringen Sie Ihren Ausweis und die Anmeldebest&#228;tigung mit &lt;Pflicht&gt;. "
        "Fahrstunden k&#246;nnen bis 24 Stunden vorher kostenlos abgesagt werden. ";
    for (int i = 1; i <= items; ++i) {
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
    text += "</Contents><MediaItems>";
    for (int i = 1; i <= 3000; ++i)
        text += "<MediaItem MediaItemId=\"" + QByteArray::number(7000 + i) + "\" MediaItemTypeId=\""
            + (i % 10 ? "1" : "9") + "\" Size=\"" + QByteArray::number(10000 + i * 37) + "\"/>";
    text += "</MediaItems></EntireContentViewResponse></Data>";
    return text;
}

// The SOAP 1.1 answer of the content stand-in whose result holds that document.
QByteArray soapAnswer(int items)
{
    return StandIn::SoapMessage::result(QString::fromUtf8(innerDocument(items)), StandIn::SoapVersion::Soap11,
                                        StandIn::ServiceShape());
}

// The answer of about `megabytes` MB, made once per size.
const QByteArray& answer(int megabytes)
{
    static std::map<int, QByteArray> answers;
    auto it = answers.find(megabytes);
    if (it == answers.end()) {
        // The size of an answer grows by a fixed amount per content item.
        const double small = double(soapAnswer(500).size());
        const double perItem = (double(soapAnswer(1500).size()) - small) / 1000.0;
        const int items = std::max(1, int(500 + (megabytes * kMB - small) / perItem));
        it = answers.emplace(megabytes, soapAnswer(items)).first;
    }
    return it->second;
}

// The operation as the app reads it from the stand-in's description.
const SoapOperation& operation()
{
    static const SoapOperation op = [] {
        const StandIn::ServiceShape shape;
        const XmlElement definitions =
            XmlElement::parse(StandIn::WsdlDocument::build(shape, QStringLiteral("http://127.0.0.1:1/ContentService.asmx")));
        QString error;
        const auto description = SoapDescription::read(definitions, &error);
        if (!description || !description->operations.contains(StandIn::ServiceShape::operationName()))
            throw std::runtime_error("the stand-in's description has no ProcessXmlRequest: " + error.toStdString());
        return description->operations.value(StandIn::ServiceShape::operationName());
    }();
    return op;
}

// The bytes of an answer in a buffer of their own, as the client holds the
// body it has read (not shared, so the in-place parse needs no copy).
QByteArray receivedBody(const QByteArray& bytes)
{
    return QByteArray(bytes.constData(), bytes.size());
}

// Pushes the answer's bytes out of the processor's caches (the L3 of a
// desktop is tens of MB) by writing a larger buffer: the client holds the
// body it has read for a while, and neither side is to start on bytes that
// were just copied.
void evictCaches()
{
    static std::vector<char> scratch(size_t(96) * 1024 * 1024);
    static char fill = 0;
    std::memset(scratch.data(), ++fill, scratch.size());
    benchmark::DoNotOptimize(scratch.data());
    benchmark::ClobberMemory();
}

// The reference: a plain pugixml parse of the answer's bytes.
bool plainParse(const QByteArray& bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(document.document_element());
    return bool(result);
}

// The app's path from the body to the contents; false when it did not reach them.
bool soapRead(QByteArray body, SoapResult* out)
{
    auto outcome = SoapClient::readDocumentResponse(std::move(body), operation());
    if (!std::holds_alternative<SoapResult>(outcome))
        return false;
    *out = std::move(std::get<SoapResult>(outcome));
    return !out->document.isNull();
}

bool records(QByteArray body)
{
    SoapResult result;
    if (!soapRead(std::move(body), &result))
        return false;
    const TransferDataList list(result.document);
    if (list.isEmpty())
        return false;
    const auto response = std::dynamic_pointer_cast<EntireContentViewResponse>(list.at(0));
    if (!response)
        return false;
    const XmlElement contents = response->contentsInPlace();
    benchmark::DoNotOptimize(contents.node());
    return !contents.isNull();
}

void PlainParse(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        evictCaches();
        state.ResumeTiming();
        if (!plainParse(bytes))
            state.SkipWithError("the answer does not parse");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(PlainParse)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The parts, to see where the time goes. A plain pugixml parse in place
// (no copy of the bytes, as the app parses).
void PlainParseInPlace(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray body = receivedBody(bytes);
        evictCaches();
        state.ResumeTiming();
        pugi::xml_document document;
        if (!document.load_buffer_inplace(body.data(), size_t(body.size()), pugi::parse_default, pugi::encoding_utf8))
            state.SkipWithError("the answer does not parse");
        benchmark::DoNotOptimize(document.document_element());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(PlainParseInPlace)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The first of the app's two parses: the envelope, in place, with white
// space kept, which unescapes the result's text where it lies.
void EnvelopeParseInPlace(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray body = receivedBody(bytes);
        evictCaches();
        state.ResumeTiming();
        pugi::xml_document document;
        if (!document.load_buffer_inplace(body.data(), size_t(body.size()), pugi::parse_default | pugi::parse_ws_pcdata,
                                          pugi::encoding_utf8))
            state.SkipWithError("the answer does not parse");
        benchmark::DoNotOptimize(document.document_element());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(EnvelopeParseInPlace)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The second: the inner document, already unescaped, in place.
void InnerParseInPlace(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    pugi::xml_document envelope;
    QByteArray envelopeBytes = receivedBody(bytes);
    envelope.load_buffer_inplace(envelopeBytes.data(), size_t(envelopeBytes.size()),
                                 pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    const pugi::xml_node result =
        envelope.document_element().first_element_by_path("soap:Body/ProcessXmlRequestResponse/ProcessXmlRequestResult");
    const QByteArray inner(result.child_value());
    if (inner.isEmpty())
        state.SkipWithError("the answer has no result text");
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray text = receivedBody(inner);
        evictCaches();
        state.ResumeTiming();
        pugi::xml_document document;
        if (!document.load_buffer_inplace(text.data(), size_t(text.size()), pugi::parse_default | pugi::parse_ws_pcdata,
                                          pugi::encoding_utf8))
            state.SkipWithError("the result does not parse");
        benchmark::DoNotOptimize(document.document_element());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * inner.size());
}
BENCHMARK(InnerParseInPlace)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Part of the app's path: the envelope and the result's document only.
void SoapReadOnly(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray body = receivedBody(bytes);
        evictCaches();
        state.ResumeTiming();
        SoapResult result;
        if (!soapRead(std::move(body), &result))
            state.SkipWithError("the answer is not read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(SoapReadOnly)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The whole path: the envelope, the result's document, the records, the contents.
void Records(benchmark::State& state)
{
    const QByteArray& bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray body = receivedBody(bytes);
        evictCaches();
        state.ResumeTiming();
        if (!records(std::move(body)))
            state.SkipWithError("the answer gives no contents");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(Records)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Paired
{
    // Medians of the rounds.
    double plainMs = 0;
    double inPlaceMs = 0;
    double recordsMs = 0;
    // Medians of the per-round ratios of the records to the plain parse and
    // to the plain parse in place.
    double ratio = 0;
    double inPlaceRatio = 0;
};

bool plainParseInPlace(QByteArray body)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(body.data(), size_t(body.size()), pugi::parse_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(document.document_element());
    return bool(result);
}

// `rounds` rounds of the plain parse, the plain parse in place and the app's
// path on one answer.
Paired pairedRounds(const QByteArray& bytes, int rounds)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> plain, inPlace, app, ratios, inPlaceRatios;
    for (int round = 0; round < rounds; ++round) {
        // The order turns round by round, so that no side always runs on the
        // memory another has just given back.
        double ms[3] = {0, 0, 0};
        bool ok = true;
        for (int step = 0; step < 3; ++step) {
            const int side = (round + step) % 3;
            QByteArray body = side == 0 ? QByteArray() : receivedBody(bytes);
            evictCaches();
            const auto t0 = Clock::now();
            if (side == 0)
                ok = plainParse(bytes) && ok;
            else if (side == 1)
                ok = plainParseInPlace(std::move(body)) && ok;
            else
                ok = records(std::move(body)) && ok;
            ms[side] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        if (!ok)
            throw std::runtime_error("the answer was not read");
        plain.push_back(ms[0]);
        inPlace.push_back(ms[1]);
        app.push_back(ms[2]);
        ratios.push_back(ms[2] / ms[0]);
        inPlaceRatios.push_back(ms[2] / ms[1]);
    }
    return {median(plain), median(inPlace), median(app), median(ratios), median(inPlaceRatios)};
}

} // namespace

int main(int argc, char** argv)
{
    // --rounds=N: the paired rounds per size (default 21); --no-parts: only
    // those, without the Google Benchmark runs.
    int rounds = 21;
    bool parts = true;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--rounds=", 0) == 0)
            rounds = std::max(1, std::atoi(argument.c_str() + 9));
        else if (argument == "--no-parts")
            parts = false;
        else
            arguments.push_back(argv[i]);
    }
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    for (const int size : {10, 50})
        std::printf("SOAP answer %d: %.2f MB\n", size, double(answer(size).size()) / kMB);
    if (parts)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("paired rounds: %d per size (each side once per round, the order turning)\n", rounds);
    std::map<int, Paired> figures;
    for (const int size : {10, 50}) {
        const QByteArray& bytes = answer(size);
        records(receivedBody(bytes)); // one warm-up run of each
        plainParse(bytes);
        const Paired figure = pairedRounds(bytes, rounds);
        figures[size] = figure;
        std::printf("%d MB answer: plain %.1f ms, plain in place %.1f ms, records %.1f ms (medians)\n", size,
                    figure.plainMs, figure.inPlaceMs, figure.recordsMs);
        std::printf("%d MB answer: records / plain: %.2f (target: at most 1.5)\n", size, figure.ratio);
        std::printf("%d MB answer: records / plain in place: %.2f (no target; the plain parse without its copy)\n",
                    size, figure.inPlaceRatio);
    }
    const auto perMB = [&](int size, double ms) { return ms / (double(answer(size).size()) / kMB); };
    const double recordsGrowth = perMB(50, figures[50].recordsMs) / perMB(10, figures[10].recordsMs);
    const double plainGrowth = perMB(50, figures[50].plainMs) / perMB(10, figures[10].plainMs);
    std::printf("records, cost per MB at 50 MB / at 10 MB: %.2f (linear: about 1; the plain parse: %.2f)\n",
                recordsGrowth, plainGrowth);
    return 0;
}
