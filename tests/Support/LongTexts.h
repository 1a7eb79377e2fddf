#pragma once

#include <QElapsedTimer>
#include <QString>

namespace Vantel::Tests {

// A text of `length` characters such as a faulty or hostile service may send:
// German words with blanks between them, or one word without any blank.
inline QString longText(qsizetype length, bool words = true)
{
    const QString word = words ? QStringLiteral("Führerscheinprüfung ") : QStringLiteral("Führerscheinprüfung");
    QString text;
    text.reserve(length + word.size());
    while (text.size() < length)
        text += word;
    text.truncate(length);
    return text;
}

// What a text may cost to lay out, in milliseconds: a handful of lines take
// a few, the bound leaves room for a sanitizer build on a busy machine.
constexpr qint64 LAYOUT_BUDGET_MS = 200;

} // namespace Vantel::Tests
