/*
 * Checks the viewer skin with Qt Test: where its content group lies under a status bar of a given
 * height, how it fades in the disabled states, and that the packed symbols and flags can be
 * loaded. A small application subclass supplies the skin and builds the state name from two flags,
 * so a test sets the flags, has the state validated and then reads the skin. The layout, state and
 * flag tests run once per row of their data functions. Style values go through one shared style
 * manager, which the layout test resets at its end.
 */
#include "Assets/AppSymbol.h"
#include "Assets/Symbol.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Skins/ViewerSkin.h"

#include <QGraphicsOpacityEffect>
#include <QSvgRenderer>
#include <QtTest>

using namespace Vantel::Core;
using Vantel::Pagora::AppSymbol;
using Vantel::Pagora::Assets::Symbol;
using Vantel::Pagora::Viewer::Skins::ViewerSkin;

namespace {

// An application that shows the viewer skin and can be switched off.
class ViewerLike : public Components::VantelApplication
{
public:
    // Plain fields that trigger nothing when set, so the test calls validateSkinState() after
    // changing them.
    bool disabledState = false;
    bool withControlBar = false;
    QString getCurrentSkinState() const override
    {
        // With both flags set this gives "disabled" + "WithControlBar" = "disabledWithControlBar",
        // the name in the last row of the state test.
        QString state = disabledState ? QStringLiteral("disabled") : QStringLiteral("normal");
        return withControlBar ? state + QStringLiteral("WithControlBar") : state;
    }

protected:
    Components::Skin* createDefaultSkin() override { return new ViewerSkin; }
};

} // namespace

class ViewerSkinTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contentGroupBelowStatusBar_data();
    void contentGroupBelowStatusBar();
    void disabledStatesAreHalfOpaque_data();
    void disabledStatesAreHalfOpaque();
    void everySymbolRenders();
    void flags_data();
    void flags();
};

void ViewerSkinTest::contentGroupBelowStatusBar_data()
{
    QTest::addColumn<QVariant>("statusBar");
    QTest::addColumn<int>("top");
    // An invalid QVariant stands for a style that was never set; the test then leaves the app's
    // style alone.
    QTest::newRow("none") << QVariant() << 0;
    QTest::newRow("20") << QVariant(20) << 20;
    QTest::newRow("negative") << QVariant(-5) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("tall")) << 0;
}

void ViewerSkinTest::contentGroupBelowStatusBar()
{
    QFETCH(QVariant, statusBar);
    QFETCH(int, top);
    ViewerLike app;
    app.resize(400, 300);
    if (statusBar.isValid())
        app.setStyle(QStringLiteral("osStatusBarHeight"), statusBar);
    auto* skin = qobject_cast<ViewerSkin*>(app.skin());
    QVERIFY(skin);
    QWidget* content = skin->part(QStringLiteral("contentGroup"));
    QVERIFY(content);
    // The group moves down and loses the same height, so its lower edge stays at 300: for 20 the
    // rectangle is (0, 20, 400, 280).
    QCOMPARE(content->geometry(), QRect(0, top, 400, 300 - top));
    // Changing the style set moves it again, without a new skin.
    app.updateStyleDefinition(ViewerLike::staticMetaObject, QStringLiteral("osStatusBarHeight"), 24);
    // The 24 is defined for the class. The other rows have set a value on the app itself, so the
    // new position is checked just for the row without one.
    if (!statusBar.isValid())
        QCOMPARE(content->y(), 24);
    // The manager outlives this app, so the class-wide 24 is taken back before the next row runs.
    Components::StyleManager::instance().resetForTest();
}

void ViewerSkinTest::disabledStatesAreHalfOpaque_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("controlBar");
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << false << false << "normal";
    QTest::newRow("disabled") << true << false << "disabled";
    QTest::newRow("normal bar") << false << true << "normalWithControlBar";
    QTest::newRow("disabled bar") << true << true << "disabledWithControlBar";
}

void ViewerSkinTest::disabledStatesAreHalfOpaque()
{
    QFETCH(bool, disabled);
    QFETCH(bool, controlBar);
    QFETCH(QString, state);
    ViewerLike app;
    app.disabledState = disabled;
    app.withControlBar = controlBar;
    app.validateSkinState();
    QCOMPARE(app.skin()->currentState(), state);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(app.skin()->graphicsEffect());
    QVERIFY(effect);
    // A switched-off effect draws the skin unchanged and so counts as 1.0, whatever opacity it
    // still holds.
    QCOMPARE(effect->isEnabled() ? effect->opacity() : 1.0, disabled ? 0.5 : 1.0);
}

void ViewerSkinTest::everySymbolRenders()
{
    QStringList pictures = Symbol::all();
    // Adding or removing a symbol in Symbol::all() means changing this number too. The header
    // picture is appended afterwards and is not part of it.
    QCOMPARE(pictures.size(), 55);
    pictures << AppSymbol::header;
    Symbol::initResources();
    for (const QString& picture : pictures) {
        QSvgRenderer renderer(picture);
        QVERIFY2(renderer.isValid(), qPrintable(picture));
        const QImage image = Symbol::pixmap(picture, QSize(24, 24), QColor(Qt::red)).toImage();
        QVERIFY2(!image.isNull(), qPrintable(picture));
    }
    // An unknown path gives a null pixmap, not an empty picture of 24 by 24.
    QVERIFY(Symbol::pixmap(QStringLiteral(":/symbols/none.svg"), QSize(24, 24)).isNull());
}

void ViewerSkinTest::flags_data()
{
    QTest::addColumn<std::optional<QString>>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("DE") << std::optional<QString>(QStringLiteral("DE")) << true;
    QTest::newRow("TR") << std::optional<QString>(QStringLiteral("TR")) << true;
    QTest::newRow("lower case") << std::optional<QString>(QStringLiteral("de")) << false;
    QTest::newRow("XX") << std::optional<QString>(QStringLiteral("XX")) << false;
    QTest::newRow("none") << std::optional<QString>() << false;
}

void ViewerSkinTest::flags()
{
    QFETCH(std::optional<QString>, key);
    QFETCH(bool, found);
    const auto flag = Symbol::getFlag(key);
    QCOMPARE(flag.has_value(), found);
    // The row "none" has no key to dereference, hence the condition. For "DE" the path must end in
    // "flagDE.svg".
    if (found)
        QVERIFY(flag->endsWith(QStringLiteral("flag") + *key + QStringLiteral(".svg")));
}

QTEST_MAIN(ViewerSkinTest)
#include "tst_ViewerSkin.moc"
