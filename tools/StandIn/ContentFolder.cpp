#include "ContentFolder.h"

#include "Core/Utils/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

namespace Vantel::Tools::StandIn {

bool ContentFolder::copy(const QString& source, const QString& target, const std::optional<QString>& rolePassword)
{
    if (!QDir().mkpath(target))
        return false;
    for (const QFileInfo& entry : QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        // The other apps under apps/ answer to the same role password.
        if (entry.isDir() ? !copy(entry.filePath(), to, rolePassword) : !QFile::copy(entry.filePath(), to))
            return false;
    }
    // Folders without an app (media, apps/) are copied as they are.
    if (!rolePassword || !QFileInfo::exists(target + QStringLiteral("/app.xml")))
        return true;
    QFile app(target + QStringLiteral("/app.xml"));
    if (!app.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(app.readAll());
    app.close();
    text.replace(QRegularExpression(QStringLiteral("rolePassword=\"[^\"]*\"")),
                 QStringLiteral("rolePassword=\"%1\"").arg(rolePassword->toHtmlEscaped()));
    const QByteArray bytes = text.toUtf8();
    return app.open(QIODevice::WriteOnly | QIODevice::Truncate) && app.write(bytes) == bytes.size();
}

ContentFolder::ContentFolder(const QString& path)
    : _Path(QDir(path).absolutePath())
{
}

XmlElement ContentFolder::document(const QString& fileName, QString* error) const
{
    QFile file(QDir(_Path).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return {};
    }
    QString parseError;
    XmlElement root = XmlElement::parse(file.readAll(), {}, &parseError);
    if (root.isNull() && error)
        *error = QStringLiteral("%1 is not well-formed: %2").arg(fileName, parseError);
    return root;
}

XmlElement ContentFolder::language(double languageId) const
{
    const XmlElement list = document(QStringLiteral("languages.xml"));
    for (const XmlElement& entry : list.children())
        if (NumberText::toNumber(entry.attributeText(QStringLiteral("LanguageId"))) == languageId)
            return entry;
    return {};
}

QString ContentFolder::languageFile(const QString& stem, const XmlElement& language)
{
    return stem + QLatin1Char('-') + language.attributeText(QStringLiteral("Key")).toLower()
        + QStringLiteral(".xml");
}

std::optional<QString> ContentFolder::mediaFile(double mediaItemId) const
{
    const XmlElement items = document(QStringLiteral("media.xml"));
    for (const XmlElement& item : items.children()) {
        if (NumberText::toNumber(item.attributeText(QStringLiteral("MediaItemId"))) != mediaItemId)
            continue;
        const QString root = QDir::cleanPath(_Path) + QLatin1Char('/');
        const QString file = QDir::cleanPath(QDir(_Path).filePath(item.attributeText(QStringLiteral("file"))));
        if (!file.startsWith(root) || !QFileInfo(file).isFile())
            return std::nullopt;
        return file;
    }
    return std::nullopt;
}

QString ContentFolder::clientDataFile() const
{
    return QDir(_Path).filePath(QStringLiteral("client-data.log"));
}

bool ContentFolder::appendClientData(const QString& line, QString* error)
{
    QFile file(clientDataFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void ContentFolder::postSetting(const QString& key, const QString& value)
{
    for (auto& setting : _PostedSettings) {
        if (setting.first == key) {
            setting.second = value;
            return;
        }
    }
    _PostedSettings.append({key, value});
}

} // namespace Vantel::Tools::StandIn
