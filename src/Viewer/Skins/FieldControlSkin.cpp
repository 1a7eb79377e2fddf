/*
 * Places a label above one input and keeps that input in step with the field in both directions.
 * applyState() replaces the input and connects its edit signal to the host's setter; changes in
 * the host come back through updateFromHost() and showValue(). _Showing is set while the skin
 * itself writes to the input, so that such writes are not taken for user edits. The parts are
 * positioned by hand in layOut(), and heightForWidth() adds up the same paddings, gap and heights.
 */
#include "FieldControlSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "DateInputSkin.h"
#include "NumberInputSkin.h"
#include "Viewer/Component/DateInput.h"
#include "Viewer/Component/NumberInput.h"
#include "Viewer/Controls/FieldControl.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::DateInput;
using Component::NumberInput;
using Controls::FieldControl;
using Core::Components::ViewerScale;

namespace {

void setPixelSize(QWidget* widget, double units)
{
    QFont font = widget->font();
    // QFont::setPixelSize() does not accept 0 or less, hence the floor of 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(units)));
    widget->setFont(font);
}

} // namespace

FieldControlSkin::FieldControlSkin(QWidget* parent)
    : Skin(parent)
    , _Label(new QLabel(this))
{
    _Label->setObjectName(QStringLiteral("lblLabel"));
    // Labels come from the service: plain text, whatever markup they hold.
    _Label->setTextFormat(Qt::PlainText);
    _Label->setTextInteractionFlags(Qt::NoTextInteraction);
    setPixelSize(_Label, LABEL_FONT_SIZE);
    QPalette palette = _Label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(BL::SettingManager::instance().fontColor() & 0xFFFFFFu)));
    _Label->setPalette(palette);
    registerPart(QStringLiteral("lblLabel"), _Label);
    setCurrentState(FieldControl::STATE_DEFAULT);
}

FieldControlSkin::~FieldControlSkin() = default;

QStringList FieldControlSkin::states() const
{
    return {FieldControl::STATE_DEFAULT, FieldControl::TYPE_TEXT, FieldControl::TYPE_NUMBER, FieldControl::TYPE_DATE};
}

FieldControl* FieldControlSkin::host() const
{
    return qobject_cast<FieldControl*>(hostComponent());
}

void FieldControlSkin::attached()
{
    FieldControl* field = host();
    if (!field)
        return;
    connect(field, &FieldControl::labelChanged, this, &FieldControlSkin::updateFromHost);
    connect(field, &FieldControl::maxCharsChanged, this, &FieldControlSkin::updateFromHost);
    connect(field, &FieldControl::minimumChanged, this, &FieldControlSkin::updateFromHost);
    connect(field, &FieldControl::maximumChanged, this, &FieldControlSkin::updateFromHost);
    connect(field, &FieldControl::valueChanged, this, &FieldControlSkin::showValue);
    // The signals report later changes; this call builds the input for the state the host is in
    // now and fills it.
    applyState(field->getCurrentSkinState());
}

void FieldControlSkin::dropInput()
{
    for (QWidget* input : {static_cast<QWidget*>(_Text.data()), static_cast<QWidget*>(_Number.data()),
                           static_cast<QWidget*>(_Date.data())})
        if (input) {
            input->hide();
            // The state may change while the input is still handling an event or emitting a
            // signal, so it is deleted later, from the event loop. Hiding takes it off the screen
            // until then.
            input->deleteLater();
        }
    // A QPointer clears itself when the object is really deleted, which is still to come. Without
    // the reset, layOut() and showValue() would go on using the old input.
    _Text = nullptr;
    _Number = nullptr;
    _Date = nullptr;
}

void FieldControlSkin::applyState(const QString& state)
{
    dropInput();
    if (state == FieldControl::TYPE_NUMBER) {
        _Number = new NumberInput(this);
        _Number->setObjectName(QStringLiteral("niValue"));
        // A change that showValue() makes has _Showing set and is not written back; otherwise
        // merely showing a number could store it in the field.
        connect(_Number, &NumberInput::valueEdited, this, [this] {
            if (FieldControl* field = host(); field && _Number && !_Showing)
                field->setNumberValue(_Number->value());
        });
        registerPart(QStringLiteral("niValue"), _Number);
    } else if (state == FieldControl::TYPE_DATE) {
        _Date = new DateInput(this);
        _Date->setObjectName(QStringLiteral("diValue"));
        connect(_Date, &DateInput::dateEdited, this, [this] {
            if (FieldControl* field = host(); field && _Date && !_Showing)
                field->setDateValue(_Date->date());
        });
        registerPart(QStringLiteral("diValue"), _Date);
    } else {
        // The default state, the text state and any unknown one end up here.
        _Text = new QLineEdit(this);
        _Text->setObjectName(QStringLiteral("tiValue"));
        setPixelSize(_Text, TEXT_FONT_SIZE);
        // textEdited, unlike textChanged, is not emitted by setText(), so filling in the host's
        // text does not come back as an edit.
        connect(_Text, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (FieldControl* field = host(); field && !_Showing)
                field->setTextValue(text);
        });
        registerPart(QStringLiteral("tiValue"), _Text);
    }
    updateFromHost();
    // A child added to a parent that is already visible stays hidden until show() is called.
    // Values and geometry are set first, so it appears complete.
    for (QWidget* input : {static_cast<QWidget*>(_Text.data()), static_cast<QWidget*>(_Number.data()),
                           static_cast<QWidget*>(_Date.data())})
        if (input)
            input->show();
}

void FieldControlSkin::updateFromHost()
{
    FieldControl* field = host();
    if (!field)
        return;
    _Label->setText(Core::Utils::LongText::cut(field->label()));
    _Label->setVisible(!field->label().isEmpty());
    if (_Text) {
        const double chars = field->maxChars();
        // NaN, infinity and values below 1 or too large fall back to 32767, QLineEdit's default
        // limit; 12.9 becomes 12. The range is tested before the cast because converting a double
        // that does not fit into an int is undefined.
        _Text->setMaxLength(std::isfinite(chars) && chars >= 1 && chars < 32767 ? int(chars) : 32767);
    }
    if (_Number) {
        // The limits go in before showValue() sets the number, so that it meets the new range and
        // not the old one.
        _Number->setMin(field->minimum());
        _Number->setMax(field->maximum());
    }
    showValue();
    layOut();
}

void FieldControlSkin::showValue()
{
    FieldControl* field = host();
    // If the input signals during the writes below and the host answers with valueChanged, this
    // test ends the loop.
    if (!field || _Showing)
        return;
    _Showing = true;
    if (_Text) {
        const QString text = field->textValue().value_or(QString());
        // setText() moves the cursor to the end and clears the undo history. When a keystroke
        // comes back here through valueChanged the text is already equal, and setting it again
        // would disturb typing in the middle.
        if (_Text->text() != text)
            _Text->setText(text);
    }
    if (_Number)
        _Number->setValue(field->numberValue());
    if (_Date)
        _Date->setDate(field->dateValue());
    _Showing = false;
}

int FieldControlSkin::inputHeight(int width) const
{
    const int row = ViewerScale::scaled(INPUT_HEIGHT);
    if (!_Date)
        return row;
    const double factor = ViewerScale::factor();
    const int inner = std::max(1, width - 2 * ViewerScale::scaled(PADDING));
    // The state is chosen by width in unscaled units, so the pixels are divided by the factor: an
    // inner width of 400 at factor 2 is judged as 200. A factor of 0 or less is not divided by.
    const int rows = DateInputSkin::rowsOf(DateInput::stateForWidth(factor > 0 ? inner / factor : inner));
    return rows * ViewerScale::scaled(NumberInputSkin::HEIGHT) + (rows - 1) * ViewerScale::scaled(DateInputSkin::GAP);
}

int FieldControlSkin::heightForWidth(int width) const
{
    const int padding = ViewerScale::scaled(PADDING);
    int height = 2 * padding + inputHeight(width);
    if (_Label->isVisibleTo(this) || !_Label->text().isEmpty())
        height += _Label->sizeHint().height() + ViewerScale::scaled(GAP);
    return height;
}

QSize FieldControlSkin::sizeHint() const
{
    const int w = width() > 0 ? width() : ViewerScale::scaled(300);
    return {w, heightForWidth(w)};
}

void FieldControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layOut();
}

void FieldControlSkin::layOut()
{
    const int padding = ViewerScale::scaled(PADDING);
    const int inner = std::max(0, width() - 2 * padding);
    int top = padding;
    if (!_Label->text().isEmpty()) {
        const int h = _Label->sizeHint().height();
        _Label->setGeometry(padding, top, inner, h);
        // With a padding of 4, a label 18 high and a gap of 4, the input starts at 26; without
        // label text it starts at the padding.
        top += h + ViewerScale::scaled(GAP);
    }
    const int h = inputHeight(width());
    for (QWidget* input : {static_cast<QWidget*>(_Text.data()), static_cast<QWidget*>(_Number.data()),
                           static_cast<QWidget*>(_Date.data())})
        if (input)
            input->setGeometry(padding, top, inner, h);
    // A new label or input may change the preferred height, so the host's parent layout is made to
    // ask for it again.
    if (QWidget* field = hostComponent())
        field->updateGeometry();
}

} // namespace Vantel::Pagora::Viewer::Skins
