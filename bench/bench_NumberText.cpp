// Numbers become text and back for every attribute of every record.
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"

#include <benchmark/benchmark.h>

using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

// Times number formatting, number parsing and an XML round trip separately; inputs are prepared
// before each loop, and DoNotOptimize keeps the unused results from being optimised away.
static void NumberToText(benchmark::State& state)
{
    double value = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberText::toText(value));
        // Gives each pass a different number: 0.1, 1.35, 2.6.
        value += 1.25;
    }
}
BENCHMARK(NumberToText);

static void TextToNumber(benchmark::State& state)
{
    // The surrounding spaces are part of the measured input.
    const QString text = QStringLiteral(" 1234.5678 ");
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberText::toNumber(text));
}
BENCHMARK(TextToNumber);

static void ParseAndWriteDocument(benchmark::State& state)
{
    QString text = QStringLiteral("<Contents>");
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("<Content contentId=\"%1\" parentId=\"1\" isActive=\"true\"><Text label=\"Page %1\"/></Content>").arg(i);
    text += QStringLiteral("</Contents>");
    for (auto _ : state) {
        // The tree is also destroyed within each pass, so its teardown counts too.
        XmlElement root = XmlElement::parse(text);
        benchmark::DoNotOptimize(root.toUtf8());
    }
}
BENCHMARK(ParseAndWriteDocument);
