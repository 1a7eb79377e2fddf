#pragma once

#include "Core/Components/LabelHeights.h"

#include "Core/Components/Skin.h"

#include <QHash>
#include <QPointer>
#include <QTextDocument>

class QLabel;

namespace Vantel::Pagora::Viewer::Skins {

// Draws a rich-text document: laid out in unscaled units and drawn at the
// viewer scale factor, so that the sizes in the text grow with the rest of
// the interface. The text is not selectable; a touch on a link (pressed and
// released on the same link) raises linkActivated and opens nothing.
class RichTextView : public QWidget
{
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);

    // Not owned. The view sets the document's default font, colour-free
    // margins and the default alignment.
    void setDocument(QTextDocument* document);
    QTextDocument* document() const { return _Document; }

    void setScale(double factor);
    double scale() const { return _Scale; }
    // Font size of text without a size of its own, in units.
    void setFontSize(double units);
    void setTextColor(const QColor& color);
    // Links that keep the default link colour of the conversion (blue) are
    // drawn in this colour, so that they stay readable on the box; a colour
    // the text gives its link stays.
    void setLinkColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment);

    // The address of the link at a point of the widget; empty for none.
    QString anchorAt(const QPoint& point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void linkActivated(const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOut(int width) const;
    void configure();
    void recolorLinks();

    QPointer<QTextDocument> _Document;
    double _Scale = 1;
    double _FontSize = 16;
    QColor _TextColor = Qt::black;
    QColor _LinkColor;
    Qt::Alignment _Alignment = Qt::AlignLeading;
    QString _PressedAnchor;
    mutable QHash<int, int> _Heights;
};

// The look of TextComponent: "lblText", a plain word-wrapped label showing
// text (state "text"), and "tlfText", a RichTextView showing richText (state
// "richtext"). Text in the settings' font colour, 16 units high.
class TextComponentSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double FontSize = 16;

    explicit TextComponentSkin(QWidget* parent = nullptr);

    QStringList states() const override { return {QStringLiteral("text"), QStringLiteral("richtext")}; }

    QLabel* lblText() const { return _LblText; }
    RichTextView* tlfText() const { return _TlfText; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static Qt::Alignment alignment(const std::optional<QString>& textAlign);

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateText();
    void updateRichText();
    void updateAlignment();

    QLabel* _LblText;
    Core::Components::LabelHeights _LblTextHeights;
    RichTextView* _TlfText;
};

} // namespace Vantel::Pagora::Viewer::Skins
