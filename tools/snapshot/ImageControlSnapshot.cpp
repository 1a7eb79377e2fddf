// The image control subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Viewer/Controls/ImageControl.h"
#include "Core/Utils/Values.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>
#include <optional>

namespace Vantel::Tools::Snapshot {

// Image controls: the three scale modes, the alignments, a picture without
// a fixed height (its height follows its width), one loaded from a file
// address, and one without picture data.
bool renderImageControls(const QDir& out)
{
    using Vantel::Pagora::Viewer::Controls::ImageControl;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    // Held in a local until the function returns, because the controls on all sheets load their
    // pictures while it is installed. The file address is set on it below, before the first
    // control is created.
    const auto cache = installBadgeCache();
    // Deletes its folder when it goes out of scope, so it is declared here and not inside the
    // block: the picture has to exist until the last sheet is drawn.
    QTemporaryDir folder;
    // If the folder or the file can't be made, no address is set and the sheets are drawn all the
    // same; this doesn't count as a failure of the subject.
    if (folder.isValid()) {
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        if (BadgeCache::drawPicture(333, 300, 200).save(file))
            cache->fileAddress = QUrl::fromLocalFile(file).toString();
    }
    struct Cell
    {
        QString name;
        double id;
        // Empty for the cells that aren't about scaling; the empty value is handed on to
        // setScaleMode() as it is.
        std::optional<QString> scaleMode;
        QString horizontal, vertical;
        double w, h; // units; NaN: no fixed size
    };
    const QList<Cell> cells = {
        {QStringLiteral("letterbox"), 101, QStringLiteral("letterbox"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("zoom"), 101, QStringLiteral("zoom"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("stretch"), 101, QStringLiteral("stretch"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("left top"), 202, std::nullopt, QStringLiteral("left"), QStringLiteral("top"), 100, 100},
        {QStringLiteral("right bottom"), 202, std::nullopt, QStringLiteral("right"), QStringLiteral("bottom"), 100, 100},
        {QStringLiteral("file address"), 9333, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("badge 44"), 5, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 44, 44},
        {QStringLiteral("no data"), NaN, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
    };
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : kPageWidths) {
            SnapshotApplication app(s);
            const int pad = int(10 * s), captionH = int(18 * s), cell = int(110 * s);
            // At scale 1 a page of 450 units would give (450 - 10) / (110 + 10) = 3.67, so 3
            // columns. The lower limit of 1 keeps a very narrow page from causing a division by
            // zero in the next line and in the cell positions.
            const int columns = std::max(1, int((unitsWide * s - pad) / (cell + pad)));
            // Rounds up: 8 cells in 3 columns need (8 + 3 - 1) / 3 = 3 rows.
            const int gridRows = int((cells.size() + columns - 1) / columns);
            // A picture across the page whose height follows its width.
            const int fullW = int(unitsWide * s) - 2 * pad;
            const int top = pad + captionH;
            auto* full = new ImageControl(&app);
            // Explicit sizes are given in units, while move(), resize() and the captions work in
            // scaled pixels. The 20 units are the two side margins of 10, the same that fullW
            // takes off in pixels.
            full->setExplicitWidth(unitsWide - 20);
            full->setImageData(ServiceImageData(404));
            caption(&app, QStringLiteral("fixed width, height follows"), QRect(pad, pad, fullW, captionH), s);
            full->move(pad, top);
            // The skin (and with it the first load) before the page is shown,
            // to measure the picture's height.
            full->skin();
            settle();
            // The height can be asked for only now that the first load has been settled. The grid
            // below starts from it, which is why the application gets its size after this step.
            full->resize(full->width(), full->heightForWidth(full->width()));
            const int gridTop = top + full->height() + pad;
            app.resize(int(unitsWide * s), gridTop + gridRows * (cell + captionH + pad) + pad);
            for (int i = 0; i < cells.size(); ++i) {
                const Cell& c = cells[i];
                // With 3 columns, cell 4 goes to column 1 of row 1: at scale 1, x = 10 + 120 = 130
                // and y = gridTop + 138.
                const int x = pad + (i % columns) * (cell + pad);
                const int y = gridTop + (i / columns) * (cell + captionH + pad);
                caption(&app, c.name, QRect(x, y, cell + pad, captionH), s);
                // A grey area behind the control shows how much of the cell the picture fills. It
                // is a sibling and not the parent, since a style sheet would also apply to its
                // children; being created first, it lies underneath.
                auto* frame = new QWidget(&app);
                frame->setGeometry(x, y + captionH, cell, cell);
                frame->setStyleSheet(QStringLiteral("background: #DDDDDD"));
                auto* control = new ImageControl(&app);
                control->setExplicitWidth(c.w);
                control->setExplicitHeight(c.h);
                control->setHorizontalAlign(c.horizontal);
                control->setVerticalAlign(c.vertical);
                // Reads the control's size, so it has to come after the explicit width and height.
                // A 44-unit control in a 110-unit cell gets 33 units of space on each side.
                control->move(x + (cell - control->width()) / 2, y + captionH + (cell - control->height()) / 2);
                // NaN is unequal even to itself, so only isnan() can find the cell without data.
                // That control gets no image data at all.
                if (!std::isnan(c.id)) {
                    ServiceImageData data(c.id);
                    data.setScaleMode(c.scaleMode);
                    control->setImageData(data);
                }
                control->show();
            }
            if (!shoot(out, QStringLiteral("imagecontrol-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
        }
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
