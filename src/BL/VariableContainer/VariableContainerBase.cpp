/*
 * Stores the values of a declared field table in a list that runs parallel to it, so one index
 * serves both. The constructor fills the list with the defaults, set converts a text by the
 * field's type, and getCopy moves values between containers. getClone relies on the derived
 * newInstance for the right kind and then copies into it.
 */
#include "VariableContainerBase.h"

#include "Core/Logging/AppLog.h"
#include "Core/Utils/NumberText.h"

namespace Vantel::Pagora::BL::VariableContainer {

using Vantel::Core::Logging::AppLog;
using Vantel::Core::Utils::NumberText;

VariableContainerBase::VariableContainerBase(const FieldList& fields)
    : _Fields(&fields)
{
    _Values.reserve(fields.size());
    for (const Field& field : fields)
        _Values.append(field.defaultValue);
}

qsizetype VariableContainerBase::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < _Fields->size(); ++i) {
        // Linear search, so the first of two names that differ only in case wins.
        if (QString::compare(key, _Fields->at(i).name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool VariableContainerBase::set(const QString& key, const QString& value)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return false;

    const Field& field = _Fields->at(index);
    switch (field.type) {
    case FieldType::Boolean:
        put<bool>(index, value.toLower() != QLatin1StringView("false"));
        return true;
    case FieldType::Number:
        put<double>(index, NumberText::toNumber(value));
        return true;
    case FieldType::Unsigned:
        // Two steps: "0xF04623" is first read as the number 15746595, then cut to 32 bits.
        put<std::uint32_t>(index, NumberText::toUint32(NumberText::toNumber(value)));
        return true;
    case FieldType::Text:
        put<std::optional<QString>>(index, value);
        return true;
    case FieldType::Other:
        break;
    }
    AppLog::error(QStringLiteral("Type '") + field.typeName + QStringLiteral("' is not supported!"));
    return false;
}

std::unique_ptr<VariableContainerBase> VariableContainerBase::getClone() const
{
    std::unique_ptr<VariableContainerBase> clone = newInstance();
    clone->getCopy(this);
    return clone;
}

void VariableContainerBase::getCopy(const VariableContainerBase* source)
{
    if (!source || source == this)
        return;
    // The same table means the same order of fields, so the list can be taken whole.
    if (source->_Fields == _Fields) {
        _Values = source->_Values;
        return;
    }
    for (qsizetype i = 0; i < _Fields->size(); ++i) {
        const Field& field = _Fields->at(i);
        for (qsizetype j = 0; j < source->_Fields->size(); ++j) {
            const Field& other = source->_Fields->at(j);
            // Between different tables the names must match exactly, case included, unlike in
            // indexOf. The type must match too, or get would later ask the variant for an
            // alternative it does not hold. A field without a partner keeps its present value.
            if (other.name == field.name && other.type == field.type) {
                _Values[i] = source->_Values.at(j);
                break;
            }
        }
    }
}

} // namespace Vantel::Pagora::BL::VariableContainer
