#include "MenuButtonMetroSkin.h"

#include "Core/Components/FadeEffect.h"
#include "Core/Components/ViewerScale.h"
#include "TextFit.h"
#include "Util/Lib/StringUtil.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Controls/ImageControl.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::EffectPtr;
using Core::Components::FadeEffect;
using Core::Components::ViewerScale;
using Util::Lib::StringUtil;

namespace {

QWidget* makeGroup(QWidget* parent, const QString& name)
{
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
}

// How many lines of the font fit into the height; at least 1.
int linesWithin(int height, const QFont& font)
{
    const int first = TextFit::heightOf(1, font);
    const int step = std::max(1, TextFit::heightOf(2, font) - first);
    return std::max(1, (height - first) / step + 1);
}

// The fade of one screen of the tile. It lasts its whole duration, but the
// screen rests at full strength (or stays out of sight) for most of it: a
// fade out keeps the screen at its start opacity and lets it go in the last
// FADE_CHANGE_SHARE of its time, a fade in brings it to its end opacity in
// the first FADE_CHANGE_SHARE and holds it there. The change itself eases in
// and out. The target's opacity goes through FadeEffect's helpers, so that
// it is read and set as for any other fade.
class ScreenFade final : public Core::Components::Effect
{
public:
    ScreenFade(double from, double to, double durationMs)
        : Effect(durationMs)
        , _From(std::clamp(from, 0.0, 1.0))
        , _To(std::clamp(to, 0.0, 1.0))
    {
    }

    // The opacity at a progress of 0 to 1 through the fade.
    double opacityAt(double progress) const
    {
        const double share = MenuButtonMetroSkin::FADE_CHANGE_SHARE;
        const bool out = _To < _From;
        const double begin = out ? 1.0 - share : 0.0;
        const double t = std::clamp((progress - begin) / share, 0.0, 1.0);
        const double eased = t * t * (3.0 - 2.0 * t);
        return t >= 1.0 ? _To : _From + (_To - _From) * eased;
    }

protected:
    void start(QWidget* target) override { FadeEffect::setOpacityOf(target, _From); }
    void step(QWidget* target, double progress) override { FadeEffect::setOpacityOf(target, opacityAt(progress)); }

private:
    double _From;
    double _To;
};

// The label's font at the largest size, from `largest` down to `smallest`
// units, at which the text fits as asked (see TextFit::fittingPixelSize).
QFont fittingFont(const QLabel* label, const QString& text, int width, int maxLines, int maxHeight, double largest,
                  double smallest)
{
    const int pixels = TextFit::fittingPixelSize(text, label->font(), width, maxLines, maxHeight,
                                                 ViewerScale::scaled(largest), ViewerScale::scaled(smallest));
    return TextFit::atPixelSize(label->font(), pixels);
}

} // namespace

MenuButtonMetroSkin::MenuButtonMetroSkin(QWidget* parent)
    : MenuButtonSkinBase(parent)
    , _Screen1(makeGroup(this, QStringLiteral("grpScreen1")))
    , _Group(makeGroup(_Screen1, QStringLiteral("grpText")))
    , _Icon(new Controls::ImageControl(_Screen1))
    , _Screen2(makeGroup(this, QStringLiteral("grpScreen2")))
{
    registerPart(QStringLiteral("grpScreen1"), _Screen1);
    registerPart(QStringLiteral("grpText"), _Group);
    registerPart(QStringLiteral("grpScreen2"), _Screen2);

    _Icon->setObjectName(QStringLiteral("icon"));
    _Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Icon->hide();
    registerPart(QStringLiteral("icon"), _Icon);

    _Text = makeLabel(_Group, QStringLiteral("lblText"), FONT_SIZE);
    _Info = makeLabel(_Group, QStringLiteral("lblInfoText"), INFO_FONT_SIZE);
    _Text2 = makeLabel(_Screen2, QStringLiteral("lblText2"), TEXT2_FONT_SIZE);
    _Text2->setAlignment(Qt::AlignCenter);
    _Text->hide();
    _Info->hide();
    _Screen2->hide();
    // Screen 1 is seen first.
    FadeEffect::setOpacityOf(_Screen2, 0);

    _FadeOutScreen1 = makeFade(_Screen1, 1, 0);
    _FadeInScreen2 = makeFade(_Screen2, 0, 1);
    _FadeOutScreen2 = makeFade(_Screen2, 1, 0);
    _FadeInScreen1 = makeFade(_Screen1, 0, 1);
    // The endless circle: each fade starts the next when it ends.
    const QList<std::pair<EffectPtr, EffectPtr>> circle = {{_FadeOutScreen1, _FadeInScreen2},
                                                           {_FadeInScreen2, _FadeOutScreen2},
                                                           {_FadeOutScreen2, _FadeInScreen1},
                                                           {_FadeInScreen1, _FadeOutScreen1}};
    for (const auto& [ending, next] : circle) {
        Core::Components::Effect* following = next.get();
        connect(ending.get(), &Core::Components::Effect::effectEnd, this, [following] { following->play(); });
    }

    setScreenFadeDuration(MIN_FADE_DURATION
                          + (MAX_FADE_DURATION - MIN_FADE_DURATION) * QRandomGenerator::global()->generateDouble());
}

MenuButtonMetroSkin::~MenuButtonMetroSkin()
{
    // The fades go with the skin; no ending fade may start another one now.
    for (const EffectPtr& fade : {_FadeOutScreen1, _FadeInScreen2, _FadeOutScreen2, _FadeInScreen1})
        fade->disconnect(this);
}

EffectPtr MenuButtonMetroSkin::makeFade(QWidget* target, double from, double to)
{
    auto fade = std::make_shared<ScreenFade>(from, to, _ScreenFadeDuration);
    fade->setTarget(target);
    return fade;
}

bool MenuButtonMetroSkin::isFading() const
{
    return _FadeOutScreen1->isPlaying() || _FadeInScreen1->isPlaying() || _FadeOutScreen2->isPlaying()
        || _FadeInScreen2->isPlaying();
}

void MenuButtonMetroSkin::setFlag(bool& field, bool value, const QString& name)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT propertyChange(name);
}

void MenuButtonMetroSkin::setShowIcon(bool value)
{
    setFlag(_ShowIcon, value, QStringLiteral("showIcon"));
}

void MenuButtonMetroSkin::setShowText(bool value)
{
    setFlag(_ShowText, value, QStringLiteral("showText"));
}

void MenuButtonMetroSkin::setShowInfoText(bool value)
{
    setFlag(_ShowInfoText, value, QStringLiteral("showInfoText"));
}

void MenuButtonMetroSkin::setShowText2(bool value)
{
    setFlag(_ShowText2, value, QStringLiteral("showText2"));
}

void MenuButtonMetroSkin::setScreenFadeDuration(double value)
{
    if (value == _ScreenFadeDuration || (std::isnan(value) && std::isnan(_ScreenFadeDuration)))
        return;
    _ScreenFadeDuration = value;
    for (const EffectPtr& fade : {_FadeOutScreen1, _FadeInScreen2, _FadeOutScreen2, _FadeInScreen1})
        if (fade)
            fade->setDuration(value);
    Q_EMIT propertyChange(QStringLiteral("screenFadeDuration"));
}

QSize MenuButtonMetroSkin::sizeHint() const
{
    // Small enough for any cell: the grid of the page gives the tile its size.
    return QSize(ViewerScale::scaled(PREFERRED_WIDTH),
                 2 * ViewerScale::scaled(PADDING) + TextFit::heightOf(1, _Text->font()));
}

QSize MenuButtonMetroSkin::minimumSizeHint() const
{
    return QSize(0, 0);
}

void MenuButtonMetroSkin::hostChanged(const QString& field)
{
    // New values show at once; the flags wait for the next put on the stage.
    if (field.isEmpty() || field == QLatin1String("iconData")) {
        const Component::MenuButton* button = host();
        _Icon->setImageData(button ? button->iconData() : std::nullopt);
    }
    layoutParts();
}

void MenuButtonMetroSkin::showEvent(QShowEvent* event)
{
    MenuButtonSkinBase::showEvent(event);
    // A window that the system shows again puts nothing on the stage.
    if (!event->spontaneous())
        setUp();
}

void MenuButtonMetroSkin::resizeEvent(QResizeEvent* event)
{
    MenuButtonSkinBase::resizeEvent(event);
    layoutParts();
}

void MenuButtonMetroSkin::setUp()
{
    const Component::MenuButton* button = host();
    setShowIcon(button && button->iconData().has_value());
    setShowText(button && !StringUtil::IsNullOrEmpty(button->text()));
    setShowInfoText(button && !StringUtil::IsNullOrEmpty(button->info()));
    setShowText2(button && !StringUtil::IsNullOrEmpty(button->text2()));

    _TextInRow = _ShowIcon;
    const bool infoBeside = _ShowIcon && _ShowInfoText;
    if (infoBeside) {
        _Info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        _Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _Text->setContentsMargins(ViewerScale::scaled(TEXT_LEFT_PADDING), 0, 0, 0);
    } else {
        _Info->setAlignment(Qt::AlignCenter);
        _Text->setAlignment(Qt::AlignCenter);
        _Text->setContentsMargins(0, 0, 0, 0);
    }

    layoutParts();
    _Text->setVisible(_ShowText);
    _Info->setVisible(_ShowInfoText);
    _Screen2->setVisible(_ShowText2);
    // The icon last: its first picture request goes out at the laid-out size.
    _Icon->setVisible(_ShowIcon);

    if (_ShowText2 && !isFading())
        _FadeOutScreen1->play();
}

void MenuButtonMetroSkin::layoutParts()
{
    if (!isVisible())
        return;
    _Screen1->setGeometry(rect());
    _Screen2->setGeometry(rect());
    layoutScreen1();
    layoutScreen2();
}

void MenuButtonMetroSkin::layoutScreen1()
{
    const Component::MenuButton* button = host();
    const QString text = _ShowText && button ? button->text() : QString();
    const QString info = _ShowInfoText && button ? button->info() : QString();
    const int padding = ViewerScale::scaled(PADDING);
    const int innerWidth = std::max(0, width() - 2 * padding);
    const int innerHeight = std::max(0, height() - 2 * padding);

    if (!_TextInRow) {
        // A column in the middle of the tile: the info on the whole width,
        // the text above it in the height that is left.
        const QFont infoFont = fittingFont(_Info, info, innerWidth, INFO_MAX_LINES, 0, INFO_FONT_SIZE, MIN_INFO_FONT_SIZE);
        const QString shownInfo = TextFit::fitted(info, infoFont, innerWidth, INFO_MAX_LINES, false);
        const int infoHeight = TextFit::heightOfText(shownInfo, infoFont);
        const int gap = !text.isEmpty() && infoHeight > 0 ? ViewerScale::scaled(TEXT_GAP) : 0;
        const int textRoom = std::max(0, innerHeight - infoHeight - gap);
        const QFont textFont = fittingFont(_Text, text, innerWidth, MAX_TEXT_LINES, textRoom, FONT_SIZE, MIN_FONT_SIZE);
        const int textLines = std::min(MAX_TEXT_LINES, linesWithin(textRoom, textFont));
        const QString shownText = TextFit::fitted(text, textFont, innerWidth, textLines);
        const int textHeight = TextFit::heightOfText(shownText, textFont);
        const int groupHeight = textHeight + (textHeight > 0 ? gap : 0) + infoHeight;
        _Group->setGeometry(padding, (height() - groupHeight) / 2, innerWidth, groupHeight);
        _Text->setFont(textFont);
        _Text->setText(shownText);
        _Text->setGeometry(0, 0, innerWidth, textHeight);
        _Info->setFont(infoFont);
        _Info->setText(shownInfo);
        _Info->setGeometry(0, groupHeight - infoHeight, innerWidth, infoHeight);
        return;
    }

    // A row at the bottom, the picture above it.
    int infoWidth = 0;
    int infoHeight = 0;
    QString shownInfo;
    QFont infoFont = _Info->font();
    if (!info.isEmpty()) {
        const int room = std::max(1, std::min(ViewerScale::scaled(INFO_MAX_WIDTH), innerWidth));
        infoFont = fittingFont(_Info, info, room, INFO_MAX_LINES, 0, INFO_FONT_SIZE, MIN_INFO_FONT_SIZE);
        shownInfo = TextFit::fitted(info, infoFont, room, INFO_MAX_LINES, false);
        infoWidth = std::min(room, TextFit::widthOf(shownInfo, infoFont) + 1);
        infoHeight = TextFit::heightOfText(shownInfo, infoFont);
    }
    const int textWidth = std::max(0, innerWidth - infoWidth - (infoWidth > 0 ? ViewerScale::scaled(INFO_GAP) : 0));
    const int textRoom = std::max(0, textWidth - _Text->contentsMargins().left());
    // The row takes at most half the tile; the picture gets the rest.
    const int rowRoom = innerHeight / 2;
    const QFont textFont = fittingFont(_Text, text, textRoom, ROW_TEXT_LINES, rowRoom, FONT_SIZE, MIN_FONT_SIZE);
    const int textLines = std::min(ROW_TEXT_LINES, linesWithin(rowRoom, textFont));
    const QString shownText = TextFit::fitted(text, textFont, textRoom, textLines);
    const int textHeight = TextFit::heightOfText(shownText, textFont);
    const int groupHeight = std::max(textHeight, infoHeight);
    const int groupTop = height() - padding - groupHeight;
    _Group->setGeometry(padding, groupTop, innerWidth, groupHeight);
    _Text->setFont(textFont);
    _Text->setText(shownText);
    _Text->setGeometry(0, (groupHeight - textHeight) / 2, textWidth, textHeight);
    _Info->setFont(infoFont);
    _Info->setText(shownInfo);
    _Info->setGeometry(innerWidth - infoWidth, (groupHeight - infoHeight) / 2, infoWidth, infoHeight);

    // The picture: the largest square above the row, in whole units.
    const int areaBottom = groupHeight > 0 ? groupTop - padding : height() - padding;
    const int areaHeight = std::max(0, areaBottom - padding);
    const double factor = ViewerScale::factor();
    const double side = std::max(1.0, std::floor(std::min(innerWidth, areaHeight) / factor));
    _Icon->setExplicitWidth(side);
    _Icon->setExplicitHeight(side);
    _Icon->move(padding + (innerWidth - _Icon->width()) / 2, padding + (areaHeight - _Icon->height()) / 2);
}

void MenuButtonMetroSkin::layoutScreen2()
{
    const Component::MenuButton* button = host();
    const QString text2 = _ShowText2 && button ? button->text2() : QString();
    const int padding = ViewerScale::scaled(PADDING);
    const QRect area = rect().adjusted(padding, padding, -padding, -padding);
    const QFont font = fittingFont(_Text2, text2, area.width(), std::numeric_limits<int>::max(), area.height(),
                                   TEXT2_FONT_SIZE, MIN_FONT_SIZE);
    _Text2->setFont(font);
    _Text2->setText(TextFit::fitted(text2, font, area.width(), linesWithin(area.height(), font)));
    _Text2->setGeometry(area.isValid() ? area : QRect());
}

} // namespace Vantel::Pagora::Viewer::Skins
