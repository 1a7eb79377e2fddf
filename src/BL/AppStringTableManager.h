#pragma once

#include "BL/Interface/ILanguageProvider.h"
#include "BL/StringTableManager.h"
#include "Core/Xml/XmlElement.h"
#include "Core/Single.h"

#include <QList>
#include <QString>
#include <cmath>
#include <optional>

namespace Vantel::Pagora::BL {

// The application's string tables and languages: the language list (the
// children of a LanguageListResponse element, each with the attributes
// `LanguageId`, `Key` and `Label`), the current language, the default
// language (the first with the key "DE") and the next language in list order.
//
// The built-in German table is given by the viewer layer:
// Instance()->InitialStringTable(Viewer::Language::German()).
//
// One instance, made on first use through Instance(); making one in any
// other way throws. Events (no data): "change" (a table was set), "init" (a
// language list was loaded), "select" (the current language changed through
// setCurrentLanguageId or setCurrentLanguage).
//
// While the list is none or empty, currentLanguageKey and NextLanguageKey
// give "" and NextLanguageId gives NaN.
class AppStringTableManager : public StringTableManager,
                              public Interface::ILanguageProvider,
                              public Core::Single<AppStringTableManager>
{
    Q_OBJECT
    friend class Core::Single<AppStringTableManager>;
    Q_PROPERTY(bool HasMultipleLanguages READ HasMultipleLanguages NOTIFY init)
    Q_PROPERTY(double currentLanguageId READ currentLanguageId WRITE setCurrentLanguageId NOTIFY select)
    Q_PROPERTY(Vantel::Core::Xml::XmlElement CurrentLanguage READ CurrentLanguage WRITE setCurrentLanguage NOTIFY select)
    Q_PROPERTY(QString currentLanguageKey READ currentLanguageKey NOTIFY select)

public:
    // instance() under the name the system gives it.
    static AppStringTableManager* Instance() { return instance(); }
    // Making one past Instance() fails with this.
    static constexpr const char* INSTANTIATION_REFUSAL =
        "No Instantiation allowed. Use 'AppStringTableManager.Instance' instead of 'new AppStringTableManager()'.";
    ~AppStringTableManager() override;

    // The base's CleanUp, then the language list becomes none and the current
    // language NaN. The default language id stays. Raises nothing.
    void CleanUp() override;

    // The language list becomes the children of `languageListResponseXml`
    // (the LanguageListResponse element), in document order; raises "init".
    // When no language is current, the first of the list becomes current
    // without "select". A null element changes nothing and raises nothing.
    void LoadLanguageListFromXML(const Core::Xml::XmlElement& languageListResponseXml);

    // The language elements in the service's order, none before a list is loaded.
    const std::optional<QList<Core::Xml::XmlElement>>& LanguageList() const { return _LanguageList; }
    // A list is present and holds more than one language.
    bool HasMultipleLanguages() const;

    double currentLanguageId() const override { return _CurrentLanguageId; }
    // A value equal to the current one does nothing; any other (NaN always
    // counts as other) becomes current and raises "select".
    void setCurrentLanguageId(double languageId);

    // The language element whose LanguageId equals the current id; a null
    // element when there is none.
    Core::Xml::XmlElement CurrentLanguage() const;
    // Sets currentLanguageId to the element's LanguageId read as a number;
    // a null element sets NaN.
    void setCurrentLanguage(const Core::Xml::XmlElement& language);

    // The Key of the current language; the Key of the first language when
    // none is current or the current id is not in the list.
    QString currentLanguageKey() const;

    // The LanguageId of the first language with the Key "DE" (exactly), found
    // once and kept for the run; -1 while none has been found.
    double DefaultLanguageId() const;

    // The id of the language after the current one; the first language's id
    // when the current one is the last or no language of the list is current.
    double NextLanguageId() const;
    // The Key of the language whose id is NextLanguageId; the first
    // language's Key when that id is NaN or not in the list.
    QString NextLanguageKey() const;

    // GetString("WeatherCode_" + code).
    QString GetWeatherString(const QString& code) const;

Q_SIGNALS:
    void init();
    void select();

protected:
    // Only Instance() makes the manager; any other making throws
    // "No Instantiation allowed. Use 'AppStringTableManager.Instance' instead of
    // 'new AppStringTableManager()'.".
    AppStringTableManager();

private:
    int indexOfLanguage(double languageId) const;
    static double languageIdOf(const Core::Xml::XmlElement& language);


    std::optional<QList<Core::Xml::XmlElement>> _LanguageList;
    double _CurrentLanguageId = std::nan("");
    mutable double _DefaultLanguageId = -1;
};

} // namespace Vantel::Pagora::BL
