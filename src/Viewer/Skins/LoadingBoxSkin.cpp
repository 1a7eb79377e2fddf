/*
 * Mirrors the state of a loading box in a set of child widgets and places them by hand. Signals
 * from the box lead to refresh(), which copies its values into the parts and ends in
 * layoutContent(); resizes and state changes go to layoutContent() directly. The layout works from
 * the current size of grpLoading and the scale factor, and skips its work when none of its
 * recorded inputs changed. Header, footer and ring are placed before the Retry button, whose
 * position depends on all three.
 */
#include "LoadingBoxSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Skins/LoadingAnimation.h"
#include "Viewer/Skins/SkinSupport.h"
#include "Viewer/Skins/SymbolDisplay.h"
#include "Viewer/Skins/TextFit.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::LoadingBox;
using Core::Components::Button;
using SkinSupport::fillBackground;
using SkinSupport::makeRectangle;
using SkinSupport::rgbColor;

namespace {

QWidget* makeGroup(QWidget* parent, const QString& name)
{
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    return group;
}

// Plain text format shows markup in a status literally, and the label lets the pointer through to
// what lies beneath it.
QLabel* makeText(QWidget* parent, const QString& name, const QColor& color, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void setPixelFont(QLabel* label, int pixels, bool bold = false)
{
    QFont font = label->font();
    // Qt rejects a pixel size of 0 or less, so a size that rounds to 0 at a small scale becomes 1.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

// Members are initialised in the order the class declares them, so a group has to be declared
// before the parts that take it as parent. The labels and bar parts start as null because they
// need colours that the body reads first. Among siblings the later one is drawn on top, which puts
// grpLoading above the backdrop.
LoadingBoxSkin::LoadingBoxSkin(QWidget* parent)
    : Skin(parent)
    , _Backdrop(makeGroup(this, QStringLiteral("backdrop")))
    , _GroupLoading(makeGroup(this, QStringLiteral("grpLoading")))
    , _GroupHeader(makeGroup(_GroupLoading, QStringLiteral("grpHeader")))
    , _HeaderImage(new SymbolDisplay(_GroupHeader))
    , _LoadingMovie(new LoadingAnimation(_GroupLoading))
    , _GroupFooter(makeGroup(_GroupLoading, QStringLiteral("grpFooter")))
    , _LabelStatus(nullptr)
    , _LabelPercentage(nullptr)
    , _BarTrack(nullptr)
    , _BarFill(nullptr)
    , _GroupSize(makeGroup(_GroupFooter, QStringLiteral("grpSize")))
    , _LabelLoadedSize(nullptr)
    , _LabelSizeSeparator(nullptr)
    , _LabelTotalSize(nullptr)
    , _ButtonRetry(new Button(_GroupLoading))
    , _Opacity(new QGraphicsOpacityEffect(this))
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    const QColor text = rgbColor(settings.fontColor());
    QColor frame = text;
    frame.setAlphaF(0.4f);

    _GroupFooter->setAttribute(Qt::WA_TransparentForMouseEvents);
    _HeaderImage->setObjectName(QStringLiteral("imgHeader"));
    _LoadingMovie->setObjectName(QStringLiteral("loadingMovie"));
    _LoadingMovie->setTint(text);
    _LabelStatus = makeText(_GroupFooter, QStringLiteral("lblStatus"), text, Qt::AlignLeft | Qt::AlignVCenter);
    _LabelStatus->setWordWrap(true);
    _LabelPercentage =
        makeText(_GroupFooter, QStringLiteral("lblPercentage"), text, Qt::AlignRight | Qt::AlignVCenter);
    _BarTrack = makeRectangle(_GroupFooter, QStringLiteral("barTrack"), frame);
    // The track proper, inside the 1-unit frame, in the box colour.
    QWidget* inner = makeRectangle(_BarTrack, QStringLiteral("barInner"), rgbColor(settings.boxColor()));
    // Stays empty until layoutContent() finds it by its object name, as no member points to it. It
    // is created before barFill, so the fill is drawn over it.
    inner->setGeometry(0, 0, 0, 0);
    _BarFill = makeRectangle(_BarTrack, QStringLiteral("barFill"), rgbColor(settings.titleBGColor()));
    _LabelLoadedSize = makeText(_GroupSize, QStringLiteral("lblLoadedSize"), text, Qt::AlignLeft | Qt::AlignVCenter);
    _LabelSizeSeparator =
        makeText(_GroupSize, QStringLiteral("lblSizeSeparator"), text, Qt::AlignHCenter | Qt::AlignVCenter);
    _LabelSizeSeparator->setText(QStringLiteral("/"));
    _LabelTotalSize = makeText(_GroupSize, QStringLiteral("lblTotalSize"), text, Qt::AlignLeft | Qt::AlignVCenter);

    _ButtonRetry->setObjectName(QStringLiteral("btnRetry"));
    // An explicit hide keeps the button hidden when its parent is shown; from then on refresh()
    // decides.
    _ButtonRetry->hide();
    connect(_ButtonRetry, &Button::clicked, this, [this] {
        if (LoadingBox* box = host())
            box->retry();
    });

    // layoutContent() reads the size of grpLoading but never sets it, so a change of that size has
    // to be caught through the filter.
    _GroupLoading->installEventFilter(this);
    _Opacity->setOpacity(1.0);
    // A disabled effect lets the widgets paint directly instead of through an offscreen image;
    // applyState() enables it only for the dimmed states.
    _Opacity->setEnabled(false);
    setGraphicsEffect(_Opacity);

    registerPart(QStringLiteral("backdrop"), _Backdrop);
    registerPart(QStringLiteral("grpLoading"), _GroupLoading);
    registerPart(QStringLiteral("grpHeader"), _GroupHeader);
    registerPart(QStringLiteral("imgHeader"), _HeaderImage);
    registerPart(QStringLiteral("loadingMovie"), _LoadingMovie);
    registerPart(QStringLiteral("grpFooter"), _GroupFooter);
    registerPart(QStringLiteral("lblStatus"), _LabelStatus);
    registerPart(QStringLiteral("lblPercentage"), _LabelPercentage);
    registerPart(QStringLiteral("barTrack"), _BarTrack);
    registerPart(QStringLiteral("barFill"), _BarFill);
    registerPart(QStringLiteral("grpSize"), _GroupSize);
    registerPart(QStringLiteral("lblLoadedSize"), _LabelLoadedSize);
    registerPart(QStringLiteral("lblTotalSize"), _LabelTotalSize);
    registerPart(QStringLiteral("btnRetry"), _ButtonRetry);
}

LoadingBoxSkin::~LoadingBoxSkin() = default;

QStringList LoadingBoxSkin::states() const
{
    return {QStringLiteral("normal"), QStringLiteral("disabled"), QStringLiteral("closed"),
            QStringLiteral("disabledAndClosed")};
}

// Null while there is no host or when it is not a LoadingBox; callers have to check.
LoadingBox* LoadingBoxSkin::host() const
{
    return qobject_cast<LoadingBox*>(hostComponent());
}

void LoadingBoxSkin::attached()
{
    if (LoadingBox* box = host()) {
        // The braced list needs pointers of one and the same type, so a signal with other
        // parameters needs a connect of its own, as propertyChange has below.
        for (auto signal : {&LoadingBox::modalChanged, &LoadingBox::modalColorChanged, &LoadingBox::modalAlphaChanged,
                            &LoadingBox::headerImageChanged, &LoadingBox::headerColorChanged,
                            &LoadingBox::headerHeightChanged, &LoadingBox::statusTextChanged,
                            &LoadingBox::percentageChanged, &LoadingBox::loadedSizeChanged,
                            &LoadingBox::totalSizeChanged})
            connect(box, signal, this, &LoadingBoxSkin::refresh);
        connect(box, &LoadingBox::propertyChange, this, &LoadingBoxSkin::onFieldChanged);
    }
    // Shows the values the box already holds, for which no signal will come.
    refresh();
}

void LoadingBoxSkin::onFieldChanged(const QString& name)
{
    // Runs before the focus is considered, so that the Retry button is already shown when it
    // receives the keyboard.
    refresh();
    LoadingBox* box = host();
    if (name == QLatin1String("showRetry") && box && box->showRetry() && !box->isClosed()) {
        // The keyboard goes to Retry unless something else inside the box has it.
        QWidget* focus = QApplication::focusWidget();
        // A focus widget outside the box gives up the keyboard too; only one deeper inside the
        // box, such as a field in its content, keeps it.
        if (!focus || focus == box || focus == this || !box->isAncestorOf(focus))
            _ButtonRetry->setFocus(Qt::OtherFocusReason);
    }
}

// Copies the values of the box into the parts and lays them out last, because the layout depends
// on the button's hidden flag set here. Without a host the parts stay as they are.
void LoadingBoxSkin::refresh()
{
    LoadingBox* box = host();
    if (!box)
        return;
    const bool modal = box->modal();
    fillBackground(_Backdrop, box->modalFill());
    _Backdrop->setVisible(modal);
    _Backdrop->setAttribute(Qt::WA_TransparentForMouseEvents, !modal);

    fillBackground(_GroupHeader, box->headerFill());
    _GroupHeader->setVisible(box->showHeader());
    _HeaderImage->setSource(box->headerImage().value_or(QString()));

    _GroupFooter->setVisible(box->showFooter());
    // layoutContent() may replace this text with a shortened one once the width of the line is
    // known.
    _LabelStatus->setText(Core::Utils::LongText::cut(box->statusText().value_or(QString())));
    _LabelStatus->setVisible(box->hasStatusText());
    _LabelPercentage->setText(box->percentageStr());
    _LabelPercentage->setVisible(box->hasPercentage());
    _GroupSize->setVisible(box->hasSize());
    _LabelLoadedSize->setText(box->loadedSizeStr());
    _LabelTotalSize->setText(box->totalSizeStr());

    _ButtonRetry->setLabel(box->retryText());
    _ButtonRetry->setVisible(box->showRetry());
    // Nothing is loading while the box shows an error: the ring stands still
    // (hidden) until Retry starts the download again.
    _LoadingMovie->setVisible(!box->showRetry());
    layoutContent();
}

void LoadingBoxSkin::applyState(const QString& state)
{
    // Closing has no look of its own here: "closed" is drawn like "normal", and
    // "disabledAndClosed" like "disabled".
    const bool disabled = state == QLatin1String("disabled") || state == QLatin1String("disabledAndClosed");
    _Opacity->setOpacity(disabled ? 0.5 : 1.0);
    _Opacity->setEnabled(disabled);
    layoutContent();
}

// Places the header from the top and the footer from the bottom, then the ring around the centre
// and Retry in what is left. Without a host the scale is 1 and both header and footer are skipped.
void LoadingBoxSkin::layoutContent()
{
    // Moving and resizing parts can send events that lead back here; the flag ends such a nested
    // call at once.
    if (_LayingOut)
        return;
    LoadingBox* box = host();
    const double s = box ? box->viewerScaleFactor() : 1.0;
    QStringList from{QString::number(width()), QString::number(height()), QString::number(_GroupLoading->width()),
                     QString::number(_GroupLoading->height()), QString::number(s)};
    // The marker keeps a missing status distinct from an empty one. The shown parts are packed
    // into one number: header, footer and percentage alone give 1 + 2 + 8 = 11. Anything new that
    // the layout reads must be added here, or a change of it will not cause a new layout.
    if (box)
        from << box->statusText().value_or(QStringLiteral("\x01none")) << box->percentageStr()
             << box->loadedSizeStr() << box->totalSizeStr() << box->retryText()
             << QString::number(box->headerHeight()) << QString::number(box->verticalCenterCircle())
             << QString::number(box->percentageWidth())
             << QString::number(int(box->showHeader()) | int(box->showFooter()) << 1 | int(box->hasStatusText()) << 2
                                | int(box->hasPercentage()) << 3 | int(box->hasSize()) << 4
                                | int(!_ButtonRetry->isHidden()) << 5)
             << box->headerImage().value_or(QString());
    if (from == _LaidOutFrom)
        return;
    _LaidOutFrom = from;
    // No path from here to the end may return early, or the flag would stay set and block every
    // later layout.
    _LayingOut = true;
    // Turns units into whole pixels: 12 units at scale 1.25 are 15, while 1 unit at scale 0.4
    // rounds to 0.
    auto u = [s](double units) { return int(std::lround(units * s)); };

    // The backdrop follows the size of the skin, everything below that of grpLoading.
    _Backdrop->setGeometry(rect());
    const int w = _GroupLoading->width();
    const int h = _GroupLoading->height();
    const int pad = u(PADDING);

    // Header: full width, headerHeight high, the picture fitted and centred.
    int headerBottom = 0;
    if (box && box->showHeader()) {
        // A height that is negative, infinite or not a number counts as 0, so it never reaches the
        // rounding.
        const double headerUnits = std::isfinite(box->headerHeight()) && box->headerHeight() > 0 ? box->headerHeight() : 0;
        const int headerHeight = u(headerUnits);
        _GroupHeader->setGeometry(0, 0, w, headerHeight);
        _HeaderImage->setGeometry(0, 0, w, headerHeight);
        QSizeF natural = SymbolDisplay::naturalSize(_HeaderImage->source());
        QRectF picture(0, 0, w, headerHeight);
        // A picture of 200 by 100 in a header of 400 by 80 shrinks to 160 by 80 and starts at x =
        // 120. Without a natural size it gets the whole header.
        if (!natural.isEmpty()) {
            natural.scale(QSizeF(w, headerHeight), Qt::KeepAspectRatio);
            picture = QRectF((w - natural.width()) / 2, (headerHeight - natural.height()) / 2, natural.width(),
                             natural.height());
        }
        _HeaderImage->setPictureRect(picture);
        headerBottom = headerHeight;
    }

    // Footer along the bottom: the sizes row, the status line with the
    // percentage beside it, then the bar on the bottom edge.
    int footerTop = h;
    if (box && box->showFooter()) {
        const int barHeight = u(BAR_HEIGHT);
        // The frame keeps at least one pixel, even where the scale would round it away.
        const int line = std::max(1, u(1));
        setPixelFont(_LabelStatus, u(STATUS_FONT_SIZE));
        setPixelFont(_LabelPercentage, u(STATUS_FONT_SIZE), true);
        for (QLabel* label : {_LabelLoadedSize, _LabelSizeSeparator, _LabelTotalSize})
            setPixelFont(label, u(SIZE_FONT_SIZE));

        const int inner = std::max(1, w - 2 * pad);
        const int percentageWidth =
            box->hasPercentage() ? QFontMetrics(_LabelPercentage->font()).horizontalAdvance(box->percentageStr()) : 0;
        // With w = 400, pad = 12 and a percentage 40 wide, inner is 376 and the status gets 376 -
        // 40 - 12 = 324, which leaves one padding between the two texts.
        const int statusWidth = std::max(1, inner - (percentageWidth > 0 ? percentageWidth + pad : 0));
        if (box->hasStatusText()) {
            // A status longer than its lines ends in an ellipsis on the last.
            const QString status = Core::Utils::LongText::cut(box->statusText().value_or(QString()));
            const QFont font = _LabelStatus->font();
            _LabelStatus->setText(TextFit::lineCount(status, font, statusWidth, STATUS_MAX_LINES + 1) > STATUS_MAX_LINES
                                      ? TextFit::fitted(status, font, statusWidth, STATUS_MAX_LINES)
                                      : status);
        }
        const int lineHeight = QFontMetrics(_LabelStatus->font()).height();
        // heightForWidth() measures the text now in the label, so any shortening has to happen
        // before this. Without a status one line is still reserved, for the percentage.
        const int statusHeight =
            box->hasStatusText() ? std::max(lineHeight, _LabelStatus->heightForWidth(statusWidth)) : lineHeight;
        const int sizeHeight = box->hasSize() ? QFontMetrics(_LabelLoadedSize->font()).height() : 0;
        const int gap = u(4);

        // With pad 12, a sizes row of 18, a gap of 4, a status of 22 and a bar of 8 this is 12 +
        // 22 + 22 + 12 + 8 = 76. The steps of y below must add up to the same sum, so that the bar
        // ends on the bottom edge.
        const int footerHeight = pad + (sizeHeight > 0 ? sizeHeight + gap : 0) + statusHeight + pad + barHeight;
        footerTop = h - footerHeight;
        _GroupFooter->setGeometry(0, footerTop, w, footerHeight);

        int y = pad;
        if (sizeHeight > 0) {
            const QFontMetrics metrics(_LabelLoadedSize->font());
            const int loaded = metrics.horizontalAdvance(box->loadedSizeStr());
            // Measured with a blank on both sides although the label holds only the slash; centred
            // in that width, it stands clear of both numbers.
            const int separator = metrics.horizontalAdvance(QStringLiteral(" / "));
            const int room = std::max(0, inner - loaded - separator);
            _GroupSize->setGeometry(pad, y, inner, sizeHeight);
            _LabelLoadedSize->setGeometry(0, 0, loaded, sizeHeight);
            _LabelSizeSeparator->setGeometry(loaded, 0, separator, sizeHeight);
            _LabelTotalSize->setGeometry(loaded + separator, 0, room, sizeHeight);
            // A very narrow box: the total gets what room is left.
            _LabelTotalSize->setText(metrics.horizontalAdvance(box->totalSizeStr()) <= room
                                         ? box->totalSizeStr()
                                         : metrics.elidedText(box->totalSizeStr(), Qt::ElideRight, room));
            y += sizeHeight + gap;
        }
        _LabelStatus->setGeometry(pad, y, statusWidth, statusHeight);
        _LabelPercentage->setGeometry(w - pad - percentageWidth, y, percentageWidth, statusHeight);
        y += statusHeight + pad;

        _BarTrack->setGeometry(0, y, w, barHeight);
        // Leaves the frame colour of the track visible as a border around the inner rectangle.
        if (auto* track = _BarTrack->findChild<QWidget*>(QStringLiteral("barInner"), Qt::FindDirectChildrenOnly))
            track->setGeometry(line, line, std::max(0, w - 2 * line), std::max(0, barHeight - 2 * line));
        // The fill cannot run over the frame: in a track 400 wide with a line of 1, a width of 250
        // stays 250 and 500 becomes 398. A result of 0 or less hides the fill.
        const int fillWidth = std::min(std::max(0, w - 2 * line), u(box->percentageWidth()));
        _BarFill->setGeometry(line, line, fillWidth, std::max(0, barHeight - 2 * line));
        _BarFill->setVisible(fillWidth > 0);
    }

    // The ring: verticalCenterCircle units below the centre.
    const int circle = u(CIRCLE_SIZE);
    const double offset = box ? box->verticalCenterCircle() : 0;
    // Only the offset is in units, h is already in pixels: h = 300, an offset of 20 and scale 1.5
    // give 150 + 30 = 180.
    const int centreY = int(std::lround(h / 2.0 + offset * s));
    _LoadingMovie->setGeometry((w - circle) / 2, centreY - circle / 2, circle, circle);

    // Retry: below the ring, above the footer.
    if (!_ButtonRetry->isHidden()) {
        const int buttonWidth = u(RETRY_WIDTH);
        const int buttonHeight = u(RETRY_HEIGHT);
        _ButtonRetry->setStyle(QStringLiteral("fontSize"), RETRY_FONT_SIZE * s);
        _ButtonRetry->setFixedSize(buttonWidth, buttonHeight);
        int y = centreY + circle / 2 + u(GAP);
        // With the ring ending at 186 and the footer starting at 224 at scale 1, y is 202 but
        // lowest is 224 - 16 - 60 = 148, so the button moves up to 148 and covers part of the
        // ring. The gap below the header wins over the footer when there is room for neither.
        const int lowest = footerTop - u(GAP) - buttonHeight;
        if (y > lowest)
            y = std::max(headerBottom + u(GAP), lowest);
        _ButtonRetry->move((w - buttonWidth) / 2, y);
        // Keeps the button drawn above the ring and the footer where they overlap.
        _ButtonRetry->raise();
    }
    _LayingOut = false;
}

void LoadingBoxSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    // Needed besides the filter, because the backdrop depends on the size of the skin itself.
    layoutContent();
}

bool LoadingBoxSkin::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event still goes on to the base class and to grpLoading.
    if (watched == _GroupLoading && event->type() == QEvent::Resize)
        layoutContent();
    return Skin::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Skins
