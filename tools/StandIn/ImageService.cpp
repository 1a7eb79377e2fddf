/*
 * Turns an image query into an HTTP answer in stages that each may end it early: check the id,
 * find the media file, then either send its bytes untouched or decode, crop, scale and encode it.
 * The order matters, since the crop is measured in pixels of the stored picture and the scale in
 * pixels of what the crop left. No state is kept between queries, and failures come back as
 * plain-text answers with a 4xx or 500 status.
 */
#include "ImageService.h"

#include "ContentFolder.h"

#include "Core/Utils/NumberText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>

using Vantel::Core::Utils::NumberText;

namespace Vantel::Tools::StandIn {

namespace {

QByteArray mimeTypeOf(const QString& suffix)
{
    const QString s = suffix.toLower();
    if (s == QStringLiteral("png"))
        return QByteArrayLiteral("image/png");
    if (s == QStringLiteral("jpg") || s == QStringLiteral("jpeg"))
        return QByteArrayLiteral("image/jpeg");
    if (s == QStringLiteral("mp4"))
        return QByteArrayLiteral("video/mp4");
    if (s == QStringLiteral("mp3"))
        return QByteArrayLiteral("audio/mpeg");
    return QByteArrayLiteral("application/octet-stream");
}

// A number of the query; NaN when the key is absent or its value no number.
double number(const QUrlQuery& query, const QString& key)
{
    if (!query.hasQueryItem(key))
        return std::nan("");
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    // A blank value, as in "width=", counts as not given.
    return value.trimmed().isEmpty() ? std::nan("") : NumberText::toNumber(value);
}

} // namespace

HttpAnswer ImageService::answer(const QUrlQuery& query, const ContentFolder& folder)
{
    const double id = number(query, QStringLiteral("id"));
    // Written as !(id > 0) because comparisons with NaN are false: an absent id is refused here
    // too, which id <= 0 would let through.
    if (!(id > 0) || !NumberText::isWhole(id))
        return HttpAnswer::text(400, "The parameter id must be a whole number above 0.");
    const auto file = folder.mediaFile(id);
    if (!file)
        return HttpAnswer::text(404, "No media item of that id.");

    const QString suffix = QFileInfo(*file).suffix();
    // Comes before the type check and the decoding, so that videos and sounds can be sent as well.
    if (query.queryItemValue(QStringLiteral("original")).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        QFile stored(*file);
        if (!stored.open(QIODevice::ReadOnly))
            return HttpAnswer::text(500, "The stored file cannot be read.");
        return {200, mimeTypeOf(suffix), stored.readAll()};
    }

    QString type = query.queryItemValue(QStringLiteral("type")).toLower();
    if (type.isEmpty())
        type = suffix.toLower();
    // Also tests a type taken from the file's suffix: an mp4 asked for without original or type
    // ends here with 400, not with the 415 below.
    if (type != QStringLiteral("png") && type != QStringLiteral("jpg") && type != QStringLiteral("jpeg"))
        return HttpAnswer::text(400, "The type must be png, jpg or jpeg.");

    QImage picture;
    if (!picture.load(*file))
        return HttpAnswer::text(415, "The media item is no picture.");

    const double cropX = number(query, QStringLiteral("cropX"));
    const double cropY = number(query, QStringLiteral("cropY"));
    const double cropWidth = number(query, QStringLiteral("cropWidth"));
    const double cropHeight = number(query, QStringLiteral("cropHeight"));
    // A NaN width or height fails the comparison with 0 by itself; cropX and cropY need isnan
    // because 0 and negative values are valid there.
    if (!std::isnan(cropX) && !std::isnan(cropY) && cropWidth > 0 && cropHeight > 0) {
        // toAlignedRect rounds outwards to whole pixels: cropX 10.5 with cropWidth 20 covers the
        // columns 10 to 30, 21 in all. The intersection then cuts off what lies beyond the
        // picture.
        const QRect crop = QRectF(cropX, cropY, cropWidth, cropHeight).toAlignedRect() & picture.rect();
        if (crop.isEmpty())
            return HttpAnswer::text(400, "The crop rectangle lies outside the picture.");
        picture = picture.copy(crop);
    }

    const double width = number(query, QStringLiteral("width"));
    const double height = number(query, QStringLiteral("height"));
    // Fit into the box asked for, proportions kept, never enlarged.
    const double scaleX = width > 0 ? width / picture.width() : 1.0;
    const double scaleY = height > 0 ? height / picture.height() : 1.0;
    // The smaller factor wins so that both sides fit: 800x600 asked for with width 400 and height
    // 450 gives 0.5 and 0.75, so the result is 400x300.
    const double scale = std::min({scaleX, scaleY, 1.0});
    if (scale < 1.0) {
        // At least one pixel a side: a 2000x3 picture scaled by 0.05 would otherwise get a height
        // of 0.
        const QSize size(std::max(1, int(std::lround(picture.width() * scale))),
                         std::max(1, int(std::lround(picture.height() * scale))));
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool png = type == QStringLiteral("png");
    if (!picture.save(&buffer, png ? "PNG" : "JPEG"))
        return HttpAnswer::text(500, "The picture cannot be encoded.");
    return {200, png ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg"), bytes};
}

} // namespace Vantel::Tools::StandIn
