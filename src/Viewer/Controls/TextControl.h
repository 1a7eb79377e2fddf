#pragma once

#include "Control.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

// The content control of the element `Text`: a heading, a body text or a web
// link. The body text is plain, HTML or the layout engine's markup, as the
// element's flags say (isTLF wins over isHTML).
//
// Skin state, in this order: "headerAndText" when header and text are both
// not empty, else "header", "text", "link" for the first not empty of them,
// else "none". Only the empty text (or none) counts as empty.
class TextControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(bool isTLF READ isTLF WRITE setIsTLF NOTIFY isTLFChanged)
    Q_PROPERTY(bool isHTML READ isHTML WRITE setIsHTML NOTIFY isHTMLChanged)
public:
    explicit TextControl(QWidget* parent = nullptr);
    ~TextControl() override;

    // header, link and text always (the empty text when absent); isTLF when
    // the element has it ("true" without regard to case), else isHTML when
    // the element has that.
    void initializeControl() override;

    const std::optional<QString>& header() const { return _Header; }
    void setHeader(const std::optional<QString>& value);
    const std::optional<QString>& text() const { return _Text; }
    // Also the writer of the alias `Text`.
    void setText(const std::optional<QString>& value);
    const std::optional<QString>& link() const { return _Link; }
    void setLink(const std::optional<QString>& value);
    bool isTLF() const { return _IsTLF; }
    void setIsTLF(bool value);
    bool isHTML() const { return _IsHTML; }
    void setIsHTML(bool value);

    QString getCurrentSkinState() const override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    // "true" in any mix of case.
    static bool isTrue(const std::optional<QString>& value);

Q_SIGNALS:
    void headerChanged();
    void textChanged();
    void linkChanged();
    void isTLFChanged();
    void isHTMLChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    void contentsChanged();

    std::optional<QString> _Header;
    std::optional<QString> _Text;
    std::optional<QString> _Link;
    bool _IsTLF = false;
    bool _IsHTML = false;
};

} // namespace Vantel::Pagora::Viewer::Controls
