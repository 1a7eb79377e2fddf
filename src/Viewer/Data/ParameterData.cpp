/*
 * Looks up and edits an optional list of text pairs, where a missing list makes reads give none
 * and edits report no change. Reads go through getValue(), which ignores case, while applyValue()
 * matches keys exactly and tells its caller whether anything changed, so that a subclass can
 * decide whether to store the list.
 */
#include "ParameterData.h"

#include "Core/Utils/NumberText.h"

#include <cmath>
#include <limits>

namespace Vantel::Pagora::Viewer::Data {

using Vantel::Core::Utils::NumberText;

ParameterData::ParameterData(QObject* parent) : QObject(parent) {}

ParameterData::~ParameterData() = default;

void ParameterData::setParameters(const std::optional<Parameters>& parameters)
{
    // The comparison covers order too, so the same pairs in another order count as a change.
    if (_Parameters == parameters)
        return;
    _Parameters = parameters;
    Q_EMIT parametersChanged();
}

QStringList ParameterData::keys() const
{
    QStringList result;
    if (!_Parameters)
        return result;
    for (const auto& [key, value] : *_Parameters)
        if (!key.isEmpty())
            result.append(key);
    return result;
}

std::optional<QString> ParameterData::getValue(const QString& key) const
{
    if (key.isEmpty() || !_Parameters)
        return std::nullopt;
    for (const auto& [storedKey, value] : *_Parameters) {
        if (storedKey.compare(key, Qt::CaseInsensitive) == 0) {
            // The first match ends the search even when its value is empty; a later spelling of
            // the key is not tried.
            if (value.isEmpty())
                return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

void ParameterData::setValue(const QString& key, const std::optional<QString>& value)
{
    applyValue(key, value);
}

bool ParameterData::applyValue(const QString& key, const std::optional<QString>& value)
{
    if (key.isEmpty() || !_Parameters)
        return false;
    Parameters& pairs = *_Parameters;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != key)
            continue;
        if (!value) {
            pairs.removeAt(i);
            return true;
        }
        // An equal value reports no change, which spares SharedData a write.
        if (pairs[i].second == *value)
            return false;
        pairs[i].second = *value;
        return true;
    }
    if (!value)
        return false;
    pairs.append({key, *value});
    return true;
}

double ParameterData::getNumber(const QString& key) const
{
    return NumberText::read(getValue(key), std::numeric_limits<double>::quiet_NaN());
}

bool ParameterData::getBoolean(const QString& key) const
{
    const std::optional<QString> value = getValue(key);
    // "TRUE" gives true; "1" and a missing value give false.
    return value && value->toLower() == QLatin1String("true");
}

} // namespace Vantel::Pagora::Viewer::Data
