/*
 * Builds the login form as one tree of Qt widgets, then moves between its states by showing or
 * hiding two rectangles. The constructor does most of the work: small helpers make the captions,
 * inputs and filled rectangles, nested box layouts place them, and the parts are registered by
 * name before the first state is set. Captions, colours and scaled sizes are read during
 * construction and nothing here reads them again.
 */
#include "LoginControlSkin.h"

#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/ViewerScale.h"
#include "SkinSupport.h"
#include "SymbolDisplay.h"
#include "Viewer/Controls/LoginControl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Vantel::Pagora::Viewer::Skins {

using Controls::LoginControl;
using Core::Components::ViewerScale;

namespace {

QString text(const QString& key)
{
    return BL::AppStringTableManager::Instance()->GetString(key);
}

QLabel* makeCaption(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text keeps a caption that holds markup characters from being drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // QFont accepts only pixel sizes above zero, so a size that scales down to 0 is raised to 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(14)));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SkinSupport::rgbColor(BL::SettingManager::instance().fontColor()));
    label->setPalette(palette);
    return label;
}

QLineEdit* makeInput(QWidget* parent, const QString& name)
{
    auto* input = new QLineEdit(parent);
    input->setObjectName(name);
    QFont font = input->font();
    font.setPixelSize(std::max(1, ViewerScale::scaled(LoginControlSkin::FONT_SIZE)));
    input->setFont(font);
    input->setMinimumHeight(ViewerScale::scaled(LoginControlSkin::INPUT_HEIGHT));
    // QLineEdit applies this limit to text set from code as well as to typed text.
    input->setMaxLength(LoginControl::MAX_CHARS);
    return input;
}

// A filled rectangle holding a caption above an input.
QWidget* makeRect(QWidget* parent, const QString& name, QLabel* caption, QLineEdit* input)
{
    auto* rect = new QWidget(parent);
    rect->setObjectName(name);
    SkinSupport::fillBackground(rect, SkinSupport::rgbColor(BL::SettingManager::instance().boxColor()));
    auto* layout = new QVBoxLayout(rect);
    // Integer division drops a half pixel: a scaled GAP of 8 or of 9 gives 4.
    const int gap = ViewerScale::scaled(LoginControlSkin::GAP) / 2;
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    // Both widgets were created under _Column; as children of the rectangle they are hidden and
    // shown together with it.
    caption->setParent(rect);
    input->setParent(rect);
    layout->addWidget(caption);
    layout->addWidget(input);
    return rect;
}

} // namespace

// Members are initialised in the order the header declares them, so _Column must stay ahead of the
// widgets that take it as parent, and _KeyBackground ahead of _Key. The two rectangles start as
// null because makeRect needs the finished captions and inputs; the body fills them in.
LoginControlSkin::LoginControlSkin(QWidget* parent)
    : Skin(parent)
    , _Column(new QWidget(this))
    , _KeyBackground(new QWidget(_Column))
    , _Key(new SymbolDisplay(_KeyBackground))
    , _IdentifierCaption(makeCaption(_Column, QStringLiteral("lblAppIdentifier"), text(QStringLiteral("Login_AppIdentifier"))))
    , _PasswordCaption(makeCaption(_Column, QStringLiteral("lblRolePassword"), text(QStringLiteral("Login_RolePassword"))))
    , _IdentifierRect(nullptr)
    , _PasswordRect(nullptr)
    , _Inputs(new QWidget(_Column))
    , _Identifier(makeInput(_Column, QStringLiteral("tiAppIdentifier")))
    , _Password(makeInput(_Column, QStringLiteral("tiRolePassword")))
    , _Login(new Core::Components::Button(text(QStringLiteral("Login_Submit")), _Column))
    , _Footer(new QWidget(_Column))
{
    const int gap = ViewerScale::scaled(GAP);
    const auto& settings = BL::SettingManager::instance();
    _Column->setObjectName(QStringLiteral("grpColumn"));
    _KeyBackground->setObjectName(QStringLiteral("iconKeyBG"));
    _Key->setObjectName(QStringLiteral("iconKey"));
    _Key->setSource(Assets::Symbol::key);
    _Key->setTint(SkinSupport::rgbColor(settings.iconColor()));
    const int key = ViewerScale::scaled(KEY_SIZE);
    _KeyBackground->setFixedSize(key, key);
    SkinSupport::fillBackground(_KeyBackground, SkinSupport::rgbColor(settings.boxColor()));
    _Key->setGeometry(0, 0, key, key);
    // A fifth of the side stays free on each edge: a 96 pixel key has an inset of 19.2 and a
    // picture 57.6 wide.
    const double inset = key * 0.2;
    _Key->setPictureRect(QRectF(inset, inset, key - 2 * inset, key - 2 * inset));
    _Inputs->setObjectName(QStringLiteral("grpInputs"));
    _Login->setObjectName(QStringLiteral("btnLogin"));
    _Footer->setObjectName(QStringLiteral("footer"));
    _Password->setEchoMode(QLineEdit::Password);
    _IdentifierRect = makeRect(_Inputs, QStringLiteral("rectAppIdentifier"), _IdentifierCaption, _Identifier);
    _PasswordRect = makeRect(_Inputs, QStringLiteral("rectRolePassword"), _PasswordCaption, _Password);

    auto* inputs = new QVBoxLayout(_Inputs);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->setSpacing(0);
    // The one fixed spacer stands above the first visible rectangle; between the rectangles the
    // spacing is 0, as each brings its own inner margins.
    inputs->addSpacing(gap);
    inputs->addWidget(_IdentifierRect);
    inputs->addWidget(_PasswordRect);

    auto* column = new QVBoxLayout(_Column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(_KeyBackground, 0, Qt::AlignHCenter);
    column->addWidget(_Inputs);
    column->addWidget(_Login);
    column->addWidget(_Footer);
    _Column->setFixedWidth(ViewerScale::scaled(COLUMN_WIDTH));

    auto* outer = new QVBoxLayout(this);
    // Spare height is shared 1 to 2, so the column sits above the middle: of 300 free pixels, 100
    // go above it and 200 below.
    outer->addStretch(1);
    outer->addWidget(_Column, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    registerPart(QStringLiteral("iconKeyBG"), _KeyBackground);
    registerPart(QStringLiteral("iconKey"), _Key);
    registerPart(QStringLiteral("lblAppIdentifier"), _IdentifierCaption);
    registerPart(QStringLiteral("lblRolePassword"), _PasswordCaption);
    registerPart(QStringLiteral("rectAppIdentifier"), _IdentifierRect);
    registerPart(QStringLiteral("rectRolePassword"), _PasswordRect);
    registerPart(QStringLiteral("grpInputs"), _Inputs);
    registerPart(QStringLiteral("tiAppIdentifier"), _Identifier);
    registerPart(QStringLiteral("tiRolePassword"), _Password);
    registerPart(QStringLiteral("btnLogin"), _Login);
    registerPart(QStringLiteral("footer"), _Footer);
    // Comes last, because applyState dereferences both rectangles.
    setCurrentState(LoginControl::STATE_IDENTIFIER);
}

QStringList LoginControlSkin::states() const
{
    return {LoginControl::STATE_IDENTIFIER, LoginControl::STATE_PASSWORD, LoginControl::STATE_IDENTIFIER_AND_PASSWORD};
}

// A name that matches none of the states gives false here and in showsPassword, so applyState
// would hide both inputs.
bool LoginControlSkin::showsIdentifier(const QString& state)
{
    return state == LoginControl::STATE_IDENTIFIER || state == LoginControl::STATE_IDENTIFIER_AND_PASSWORD;
}

bool LoginControlSkin::showsPassword(const QString& state)
{
    return state == LoginControl::STATE_PASSWORD || state == LoginControl::STATE_IDENTIFIER_AND_PASSWORD;
}

// Hiding a rectangle leaves its input alive with the text it holds, and the box layout gives the
// freed height to the other items.
void LoginControlSkin::applyState(const QString& state)
{
    _IdentifierRect->setVisible(showsIdentifier(state));
    _PasswordRect->setVisible(showsPassword(state));
}

} // namespace Vantel::Pagora::Viewer::Skins
