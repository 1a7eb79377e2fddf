/*
 * Builds a table from a content element and a cached XML document. initializeControl() reads the
 * field list once into columns, filters and sort fields, lets selectRows() copy the matching rows
 * into _Entries, sorts them and then signals completion. The compare functions picked by field
 * name serve the sort through each column. Dates are parsed to a calendar day plus minutes first
 * and become a moment in local time only where needed, so that the day tests do not depend on the
 * length of a day. Column width is recomputed on new columns, attached parts and resizing.
 */
#include "TimetableControl.h"

#include "BL/CacheManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/TimetableType.h"
#include "Viewer/Component/TimetableDataGrid.h"
#include "Viewer/Skins/TimetableControlSkin.h"

#include <QHeaderView>
#include <QScrollBar>

#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Utils::NumberText;
using Core::Xml::XmlElement;
using Util::Data::TimetableType;

namespace {

const QString kTrue = QStringLiteral("true");

// A missing attribute is an empty optional and so never equals the text; "True" or "1" do not
// count either.
bool isFlag(const XmlElement& element, const QString& name)
{
    return element.attribute(name) == kTrue;
}

// NaN fails both comparisons and would come out as 0, that is "equal", which is why
// numericCompare() sorts out NaN before calling this.
int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Reads one or two digits (at most `maxDigits`) at `pos`; -1 when there are none.
int readNumber(QStringView text, qsizetype& pos, int minDigits, int maxDigits)
{
    int value = 0;
    int digits = 0;
    // isDigit() also accepts the digits of other scripts, for which subtracting u'0' would give a
    // wrong value; the test for codes below 128 keeps them out. `pos` stops behind the last digit
    // read, so the caller can check the separator there.
    while (pos < text.size() && digits < maxDigits && text[pos].isDigit() && text[pos].unicode() < 128) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits ? value : -1;
}

// The local moment of a wall time. A time in the hour skipped when summer
// time starts comes out that much later, as the platform's dates read it.
QDateTime localWallTime(const QDate& date, const QTime& time)
{
    QDateTime result(date, time, Qt::LocalTime);
    if (result.isValid())
        return result;
    // Example: clocks jump from 02:00 to 03:00, from UTC+1 to UTC+2, and the text says 02:30. Read
    // as UTC that is 02:30; less the offset of one hour in force 24 hours earlier it is 01:30 UTC,
    // which is 03:30 local time.
    const qint64 wallAsUtc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const int offsetBefore =
        QDateTime::fromMSecsSinceEpoch(wallAsUtc - qint64(24) * 60 * 60 * 1000, Qt::LocalTime).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(wallAsUtc - qint64(offsetBefore) * 1000, Qt::LocalTime);
}

int weekdayNumber(const std::optional<QString>& text)
{
    if (!text)
        return 0;
    static const QHash<QString, int> days = {
        {QStringLiteral("montag"), 1},     {QStringLiteral("monday"), 1},   {QStringLiteral("dienstag"), 2},
        {QStringLiteral("tuesday"), 2},    {QStringLiteral("mittwoch"), 3}, {QStringLiteral("wednesday"), 3},
        {QStringLiteral("donnerstag"), 4}, {QStringLiteral("thursday"), 4}, {QStringLiteral("freitag"), 5},
        {QStringLiteral("friday"), 5},     {QStringLiteral("samstag"), 6},  {QStringLiteral("saturday"), 6},
        {QStringLiteral("sonntag"), 7},    {QStringLiteral("sunday"), 7},
    };
    // No day name is longer; a longer text is none of them.
    if (text->size() > 10)
        return 0;
    // An unknown name gives 0 and so sorts before Monday in ascending order, together with the
    // rows that have no weekday.
    return days.value(text->toLower(), 0);
}

} // namespace

// --- the filter and the sort ---------------------------------------------

void TimetableFilter::add(const std::optional<QString>& name, const std::optional<QString>& value)
{
    if (!name || name->isEmpty() || !value || value->isEmpty())
        return;
    // The name is listed once, at its first place, even when its value is replaced later.
    if (!_Filters.contains(*name))
        _Keys.append(*name);
    _Filters.insert(*name, *value);
    // Built anew from the keys so that a replaced value is not left behind: adding a=1, b=2, a=3
    // gives the pairs a=3, b=2, and accepts() never tests a=1.
    _Encoded.clear();
    for (const QString& key : std::as_const(_Keys))
        _Encoded.append({key.toUtf8(), _Filters.value(key).toUtf8()});
}

bool TimetableFilter::accepts(const pugi::xml_node& node) const
{
    // Compared as the document holds the texts: a timetable of many rows
    // is read once, without making a text of every cell.
    for (const auto& [name, value] : _Encoded) {
        // A missing attribute rejects the row just as a different text does. Without any filter
        // the loop does not run and every row is accepted.
        const pugi::xml_attribute attribute = node.attribute(name.constData());
        if (!attribute || std::strcmp(attribute.value(), value.constData()) != 0)
            return false;
    }
    return true;
}

void TimetableSort::addField(int column, const std::optional<QString>& priorityText)
{
    if (_SortFields.contains(column))
        return;
    double priority = priorityText ? NumberText::toNumber(*priorityText) : 0;
    // NaN compares false with everything, so it could not be ranked in the loop below; -1 puts it
    // behind fields without a priority, which count as 0.
    if (std::isnan(priority))
        priority = -1;
    _Priorities.insert(column, priority);
    qsizetype at = _SortFields.size();
    for (qsizetype i = 0; i < _SortFields.size(); ++i) {
        // Strictly less, so a field goes behind those of equal priority. With priorities 5 and 1
        // in the list, a new 3 goes to index 1; another 5 would also go to index 1, behind the
        // first 5.
        if (_Priorities.value(_SortFields[i]) < priority) {
            at = i;
            break;
        }
    }
    _SortFields.insert(at, column);
}

int TimetableSort::compare(const XmlElement& a, const XmlElement& b,
                           const QList<Component::TimetableDataGridColumn>& columns) const
{
    for (int field : _SortFields) {
        // The fields are plain indexes into `columns`; one outside the list passed in is skipped
        // instead of read.
        if (field < 0 || field >= columns.size())
            continue;
        if (const int result = columns[field].compareInOrder(a, b))
            return result;
    }
    return 0;
}

void TimetableSort::sort(QList<XmlElement>& rows, const QList<Component::TimetableDataGridColumn>& columns) const
{
    if (_SortFields.isEmpty())
        return;
    // Only a negative result means "before". Answering true for equal rows would break the strict
    // ordering std::stable_sort requires.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const XmlElement& a, const XmlElement& b) { return compare(a, b, columns) < 0; });
}

// --- the control -----------------------------------------------------------

TimetableControl::TimetableControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
}

TimetableControl::~TimetableControl() = default;

Core::Components::Skin* TimetableControl::createDefaultSkin()
{
    return new Skins::TimetableControlSkin;
}

void TimetableControl::partsAttached()
{
    Control::partsAttached();
    updateColumnWidth();
}

void TimetableControl::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    updateColumnWidth();
}

void TimetableControl::updateColumnWidth()
{
    double width = 0;
    if (!_Columns.isEmpty()) {
        // The width in pixels is first divided by the scale factor to get units. Example: 1600
        // pixels at factor 2 are 800 units; five columns give 160 each, which is raised to 200, so
        // the columns need 1000 units. In the screensaver they stay at 160.
        const double quotient = (double(this->width()) / Core::Components::ViewerScale::factor()) / _Columns.size();
        width = isScreensaver() || quotient > MIN_COLUMN_WIDTH ? quotient : MIN_COLUMN_WIDTH;
    }
    if (Core::Utils::assign(_ColumnWidth, width))
        Q_EMIT columnWidthChanged();
}

QSize TimetableControl::sizeHint() const
{
    // skin() is called through a const_cast because sizeHint() is const. With another kind of skin
    // the cast gives null and the base class's hint is used.
    auto* skin = qobject_cast<Skins::TimetableControlSkin*>(const_cast<TimetableControl*>(this)->skin());
    const Component::TimetableDataGrid* grid = skin ? skin->dataGrid() : nullptr;
    if (!grid)
        return Control::sizeHint();
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth()
        + grid->horizontalScrollBar()->sizeHint().height();
    // The heights of the real rows are added, since rows may differ in height. An empty table gets
    // room for one default row below, so that it is not just a header.
    const int rows = std::min(int(_Entries.size()), PREFERRED_ROWS);
    for (int row = 0; row < rows; ++row)
        height += grid->rowHeight(row);
    if (rows == 0)
        height += grid->verticalHeader()->defaultSectionSize();
    const int width = grid->horizontalHeader()->length() + 2 * grid->frameWidth();
    return QSize(width, height);
}

TimetableControl::Column::Compare TimetableControl::compareFor(const QString& name, const QString& field)
{
    static const QStringList dates = {QStringLiteral("datum"), QStringLiteral("date"),
                                      QStringLiteral("zeitderletztenAenderung")};
    static const QStringList numbers = {
        QStringLiteral("hour"),         QStringLiteral("stunde"),           QStringLiteral("tag"),
        QStringLiteral("day"),          QStringLiteral("monat"),            QStringLiteral("month"),
        QStringLiteral("jahr"),         QStringLiteral("year"),             QStringLiteral("variante"),
        QStringLiteral("reason"),       QStringLiteral("vrtNr"),            QStringLiteral("vertretungsnummer"),
        QStringLiteral("unterrichtsnummer"), QStringLiteral("absenznummer")};
    static const QStringList weekdays = {QStringLiteral("wochentag"), QStringLiteral("dayofweek")};
    // The returned function holds its own copy of a column that carries only the field name, so it
    // stays valid when the control's column list is replaced. Names are matched with case, and a
    // name in none of the lists is compared as text.
    Column column;
    column.dataField = field;
    int (*compare)(const Row&, const Row&, const Column&) = &stringCompare;
    if (dates.contains(name))
        compare = &dateCompare;
    else if (numbers.contains(name))
        compare = &numericCompare;
    else if (weekdays.contains(name))
        compare = &dayOfWeekCompare;
    return [compare, column](const Row& a, const Row& b) { return compare(a, b, column); };
}

int TimetableControl::stringCompare(const Row& a, const Row& b, const Column& column)
{
    return sign(a.attributeText(column.dataField).compare(b.attributeText(column.dataField), Qt::CaseSensitive));
}

int TimetableControl::numericCompare(const Row& a, const Row& b, const Column& column)
{
    const double x = NumberText::toNumber(a.attributeText(column.dataField));
    const double y = NumberText::toNumber(b.attributeText(column.dataField));
    // Two unreadable values are equal and a single one goes last: "7", "x", "3" come out as 3, 7,
    // x. Subtracting them would give NaN, which sign() turns into "equal" to every number, and the
    // order would no longer be consistent.
    if (std::isnan(x) || std::isnan(y))
        return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
    return sign(x - y);
}

int TimetableControl::dateCompare(const Row& a, const Row& b, const Column& column)
{
    const std::optional<QDateTime> x = getDate(a, column.dataField);
    const std::optional<QDateTime> y = getDate(b, column.dataField);
    if (!x || !y)
        return bool(x) == bool(y) ? 0 : (x ? -1 : 1);
    // Kept in 64 bits and reduced to its sign: dates a month apart differ by about 2.6 thousand
    // million milliseconds, more than a 32-bit int holds.
    const qint64 difference = x->toMSecsSinceEpoch() - y->toMSecsSinceEpoch();
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

int TimetableControl::dayOfWeekCompare(const Row& a, const Row& b, const Column& column)
{
    return sign(weekdayNumber(a.attribute(column.dataField)) - weekdayNumber(b.attribute(column.dataField)));
}

std::optional<TimetableControl::WallTime> TimetableControl::readWallTime(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    const int day = readNumber(text, pos, 1, 2);
    if (day < 0 || pos >= text.size() || text[pos] != u'.')
        return std::nullopt;
    ++pos;
    const int month = readNumber(text, pos, 1, 2);
    if (month < 0 || pos >= text.size() || text[pos] != u'.')
        return std::nullopt;
    ++pos;
    const int year = readNumber(text, pos, 4, 4);
    if (year < 0)
        return std::nullopt;
    WallTime wall;
    // The ranges of day and month are left to QDate, which also knows the month lengths: 31.2.2024
    // passes the digit checks and is refused here.
    wall.date = QDate(year, month, day);
    if (!wall.date.isValid())
        return std::nullopt;
    // A date alone ends here with minutes at 0, so it means midnight of that day.
    if (pos == text.size())
        return wall;
    if (!text[pos].isSpace())
        return std::nullopt;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const int hour = readNumber(text, pos, 1, 2);
    if (hour < 0 || hour > 23 || pos >= text.size() || text[pos] != u':')
        return std::nullopt;
    ++pos;
    const int minute = readNumber(text, pos, 2, 2);
    // Nothing may follow the minutes; "08:05:00" is refused, not cut short.
    if (minute < 0 || minute > 59 || pos != text.size())
        return std::nullopt;
    wall.minutes = hour * 60 + minute;
    return wall;
}

std::optional<QDateTime> TimetableControl::readDate(QStringView text)
{
    const std::optional<WallTime> wall = readWallTime(text);
    if (!wall)
        return std::nullopt;
    return localWallTime(wall->date, QTime(wall->minutes / 60, wall->minutes % 60));
}

std::optional<QDateTime> TimetableControl::getDate(const Row& row, const QString& name)
{
    const std::optional<QString> text = row.attribute(name);
    return text ? readDate(*text) : std::nullopt;
}

bool TimetableControl::isDateValid(const Row& row, bool today, bool tomorrow, bool dayAfterTomorrow,
                                   const QDate& current)
{
    // Without a day flag the date is not looked at, so rows with no date or an unreadable one pass
    // too. As soon as one flag is set, such rows are dropped.
    if (!today && !tomorrow && !dayAfterTomorrow)
        return true;
    // "datum" is tried only when "date" is absent. A "date" that is present but unreadable rejects
    // the row without a look at the other name.
    std::optional<QString> text = row.attribute(QStringLiteral("date"));
    if (!text)
        text = row.attribute(QStringLiteral("datum"));
    if (!text)
        return false;
    const std::optional<WallTime> wall = readWallTime(*text);
    if (!wall)
        return false;
    // Calendar days, not 24 hours: a day of a change of summer time is 23 or 25 hours long.
    const qint64 offset = current.daysTo(wall->date);
    // The flags add up: with `today` and `dayAfterTomorrow` set, offsets 0 and 2 pass and 1 does
    // not.
    const bool onSetDay = (today && offset == 0) || (tomorrow && offset == 1) || (dayAfterTomorrow && offset == 2);
    if (!onSetDay)
        return false;
    // The common case, settled without time zone work. Any other time must be the same moment as
    // midnight: 08:05 fails, but where clocks jump from 00:00 to 01:00, a row written 01:00
    // passes, because midnight also comes out as 01:00 there.
    if (wall->minutes == 0)
        return true;
    // Where midnight itself is skipped, the first moment of the day may be
    // written with another wall time.
    return localWallTime(wall->date, QTime(wall->minutes / 60, wall->minutes % 60))
        == localWallTime(wall->date, QTime(0, 0));
}

bool TimetableControl::areFiltersValid(const Row& row, const TimetableFilter& filter)
{
    return filter.accepts(row);
}

void TimetableControl::initializeControl()
{
    Control::initializeControl();
    // Everything is collected in locals first. Without content or data they keep these defaults,
    // and the code below then empties the columns and rows of an earlier run.
    QList<Column> columns;
    TimetableFilter filter;
    TimetableSort sort;
    QString type;
    bool today = false;
    bool tomorrow = false;
    bool dayAfterTomorrow = false;
    bool sortable = false;
    const Content* c = content();
    const XmlElement data = c ? c->data() : XmlElement();
    if (data) {
        type = data.attributeText(QStringLiteral("type"));
        today = isFlag(data, QStringLiteral("today"));
        tomorrow = isFlag(data, QStringLiteral("tomorrow"));
        dayAfterTomorrow = isFlag(data, QStringLiteral("dayAfterTomorrow"));
        sortable = isFlag(data, QStringLiteral("sortEnabled"));
        const XmlElement fieldList = data.firstChild(QStringLiteral("FieldList"));
        for (const XmlElement& field : fieldList.children(QStringLiteral("Field"))) {
            const std::optional<QString> name = field.attribute(QStringLiteral("name"));
            if (isFlag(field, QStringLiteral("selected"))) {
                const QString fieldName = name.value_or(QString());
                Column column;
                column.dataField = fieldName;
                column.headerText = field.attribute(QStringLiteral("text")).value_or(fieldName);
                column.compare = compareFor(fieldName, fieldName);
                const QString direction = field.attributeText(QStringLiteral("sort"));
                column.sortDescending = direction == QLatin1String("desc");
                // The size before the append is the index this column is about to get, so the sort
                // field has to be added before columns.append().
                if (direction == QLatin1String("asc") || direction == QLatin1String("desc"))
                    sort.addField(int(columns.size()), field.attribute(QStringLiteral("priority")));
                columns.append(column);
            }
            // Outside the test for `selected`, so a hidden field can still filter.
            filter.add(name, field.attribute(QStringLiteral("filter")));
        }
    }
    if (_SortableColumns != sortable) {
        _SortableColumns = sortable;
        Q_EMIT sortableColumnsChanged();
    }
    // Set before the rows are sorted, because the sort fields are indexes into this list and the
    // compare functions come from it.
    _Columns = columns;
    Q_EMIT columnsChanged();

    // Cleared before the type is checked, so an unknown type leaves an empty table and not the
    // rows of the last one.
    _Entries.clear();
    if (TimetableType::values().contains(type)) {
        const XmlElement document = BL::CacheManager::instance()->getTimetable(type);
        selectRows(document, type, filter, today, tomorrow, dayAfterTomorrow);
    }
    sort.sort(_Entries, _Columns);
    Q_EMIT entriesChanged();
    // The width depends on the number of columns, which may have changed. initializeComplete()
    // goes out last, when columns, rows and width all belong together.
    updateColumnWidth();
    updateGeometry();
    Q_EMIT initializeComplete();
}

void TimetableControl::selectRows(const XmlElement& document, const QString& type, const TimetableFilter& filter,
                                  bool today, bool tomorrow, bool dayAfterTomorrow)
{
    if (document.isNull())
        return;
    // The two kinds of document name their rows differently; each type other than TIMETABLE is
    // read as a list of changes.
    const QByteArray rowName = type == TimetableType::TIMETABLE ? QByteArrayLiteral("TimetableEntry")
                                                                : QByteArrayLiteral("TimetableChangesEntry");
    // Taken once for the whole run, so that all rows are measured against the same day even if
    // midnight passes during the loop.
    const QDate current = Core::Time::Clock::now().toLocalTime().date();
    // The accepted rows are copied into a small document of their own, so
    // that the whole timetable is not held while the page is shown.
    XmlElement kept = XmlElement::create(QStringLiteral("Rows"));
    for (pugi::xml_node node = document.node().child(rowName.constData()); node;
         node = node.next_sibling(rowName.constData())) {
        // Counts accepted rows, not rows read. As the sort comes later, the limit keeps the first
        // matches in document order, not the first ones of the sorted table.
        if (_Entries.size() >= MAX_ROWS)
            break;
        // The filters first, on the document's own texts; the day test
        // only for the rows they let through.
        if (!filter.accepts(node))
            continue;
        const XmlElement row = document.wrap(node);
        if (isDateValid(row, today, tomorrow, dayAfterTomorrow, current))
            _Entries.append(kept.appendChild(row));
    }
}

} // namespace Vantel::Pagora::Viewer::Controls
