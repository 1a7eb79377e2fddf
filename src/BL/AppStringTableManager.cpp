/*
 * Holds the list of languages and answers questions about the current, default and next one by
 * searching that list. Ids are numbers read from the elements on each search; NaN means that no
 * language is current, and -1 that no default has been found. Loading a list replaces the old one
 * and picks a current language only when there is none, so a reload keeps the user's choice.
 */
#include "AppStringTableManager.h"

#include "Core/Error.h"
#include "Core/Utils/NumberText.h"
#include "Core/Logging/Categories.h"

#include <QDebug>

namespace Vantel::Pagora::BL {

using Core::Utils::NumberText;
using Core::Xml::XmlElement;

namespace {
const QString kLanguageId = QStringLiteral("LanguageId");
const QString kKey = QStringLiteral("Key");
const QString kDefaultKey = QStringLiteral("DE");
} // namespace

AppStringTableManager::AppStringTableManager()
{
}

AppStringTableManager::~AppStringTableManager() = default;

void AppStringTableManager::CleanUp()
{
    StringTableManager::CleanUp();
    _LanguageList.reset();
    // Back to NaN so that the next loaded list selects its first language again.
    _CurrentLanguageId = std::nan("");
}

void AppStringTableManager::LoadLanguageListFromXML(const XmlElement& languageListResponseXml)
{
    qCDebug(lcStrings).noquote() << "AppStringTableManager:LoadLanguageListFromXML";
    if (languageListResponseXml.isNull())
        return;
    _LanguageList = languageListResponseXml.children();
    // A new list (another app, or the service changed it) names its own
    // default language: work it out again on the next ask.
    _DefaultLanguageId = -1;
    // Raised before the first language is chosen: on a first load, a slot still reads NaN as the
    // current id, while currentLanguageKey already falls back to the first language.
    Q_EMIT init();
    // A current id is kept even if the new list does not contain it; the lookups then fall back as
    // they do for no current language.
    if (!std::isnan(_CurrentLanguageId))
        return;
    // Choosing the first language at load is no language change: no "select".
    if (!_LanguageList->isEmpty())
        _CurrentLanguageId = languageIdOf(_LanguageList->first());
}

bool AppStringTableManager::HasMultipleLanguages() const
{
    return _LanguageList && _LanguageList->size() > 1;
}

void AppStringTableManager::setCurrentLanguageId(double languageId)
{
    // NaN never equals the current id: setting NaN always raises "select".
    if (languageId == _CurrentLanguageId)
        return;
    // Set before the signal so that slots read the new language.
    _CurrentLanguageId = languageId;
    Q_EMIT select();
}

XmlElement AppStringTableManager::CurrentLanguage() const
{
    const int index = indexOfLanguage(_CurrentLanguageId);
    // A non-negative index proves that a list is loaded, so the list can be read without a check
    // of its own.
    return index < 0 ? XmlElement() : _LanguageList->at(index);
}

void AppStringTableManager::setCurrentLanguage(const XmlElement& language)
{
    setCurrentLanguageId(language.isNull() ? std::nan("") : languageIdOf(language));
}

QString AppStringTableManager::currentLanguageKey() const
{
    if (!_LanguageList || _LanguageList->isEmpty())
        return QString();
    const int index = indexOfLanguage(_CurrentLanguageId);
    return _LanguageList->at(index < 0 ? 0 : index).attributeText(kKey);
}

double AppStringTableManager::DefaultLanguageId() const
{
    // The search runs only while no id is stored, so a list without the key "DE" is searched again
    // on every call. The stored id is mutable because this method is const.
    if (_DefaultLanguageId == -1 && _LanguageList) {
        for (const XmlElement& language : *_LanguageList) {
            if (language.attributeText(kKey) == kDefaultKey) {
                _DefaultLanguageId = languageIdOf(language);
                break;
            }
        }
    }
    return _DefaultLanguageId;
}

double AppStringTableManager::NextLanguageId() const
{
    if (!_LanguageList || _LanguageList->isEmpty())
        return std::nan("");
    const int index = indexOfLanguage(_CurrentLanguageId);
    // The step wraps around: with three languages, index 0 leads to 1 and index 2 back to 0. An
    // unknown current language also leads to 0, and a single language is its own successor.
    const int next = (index < 0 || index + 1 >= _LanguageList->size()) ? 0 : index + 1;
    return languageIdOf(_LanguageList->at(next));
}

QString AppStringTableManager::NextLanguageKey() const
{
    if (!_LanguageList || _LanguageList->isEmpty())
        return QString();
    const int index = indexOfLanguage(NextLanguageId());
    return _LanguageList->at(index < 0 ? 0 : index).attributeText(kKey);
}

QString AppStringTableManager::GetWeatherString(const QString& code) const
{
    return GetString(QStringLiteral("WeatherCode_") + code);
}

int AppStringTableManager::indexOfLanguage(double languageId) const
{
    if (!_LanguageList)
        return -1;
    for (int i = 0; i < _LanguageList->size(); ++i) {
        // NaN equals nothing, so having no current language gives -1 without a special case. If
        // two elements share an id, the first one is found.
        if (languageIdOf(_LanguageList->at(i)) == languageId)
            return i;
    }
    return -1;
}

double AppStringTableManager::languageIdOf(const XmlElement& language)
{
    return NumberText::toNumber(language.attributeText(kLanguageId));
}

} // namespace Vantel::Pagora::BL
