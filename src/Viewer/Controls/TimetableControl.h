#pragma once

#include "Control.h"
#include "Viewer/Component/TimetableDataGridColumn.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

// The exact-match filters of a timetable: the text each named row attribute
// must have. An empty or missing name or value adds nothing; a later value
// for a name replaces the earlier one.
class TimetableFilter
{
public:
    void add(const std::optional<QString>& name, const std::optional<QString>& value);
    // The names, in the order first added.
    const QStringList& keys() const { return _Keys; }
    QString getValue(const QString& name) const { return _Filters.value(name); }
    // Whether the element has every named attribute with exactly its text.
    bool accepts(const Core::Xml::XmlElement& row) const { return accepts(row.node()); }
    bool accepts(const pugi::xml_node& row) const;

private:
    QHash<QString, QString> _Filters;
    QStringList _Keys;
    // The names and texts as the document holds them (UTF-8), in key order.
    QList<std::pair<QByteArray, QByteArray>> _Encoded;
};

// The initial order of a timetable: its sort fields (column indexes into the
// control's columns) ranked by priority, highest first, fields of equal
// priority in the order added.
class TimetableSort
{
public:
    // A field already in the list is not added again. The priority is the
    // text read as a number: none counts as 0, a text that is no number as
    // -1. The field goes before the first field of lower priority, else at
    // the end.
    void addField(int column, const std::optional<QString>& priority);
    const QList<int>& fields() const { return _SortFields; }
    double priority(int column) const { return _Priorities.value(column); }
    // Compares two rows by the first field, where equal by the second, and
    // so on; each field in its column's direction.
    int compare(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b,
                const QList<Component::TimetableDataGridColumn>& columns) const;
    // Orders the rows (stable: rows equal on every field keep their order).
    void sort(QList<Core::Xml::XmlElement>& rows, const QList<Component::TimetableDataGridColumn>& columns) const;

private:
    QList<int> _SortFields;
    QHash<int, double> _Priorities;
};

// Shows one of the school's cached timetables as a read-only table: the
// registry makes it for the content element `Timetable`. Its skin
// (Skins::TimetableControlSkin) holds a Component::TimetableDataGrid.
//
// Attributes of the element (flags count only when exactly "true"): `type`
// (one of Util::Data::TimetableType; any other value gives no rows),
// `today`, `tomorrow`, `dayAfterTomorrow` (show only the rows dated on those
// calendar days), `sortEnabled` (a touch on a header sorts). Its first child
// `FieldList` holds one `Field` per row attribute: `name`, `text` (header;
// `name` when absent), `selected` (exactly "true": a column), `sort` ("asc"
// or "desc": takes part in the initial sort), `priority` (the rank in that
// sort, higher first), `filter` (the exact text the attribute must have;
// also for fields that are not shown).
//
// initializeControl() reads the document the cache holds at that moment
// (CacheManager::getTimetable), takes the first MAX_ROWS rows in document
// order that pass the day test and the filters, sorts them and dispatches
// initializeComplete(). The accepted rows are copied out of the document,
// which is not kept. Nothing is reported when there is no document, no
// `FieldList` or no selected field.
//
// Compare kinds by field name: the dates ("datum", "date",
// "zeitderletztenAenderung"; "DD.MM.YYYY HH:NN" in local time, the time
// optional, rows without a readable date last), numbers ("hour", "stunde",
// ... ; missing or empty is 0, no number after all numbers), weekdays
// ("wochentag", "dayofweek"; Monday 1 to Sunday 7 in German or English,
// without regard to case, anything else 0) and text (with case, by
// character codes). A descending column reverses its order exactly.
//
// columnWidth (units): 0 without columns; the control's width divided by the
// number of columns in the screensaver or when that is more than
// MIN_COLUMN_WIDTH; else MIN_COLUMN_WIDTH, and the table scrolls sideways.
class TimetableControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(bool sortableColumns READ sortableColumns NOTIFY sortableColumnsChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
public:
    using Column = Component::TimetableDataGridColumn;
    using Row = Core::Xml::XmlElement;

    static constexpr int MAX_ROWS = 160;
    static constexpr double MIN_COLUMN_WIDTH = 200;

    explicit TimetableControl(QWidget* parent = nullptr);
    ~TimetableControl() override;

    void initializeControl() override;

    const QList<Column>& columns() const { return _Columns; }
    const QList<Row>& entries() const { return _Entries; }
    bool sortableColumns() const { return _SortableColumns; }
    double columnWidth() const { return _ColumnWidth; }
    // Computes columnWidth from the control's width as it is now.
    void updateColumnWidth();

    // As wide as the columns, as high as the header and the first
    // PREFERRED_ROWS rows (the table scrolls within the rest).
    QSize sizeHint() const override;
    static constexpr int PREFERRED_ROWS = 8;

    // A date of the form "DD.MM.YYYY HH:NN" (the time part optional; one or
    // two digits for day, month, hour) in local time; none for any other text.
    static std::optional<QDateTime> readDate(QStringView text);
    // The same as a local calendar day and minutes past midnight.
    struct WallTime
    {
        QDate date;
        int minutes = 0;
    };
    static std::optional<WallTime> readWallTime(QStringView text);

Q_SIGNALS:
    void initializeComplete();
    void columnsChanged();
    void entriesChanged();
    void sortableColumnsChanged();
    void columnWidthChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void resizeEvent(QResizeEvent* event) override;

    static int stringCompare(const Row& a, const Row& b, const Column& column);
    static int numericCompare(const Row& a, const Row& b, const Column& column);
    static int dateCompare(const Row& a, const Row& b, const Column& column);
    static int dayOfWeekCompare(const Row& a, const Row& b, const Column& column);

    static std::optional<QDateTime> getDate(const Row& row, const QString& name);
    // `today`: the current local calendar day; the row passes when its date
    // is exactly local midnight of a set day.
    static bool isDateValid(const Row& row, bool today, bool tomorrow, bool dayAfterTomorrow, const QDate& current);
    static bool areFiltersValid(const Row& row, const TimetableFilter& filter);

private:
    static Column::Compare compareFor(const QString& name, const QString& field);
    void selectRows(const Core::Xml::XmlElement& document, const QString& type, const TimetableFilter& filter,
                    bool today, bool tomorrow, bool dayAfterTomorrow);

    QList<Column> _Columns;
    QList<Row> _Entries;
    bool _SortableColumns = false;
    double _ColumnWidth = 0;
};

} // namespace Vantel::Pagora::Viewer::Controls
