#pragma once

// Golden files: a text a test makes (an answer as recorded, records written
// out one field a line) compared byte for byte with a file kept in the source
// tree.
//
// On a difference the actual text is written to "<golden file name>.fail"
// beside the test program in the build folder (the source tree stays clean),
// its path and the first differing lines are printed as warnings, and
// compareGolden() returns false for the test to fail on:
//
//     QVERIFY(Vantel::Tests::compareGolden(actual, goldenPath));
//
// A match removes a .fail file left by an earlier run.
//
// Re-recording: run the test with GOLDEN_UPDATE=1 in the environment, e.g.
//     GOLDEN_UPDATE=1 ctest -R tst_goldenanswers
// Every golden file compared is then rewritten with the actual text (folders
// made as needed) and the comparison passes; review the change with git diff
// before it is committed.

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace Vantel::Tests {

namespace GoldenDetail {

constexpr qsizetype kMaxLinesShown = 12;
constexpr qsizetype kMaxLineChars = 160;
constexpr qsizetype kContextLines = 2;

inline QString shown(const QByteArray& line)
{
    QString text = QString::fromUtf8(line);
    if (text.size() > kMaxLineChars)
        text = text.left(kMaxLineChars) + QStringLiteral("...");
    return text;
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The lines that differ: the lines before the first difference and after the
// last one are common to both; the lines between are shown, expected ones
// with "-", actual ones with "+", after a little context. For the first pair
// of differing lines the place of the first differing character is shown as
// well (answers are often one long line).
inline void printDiff(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;

    qWarning().noquote() << QStringLiteral("@@ first difference in line %1 (lines: expected %2, actual %3) @@")
                                .arg(head + 1)
                                .arg(a.size())
                                .arg(b.size());
    for (qsizetype i = std::max<qsizetype>(0, head - kContextLines); i < head; ++i)
        qWarning().noquote() << QStringLiteral("  ") + shown(a.at(i));
    const auto printSide = [](const QList<QByteArray>& lines, qsizetype from, qsizetype to, const QString& mark) {
        for (qsizetype i = from; i < to && i < from + kMaxLinesShown; ++i)
            qWarning().noquote() << mark + shown(lines.at(i));
        if (to - from > kMaxLinesShown)
            qWarning().noquote() << mark + QStringLiteral("... %1 more lines").arg(to - from - kMaxLinesShown);
    };
    printSide(a, head, a.size() - tail, QStringLiteral("- "));
    printSide(b, head, b.size() - tail, QStringLiteral("+ "));

    if (head < a.size() && head < b.size()) {
        const QByteArray& x = a.at(head);
        const QByteArray& y = b.at(head);
        qsizetype column = 0;
        while (column < x.size() && column < y.size() && x.at(column) == y.at(column))
            ++column;
        const qsizetype from = std::max<qsizetype>(0, column - 30);
        qWarning().noquote() << QStringLiteral("  at byte %1 of the line: expected \"%2\", actual \"%3\"")
                                    .arg(column + 1)
                                    .arg(QString::fromUtf8(x.mid(from, 70)), QString::fromUtf8(y.mid(from, 70)));
    }
}

} // namespace GoldenDetail

// Where the actual text goes when it differs from the golden file.
inline QString goldenFailPath(const QString& goldenPath)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QFileInfo(goldenPath).fileName()
        + QStringLiteral(".fail");
}

// True when `actual` is the golden file's content, byte for byte; see above.
inline bool compareGolden(const QByteArray& actual, const QString& goldenPath)
{
    const QString failPath = goldenFailPath(goldenPath);
    if (qEnvironmentVariableIntValue("GOLDEN_UPDATE") == 1) {
        if (!GoldenDetail::writeAll(goldenPath, actual)) {
            qWarning().noquote() << "cannot rewrite golden file" << goldenPath;
            return false;
        }
        QFile::remove(failPath);
        qInfo().noquote() << "golden file rewritten:" << goldenPath;
        return true;
    }

    QFile file(goldenPath);
    const bool present = file.open(QIODevice::ReadOnly);
    const QByteArray expected = present ? file.readAll() : QByteArray();
    if (present && expected == actual) {
        QFile::remove(failPath);
        return true;
    }

    const bool written = GoldenDetail::writeAll(failPath, actual);
    qWarning().noquote() << (present ? "differs from golden file" : "missing golden file") << goldenPath;
    qWarning().noquote() << (written ? QStringLiteral("  actual text written to ") + failPath
                                     : QStringLiteral("  cannot write the actual text to ") + failPath);
    qWarning().noquote() << "  to record the actual text as golden, run the test with GOLDEN_UPDATE=1";
    if (present)
        GoldenDetail::printDiff(expected, actual);
    return false;
}

inline bool compareGolden(const QString& actual, const QString& goldenPath)
{
    return compareGolden(actual.toUtf8(), goldenPath);
}

} // namespace Vantel::Tests
