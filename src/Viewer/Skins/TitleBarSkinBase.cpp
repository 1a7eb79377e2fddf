/*
 * Holds what the title bar skins share: fill, bottom line, the two back buttons and a title that
 * shrinks and breaks to fit. Derived constructors add their own parts, and their attached() calls
 * the one here last, since it runs the first layout. A derived layoutParts() starts with the
 * version here, places the back buttons from the left, then its right-hand parts, and ends in
 * placeTitle() with the room left over. That sets the title's geometry before updateTitle()
 * measures it, an order the fitting depends on.
 */
#include "TitleBarSkinBase.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QLabel>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::IconButton;
using Component::TitleBar;
using Component::TitleBarButton;
using Core::Components::ViewerScale;
using Core::Utils::LongText;
using SkinSupport::makeRectangle;
using SkinSupport::rgbColor;

namespace {

// Whether a title takes more than one line is counted as a wrapping label
// would break it: at word boundaries, and inside a word too long for a line.
QTextOption wrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// A title shows on the lines of the bar; its own line breaks count as spaces.
QString oneParagraph(QString text)
{
    // Characters are replaced one for one, so a pair of carriage return and line feed becomes two
    // spaces.
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

TitleBarSkinBase::TitleBarSkinBase(QWidget* parent)
    : Skin(parent)
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    _Background = rgbColor(settings.titleBGColor());
    _Font = rgbColor(settings.titleFontColor());
    _Button = rgbColor(settings.titleButtonBGColor());

    // Made before the other children, because later siblings lie on top; fill and line would
    // otherwise cover buttons and title.
    _Fill = makeRectangle(this, QStringLiteral("background"), _Background);
    _BottomLine = makeRectangle(this, QStringLiteral("bottomLine"), _Background.darker(125));
    registerPart(QStringLiteral("background"), _Fill);
    registerPart(QStringLiteral("bottomLine"), _BottomLine);

    _Back = makeButton(QStringLiteral("btnBack"), Assets::Symbol::back, &TitleBar::back);

    _AdvancedBack = new IconButton(this);
    _AdvancedBack->setObjectName(QStringLiteral("btnAdvancedBack"));
    _AdvancedBack->setIconSource(Assets::Symbol::advancedBackButton);
    _AdvancedBack->setIconColor(settings.titleFontColor());
    _AdvancedBack->setTransitionDown(IconButton::getScaleEffect(0.85));
    _AdvancedBack->setTransitionUp(IconButton::getScaleEffect(1));
    _AdvancedBack->setFocusPolicy(Qt::NoFocus);
    _AdvancedBack->hide();
    connect(_AdvancedBack, &IconButton::clicked, this, [this] {
        if (TitleBar* bar = host())
            Q_EMIT bar->back();
    });
    registerPart(QStringLiteral("btnAdvancedBack"), _AdvancedBack);

    _Title = new QLabel(this);
    _Title->setObjectName(QStringLiteral("lblTitle"));
    _Title->setTextFormat(Qt::PlainText);
    _Title->setWordWrap(false);
    _Title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clicks on the title pass to the widget beneath it.
    _Title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = _Title->palette();
    palette.setColor(QPalette::WindowText, _Font);
    _Title->setPalette(palette);
    registerPart(QStringLiteral("lblTitle"), _Title);
}

TitleBar* TitleBarSkinBase::host() const
{
    return qobject_cast<TitleBar*>(hostComponent());
}

// The command is a pointer to one of the title bar's signals, emitted on whatever host the skin
// has at the time of the click. The button starts hidden: the caller or a layout has to show it.
TitleBarButton* TitleBarSkinBase::makeButton(const QString& name, const QString& symbol, void (TitleBar::*command)())
{
    auto* button = new TitleBarButton(this);
    button->setObjectName(name);
    button->setIconSource(symbol);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &TitleBarButton::clicked, this, [this, command] {
        if (TitleBar* bar = host())
            Q_EMIT(bar->*command)();
    });
    registerPart(name, button);
    return button;
}

void TitleBarSkinBase::attached()
{
    if (TitleBar* bar = host()) {
        connect(bar, &TitleBar::titleChanged, this, &TitleBarSkinBase::updateTitle);
        // These signals share one signature, so their pointers fit in one list and one loop
        // connects them.
        for (auto signal : { &TitleBar::showBackChanged, &TitleBar::showAdvancedBackChanged, &TitleBar::showMenuChanged,
                 &TitleBar::showIconChanged, &TitleBar::iconChanged })
            connect(bar, signal, this, [this] { layoutParts(); });
    }
    // Connected even without a host. A reload of the settings lays the parts out again, but the
    // colours stay as the constructor read them.
    connect(
        &BL::SettingManager::instance(), &BL::SettingManager::loadAppSettingComplete, this, [this] { layoutParts(); });
    layoutParts();
}

void TitleBarSkinBase::layoutParts()
{
    const int h = ViewerScale::scaled(barHeight());
    // The line is at least one pixel thick, even where the scale would round it to 0, and lies
    // inside the bar: with a height of 60 and a thickness of 1 it is drawn at 59.
    const int line = std::max(1, ViewerScale::scaled(1));
    _Fill->setGeometry(0, 0, width(), h);
    _BottomLine->setGeometry(0, h - line, width(), line);
}

void TitleBarSkinBase::placeTitle(const QRect& area)
{
    // When the buttons leave no room the width handed in can be negative; it becomes 0, which
    // updateTitle() takes as no room.
    _Title->setGeometry(area.width() > 0 ? area : QRect(area.topLeft(), QSize(0, area.height())));
    updateTitle();
}

// Shows or hides both back buttons and returns where the next part may start. With left and
// buttonWidth both 64 and both buttons shown, they stand at 64 and 128 and the result is 192; with
// neither shown it is 64 again.
int TitleBarSkinBase::placeBackButtons(int left, int buttonWidth, int height, bool back, bool advancedBack)
{
    _Back->setVisible(back);
    if (back) {
        _Back->setGeometry(left, 0, buttonWidth, height);
        left += buttonWidth;
    }
    _AdvancedBack->setVisible(advancedBack);
    if (advancedBack) {
        _AdvancedBack->setGeometry(left, 0, buttonWidth, height);
        left += buttonWidth;
    }
    return left;
}

int TitleBarSkinBase::titleFontPixelSize() const
{
    // QFont gives -1 here while its size is set in points, which can be so until updateTitle() has
    // run.
    return _Title->font().pixelSize();
}

void TitleBarSkinBase::updateTitle()
{
    TitleBar* bar = host();
    // A title from the service can be of any length; the bar shows a line
    // or two of it, so no more than a label can show is ever laid out.
    const QString text = oneParagraph(LongText::cut(bar ? bar->titleText() : QString()));
    QFont font = _Title->font();
    font.setPixelSize(std::max(1, ViewerScale::scaled(_Wrapped ? WRAPPED_FONT_SIZE : titleFontSize())));
    // Measured from the label's present geometry, hence a change of room has to come through
    // placeTitle().
    const int room = _Title->contentsRect().width();
    // The test uses the full title size and is skipped once a title has wrapped, so a later short
    // title keeps the smaller size as well.
    if (!_Wrapped && room > 0 && wraps(text, font, room)) {
        // Once wrapped, the smaller size stays.
        _Wrapped = true;
        font.setPixelSize(std::max(1, ViewerScale::scaled(WRAPPED_FONT_SIZE)));
    }
    _Title->setFont(font);
    if (room <= 0) {
        // Without any width there is nothing to break or shorten against; the next layout with
        // room does the fitting.
        _Title->setText(text);
        return;
    }
    // Counts the whole lines that fit the height: 60 with a line spacing of 25 gives 2, up to
    // MAX_TITLE_LINES. A bar lower than one line still gives 1, which fitted() needs, as it looks
    // for the line with index lines - 1.
    const int lines = std::clamp(_Title->contentsRect().height() / std::max(1, QFontMetrics(font).lineSpacing()), 1,
                                 MAX_TITLE_LINES);
    _Title->setText(fitted(text, font, room, lines));
}

bool TitleBarSkinBase::wraps(const QString& text, const QFont& font, int width)
{
    if (text.isEmpty())
        return false;
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    int count = 0;
    // A second line already answers the question, so a long text is not broken any further.
    // createLine() returns an invalid line when the text is used up.
    while (count < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count > 1;
}

// Breaks the text itself and joins the lines with line feeds, because the label's own word wrap is
// off and could not end the last line with an ellipsis.
QString TitleBarSkinBase::fitted(const QString& text, const QFont& font, int width, int lines)
{
    if (text.isEmpty())
        return text;
    // Broken at word boundaries; a word wider than the line is cut with an
    // ellipsis rather than split.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    const QFontMetrics metrics(font);
    QStringList shown;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With two lines allowed, the first is kept as broken and the second gets the whole
        // remaining text, cut to the width. With one line allowed this holds at once, and the full
        // text is cut to a single line.
        if (int(shown.size()) == lines - 1) {
            // The last line that fits takes the rest.
            shown.append(metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
            break;
        }
        // A broken line includes the space it was broken at, which trimmed() removes. The elision
        // changes only a line still too wide, such as a single long word.
        shown.append(
            metrics.elidedText(text.mid(line.textStart(), line.textLength()).trimmed(), Qt::ElideRight, width));
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

void TitleBarSkinBase::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // Being virtual, this runs the derived layout, which also fits the title to the new width.
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins
