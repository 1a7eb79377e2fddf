/*
 * Checks the groundwork under the application: number and text conversion, XML trees and character
 * data, module loading, frame and time clocks, guarded callbacks and file storage. The conversion
 * and path tests are tables whose rows state the rule, including the odd inputs. The in-place
 * character decoder has no table of expected results; it is compared with the XML reader on the
 * same bytes. Clock tests step time by hand, apart from one that measures the real timer and
 * therefore allows some tolerance. No window is needed, so everything runs on a core application
 * without a GUI.
 */
#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Platform/Module.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/CharacterData.h"
#include "Core/Xml/XmlElement.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace Vantel::Core;
using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;

class CorePlumbingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberToText_data();
    void numberToText();
    void textToNumber_data();
    void textToNumber();
    void readAbsent();
    void uint32Conversion_data();
    void uint32Conversion();

    void xmlKeepsAttributeOrderAndWritesCompact();
    void xmlWhitespaceOnRequest();
    void xmlHandleOutlivesParent();
    void xmlDeepCopyIsIndependent();
    void xmlRefusesMalformedAndIgnoresDoctype();
    void missingModuleIsOneWarning();
    void characterDataDecodesAsTheReader_data();
    void characterDataDecodesAsTheReader();

    void frameCallsRunOnNextFrameAndSurviveErrors();
    void frameCallDroppedWithContext();
    void timerClockBeatsOnItsGridAfterSleeping();
    void guardWrapsConnections();
    void manualClockIsInstalled();

    void storageResolve_data();
    void storageResolve();
    void storageWritesAtomicallyOwnerOnly();
};

void CorePlumbingTest::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("id") << 103.0 << "103";
    QTest::newRow("million") << 1234567.0 << "1234567";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction") << 0.25 << "0.25";
    // The fewest digits that read back as the same double are written, not the full binary
    // expansion.
    QTest::newRow("shortest") << 0.1 << "0.1";
    QTest::newRow("third") << 1.0 / 3.0 << "0.3333333333333333";
    QTest::newRow("negative") << -5.5 << "-5.5";
    // Whole numbers are written out in full up to here; from 1e21 on the exponent form is used, as
    // in JavaScript.
    QTest::newRow("large whole") << 1e20 << "100000000000000000000";
    QTest::newRow("exponent") << 1e21 << "1e+21";
    // The lower limit: 0.000001 is still written as a plain fraction, and anything smaller gets an
    // exponent. The exponent is not padded, so it is e-7 and not e-07.
    QTest::newRow("small") << 1e-7 << "1e-7";
    QTest::newRow("small fixed") << 0.000001 << "0.000001";
    QTest::newRow("small digits") << 1.5e-10 << "1.5e-10";
    QTest::newRow("nan") << nan << "NaN";
    QTest::newRow("inf") << inf << "Infinity";
    QTest::newRow("-inf") << -inf << "-Infinity";
}

void CorePlumbingTest::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::toText(value), text);
}

void CorePlumbingTest::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Empty or blank text counts as 0, not as an error. Text that is no number gives NaN instead.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks") << "  " << 0.0;
    QTest::newRow("whole") << "103" << 103.0;
    QTest::newRow("padded") << " 12 \n" << 12.0;
    QTest::newRow("fraction") << "-0.5" << -0.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // Hexadecimal is accepted with its prefix: 1 * 16 + 10 = 26. With a sign in front, as in the
    // "signed hex" row, it is refused.
    QTest::newRow("hex") << "0x1A" << 26.0;
    QTest::newRow("infinity") << "-Infinity" << -std::numeric_limits<double>::infinity();
    // Too large a value becomes infinity and too small a one becomes 0; neither counts as
    // malformed.
    QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("word") << "abc" << nan;
    // The whole text has to be a number. The leading 12 is not taken on its own.
    QTest::newRow("trailing junk") << "12px" << nan;
    // The decimal sign is the point, whatever the locale uses.
    QTest::newRow("comma") << "1,5" << nan;
    QTest::newRow("NaN text") << "NaN" << nan;
    QTest::newRow("lone point") << "." << nan;
    QTest::newRow("signed hex") << "-0x10" << nan;
    QTest::newRow("umlaut") << "1ä" << nan;
}

void CorePlumbingTest::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double got = NumberText::toNumber(text);
    // NaN is unequal even to itself, so rows that expect it ask for it by isnan.
    if (std::isnan(value))
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
    else
        QCOMPARE(got, value);
}

void CorePlumbingTest::readAbsent()
{
    // The second argument is the answer for a value that is absent. It plays no part once there is
    // text, even empty text.
    QCOMPARE(NumberText::read(std::nullopt, 0), 0.0);
    QVERIFY(std::isnan(NumberText::read(std::nullopt, std::nan(""))));
    QCOMPARE(NumberText::read(QString(), std::nan("")), 0.0); // present but empty reads as 0
    QCOMPARE(NumberText::read(QStringLiteral("42"), std::nan("")), 42.0);
}

void CorePlumbingTest::uint32Conversion_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("expected");
    // The fraction is cut off, not rounded.
    QTest::newRow("plain") << 255.9 << quint32(255);
    // Negative values wrap round modulo 2^32: -1 + 4294967296 = 4294967295.
    QTest::newRow("negative") << -1.0 << quint32(0xFFFFFFFF);
    QTest::newRow("wraps") << 4294967296.0 + 5 << quint32(5);
    // Beyond the range of 64-bit integers, so the remainder must be taken on the double: 1e20
    // modulo 2^32 is 1661992960.
    QTest::newRow("huge") << 1e20 << quint32(1661992960);
    // NaN and the infinities have no remainder and become 0.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << quint32(0);
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << quint32(0);
}

void CorePlumbingTest::uint32Conversion()
{
    QFETCH(double, value);
    QFETCH(quint32, expected);
    QCOMPARE(NumberText::toUint32(value), expected);
}

void CorePlumbingTest::xmlKeepsAttributeOrderAndWritesCompact()
{
    // The line breaks and the indentation are white space between elements. Parsing drops them,
    // which is why the text written later is on one line.
    const QString text = QStringLiteral("<Data b=\"2\" a=\"1\">\n  <Item z=\"&amp;&lt;\"/>\n</Data>");
    XmlElement root = XmlElement::parse(text);
    QVERIFY(!root.isNull());
    // A new attribute goes to the end, while setting an existing one changes its value and keeps
    // its place: b stays first and c comes last.
    root.setAttribute(QStringLiteral("c"), QStringLiteral("3"));
    root.setAttribute(QStringLiteral("b"), QStringLiteral("two"));
    QCOMPARE(root.attributes().size(), 3);
    QCOMPARE(root.attributes().at(0).first, QStringLiteral("b"));
    QCOMPARE(root.toString(), QStringLiteral("<Data b=\"two\" a=\"1\" c=\"3\"><Item z=\"&amp;&lt;\"/></Data>"));
    // References are resolved on reading and written again on output, so callers see plain
    // characters.
    QCOMPARE(root.firstChild(QStringLiteral("Item")).attribute(QStringLiteral("z")).value(), QStringLiteral("&<"));
    // A missing attribute gives no value at all, which keeps it apart from one that is present but
    // empty.
    QVERIFY(!root.attribute(QStringLiteral("missing")).has_value());
}

void CorePlumbingTest::xmlWhitespaceOnRequest()
{
    const QString text = QStringLiteral("<r><t>  </t></r>");
    QCOMPARE(XmlElement::parse(text).firstChild().text(), QString());
    // The option keeps text that consists of white space alone. With it, this document is written
    // back exactly as it was read.
    QCOMPARE(XmlElement::parse(text, {true}).firstChild().text(), QStringLiteral("  "));
    QCOMPARE(XmlElement::parse(text, {true}).toString(), text);
}

// A module that is not there gives no entry and one warning per run, which
// says what the app does without it.
void CorePlumbingTest::missingModuleIsOneWarning()
{
    // Qt Test fails the test if this message does not come, so the first call has to warn.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^The module pagora_absent cannot be loaded; the test goes on:")));
    QVERIFY(!Platform::moduleEntry(QStringLiteral("pagora_absent"), QStringLiteral("/nonexistent/pagora_absent"), "entry",
                                   QStringLiteral("the test goes on")));
    // From here on any warning fails the test. It must stand after the first call, whose warning
    // is wanted; the second call for the same module has to stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!Platform::moduleEntry(QStringLiteral("pagora_absent"), QStringLiteral("/nonexistent/pagora_absent"), "entry",
                                   QStringLiteral("the test goes on")));
}

// Character data decoded where it lies reads as the XML reader reads it, at
// every offset from the start (the decoder takes the bytes in blocks), up to
// the first '<'; written again as character data it reads the same.
void CorePlumbingTest::characterDataDecodesAsTheReader_data()
{
    QTest::addColumn<QByteArray>("text");
    // "&amp;amp;" must be decoded once only and give "&amp;". The reference to U+1F697 becomes
    // four bytes in UTF-8.
    QTest::newRow("references") << QByteArray("&lt;a&gt; &amp;amp; &quot;&apos; &#252;&#xFC;&#x1F697;&#65;");
    // Leading zeros do not change the number, however many there are: the first two references
    // both give A.
    QTest::newRow("leading zeros") << QByteArray("&#0000000065;&#x00000000041; &#0252;");
    // These resemble references but are incomplete or unknown. The expected result is whatever the
    // reader makes of them.
    QTest::newRow("no references") << QByteArray("&foo; &#; &#12 &#x; &#xZ; & ; &am &lt");
    // In XML, CR LF and a lone CR are both read as one LF. LF followed by CR is no pair and gives
    // two line ends.
    QTest::newRow("line ends") << QByteArray("a\r\nb\rc\r\r\nd\n\re\r");
    QTest::newRow("no markup at all") << QByteArray("Vorfahrt achten, Halt! 30 km/h");
    QTest::newRow("ends at a tag") << QByteArray("vor &amp; <b>nach &amp;</b>");
}

void CorePlumbingTest::characterDataDecodesAsTheReader()
{
    namespace CharacterData = Xml::CharacterData;
    QFETCH(QByteArray, text);
    // A row with a tag is neither doubled nor cut, since decoding stops at its first '<' and would
    // not reach what follows.
    const bool tag = text.contains('<');
    // The leading x characters shift the text byte by byte, so each reference comes to lie at many
    // places relative to the decoder's blocks.
    for (int offset = 0; offset < 40; ++offset) {
        // The text twice, so that the blocks fall on every reference, and
        // cut short by up to six bytes, so that the end falls in them.
        for (int cut = 0; cut <= (tag ? 0 : 6); ++cut) {
            QByteArray bytes = QByteArray(offset, 'x') + text + (tag ? QByteArray() : text);
            bytes.chop(cut);
            // Where decoding has to stop: at the first '<', or at the end of the bytes if there is
            // none.
            const qsizetype readable = tag ? bytes.indexOf('<') : bytes.size();
            // The reader has to get its copy before the next step, because decodeInPlace
            // overwrites the same bytes.
            const XmlElement reader = XmlElement::parse("<t>" + bytes.left(readable) + "</t>", {true});
            QVERIFY2(!reader.isNull(), bytes.constData());
            char* stop = nullptr;
            // Two different lengths come back: the return value counts the decoded bytes, and stop
            // points to where reading ended in the source. For "&lt;" that is 1 byte written for 4
            // read.
            const qsizetype size = CharacterData::decodeInPlace(bytes.data(), bytes.data() + bytes.size(), &stop);
            QCOMPARE(stop - bytes.data(), readable);
            const QByteArray decoded = bytes.left(size);
            QCOMPARE(QString::fromUtf8(decoded), reader.text());

            QByteArray escaped;
            // The way back: the escaped form need not match the original bytes, but it must read
            // as the same text.
            CharacterData::appendEscaped(escaped, decoded.constData(), decoded.size());
            QCOMPARE(XmlElement::parse("<t>" + escaped + "</t>", {true}).text(), reader.text());
        }
    }
}

void CorePlumbingTest::xmlHandleOutlivesParent()
{
    XmlElement child;
    {
        XmlElement root = XmlElement::parse(QStringLiteral("<a><b x=\"1\">text</b></a>"));
        // The root handle ends with this block. The child alone must keep the tree alive,
        // including the parent that it is asked for below.
        child = root.firstChild();
    }
    QCOMPARE(child.name(), QStringLiteral("b"));
    QCOMPARE(child.text(), QStringLiteral("text"));
    QCOMPARE(child.parent().name(), QStringLiteral("a"));
}

void CorePlumbingTest::xmlDeepCopyIsIndependent()
{
    XmlElement source = XmlElement::parse(QStringLiteral("<s><c k=\"v\"/></s>"));
    XmlElement target = XmlElement::create(QStringLiteral("Data"));
    // Appending copies the element with all below it. The change made to source on the next step
    // therefore does not show in target.
    XmlElement appended = target.appendChild(source);
    source.firstChild().setAttribute(QStringLiteral("k"), QStringLiteral("changed"));
    QCOMPARE(appended.firstChild().attributeText(QStringLiteral("k")), QStringLiteral("v"));
    // Taken before the children are removed, so it must still hold them afterwards.
    XmlElement copy = target.copy();
    target.removeChildren();
    QCOMPARE(copy.toString(), QStringLiteral("<Data><s><c k=\"v\"/></s></Data>"));
    QCOMPARE(target.childCount(), 0);

    // Copies that share a document are trees of their own: each is its own
    // root, has no parent, and changes without touching the others; they
    // outlive the scope they were made in.
    XmlElement first, second;
    {
        // Copies made while this object lives are put in one shared document.
        const XmlElement::SharedCopies shared;
        first = source.copy();
        second = source.copy();
    }
    first.firstChild().setAttribute(QStringLiteral("k"), QStringLiteral("first"));
    second.appendElement(QStringLiteral("d"));
    // The attribute set on the first copy must not show in the second. That one reads "changed"
    // because source already had this value when it was copied.
    QCOMPARE(first.toString(), QStringLiteral("<s><c k=\"first\"/></s>"));
    QCOMPARE(second.toString(), QStringLiteral("<s><c k=\"changed\"/><d/></s>"));
    QVERIFY(second.root() == second && first.root() == first);
    QVERIFY(second.parent().isNull());
    QVERIFY(second.firstChild().root() == second);
}

void CorePlumbingTest::xmlRefusesMalformedAndIgnoresDoctype()
{
    QString error;
    // Malformed text gives a null element and no exception; the reason goes to the optional error
    // text.
    QVERIFY(XmlElement::parse(QStringLiteral("<a><b></a>"), {}, &error).isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY(XmlElement::parse(QString()).isNull());
    // A declared or external entity is never expanded.
    const QString doctype = QStringLiteral(
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>");
    XmlElement a = XmlElement::parse(doctype);
    QVERIFY(!a.isNull());
    // On Unix the named file normally has an entry for root, so that word in the text would show
    // that the entity had been read.
    QVERIFY(!a.text().contains(QStringLiteral("root")));

    // The in-place reading follows the same rules and keeps its bytes alive
    // as long as a handle does.
    error.clear();
    // The error text was emptied just before, so a message found now comes from this call and not
    // from the earlier parse.
    QVERIFY(XmlElement::parseInPlace(QByteArrayLiteral("<a><b></a>"), {}, &error).isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY(XmlElement::parseInPlace(QByteArray()).isNull());
    QVERIFY(!XmlElement::parseInPlace(doctype.toUtf8()).text().contains(QStringLiteral("root")));
    XmlElement child;
    {
        // The byte array goes out of scope before the child is read, so the handle has to hold the
        // buffer. The non-ASCII attribute value shows that the bytes are read as UTF-8.
        QByteArray bytes = QByteArrayLiteral("<r><c k=\"\u00e4\">x</c></r>");
        child = XmlElement::parseInPlace(bytes).firstChild();
    }
    QCOMPARE(child.attribute(QStringLiteral("k")).value_or(QString()), QStringLiteral("\u00e4"));
    QCOMPARE(child.toString(), QStringLiteral("<c k=\"\u00e4\">x</c>"));
}

void CorePlumbingTest::frameCallsRunOnNextFrameAndSurviveErrors()
{
    Time::ManualFrameClock clock;
    Time::FrameClock::install(&clock);
    QStringList order;
    // A call requested during a frame belongs to the next one. "nested" is therefore missing after
    // the first step and comes with the second.
    clock.callNextFrame([&] {
        order << QStringLiteral("first");
        clock.callNextFrame([&] { order << QStringLiteral("nested"); });
    });
    // Stands between two good calls, to show that an exception does not keep those behind it from
    // running.
    clock.callNextFrame([] { throw Error(QStringLiteral("boom")); });
    clock.callNextFrame([&] { order << QStringLiteral("after error"); });
    QVERIFY(order.isEmpty());
    // The count covers the whole process, so the test compares it with its value before the step
    // and not with zero.
    const int caught = EventGuard::caughtCount();
    QTest::ignoreMessage(QtWarningMsg, "FrameClock::callNextFrame: boom");
    clock.step();
    QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("after error")}));
    QCOMPARE(EventGuard::caughtCount(), caught + 1);
    clock.step();
    QCOMPARE(order.last(), QStringLiteral("nested"));
    // The clock is a local variable and must not stay installed after the test.
    Time::FrameClock::install(nullptr);
}

void CorePlumbingTest::frameCallDroppedWithContext()
{
    Time::ManualFrameClock clock;
    bool ran = false;
    auto* context = new QObject;
    // The context is deleted before the frame comes, and the waiting call has to go with it.
    clock.callNextFrame([&] { ran = true; }, context);
    delete context;
    clock.step();
    QVERIFY(!ran);
}

// The real clock: a first frame comes at once, frames go on an interval
// apart, and a clock woken after sleeping beats again no sooner than an
// interval after its last frame, but no later either.
void CorePlumbingTest::timerClockBeatsOnItsGridAfterSleeping()
{
    constexpr int interval = 100;
    // Runs in real time. "At once" is taken as less than half an interval, 50 ms, and an interval
    // may come out 5 ms short, to allow for timer jitter.
    Time::TimerFrameClock clock(interval);
    QElapsedTimer since;
    std::vector<qint64> beats;
    // The time is noted inside the callback, so the polling of the QTRY macros does not distort
    // what is measured.
    auto call = [&] { clock.callNextFrame([&] { beats.push_back(since.elapsed()); }); };
    since.start();
    call();
    QTRY_COMPARE_WITH_TIMEOUT(beats.size(), size_t(1), 1000);
    QVERIFY2(beats[0] < interval / 2, qPrintable(QString::number(beats[0])));
    // Asleep now (nothing waits); woken at once it waits for the grid.
    call();
    // Requested right after the first beat, this one must still come at least 95 ms after it. A
    // beat at once would mean that the clock had forgotten its last frame.
    QTRY_COMPARE_WITH_TIMEOUT(beats.size(), size_t(2), 1000);
    QVERIFY2(beats[1] - beats[0] >= interval - 5, qPrintable(QString::number(beats[1] - beats[0])));
    // Woken long after the last frame: at once.
    QTest::qWait(3 * interval);
    // After 300 ms without a frame the next grid point is long past, so the delay is measured from
    // the waking and must be short.
    const qint64 woken = since.elapsed();
    call();
    QTRY_COMPARE_WITH_TIMEOUT(beats.size(), size_t(3), 1000);
    QVERIFY2(beats[2] - woken < interval / 2, qPrintable(QString::number(beats[2] - woken)));
}

void CorePlumbingTest::guardWrapsConnections()
{
    QTimer timer;
    timer.setInterval(0);
    timer.setSingleShot(true);
    int calls = 0;
    // A slot must not throw into Qt's event loop. The wrapper catches the exception and logs it
    // under the given name, as "Test::tick: tick failed".
    connect(&timer, &QTimer::timeout, this, EventGuard::wrap("Test::tick", [&] {
        ++calls;
        throw std::runtime_error("tick failed");
    }));
    QString received;
    QObject sender;
    sender.setObjectName(QStringLiteral("before"));
    // The wrapper passes the signal's arguments on. Sender and receiver share a thread, so the
    // slot has run by the time setObjectName returns.
    connect(&sender, &QObject::objectNameChanged, this,
            EventGuard::wrap("Test::name", [&](const QString& name) { received = name; }));
    sender.setObjectName(QStringLiteral("after"));
    QCOMPARE(received, QStringLiteral("after"));
    QTest::ignoreMessage(QtWarningMsg, "Test::tick: tick failed");
    timer.start();
    // The timer fires only from the event loop, which this macro keeps running while it waits. The
    // count was raised before the throw, so it shows that the slot ran.
    QTRY_COMPARE(calls, 1);
}

void CorePlumbingTest::manualClockIsInstalled()
{
    // Declared outside the block, so the clock outlives the scope that refers to it.
    Time::ManualClock manual(1000);
    {
        Time::ScopedClock scope(manual);
        QCOMPARE(Time::Clock::nowMs(), qint64(1000));
        manual.advance(500);
        QCOMPARE(Time::Clock::now().toMSecsSinceEpoch(), qint64(1500));
    }
    // The real clock is back once the scope has ended. The manual one stood at 1500, far below
    // this limit.
    QVERIFY(Time::Clock::nowMs() > 1000000);
}

void CorePlumbingTest::storageResolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("media") << "815.mi" << true;
    QTest::newRow("tile") << "map/12/2100/1100.mi" << true;
    // A single dot stays within the folder and is allowed.
    QTest::newRow("dot segment") << "map/./1.mi" << true;
    QTest::newRow("parent") << "../outside" << false;
    // Starts inside but ends outside: the first ".." leads back to the base folder and the second
    // leaves it. Checking just the beginning of the name would miss this.
    QTest::newRow("inner parent") << "map/../../x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("scheme") << "file:x" << false;
    // A backslash separates folders on Windows, so it is refused on every platform.
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("empty") << "" << false;
}

void CorePlumbingTest::storageResolve()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    const auto resolved = Files::StorageFolder::resolve(name, dir.path());
    QCOMPARE(resolved.has_value(), allowed);
    if (allowed)
        QVERIFY(resolved->startsWith(dir.path() + QLatin1Char('/')));
}

void CorePlumbingTest::storageWritesAtomicallyOwnerOnly()
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so writing has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/store.xml"));
    QString error;
    QVERIFY2(Files::StorageFolder::writeAtomically(path, "first", &error), qPrintable(error));
    // The second write replaces the first content and does not add to it.
    QVERIFY(Files::StorageFolder::writeAtomically(path, "second", &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second"));
    // Masks out the rights that others must not have; an empty result means that none of them is
    // set.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files).size(), 1); // no temporary left
    // A folder in the way of the target: the write fails and says why.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("blocked"))));
    // The target name is taken by a folder, so the new file cannot be put in its place.
    QVERIFY(!Files::StorageFolder::writeAtomically(dir.filePath(QStringLiteral("blocked")), "x", &error));
    QVERIFY(!error.isEmpty());
}

// Sets up a QCoreApplication, which gives the timers their event loop without needing a display.
QTEST_GUILESS_MAIN(CorePlumbingTest)
#include "tst_CorePlumbing.moc"
