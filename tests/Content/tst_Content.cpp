/*
 * Runs Qt Test cases against Content, a record read from and written to a ContentItem element, and
 * ends with checks of two small selection events. A typical case reads an item with
 * Content::fromXML(), edits it through setters or through the element that data() hands out, then
 * compares isChanged() and the text of toXML(). These checks rest on the difference between the
 * values as read and the values now in force: toXML() writes a usable id plus whatever differs
 * between the two. SignalLog notes the change signals, so that silent calls can be told from
 * announced ones. The test functions share no records; each one builds its own.
 */
#include "BL/Event/AppSelectedEvent.h"
#include "BL/Event/ContentSelectedEvent.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Xml.h"
#include "Core/Utils/Values.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::Event::AppSelectedEvent;
using Vantel::Pagora::BL::Event::ContentSelectedEvent;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;

using OptText = std::optional<QString>;
using Vantel::Tests::xml;
using Vantel::NaN;
// QTest::addColumn and QFETCH carry values by meta type, so the optional has to be declared as
// one. The macro must stand at global scope and before the first use as a column.
Q_DECLARE_METATYPE(OptText)

namespace {


// Builds expected dates in local time. QDateTime compares moments, so an expected value built in
// another time zone would differ from the record's by the zone offset.
QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// Every signal of a Content, by name, in the order raised.
class SignalLog
{
public:
    // The connected lambdas keep a pointer to this log, so the log must stay in place and alive
    // for as long as content may still raise signals.
    explicit SignalLog(Content* content)
    {
        const std::pair<const char*, void (Content::*)()> all[] = {
            {"contentIdChanged", &Content::contentIdChanged}, {"dataChanged", &Content::dataChanged},
            {"parentIdChanged", &Content::parentIdChanged},   {"isActiveChanged", &Content::isActiveChanged},
            {"positionChanged", &Content::positionChanged},   {"validFromChanged", &Content::validFromChanged},
            {"validToChanged", &Content::validToChanged},     {"restrictToChanged", &Content::restrictToChanged},
            {"isDeletedChanged", &Content::isDeletedChanged}, {"isUsedChanged", &Content::isUsedChanged},
            {"contentChanged", &Content::contentChanged},
        };
        // Sender and context object are the same, so the lambda runs directly while the signal is
        // raised. That makes the order of names the order of raising. The text is captured by
        // value because the loop variables end with each pass.
        for (const auto& [name, signal] : all) {
            const QString text = QString::fromLatin1(name);
            QObject::connect(content, signal, content, [this, text] { names << text; });
        }
    }
    // Grows with each signal; a test may clear it to start a new phase.
    QStringList names;
};

// A kind with a fixed name, as the map records are.
class FixedKind : public Content
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the constructor reachable through the meta-object. This class has no
    // clone() of its own, yet fixedKind() expects clone() to return a FixedKind.
    Q_INVOKABLE explicit FixedKind(QObject* parent = nullptr) : Content(QStringLiteral("Fixed"), parent) {}
    // Answers without looking at the data, so a wrongly named element shows up in isValid() and
    // not in the type.
    std::optional<QString> type() const override { return QStringLiteral("Fixed"); }
};

} // namespace

// Qt Test calls the private slots as test functions. A slot ending in _data fills the table for
// the function of the same name, which then runs once per row.
class TestContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromXML_data()
    {
        // Rows stream their values in the order of these columns, and the types have to match,
        // hence 5.0 and not 5 for the double column.
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("contentId");
        QTest::addColumn<OptText>("type");
        QTest::addColumn<bool>("isActive");
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<bool>("isChanged");
        QTest::addColumn<QString>("written");

        QTest::newRow("page as read")
            << "<ContentItem contentId=\"5\" isActive=\"false\" parentId=\"2\" position=\"3\"><Page a=\"1\"/></ContentItem>"
            << 5.0 << OptText(QStringLiteral("Page")) << false << true << false
            << "<ContentItem contentId=\"5\"/>";
        // The two defaults differ: isActive() answers true, but the value read counts as false.
        // The record is therefore changed at once, and isActive="true" is written without any
        // edit.
        QTest::newRow("isActive absent: active, read as false")
            << "<ContentItem contentId=\"5\"><Page/></ContentItem>" << 5.0 << OptText(QStringLiteral("Page")) << true
            << true << true << "<ContentItem contentId=\"5\" isActive=\"true\"/>";
        // Only the exact text "true" counts. "TRUE" gives false both as value read and as value in
        // force, so nothing is written.
        QTest::newRow("isActive not exactly true")
            << "<ContentItem contentId=\"5\" isActive=\"TRUE\"><Page/></ContentItem>" << 5.0
            << OptText(QStringLiteral("Page")) << false << true << false << "<ContentItem contentId=\"5\"/>";
        // Data is taken only from a single child element. With two there is no data, hence no type
        // and no validity, but also no change, since the record started out without data.
        QTest::newRow("two children: no data")
            << "<ContentItem contentId=\"5\" isActive=\"true\"><Page/><Text/></ContentItem>" << 5.0 << OptText() << true
            << false << false << "<ContentItem contentId=\"5\"/>";
        QTest::newRow("no child: no data")
            << "<ContentItem contentId=\"5\" isActive=\"true\"/>" << 5.0 << OptText() << true << false << false
            << "<ContentItem contentId=\"5\"/>";
        QTest::newRow("text child: no data")
            << "<ContentItem contentId=\"5\" isActive=\"true\">hello</ContentItem>" << 5.0 << OptText() << true
            << false << false << "<ContentItem contentId=\"5\"/>";
        QTest::newRow("element name not looked at")
            << "<Other contentId=\"8\" isActive=\"true\"><Image/></Other>" << 8.0 << OptText(QStringLiteral("Image"))
            << true << true << false << "<ContentItem contentId=\"8\"/>";
        // The type is still found, but a NaN id alone makes the record invalid, and toXML() leaves
        // the id out.
        QTest::newRow("id no number: invalid")
            << "<ContentItem contentId=\"x\" isActive=\"true\"><Page/></ContentItem>" << NaN
            << OptText(QStringLiteral("Page")) << true << false << false << "<ContentItem/>";
        // A missing id becomes -1. The record counts as changed because it is new, although no
        // single attribute differs and the written element stays empty.
        QTest::newRow("no id: new")
            << "<ContentItem isActive=\"true\"><Page/></ContentItem>" << -1.0 << OptText(QStringLiteral("Page"))
            << true << true << true << "<ContentItem/>";
    }
    void fromXML()
    {
        QFETCH(QString, item);
        QFETCH(double, contentId);
        QFETCH(OptText, type);
        QFETCH(bool, isActive);
        QFETCH(bool, isValid);
        QFETCH(bool, isChanged);
        QFETCH(QString, written);

        const auto content = Content::fromXML(xml(item));
        QVERIFY(content);
        // NaN is not equal to itself under ==, so this row is checked through isnan.
        if (std::isnan(contentId))
            QVERIFY(std::isnan(content->contentId()));
        else
            QCOMPARE(content->contentId(), contentId);
        QCOMPARE(content->type(), type);
        QCOMPARE(content->isActive(), isActive);
        QCOMPARE(content->isValid(), isValid);
        QCOMPARE(content->isInvalid(), !isValid);
        QCOMPARE(content->isChanged(), isChanged);
        // No setter has run, so any attribute besides the id comes from a difference between the
        // value read and its default or adjusted form.
        QCOMPARE(content->toXML().toString(), written);
    }

    // The dates already lie on the start and the end of a day, so adjusting them alters nothing
    // and the record stays unchanged. With other times it would count as changed, as dates()
    // shows.
    void fromXMLReadsEveryAttribute()
    {
        const auto content = Content::fromXML(
            xml("<ContentItem contentId=\"12\" parentId=\"4\" isActive=\"true\" position=\"2\" "
                "restrictTo=\"1;3\" validFrom=\"2019-08-21 00:00:00\" validTo=\"2019-08-22 23:59:59\">"
                "<Text x=\"1\"><Inner/></Text></ContentItem>"));
        QCOMPARE(content->parentId(), 4.0);
        QCOMPARE(content->position(), 2.0);
        QCOMPARE(content->restrictTo(), OptText(QStringLiteral("1;3")));
        QCOMPARE(content->validFrom(), local(2019, 8, 21, 0, 0, 0));
        QCOMPARE(content->validTo(), local(2019, 8, 22, 23, 59, 59));
        QCOMPARE(content->data().toString(), QStringLiteral("<Text x=\"1\"><Inner/></Text>"));
        QVERIFY(!content->isChanged());
        QCOMPARE(content->toXML().toString(), QStringLiteral("<ContentItem contentId=\"12\"/>"));

        // The data is a copy of its own, not a part of the item read.
        QCOMPARE(content->data().parent().isNull(), true);
    }

    // data() returns a handle to the record's own copy. Edits through the handle change the
    // record, but neither the document it was read from nor any clone.
    void editsNeverReachTheDocumentRead()
    {
        const XmlElement contents =
            xml("<Contents><ContentItem contentId=\"4\" isActive=\"true\"><Page a=\"1\"><Inner/></Page></ContentItem>"
                "</Contents>");
        // Kept as text, to be compared after the edits; a second handle to the same elements would
        // change along with them.
        const QString stored = contents.toString();
        const auto content = Content::fromXML(contents.firstChild());
        SignalLog log(content.get());
        QCOMPARE(content->type(), OptText(QStringLiteral("Page")));
        QVERIFY(content->isValid());
        QVERIFY(!content->isChanged());

        // One copy of its own, the same element each time it is asked for.
        XmlElement data = content->data();
        // Elements compare by identity, not by text. This shows that repeated calls give the same
        // element, and that it is not the one in the document.
        QCOMPARE(content->data(), data);
        QVERIFY(data != contents.firstChild().firstChild());
        // Handing back the element the record already holds is no change and raises nothing.
        content->setData(data);
        QVERIFY(log.names.isEmpty());

        // Edits made through the handle bypass the setters, so no signal is raised. isChanged()
        // still notices them because it compares the data's text: a="1" was read, a="2" is there
        // now.
        data.setAttribute(QStringLiteral("a"), QStringLiteral("2"));
        data.firstChild().setName(QStringLiteral("Changed"));
        QVERIFY(content->isChanged());
        QCOMPARE(content->toXML().toString(),
                 QStringLiteral("<ContentItem contentId=\"4\"><Page a=\"2\"><Changed/></Page></ContentItem>"));
        // The clone gets its own data element, so attribute b appears in the clone only.
        const auto clone = content->clone();
        clone->data().setAttribute(QStringLiteral("b"), QStringLiteral("3"));
        QCOMPARE(content->data().toString(), QStringLiteral("<Page a=\"2\"><Changed/></Page>"));
        QCOMPARE(contents.toString(), stored);
        QVERIFY(log.names.isEmpty());

        // A new element over data that was never asked for is a change; so is none.
        const auto replaced = Content::fromXML(contents.firstChild());
        SignalLog replacedLog(replaced.get());
        // The setter compares identity and announces the new element, while isChanged() compares
        // text and finds nothing different. A signal therefore does not prove that there is
        // something to write.
        replaced->setData(xml("<Page a=\"1\"><Inner/></Page>"));
        QCOMPARE(replacedLog.names, QStringList({"dataChanged", "contentChanged"}));
        QVERIFY(!replaced->isChanged()); // the same text as read
        const auto dropped = Content::fromXML(contents.firstChild());
        // A null element removes the data. The type goes with it, which makes the record invalid,
        // and the loss counts as a change.
        dropped->setData(XmlElement());
        QVERIFY(!dropped->type());
        QVERIFY(dropped->isInvalid());
        QVERIFY(dropped->isChanged());
        QCOMPARE(dropped->toXML().toString(), QStringLiteral("<ContentItem contentId=\"4\"/>"));
        QCOMPARE(contents.toString(), stored);
    }

    // Calls a date setter before any date getter. The values read must already count by then, both
    // for comparing and for the date that is not being set.
    void firstTouchOfDatesIsASetter()
    {
        // The values read are in force before any date was asked for.
        const QString item = QStringLiteral(
            "<ContentItem contentId=\"2\" isActive=\"true\" validFrom=\"2019-08-21 10:30:00\" "
            "validTo=\"2019-08-22 00:00:00\"><Page/></ContentItem>");
        const auto from = Content::fromXML(xml(item));
        SignalLog log(from.get());
        // 18:00 is cut to 00:00:00, which differs from the 10:30:00 read and is written. validTo
        // was read as 00:00:00 but is in force as 23:59:59, so it is written too, though nobody
        // set it.
        from->setValidFrom(local(2019, 8, 21, 18, 0, 0));
        QCOMPARE(log.names, QStringList({"validFromChanged", "contentChanged"}));
        QCOMPARE(from->validFrom(), local(2019, 8, 21, 0, 0, 0));
        QCOMPARE(from->validTo(), local(2019, 8, 22, 23, 59, 59));
        QCOMPARE(from->toXML().toString(),
                 QStringLiteral("<ContentItem contentId=\"2\" validFrom=\"2019-08-21 00:00:00\" "
                                "validTo=\"2019-08-22 23:59:59\"/>"));

        const auto to = Content::fromXML(xml(item));
        SignalLog toLog(to.get());
        // Clearing a date that was read is announced and written as the text "null", which tells
        // it apart from an attribute left out because it did not change.
        to->setValidTo(std::nullopt);
        QCOMPARE(toLog.names, QStringList({"validToChanged", "contentChanged"}));
        QCOMPARE(to->toXML().toString(),
                 QStringLiteral("<ContentItem contentId=\"2\" validFrom=\"2019-08-21 00:00:00\" validTo=\"null\"/>"));

        // None over an absent date announces nothing.
        const auto none = Content::fromXML(xml("<ContentItem contentId=\"3\" validFrom=\"x\"><Page/></ContentItem>"));
        SignalLog noneLog(none.get());
        none->setValidFrom(std::nullopt);
        none->setValidTo(std::nullopt);
        QVERIFY(noneLog.names.isEmpty());
    }

    // With keepWhitespace the line breaks around Page are kept as nodes next to it. They must not
    // count as further children, or the item would lose its data as one with two elements does.
    void indentedItemKeepsItsData()
    {
        const XmlElement item = XmlElement::parse(
            QStringLiteral("<ContentItem contentId=\"3\" isActive=\"true\">\n  <Page/>\n</ContentItem>"),
            {.keepWhitespace = true});
        const auto content = Content::fromXML(item);
        QCOMPARE(content->type(), OptText(QStringLiteral("Page")));
    }

    // value is the date in force after adjusting to the day, valueRead the date as written in the
    // text. An invalid QDateTime stands for no date.
    void dates_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QDateTime>("valueRead");

        QTest::newRow("from: start of day") << "validFrom" << "2019-08-21 10:30:00" << local(2019, 8, 21, 0, 0, 0)
                                            << local(2019, 8, 21, 10, 30, 0);
        QTest::newRow("to: end of day") << "validTo" << "2019-08-21 00:00:00" << local(2019, 8, 21, 23, 59, 59)
                                        << local(2019, 8, 21, 0, 0, 0);
        // The remaining rows are texts that must be refused as a whole: another format, month 13,
        // hour 24, and a valid date followed by an extra character.
        QTest::newRow("from: no date") << "validFrom" << "21.08.2019 10:30" << QDateTime() << QDateTime();
        QTest::newRow("to: month out of range") << "validTo" << "2019-13-01 00:00:00" << QDateTime() << QDateTime();
        QTest::newRow("from: hour 24") << "validFrom" << "2019-08-21 24:00:00" << QDateTime() << QDateTime();
        QTest::newRow("to: trailing text") << "validTo" << "2019-08-21 00:00:00x" << QDateTime() << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        QFETCH(QDateTime, valueRead);

        const QString item = QStringLiteral("<ContentItem contentId=\"1\" isActive=\"true\" %1=\"%2\"><Page/></ContentItem>")
                                 .arg(attribute, text);
        const auto content = Content::fromXML(xml(item));
        const bool from = attribute == QLatin1String("validFrom");
        const auto got = from ? content->validFrom() : content->validTo();
        const auto other = from ? content->validTo() : content->validFrom();
        // The attribute that is not in the item must stay without a value, so one date never fills
        // in for the other.
        QVERIFY(!other);
        // A text that cannot be read counts as none on both sides of the comparison, so the record
        // is not changed.
        if (!value.isValid()) {
            QVERIFY(!got);
            QVERIFY(!content->isChanged());
            return;
        }
        QCOMPARE(got, value);
        // The value read keeps the time as written, so the record differs from it.
        QCOMPARE(content->isChanged(), value != valueRead);
        // Holds only for rows whose time gets adjusted, such as 10:30:00 to 00:00:00. A row
        // already on the boundary would be unchanged, write no date and fail here.
        QCOMPARE(content->toXML().toString(), QStringLiteral("<ContentItem contentId=\"1\" %1=\"%2\"/>")
                                                  .arg(attribute, value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }

    void dateSetters()
    {
        Content content;
        SignalLog log(&content);
        // An invalid QDateTime means the same as none, so both calls leave the empty dates as they
        // are and raise nothing.
        content.setValidFrom(std::nullopt);
        content.setValidTo(QDateTime());
        QVERIFY(log.names.isEmpty());

        content.setValidFrom(local(2020, 2, 29, 13, 14, 15));
        QCOMPARE(content.validFrom(), local(2020, 2, 29, 0, 0, 0));
        // A date is always stored anew: the same date again is a change.
        content.setValidFrom(local(2020, 2, 29, 0, 0, 0));
        // One second past midnight moves to 23:59:59 of the same day, so the last day counts in
        // full.
        content.setValidTo(local(2020, 3, 1, 0, 0, 1));
        QCOMPARE(content.validTo(), local(2020, 3, 1, 23, 59, 59));
        content.setValidTo(std::nullopt);
        QVERIFY(!content.validTo());
        // Four calls, each giving its own signal followed by contentChanged. The second pair comes
        // from setting the same start date again.
        QCOMPARE(log.names, QStringList({"validFromChanged", "contentChanged", "validFromChanged", "contentChanged",
                                         "validToChanged", "contentChanged", "validToChanged", "contentChanged"}));
    }

    // Setters never move the values read, so putting an old value back makes the record unchanged
    // again.
    void toXMLWritesChangesOnly()
    {
        auto content = Content::fromXML(
            xml("<ContentItem contentId=\"9\" parentId=\"4\" isActive=\"true\" position=\"2\" restrictTo=\"1\" "
                "validFrom=\"2019-08-21 00:00:00\"><Page a=\"1\"/></ContentItem>"));
        QVERIFY(!content->isChanged());

        // The "1" that was read is gone, and the loss has to be spelled out as "null"; a missing
        // attribute would mean no change.
        content->setRestrictTo(std::nullopt);
        QVERIFY(content->isChanged());
        QCOMPARE(content->toXML().toString(), QStringLiteral("<ContentItem contentId=\"9\" restrictTo=\"null\"/>"));
        content->setRestrictTo(QStringLiteral("1"));
        QVERIFY(!content->isChanged());

        content->setValidFrom(std::nullopt);
        QCOMPARE(content->toXML().toString(), QStringLiteral("<ContentItem contentId=\"9\" validFrom=\"null\"/>"));
        // 18:00 becomes 00:00:00 of the same day, which equals the value read, so the earlier
        // clearing leaves no trace.
        content->setValidFrom(local(2019, 8, 21, 18, 0, 0));
        QVERIFY(!content->isChanged());

        // A change inside data is seen through its text.
        content->data().setAttribute(QStringLiteral("a"), QStringLiteral("2"));
        content->setParentId(5);
        // Position 0 is an ordinary value and is written, unlike an id of 0, which counts as no
        // id.
        content->setPosition(0);
        content->setIsActive(false);
        QVERIFY(content->isChanged());
        // The comparison is made on text, so it also fixes the order of the attributes. Changed
        // data is written as a whole element, not just the attribute that differs.
        QCOMPARE(content->toXML().toString(),
                 QStringLiteral("<ContentItem contentId=\"9\" parentId=\"5\" isActive=\"false\" position=\"0\">"
                                "<Page a=\"2\"/></ContentItem>"));
    }

    // Deletion overrides other edits: the id and isDeleted are written, while the new parentId is
    // left out.
    void deletedRecords()
    {
        auto content = Content::fromXML(xml("<ContentItem contentId=\"7\" isActive=\"true\"><Page/></ContentItem>"));
        content->setIsDeleted(true);
        content->setParentId(3);
        QVERIFY(content->isChanged());
        QCOMPARE(content->toXML().toString(), QStringLiteral("<ContentItem contentId=\"7\" isDeleted=\"true\"/>"));

        // A new record counts as changed from the start. Marking it deleted cancels that, because
        // it has no id by which a stored record could be removed.
        Content fresh;
        QVERIFY(fresh.isChanged());
        fresh.setIsDeleted(true);
        QVERIFY(!fresh.isChanged());
    }

    // Setting data is enough to make a new record valid. isActive is written although no setter
    // touched it, because it defaults to true while the value it is compared with is false.
    void newRecordWithData()
    {
        Content content;
        QVERIFY(!content.type());
        QVERIFY(content.isInvalid());
        content.setData(xml("<Page title=\"Login\"/>"));
        QVERIFY(content.isNew());
        QVERIFY(content.isValid());
        QVERIFY(!content.hasContentId());
        QCOMPARE(content.type(), OptText(QStringLiteral("Page")));
        QCOMPARE(content.toXML().toString(),
                 QStringLiteral("<ContentItem isActive=\"true\"><Page title=\"Login\"/></ContentItem>"));
    }

    // An id counts as present only when it is above zero; -1, 0 and NaN all mean none.
    void hasIds_data()
    {
        QTest::addColumn<double>("id");
        QTest::addColumn<bool>("has");
        QTest::newRow("-1") << -1.0 << false;
        QTest::newRow("0") << 0.0 << false;
        QTest::newRow("NaN") << NaN << false;
        QTest::newRow("1") << 1.0 << true;
    }
    void hasIds()
    {
        QFETCH(double, id);
        QFETCH(bool, has);
        const QString text = Vantel::Core::Utils::NumberText::toText(id);
        // arg() replaces both places of %1, so contentId and parentId get the same text and must
        // give the same answer.
        const auto content = Content::fromXML(
            xml(QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%1\"/>").arg(text)));
        QCOMPARE(content->hasContentId(), has);
        QCOMPARE(content->hasParentId(), has);
    }

    void settersAnnounceChanges()
    {
        Content content;
        SignalLog log(&content);
        // These six values are the defaults of a new record. Setting a property to what it already
        // holds must raise nothing.
        content.setParentId(-1);
        content.setPosition(-1);
        content.setIsActive(true);
        content.setRestrictTo(std::nullopt);
        content.setIsDeleted(false);
        content.setIsUsed(false);
        QVERIFY(log.names.isEmpty());

        // Of each doubled call only the first is announced. Without the special treatment of NaN,
        // the second setPosition() would count as a change, since NaN differs from itself.
        content.setParentId(4);
        content.setParentId(4);
        content.setPosition(NaN);
        content.setPosition(NaN); // NaN equals NaN here
        content.setIsUsed(true);
        QCOMPARE(log.names, QStringList({"parentIdChanged", "contentChanged", "positionChanged", "contentChanged",
                                         "isUsedChanged", "contentChanged"}));

        // data equals only the very same element.
        log.names.clear();
        const XmlElement page = xml("<Page/>");
        content.setData(page);
        content.setData(page);
        // Same text, but a different element, so it is announced. Three calls thus give two pairs
        // of signals.
        content.setData(xml("<Page/>"));
        QCOMPARE(log.names, QStringList({"dataChanged", "contentChanged", "dataChanged", "contentChanged"}));

        // Properties are bindable through Qt's meta-object system.
        QCOMPARE(content.property("parentId").toDouble(), 4.0);
        // setProperty() returns true only for a declared property that could be set, so a renamed
        // or read-only property would fail here.
        QVERIFY(content.setProperty("isActive", false));
        QCOMPARE(content.isActive(), false);
    }

    void copyAndClone()
    {
        auto source = Content::fromXML(
            xml("<ContentItem contentId=\"21\" parentId=\"4\" position=\"1\" restrictTo=\"2\" "
                "validTo=\"2021-01-02 03:04:05\"><Page a=\"1\"/></ContentItem>"));
        // Now the value in force (6) differs from the value read (4). A copy has to carry both:
        // with only the 6, its isChanged() and toXML() could not be relied on to match the source.
        source->setParentId(6);
        source->setIsUsed(true);

        Content target;
        SignalLog log(&target);
        // Copying from null is allowed and leaves the target as it was.
        target.copy(nullptr);
        QVERIFY(log.names.isEmpty());
        target.copy(source.get());
        // Only the first pair is fixed: the id is announced before the other properties. The order
        // of the rest is left open here.
        QCOMPARE(log.names.mid(0, 2), QStringList({"contentIdChanged", "contentChanged"}));
        QCOMPARE(target.contentId(), 21.0);
        QCOMPARE(target.parentId(), 6.0);
        QCOMPARE(target.isUsed(), true);
        QCOMPARE(target.validTo(), source->validTo());
        QCOMPARE(target.isChanged(), source->isChanged());
        QCOMPARE(target.toXML().toString(), source->toXML().toString());
        // Deep copies: changing the copy's data leaves the source alone.
        target.data().setAttribute(QStringLiteral("a"), QStringLiteral("9"));
        QCOMPARE(source->data().attributeText(QStringLiteral("a")), QStringLiteral("1"));

        const auto clone = source->clone();
        QCOMPARE(clone->getClass(), &Content::staticMetaObject);
        QCOMPARE(clone->toXML().toString(), source->toXML().toString());
        // The texts are equal, but the elements must be two different ones.
        QVERIFY(clone->data() != source->data());
    }

    void fixedKind()
    {
        // A fixed kind starts with an element of its own name and is valid without any call to
        // setData().
        FixedKind record;
        QCOMPARE(record.data().name(), QStringLiteral("Fixed"));
        QVERIFY(record.isValid());
        // A fixed kind accepts only elements of its own name.
        record.setData(xml("<Page/>"));
        QVERIFY(!record.isValid());
        record.setData(xml("<Fixed k=\"v\"/>"));
        record.setRestrictTo(QStringLiteral("7"));

        const std::unique_ptr<Content> clone = record.clone();
        // Although the result is held as a Content, the clone must have the class of the record it
        // came from.
        QCOMPARE(clone->getClass(), &FixedKind::staticMetaObject);
        QVERIFY(qobject_cast<FixedKind*>(clone.get()));
        QCOMPARE(clone->restrictTo(), OptText(QStringLiteral("7")));
        QCOMPARE(clone->data().toString(), QStringLiteral("<Fixed k=\"v\"/>"));
    }

    void selectionEvents()
    {
        QCOMPARE(ContentSelectedEvent::TYPE, QStringLiteral("contentSelected"));
        QCOMPARE(AppSelectedEvent::TYPE, QStringLiteral("appSelected"));

        // An id of NaN is kept as given, and leaving out the key list gives none.
        const ContentSelectedEvent start(NaN);
        QVERIFY(std::isnan(start.contentId()));
        QVERIFY(!start.contentRequestParamKeys());
        QCOMPARE(start.type(), QStringLiteral("contentSelected"));

        const ContentSelectedEvent content(12, QStringList{"a", "b"});
        QCOMPARE(content.contentId(), 12.0);
        QCOMPARE(content.contentRequestParamKeys(), std::optional<QStringList>(QStringList{"a", "b"}));

        // An empty list of keys is kept as a list and is not the same as having none.
        const AppSelectedEvent app(3, QStringList{});
        QCOMPARE(app.appId(), 3.0);
        QCOMPARE(app.appRequestParamKeys(), std::optional<QStringList>(QStringList{}));
        QCOMPARE(app.type(), QStringLiteral("appSelected"));

        // Events travel through queued signals and QVariant.
        const QVariant carried = QVariant::fromValue(content);
        QCOMPARE(carried.value<ContentSelectedEvent>().contentId(), 12.0);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after the classes because Q_OBJECT is used in a source file, and moc's code needs their full
// definitions.
QTEST_GUILESS_MAIN(TestContent)
#include "tst_Content.moc"
