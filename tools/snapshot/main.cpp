// snapshot: renders what the app draws into PNG files so that it can be
// looked at without a screen.
//
//   QT_QPA_PLATFORM=offscreen snapshot <output folder> [symbols]

#include "Assets/AppSymbol.h"
#include "Assets/Symbol.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTextStream>

using Vantel::Pagora::AppSymbol;
using Vantel::Pagora::Assets::Symbol;

namespace {

// Every picture of the catalogue on a dark and on a light tile, named, at
// 1x and 2x.
bool renderSymbols(const QDir& out)
{
    const QStringList pictures = Symbol::all();
    for (const qreal scale : {1.0, 2.0}) {
        const int cell = int(96 * scale);
        const int columns = 8;
        const int rows = int((pictures.size() + columns - 1) / columns);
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
            painter.drawPixmap(x + (cell - size.width()) / 2, y + int(16 * scale), white);
            painter.drawPixmap(x + cell + (cell - size.width()) / 2, y + int(16 * scale), tinted);
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, y + cell - int(16 * scale), cell * 2, int(16 * scale)), Qt::AlignCenter,
                             QFileInfo(pictures[i]).baseName());
        }
        const QPixmap header = Symbol::pixmap(AppSymbol::header, QSize(int(640 * scale / 1.5), int(120 * scale / 1.5)));
        painter.drawPixmap(int(8 * scale), rows * cell + int(30 * scale), header);
        painter.end();
        const QString file = out.filePath(QStringLiteral("symbols@%1x.png").arg(int(scale)));
        if (!sheet.save(file))
            return false;
        QTextStream(stdout) << file << '\n';
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: snapshot <output folder> [symbols]\n";
        return 2;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "snapshot: cannot create " << args[0] << '\n';
        return 1;
    }
    const QString what = args.value(1, QStringLiteral("symbols"));
    bool ok = false;
    if (what == QLatin1String("symbols"))
        ok = renderSymbols(out);
    else
        QTextStream(stderr) << "snapshot: unknown subject " << what << '\n';
    return ok ? 0 : 1;
}
