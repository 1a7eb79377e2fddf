#pragma once

// The school of the benchmarks: a content folder copied from the demo school,
// optionally with a generated content view of about 10 MB, and the helpers
// that write it.

#include "BuildSettings.h"
#include "StandIn/ContentFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Vantel::Bench {

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A content view of one language about 10 MB large: the root page with 20
// tile pages, pages below them, and a few thousand texts under those pages.
inline QByteArray generatedContents(bool german)
{
    QByteArray text;
    text.reserve(11 * 1024 * 1024);
    text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Contents>";
    text += "<ContentItem contentId=\"1\" parentId=\"-1\" isActive=\"true\" position=\"1\">";
    text += german ? "<Page label=\"Fahrschule Gro&#223;stadt\" style=\"metro\"/>"
                   : "<Page label=\"Driving school Bigtown\" style=\"metro\"/>";
    text += "</ContentItem>";
    const QByteArray paragraph = german
        ? QByteArray("Die theoretische Pr&#252;fung besteht aus 30 Fragen &amp; dauert 45 Minuten. "
                     "Bitte bringen Sie Ihren Ausweis und die Anmeldebest&#228;tigung mit &lt;Pflicht&gt;. "
                     "Fahrstunden k&#246;nnen bis 24 Stunden vorher kostenlos abgesagt werden. ")
        : QByteArray("The theory test has 30 questions &amp; takes 45 minutes. "
                     "Please bring your identity card and the confirmation of registration &lt;required&gt;. "
                     "Driving lessons can be cancelled free of charge up to 24 hours before. ");
    constexpr int kItems = 5600;
    constexpr int kChildren = 20;
    constexpr int kPages = kItems / kChildren + 1; // every item with children
    // Item i (from 2) hangs under item (i + 18) / 20; item 1 is the root.
    auto idOf = [](int item) { return item == 1 ? QByteArray("1") : QByteArray::number(1000 + item); };
    for (int i = 2; i <= kItems; ++i) {
        const int parent = (i + kChildren - 2) / kChildren;
        const QByteArray id = idOf(i);
        text += "<ContentItem contentId=\"" + id + "\" parentId=\"" + idOf(parent) + "\" isActive=\"true\" position=\""
            + QByteArray::number((i - 2) % kChildren + 1)
            + "\" validFrom=\"2019-01-01 00:00:00\" validTo=\"2030-12-31 23:59:59\">";
        if (i <= kPages) {
            text += "<Page label=\"" + QByteArray(german ? "Kapitel " : "Chapter ") + id + "\" text=\""
                + QByteArray(german ? "&#220;bersicht " : "Overview ") + id + "\"/>";
        } else {
            text += "<Text header=\"" + QByteArray(german ? "Abschnitt " : "Section ") + id + "\" text=\"";
            for (int p = 0; p < 8; ++p)
                text += paragraph;
            text += "\"/>";
        }
        text += "</ContentItem>";
    }
    text += "</Contents>\n";
    return text;
}

// Copies the demo school (answering to this build's role password) to
// `folder`; false when it cannot be copied.
inline bool copyDemoSchool(const QString& demoFolder, const QString& folder)
{
    return Tools::StandIn::ContentFolder::copy(demoFolder, folder,
                                               QString::fromUtf8(BuildSettings::kEditionRolePassword));
}

} // namespace Vantel::Bench
