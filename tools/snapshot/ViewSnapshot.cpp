// The view subject of the snapshot tool: a page with pictures, texts and
// page buttons in each layout style, portrait and landscape; "single" is a
// page whose only control is a picture, which fills the page whatever its
// style.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/ServiceImageData.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Views/View.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <memory>
#include <vector>

namespace Vantel::Tools::Snapshot {

namespace {

// A text of a page: the one-line sample of the boxes, with the preferred
// size a text control gives for its text.
class ViewSampleText final : public Vantel::Pagora::Viewer::Controls::Control
{
public:
    // The inner control draws the text; this class adds the size hint. At s = 2 the font is 32
    // pixels high and the padding 32, so the hint is the text's size plus 64 in both width and
    // height.
    ViewSampleText(const QString& text, double s)
        : _Inner(new WrapperSampleControl(text, s))
    {
        // Makes the inner control a child, which places it inside this one and has Qt delete it
        // along with it.
        _Inner->setParent(this);
        QFont font;
        font.setPixelSize(int(16 * s));
        const int pad = int(16 * s);
        _Hint = QFontMetrics(font).size(Qt::TextSingleLine, text) + QSize(2 * pad, 2 * pad);
    }
    QSize sizeHint() const override { return _Hint; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Control::resizeEvent(event);
        // The inner control is in no layout, so it has to be given the full area again after a
        // resize.
        _Inner->setGeometry(rect());
    }

private:
    WrapperSampleControl* _Inner;
    QSize _Hint;
};

} // namespace

bool renderViews(const QDir& out)
{
    namespace Controls = Vantel::Pagora::Viewer::Controls;
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    using Vantel::Pagora::Viewer::Views::View;
    const auto cache = installBadgeCache();
    // Wraps one element in a Content document. The ids are the same on every call; only the
    // element inside differs.
    auto content = [](const QString& element) {
        return std::shared_ptr<Content>(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(
            QStringLiteral("<Content contentId=\"11\" parentId=\"7\" isActive=\"true\" position=\"1\">%1</Content>")
                .arg(element))));
    };
    // The last entry is no layout style: it is passed to the view as "metro", and the name serves
    // to pick the single picture and to name the file.
    const QStringList styles = {QStringLiteral("list"), QStringLiteral("metro"), QStringLiteral("horizontal"),
                                QStringLiteral("vertical"), QStringLiteral("fullscreen"), QStringLiteral("single")};
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : kPhoneWindows) {
            for (const QString& style : styles) {
                SnapshotApplication app(s);
                app.resize(int(units.width() * s), int(units.height() * s));
                // Owns the contents whose raw pointers go to the view and the tiles. Growing the
                // vector moves the shared pointers, not the Content objects, so pointers handed
                // out earlier stay valid.
                std::vector<std::shared_ptr<Content>> contents;
                contents.push_back(content(QStringLiteral("<Page label=\"Fahrschule Muster: %1\"/>").arg(style)));
                const bool single = style == QLatin1String("single");
                auto* view = new View(contents.front().get(), orientation, single ? QStringLiteral("metro") : style, &app);
                auto picture = [&](double id) {
                    auto* image = new Controls::ImageControl;
                    image->setImageData(ServiceImageData(id));
                    view->addControl(image);
                };
                auto text = [&](const QString& label) { view->addControl(new ViewSampleText(label, s)); };
                // Each tile has its own content, which is kept in the vector first; the control is
                // then given the content, initialized, and only after that added to the view.
                auto tile = [&](const QString& label, const QString& icon) {
                    contents.push_back(
                        content(QStringLiteral("<Page label=\"%1\" text=\"Mehr\" icon=\"%2\"/>").arg(label, icon)));
                    auto* page = new Controls::PageControl;
                    page->setContent(contents.back().get());
                    page->initializeControl();
                    view->addControl(page);
                };
                // The "single" page stops after this picture. The others get eight controls, with
                // a second picture, a text and a tile at the end to make the page longer.
                picture(101);
                if (!single) {
                    text(QStringLiteral("Willkommen"));
                    tile(QStringLiteral("Theorie"), QStringLiteral("5"));
                    tile(QStringLiteral("Praxis"), QStringLiteral("6"));
                    tile(QStringLiteral("Anmeldung"), QStringLiteral("7"));
                    picture(202);
                    text(QStringLiteral("Öffnungszeiten"));
                    tile(QStringLiteral("Kontakt"), QStringLiteral("8"));
                }
                // The view gets its size once its controls are in, so they are laid out for the
                // window as a full set.
                view->setGeometry(app.rect());
                bool saved = shoot(out, QStringLiteral("view-%1-%2@%3x.png").arg(style, orientation).arg(int(s)), app);
                // The whole scrolled area, to see what lies below the fold.
                if (QWidget* group = view->controlsGroup(); group && !single) {
                    // Sized by the group and not by the window, so controls outside the visible
                    // part are drawn too.
                    QImage whole(group->size(), QImage::Format_ARGB32_Premultiplied);
                    // A new QImage has undefined pixels, and DrawChildren below leaves out the
                    // group's own background, so the window colour has to be put in first.
                    whole.fill(app.palette().color(QPalette::Window));
                    QPainter painter(&whole);
                    group->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
                    // The painter must let go of the image before it is saved.
                    painter.end();
                    // save comes before saved in the condition, so the long picture is written
                    // even when the window's picture failed.
                    saved = save(out, QStringLiteral("view-%1-%2-content@%3x.png").arg(style, orientation).arg(int(s)),
                                 whole) && saved;
                }
                // The view goes before the contents and the application it was built on, and
                // before the early return, so a failed picture leaves nothing behind. Unlike the
                // other subjects that carry on, this one stops at the first failure.
                delete view;
                if (!saved)
                    return false;
            }
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
