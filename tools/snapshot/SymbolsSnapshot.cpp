// The symbols subject of the snapshot tool.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "Assets/AppSymbol.h"
#include "Assets/Symbol.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace Vantel::Tools::Snapshot {

using Vantel::Pagora::AppSymbol;
using Vantel::Pagora::Assets::Symbol;

// Every picture of the catalogue on a dark and on a light tile, named, at
// 1x and 2x.
bool renderSymbols(const QDir& out)
{
    // The list is read once, so both scales lay out the same pictures in the same order.
    const QStringList pictures = Symbol::all();
    for (const qreal scale : {1.0, 2.0}) {
        // One cell is 96 units wide and a picture takes two side by side, dark then light, so
        // eight columns make a sheet of 8 * 96 * 2 = 1536 pixels at 1x.
        const int cell = int(96 * scale);
        const int columns = 8;
        // Rounds up so that a part-filled last row still gets its height: 17 pictures give (17 +
        // 7) / 8 = 3 rows.
        const int rows = int((pictures.size() + columns - 1) / columns);
        // The 140 units below the grid are room for the header picture, which starts 30 units down
        // and is 80 high, so it ends at 110.
        QImage sheet(columns * cell * 2, rows * cell + int(140 * scale), QImage::Format_ARGB32);
        sheet.fill(QColor(0xF2, 0xF2, 0xF2));
        QPainter painter(&sheet);
        QFont font = painter.font();
        font.setPixelSize(int(10 * scale));
        painter.setFont(font);
        for (int i = 0; i < pictures.size(); ++i) {
            const int x = (i % columns) * cell * 2;
            const int y = (i / columns) * cell;
            painter.fillRect(x, y, cell, cell - int(16 * scale), QColor(0x1E, 0x1E, 0x1E));
            painter.fillRect(x + cell, y, cell, cell - int(16 * scale), QColor(0xCC, 0xCC, 0xCC));
            const QSize size(int(48 * scale), int(48 * scale));
            const QPixmap white = Symbol::pixmap(pictures[i], size);
            const QPixmap tinted = Symbol::pixmap(pictures[i], size, QColor(0x2F, 0x6D, 0xB5));
            // At 1x the 48-pixel picture sits 24 from the cell's left edge and covers 16 to 64 of
            // the tile's 80 rows; the 16 below the tile are for the name.
            painter.drawPixmap(x + (cell - size.width()) / 2, y + int(16 * scale), white);
            painter.drawPixmap(x + cell + (cell - size.width()) / 2, y + int(16 * scale), tinted);
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, y + cell - int(16 * scale), cell * 2, int(16 * scale)), Qt::AlignCenter,
                             QFileInfo(pictures[i]).baseName());
        }
        const QPixmap header = Symbol::pixmap(AppSymbol::header, QSize(int(640 * scale / 1.5), int(120 * scale / 1.5)));
        painter.drawPixmap(int(8 * scale), rows * cell + int(30 * scale), header);
        // Ended by hand, because the painter would otherwise still be active on the sheet while it
        // is saved.
        painter.end();
        if (!save(out, QStringLiteral("symbols@%1x.png").arg(int(scale)), sheet))
            return false;
    }
    return true;
}

} // namespace Vantel::Tools::Snapshot
