#include "GpxReader.h"

#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Vantel::Pagora::BL::Geo {

namespace {

const char* const TrackElement = "trk";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The five bytes before `at` are "xmlns" in any case.
bool endsWithXmlns(const char* begin, const char* at)
{
    static const char word[] = "xmlns";
    if (at - begin < 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (lower(at[i - 5]) != word[i])
            return false;
    return true;
}

} // namespace

void GpxReader::removeDefaultNamespaces(QByteArray& text)
{
    if (text.isEmpty())
        return;
    char* const begin = text.data();
    const char* const end = begin + text.size();
    char* out = nullptr; // where kept bytes go once the first match is found
    const char* kept = begin; // start of the bytes not yet kept
    const char* scan = begin;
    while (scan < end) {
        const char* equals = static_cast<const char*>(std::memchr(scan, '=', size_t(end - scan)));
        if (!equals)
            break;
        // A declaration starts at or after the end of the last one taken out.
        if (equals - 5 < kept || !endsWithXmlns(begin, equals)) {
            scan = equals + 1;
            continue;
        }
        const char* open = static_cast<const char*>(std::memchr(equals + 1, '"', size_t(end - equals - 1)));
        const char* close =
            open ? static_cast<const char*>(std::memchr(open + 1, '"', size_t(end - open - 1))) : nullptr;
        // Without two more quotes no later declaration can match either.
        if (!close)
            break;
        const char* matchStart = equals - 5;
        if (!out)
            out = const_cast<char*>(matchStart);
        else {
            std::memmove(out, kept, size_t(matchStart - kept));
            out += matchStart - kept;
        }
        kept = close + 1;
        scan = kept;
    }
    if (!out)
        return;
    std::memmove(out, kept, size_t(end - kept));
    out += end - kept;
    text.truncate(qsizetype(out - begin));
}

double GpxReader::readNumber(const char* text)
{
    if (!text)
        return std::nan("");
    const char* begin = text;
    while (isBlank(*begin))
        ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin == end)
        return std::nan("");
    const char first = *begin;
    if ((first >= '0' && first <= '9') || first == '-' || first == '.') {
        double value = 0;
        const auto [at, error] = std::from_chars(begin, end, value);
        if (error == std::errc() && at == end && std::isfinite(value))
            return value;
    }
    // Anything else by the general rules ("+1", "0x1F", "Infinity", junk);
    // a text of other white space (a form feed) is as blank as spaces are.
    const QString rest = QString::fromUtf8(begin, end - begin);
    if (rest.trimmed().isEmpty())
        return std::nan("");
    return Core::Utils::NumberText::toNumber(rest);
}

GpxReader::Result GpxReader::read(QByteArray text)
{
    Result result;
    if (text.isEmpty()) {
        result.problem = QStringLiteral("the file is empty");
        return result;
    }
    if (text.size() > MAX_FILE_BYTES) {
        result.problem = QStringLiteral("the file is larger than %1 bytes").arg(MAX_FILE_BYTES);
        return result;
    }
    removeDefaultNamespaces(text);
    QString error;
    const Core::Xml::XmlElement root = Core::Xml::XmlElement::parseInPlace(std::move(text), {}, &error);
    if (root.isNull()) {
        result.problem = QStringLiteral("the file is not well-formed XML (%1)").arg(error);
        return result;
    }
    const pugi::xml_node track = root.node().child(TrackElement);
    if (!track) {
        result.track = std::make_shared<Track>();
        result.problem = QStringLiteral("the file has no track");
        return result;
    }
    result.track = std::make_shared<Track>(root.wrap(track));
    return result;
}

} // namespace Vantel::Pagora::BL::Geo
