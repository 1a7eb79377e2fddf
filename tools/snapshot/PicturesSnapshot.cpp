// The pictures subject of the snapshot tool: the gallery's row and the zoom
// box at its fit and zoomed in, in portrait and landscape.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Core/Components/ZoomView.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/ZoomImageBox.h"
#include "Viewer/Component/ZoomImageSkin.h"
#include "Viewer/Controls/GalleryControl.h"
#include "Viewer/Controls/ImageControl.h"

#include <QDir>

namespace Vantel::Tools::Snapshot {

// Draws three pictures for each scale and orientation, twelve in all: the gallery, the zoom box at
// its fit and the zoom box zoomed in. Returns false at the first one that cannot be written.
bool renderPictures(const QDir& out)
{
    using Vantel::Pagora::Util::Data::ServiceImageData;
    using Vantel::Pagora::Viewer::Component::ZoomImageSkin;
    using Vantel::Pagora::Viewer::Controls::GalleryControl;
    using Vantel::Pagora::Viewer::Controls::ImageControl;
    // Installed before the first control exists, so that the requests of the gallery and the image
    // are answered with drawn pictures.
    const auto cache = installBadgeCache();
    for (const double s : { 1.0, 2.0 }) {
        for (const auto& [orientation, units] : kPhoneWindows) {
            // A gallery of eight pictures across the page.
            {
                // The inner block ends this application before the one for the zoom box is
                // created, so the two never exist side by side.
                SnapshotApplication app(s);
                app.resize(int(units.width() * s), int(260 * s));
                Vantel::Pagora::ServiceAccess::Transfer::Objects::Content content;
                QString xml = QStringLiteral("<Gallery>");
                // Ids from 100 on are drawn as landscape pictures; below that the cache would
                // answer with round badges.
                for (int id = 101; id <= 108; ++id)
                    xml += QStringLiteral("<Image id=\"%1\"/>").arg(id);
                content.setData(Vantel::Core::Xml::XmlElement::parse(xml + QStringLiteral("</Gallery>")));
                auto* gallery = new GalleryControl(&app);
                gallery->setContent(&content);
                gallery->initializeControl();
                // A margin of 10 units on each side: the portrait window of 412 units leaves a
                // gallery 392 pixels wide at scale 1 and 784 at scale 2.
                gallery->setGeometry(int(10 * s), int(10 * s), app.width() - int(20 * s), int(240 * s));
                if (!shoot(out, QStringLiteral("gallery-%1@%2x.png").arg(orientation).arg(int(s)), app))
                    return false;
            }
            // The zoom box over the page, at its fit and zoomed in.
            SnapshotApplication app(s);
            app.resize(int(units.width() * s), int(units.height() * s));
            auto* image = new ImageControl(&app);
            image->setAllowZoom(true);
            image->setExplicitWidth(200);
            image->setExplicitHeight(200);
            image->skin();
            image->setImageData(ServiceImageData(303));
            // The page is shown and settled first, so that the zoom box opens over an image that
            // has already been laid out.
            app.show();
            settle();
            image->openZoom();
            if (!shoot(out, QStringLiteral("zoom-fit-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
            auto* skin = qobject_cast<ZoomImageSkin*>(image->zoomBox()->skin());
            Vantel::Core::Components::ZoomView* view = skin->zoomView();
            // Zooms on from the fit that was just shot, so this step has to stay after the first
            // picture.
            view->zoomBy(2.5, QPointF(units.width() / 2.0, units.height() / 2.0));
            if (!shoot(out, QStringLiteral("zoom-zoomed-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
            // Deleted while its parent still lives; a QObject leaves its parent's list on
            // deletion, so the application does not delete it again.
            delete image;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
