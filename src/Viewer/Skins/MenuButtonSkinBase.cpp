/*
 * Makes the text labels for the menu button looks and ties a look to its host. attached() connects
 * the host's propertyChange signal to hostChanged() and then calls that once itself with an empty
 * name, so the first filling and later changes take one path through the subclass.
 */
#include "MenuButtonSkinBase.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/MenuButton.h"

#include <QLabel>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::ViewerScale;

// The mask keeps the low 24 bits, red, green and blue; fromRgb() makes the colour opaque whatever
// the top byte holds.
MenuButtonSkinBase::MenuButtonSkinBase(QWidget* parent)
    : Skin(parent)
    , _TextColor(QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu)))
{
}

QStringList MenuButtonSkinBase::states() const
{
    return {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled")};
}

QStringList MenuButtonSkinBase::stateGroups(const QString& state)
{
    if (state == QLatin1String("over") || state == QLatin1String("down"))
        return {QStringLiteral("overStates")};
    return {};
}

Component::MenuButton* MenuButtonSkinBase::host() const
{
    return qobject_cast<Component::MenuButton*>(hostComponent());
}

QLabel* MenuButtonSkinBase::makeLabel(QWidget* parent, const QString& name, double fontSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, _TextColor);
    label->setPalette(palette);
    setFontSize(label, fontSize);
    registerPart(name, label);
    return label;
}

void MenuButtonSkinBase::setFontSize(QLabel* label, double units)
{
    QFont font = label->font();
    // At least one pixel, as QFont rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, ViewerScale::scaled(units)));
    label->setFont(font);
}

void MenuButtonSkinBase::attached()
{
    if (Component::MenuButton* button = host())
        connect(button, &Component::MenuButton::propertyChange, this, &MenuButtonSkinBase::hostChanged);
    // Runs without a host too, so an override must cope with host() returning null.
    hostChanged(QString());
}

} // namespace Vantel::Pagora::Viewer::Skins
