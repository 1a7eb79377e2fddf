/*
 * Gives line edits a look drawn in two passes: this code fills the frame and field during the
 * input's Paint event, then lets the event through so the input draws its own text on top. Two
 * instances of the class share the one eventFilter: a watcher on the application that hands newly
 * polished inputs to apply(), and a skin filter that apply() installs on each input it accepts.
 * Per-input state lives in dynamic properties of the input, so neither instance keeps a list of
 * inputs.
 */
#include "AppStageTextInputSkin.h"

#include "BL/SettingManager.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

namespace Vantel::Pagora::App::Controls {

namespace {

const char* const kSkinned = "_appStageTextInputSkin";
const char* const kPrompt = "_appStageTextInputPrompt";

// A side has a line unless its style is exactly false.
bool sideVisible(const QLineEdit* input, const char* name)
{
    // The type test matters: a string "false" or an integer 0 still draws the line, because only a
    // real bool counts.
    const QVariant value = input->property(name);
    return !(value.isValid() && value.typeId() == QMetaType::Bool && !value.toBool());
}

int padding(const QLineEdit* input, const char* name, int fallback)
{
    // An unset or non-numeric property leaves ok false and gives the fallback; a number below zero
    // is raised to 0. So for paddingLeft, unset gives 4, the text "7" gives 7 and -3 gives 0.
    bool ok = false;
    const int value = input->property(name).toInt(&ok);
    return ok ? std::max(0, value) : fallback;
}

QColor settingColor(uint rgb)
{
    // Bits above the low 24 are dropped and fromRgb ignores alpha, so 0xFF102030 and 0x102030 give
    // the same opaque colour.
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
}

} // namespace

AppStageTextInputSkin::AppStageTextInputSkin(QObject* parent, bool watchesPolish)
    : QObject(parent), _WatchesPolish(watchesPolish)
{
}

AppStageTextInputSkin* AppStageTextInputSkin::skin()
{
    // The QPointer turns null when the application deletes its child, so a later call makes a new
    // instance instead of returning a dangling one.
    if (!s_Skin)
        s_Skin = new AppStageTextInputSkin(QCoreApplication::instance(), false);
    return s_Skin;
}

void AppStageTextInputSkin::registerForTextInputs(QObject* owner)
{
    // While a watcher lives, a further call keeps it and its first owner and just goes over the
    // existing widgets again. Once the owner has deleted it, the next call installs a new one;
    // inputs already skinned keep their look, since their filter belongs to the application.
    if (!s_Watcher) {
        s_Watcher = new AppStageTextInputSkin(owner ? owner : QCoreApplication::instance(), true);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(s_Watcher);
    }
    // Inputs that exist already.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* input = qobject_cast<QLineEdit*>(widget))
            apply(input);
}

void AppStageTextInputSkin::apply(QLineEdit* input)
{
    if (!input || input->property(kSkinned).toBool())
        return;
    // Unlike the border properties this goes through toBool(), so 0 or the text "false" opts out
    // too.
    const QVariant opt = input->property("appSkin");
    if (opt.isValid() && !opt.toBool())
        return;
    // The mark is what keeps a second call, or a later Polish, from going through the set-up
    // again; the Paint and focus handling also requires it.
    input->setProperty(kSkinned, true);
    input->setFrame(false);
    input->setAlignment(Qt::AlignCenter);
    input->installEventFilter(skin());
    skin()->updateLook(input);
}

QRect AppStageTextInputSkin::fieldRect(const QSize& size, bool left, bool top, bool right, bool bottom)
{
    // A visible side takes one pixel off the field. For 100 × 20 with all four sides the field is
    // (1, 1, 98 × 18); without the left one it is (0, 1, 99 × 18).
    const int x0 = left ? 1 : 0;
    const int y0 = top ? 1 : 0;
    const int x1 = size.width() - (right ? 1 : 0);
    const int y1 = size.height() - (bottom ? 1 : 0);
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

QRect AppStageTextInputSkin::innerRect(const QSize& size, int paddingLeft, int paddingTop, int paddingRight,
                                       int paddingBottom)
{
    // With the default paddings 100 × 20 gives (4, 3, 92 × 15). Paddings wider than the input give
    // width 0, while the corner stays at the padding.
    return QRect(paddingLeft, paddingTop, std::max(0, size.width() - paddingLeft - paddingRight),
                 std::max(0, size.height() - paddingTop - paddingBottom));
}

void AppStageTextInputSkin::updateLook(QLineEdit* input)
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    const QColor font = settingColor(settings.fontColor());
    QPalette palette = input->palette();
    // This runs inside each Paint event, and setting a palette or margins schedules another
    // repaint. Writing only what differs lets the painting settle instead of repeating forever.
    bool changed = false;
    for (const auto role : {QPalette::Text, QPalette::PlaceholderText}) {
        if (palette.color(role) != font) {
            palette.setColor(role, font);
            changed = true;
        }
    }
    // The field is drawn by the skin; the input's own panel stays clear.
    if (palette.color(QPalette::Base) != Qt::transparent) {
        palette.setColor(QPalette::Base, Qt::transparent);
        changed = true;
    }
    if (changed)
        input->setPalette(palette);
    // Text and prompt inside the paddings and the frame lines; the input
    // centres them there.
    const QMargins margins(padding(input, "paddingLeft", PADDING_LEFT), padding(input, "paddingTop", PADDING_TOP),
                           padding(input, "paddingRight", PADDING_RIGHT),
                           padding(input, "paddingBottom", PADDING_BOTTOM));
    if (input->textMargins() != margins)
        input->setTextMargins(margins);
}

void AppStageTextInputSkin::paintBackground(QLineEdit* input)
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    QPainter painter(input);
    // The whole input is filled with the frame colour first, and the field then covers all but the
    // visible sides. The frame is what remains uncovered, so the order of the two fills matters.
    painter.fillRect(input->rect(), settingColor(settings.fontColor()));
    painter.fillRect(fieldRect(input->size(), sideVisible(input, "borderLeftVisible"),
                               sideVisible(input, "borderTopVisible"), sideVisible(input, "borderRightVisible"),
                               sideVisible(input, "borderBottomVisible")),
                     settingColor(settings.viewBGColor()));
}

bool AppStageTextInputSkin::eventFilter(QObject* watched, QEvent* event)
{
    // The watcher sees the events of every object in the application, so it leaves early and never
    // consumes one.
    if (_WatchesPolish) {
        if (event->type() == QEvent::Polish)
            if (auto* input = qobject_cast<QLineEdit*>(watched))
                apply(input);
        return false;
    }
    switch (event->type()) {
    case QEvent::Polish:
        if (auto* input = qobject_cast<QLineEdit*>(watched))
            apply(input);
        break;
    case QEvent::Paint:
        if (auto* input = qobject_cast<QLineEdit*>(watched); input && input->property(kSkinned).toBool()) {
            updateLook(input);
            // Drawn first; the input then draws its text over it.
            paintBackground(input);
        }
        break;
    case QEvent::FocusIn:
        if (auto* input = qobject_cast<QLineEdit*>(watched); input && input->property(kSkinned).toBool()) {
            // An empty prompt is not stored, so a second FocusIn without a FocusOut between cannot
            // overwrite the saved text with nothing.
            if (!input->placeholderText().isEmpty()) {
                input->setProperty(kPrompt, input->placeholderText());
                input->setPlaceholderText(QString());
            }
        }
        break;
    case QEvent::FocusOut:
        if (auto* input = qobject_cast<QLineEdit*>(watched); input && input->property(kSkinned).toBool()) {
            const QVariant prompt = input->property(kPrompt);
            if (prompt.isValid()) {
                input->setPlaceholderText(prompt.toString());
                // Setting an invalid QVariant removes the dynamic property, so the next FocusOut
                // restores nothing unless a FocusIn has saved a prompt again.
                input->setProperty(kPrompt, QVariant());
            }
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace Vantel::Pagora::App::Controls
