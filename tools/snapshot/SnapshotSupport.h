#pragma once

// What several subjects of the snapshot tool share: the hand-stepped frame
// clock, the application window of the pictures, writing the pictures, the
// captions and a picture cache that draws its pictures on the spot.

#include "BL/Interface/ICache.h"
#include "Support/ImageOnlyCache.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Xml/XmlElement.h"
#include "Viewer/Controls/Control.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class QDir;
class QImage;
class QLabel;
class QRect;
class QWidget;

namespace Vantel::Core::Time {
class ManualFrameClock;
}
namespace Vantel::Pagora::Viewer::Component {
class MenuButton;
}

namespace Vantel::Tools::Snapshot {

// The frame clock of the tool: stepped by hand, so that creation, state
// changes and transitions have run before a picture is taken.
Vantel::Core::Time::ManualFrameClock& frames();

// Steps the frames and runs the events until things have come to rest.
void settle();

// The application object of the pictures: a window in the settings' view
// colour, offering a viewer scale factor.
class SnapshotApplication : public Vantel::Core::Components::VantelApplication,
                            public Vantel::Core::Interfaces::IViewerScale
{
public:
    explicit SnapshotApplication(double factor);
    double viewerScaleFactor() const override { return _Factor; }
    double scaleFactor() const override { return _Factor; }
    QString clientType() const override { return QStringLiteral("Snapshot"); }

private:
    double _Factor;
};

// A button that shows the state it is told.
template <class Base>
class StateButton final : public Base
{
public:
    QString state;
    QString getCurrentSkinState() const override { return state; }
};

// Writes the picture into the folder and its path to the standard output.
bool save(const QDir& out, const QString& name, const QImage& image);

// Screenshots the window once shown and settled.
bool shoot(const QDir& out, const QString& name, QWidget& window);

// A settings answer of the content service with these key-value pairs.
Vantel::Core::Xml::XmlElement settingsDocument(const QList<std::pair<QString, QString>>& pairs);

// The four states of buttons and boxes, as the columns of a sheet.
extern const QStringList kStates;

// Portrait and landscape windows for the boxes over an application, in units.
extern const QList<std::pair<QString, QSize>> kBoxWindows;

// A phone of 412 × 732 units: two tile columns in portrait, three in landscape.
extern const QList<std::pair<QString, QSize>> kPhoneWindows;

// The widths of a portrait and a landscape page, in units.
extern const QList<std::pair<QString, double>> kPageWidths;

// A light plain-text caption of a row or column of a sheet.
QLabel* caption(QWidget* parent, const QString& text, const QRect& where, double s);

// The box a page draws behind a control: the settings' box colour and opacity.
QWidget* menuBox(QWidget* parent, const QRect& where);

// Puts a tile whose screens take turns back at the start of its circle, its
// first screen fully shown; other buttons stay as they are.
void startCircle(Vantel::Pagora::Viewer::Component::MenuButton* button);

// A content control that shows one line of text, as a page's text would.
class WrapperSampleControl final : public Vantel::Pagora::Viewer::Controls::Control
{
public:
    WrapperSampleControl(const QString& text, double s);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* _Label;
};

// A cache that answers every picture request at once with a picture drawn
// here: a round badge in the colour that the image id picks.
class BadgeCache : public Vantel::Tests::ImageOnlyCache
{
public:
    void getImageURL(const std::optional<Vantel::Pagora::Util::Data::ServiceImageData>& data, ImageCallback callback,
                     QObject*) override;

    // A landscape picture (3:2) for the ids of pictures, a square badge for icons.
    static QImage drawPicture(int id, int w, int h);

    // Pictures with an id above 9000 come as this address of a file, if set.
    QString fileAddress;
};

// A badge cache installed as the cache manager's cache.
std::shared_ptr<BadgeCache> installBadgeCache();

} // namespace Vantel::Tools::Snapshot
