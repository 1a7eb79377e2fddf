#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Vantel::Pagora::Viewer::Data {

// A small key-value view with text values.
//
// Keys are stored exactly as written and read without regard to case: a
// reader finds the first pair whose key equals the asked key in lower case.
// Writers use one fixed form per key, so that a key never exists twice under
// two spellings. An empty value reads as none.
//
// `parameters` holds the pairs in the order they were first written, or none
// when there is nothing to hold them (a device store that cannot be opened);
// then every read gives none and every write is lost. Subclasses fill it from
// a device store.
class ParameterData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList keys READ keys NOTIFY parametersChanged)

public:
    using Parameters = QList<std::pair<QString, QString>>;

    explicit ParameterData(QObject* parent = nullptr);
    ~ParameterData() override;

    const std::optional<Parameters>& parameters() const { return _Parameters; }
    // Replaces the pairs; raises parametersChanged unless they are the same.
    void setParameters(const std::optional<Parameters>& parameters);

    // The keys of `parameters` that are not empty, in their stored order.
    QStringList keys() const;

    // The value of the first key equal to `key` without regard to case; none
    // for an empty `key`, no match, an empty value, or no `parameters`.
    std::optional<QString> getValue(const QString& key) const;
    bool hasValue(const QString& key) const { return getValue(key).has_value(); }

    // Stores the value under `key` exactly as written (a new key goes to the
    // end); none removes that key. Nothing for an empty `key` or when there
    // are no `parameters`. Does not raise parametersChanged: the pairs are
    // changed, not replaced.
    virtual void setValue(const QString& key, const std::optional<QString>& value);

    // The value read as a number; NaN when there is none or it is no number.
    double getNumber(const QString& key) const;
    // True only when the value, in lower case, is "true".
    bool getBoolean(const QString& key) const;

Q_SIGNALS:
    void parametersChanged();

protected:
    // The change of setValue() in memory; true when the pairs changed.
    bool applyValue(const QString& key, const std::optional<QString>& value);

private:
    std::optional<Parameters> _Parameters;
};

} // namespace Vantel::Pagora::Viewer::Data
