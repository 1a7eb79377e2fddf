#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace Vantel::Pagora::BL::VariableContainer {

// A record of declared fields, each with a name, a type and a default. A
// kind of container hands its table of fields to this base; the table is the
// contract of set(), getClone() and getCopy(), and the container holds no
// state but the fields' values.
//
// Types of fields:
//   Boolean   true or false
//   Number    64-bit floating point; NaN means that no value is set
//   Text      a text or none
//   Unsigned  32-bit unsigned whole number (colours are 0xRRGGBB)
// A field may also be declared with a type that set() does not support
// (FieldType::Other with its type name); it keeps its default and is copied
// like every other field.
class VariableContainerBase
{
public:
    enum class FieldType { Boolean, Number, Text, Unsigned, Other };

    // The value of one field: std::monostate for a field of type Other.
    using Value = std::variant<std::monostate, bool, double, std::optional<QString>, std::uint32_t>;

    struct Field
    {
        QLatin1StringView name;
        FieldType type;
        Value defaultValue;
        // The type's name, as the "not supported" error gives it; only needed for FieldType::Other.
        QString typeName = {};
    };
    using FieldList = QList<Field>;

    virtual ~VariableContainerBase() = default;

    // Finds the first declared field whose name equals `key` ignoring case,
    // converts `value` by the field's type and stores it:
    //   Boolean   false when `value` in lower case is exactly "false", else true
    //             ("", "0" and "no" give true);
    //   Number    the text read as a number ("" gives 0, junk gives NaN, "0x" hexadecimal);
    //   Unsigned  the same reading, then cut to a whole number modulo 2^32 (junk gives 0);
    //   Text      the value unchanged.
    // True when stored; false when no field has that name, or when the field's
    // type is not supported (then "Type '<name>' is not supported!" goes to
    // AppLog::error).
    bool set(const QString& key, const QString& value);

    // The declared fields, in declaration order.
    const FieldList& fields() const { return *_Fields; }
    // The place of the first field named `key` ignoring case; -1 when none.
    qsizetype indexOf(const QString& key) const;
    // The value of the field at `index` (0 <= index < fields().size()).
    const Value& valueAt(qsizetype index) const { return _Values.at(index); }

protected:
    // `fields` must live as long as every container made with it (a static table).
    explicit VariableContainerBase(const FieldList& fields);
    VariableContainerBase(const VariableContainerBase&) = default;
    VariableContainerBase(VariableContainerBase&&) = default;
    VariableContainerBase& operator=(const VariableContainerBase&) = default;
    VariableContainerBase& operator=(VariableContainerBase&&) = default;

    // A new container of the same kind with that kind's defaults.
    virtual std::unique_ptr<VariableContainerBase> newInstance() const = 0;

    // A new container of the same kind, made with that kind's defaults, into
    // which every declared field is copied.
    std::unique_ptr<VariableContainerBase> getClone() const;
    // Copies every declared field from `source` (a field of another kind of
    // container is taken when `source` declares one of the same name and
    // type); nothing happens when `source` is null.
    void getCopy(const VariableContainerBase* source);

    // Typed access for the kinds' accessors; the type must be the field's.
    template<typename T>
    const T& get(qsizetype index) const
    {
        return std::get<T>(_Values.at(index));
    }
    template<typename T>
    void put(qsizetype index, T value)
    {
        _Values[index].template emplace<T>(std::move(value));
    }

private:
    const FieldList* _Fields;
    QList<Value> _Values;
};

} // namespace Vantel::Pagora::BL::VariableContainer
