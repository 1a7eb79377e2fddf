#pragma once

#include "Control.h"

#include <QDate>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

// The content control of the element `Field`: one labelled input of the
// user-profile form, for a text, a number or a date. Whatever its type, the
// field holds its value as one text (none at first, then the attribute
// `default`); the number and date forms are views of that text, so the device
// store and the content service see the same text for every type:
//   textValue    the text as it is;
//   numberValue  NaN for none or "", else the text read as the number input
//                reads it (NaN for no number); writing NaN stores none, any
//                other number its shortest decimal text with a point;
//   dateValue    none for none or "", else the text read as "DD.MM.YYYY"
//                (none when it is no such date); writing none stores none, a
//                date "DD.MM.YYYY" with two-digit day and month, four-digit
//                year.
// Every write whose resulting text differs from the stored one raises
// valueChanged, which the three forms share.
//
// The attributes (read by initializeControl in this order): type, key,
// label, default, maxChars (100 when absent or no number above 0),
// minimum and maximum (no bound when absent or no number), optional and
// template (each true exactly for "true"). The skin state is the type when
// it is "text", "number" or "date", else "default" (a text input).
class FieldControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(double maxChars READ maxChars NOTIFY maxCharsChanged)
    Q_PROPERTY(double minimum READ minimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(bool optional READ optional NOTIFY optionalChanged)
    Q_PROPERTY(bool template READ isTemplate NOTIFY templateChanged)
    Q_PROPERTY(double numberValue READ numberValue WRITE setNumberValue NOTIFY valueChanged)
public:
    static constexpr double DEFAULT_MAX_CHARS = 100;
    static inline const QString TYPE_TEXT = QStringLiteral("text");
    static inline const QString TYPE_NUMBER = QStringLiteral("number");
    static inline const QString TYPE_DATE = QStringLiteral("date");
    static inline const QString STATE_DEFAULT = QStringLiteral("default");

    explicit FieldControl(QWidget* parent = nullptr);
    ~FieldControl() override;

    void initializeControl() override;
    QString getCurrentSkinState() const override;

    const QString& type() const { return _Type; }
    void setType(const QString& value);
    const QString& key() const { return _Key; }
    void setKey(const QString& value);
    const QString& label() const { return _Label; }
    void setLabel(const QString& value);
    double maxChars() const { return _MaxChars; }
    void setMaxChars(double value);
    double minimum() const { return _Minimum; }
    void setMinimum(double value);
    double maximum() const { return _Maximum; }
    void setMaximum(double value);
    bool optional() const { return _Optional; }
    void setOptional(bool value);
    bool isTemplate() const { return _Template; }
    void setTemplate(bool value);

    const std::optional<QString>& textValue() const { return _Value; }
    void setTextValue(const std::optional<QString>& value);
    double numberValue() const;
    void setNumberValue(double value);
    std::optional<QDate> dateValue() const;
    void setDateValue(const std::optional<QDate>& value);

    // The date forms of the text: "DD.MM.YYYY" and back (none for a text that
    // is no such day).
    static QString dateText(const QDate& date);
    static std::optional<QDate> readDate(const QString& text);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void typeChanged();
    void keyChanged();
    void labelChanged();
    void maxCharsChanged();
    void minimumChanged();
    void maximumChanged();
    void optionalChanged();
    void templateChanged();
    void valueChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    QString _Type;
    QString _Key;
    QString _Label;
    double _MaxChars = DEFAULT_MAX_CHARS;
    double _Minimum = NaN;
    double _Maximum = NaN;
    bool _Optional = false;
    bool _Template = false;
    std::optional<QString> _Value;
};

} // namespace Vantel::Pagora::Viewer::Controls
