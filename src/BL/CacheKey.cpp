/*
 * Derives one text key from the sign-in data, the same for the same input; a numeric app id wins
 * over the identifier.
 */
#include "CacheKey.h"

#include "Core/Utils/NumberText.h"

#include <QByteArray>
#include <QList>
#include <QCryptographicHash>
#include <cmath>

namespace Vantel::Pagora::BL {

namespace {

bool isUnreservedChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

QString cacheKeyFor(double appId, const std::optional<QString>& appIdentifier, const std::optional<QString>& rolePassword)
{
    QString key;
    if (!std::isnan(appId)) {
        key = QStringLiteral("id") + Core::Utils::NumberText::toText(appId);
    } else if (appIdentifier) {
        key = QStringLiteral("ident");
        // Goes by whole code points, so a character outside the 16-bit range is encoded as one
        // UTF-8 sequence; "ä" becomes "%C3%A4".
        for (const char32_t c : appIdentifier->toUcs4()) {
            if (isUnreservedChar(c)) {
                key += QChar(char16_t(c));
                continue;
            }
            const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
            for (const char byte : bytes)
                key += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    // Tests presence, not length: an empty password still adds a role part.
    if (rolePassword)
        key += QStringLiteral("Role")
            + QString::fromLatin1(QCryptographicHash::hash(rolePassword->toUtf8(), QCryptographicHash::Sha256).toHex());
    return key;
}

} // namespace Vantel::Pagora::BL
