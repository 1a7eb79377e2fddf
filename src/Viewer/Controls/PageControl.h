#pragma once

#include "Control.h"
#include "Util/Data/ServiceImageData.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

// The tile of a sub-page: the registry makes it for the content element
// `Page`. Its skin (Skins::PageControlSkin) shows one menu button with the
// tile's texts and icon, as a list row or as a tile by the page's layout
// style, and calls onClick() when it is touched.
//
// The tile attributes of the content element, read by initializeControl():
//   label -> text, text -> text2, info -> info (a missing attribute is ""),
//   icon  -> iconData (the short text form of ServiceImageData; none for a
//            missing or empty attribute and for a text that names no
//            picture, so a broken icon never stops the page).
// Each field announces its change with its own signal ("textChanged" and so
// on); writing the value held does nothing.
//
// A touch opens the page of this very content (navigateToContent with the
// control's own content id). Without a content event handler it raises a
// MenuButtonPressedEvent with that id on the control instead. Subclasses
// (links, host-page callbacks, the edition's tiles) override onClick().
//
// The layout flags stay those of the base: drawn in a box, scrolling
// allowed, no full-screen view.
class PageControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString text2 READ text2 WRITE setText2 NOTIFY text2Changed)
    Q_PROPERTY(QString info READ info WRITE setInfo NOTIFY infoChanged)
public:
    using ServiceImageData = Util::Data::ServiceImageData;

    explicit PageControl(QWidget* parent = nullptr);
    ~PageControl() override;

    // The base hook, then the four tile attributes.
    void initializeControl() override;

    // The tile was touched.
    virtual void onClick();

    const QString& text() const { return _Text; }
    void setText(const QString& value);
    const QString& text2() const { return _Text2; }
    void setText2(const QString& value);
    const QString& info() const { return _Info; }
    void setInfo(const QString& value);
    // Pictures compare by ServiceImageData::equals.
    const std::optional<ServiceImageData>& iconData() const { return _IconData; }
    void setIconData(const std::optional<ServiceImageData>& value);

    // The skin's measurement (the row's height follows its width).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void textChanged();
    void text2Changed();
    void infoChanged();
    void iconDataChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

    // An attribute of the content's element; "" when it is missing.
    QString attributeText(const QString& name) const;
    // The attribute when the element has it; none otherwise.
    std::optional<QString> attribute(const QString& name) const;
    // Asks the content event handler for a temporary page: this tile's
    // content is the frame and a new content with `element` as its data the
    // one control. The new content belongs to the frame content, so it lives
    // as long as the record the temporary page is made from (to this control
    // when there is no frame). Nothing without a content event handler.
    void navigateToTempElement(const Core::Xml::XmlElement& element);

private:
    Core::Components::Skin* measuringSkin() const;

    QString _Text;
    QString _Text2;
    QString _Info;
    std::optional<ServiceImageData> _IconData;
};

} // namespace Vantel::Pagora::Viewer::Controls
