/*
 * Builds the pack of on-screen keyboards and title plates. One list of keys serves both the
 * painting of a keyboard and the areas stored with it, so what is seen and what is pressed stay
 * together. Each keyboard becomes a data block found by name, each plate an image, and the pack is
 * saved once everything is in it.
 */
#include "course_keyboards.h"

#include "course_keyboard_keys.h"

#include "exercises/models/tracker/tracker_model.h"
#include "graphics/image/dib_object.h"
#include "resource_pack/resource_pack_writer.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace kv::course {
namespace {

// How a key is labelled on the picture.
QString Label(const QString& name)
{
    if (name == u"#8")
        return QStringLiteral("←");
    if (name == u"#13")
        return QStringLiteral("↵");
    if (name == u"^")
        return QStringLiteral("⇧");
    // The space bar stays blank; other keys show their own name.
    return name == u" " ? QString() : name;
}

// Paints the keys, then stores the picture and the key areas together in one tracker model and
// returns its bytes.
QByteArray Keyboard(int width, int height, const std::vector<TKey>& keys)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xD8, 0xDC, 0xE3));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(height > 100 ? 26 : 22);
        painter.setFont(font);
        for (const TKey& key : keys) {
            // Only the painted face shrinks: a key of 72 × 58 shows a face of 66 × 52, while its
            // stored area keeps no gap to the next key.
            const QRectF face = QRectF(key.Rect).adjusted(3, 3, -3, -3);
            painter.setPen(QPen(QColor(0x9A, 0xA0, 0xAA), 1));
            painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
            painter.drawRoundedRect(face, 6, 6);
            painter.setPen(QColor(0x20, 0x24, 0x2C));
            painter.drawText(face, Qt::AlignCenter, Label(key.Name));
        }
    }
    TDibObject dib;
    dib.AssignBitmap(picture);
    TTrackerModel model(QRectF(0, 0, width, height));
    model.SetImage(dib);
    // The second corner is left plus width and top plus height, one past QRect's own right() and
    // bottom(): a key at x 1 and 72 wide ends at 73. Items carry the key's raw name, such as "#8",
    // not the label drawn on it.
    for (const TKey& key : keys)
        model.AddItem(QRect(key.Rect.topLeft(), key.Rect.topLeft() + QPoint(key.Rect.width(), key.Rect.height())),
                      key.Name);
    return model.GetDataBuffer(100);
}

// A plate with its text in white at half its height; the corners outside the rounding stay
// transparent. The inner block ends the painter before the picture is returned.
QImage Plate(int width, int height, const QString& text, QColor fill)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, width, height), height / 4.0, height / 4.0);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(height / 2);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, text);
    }
    return picture;
}

void AddPicture(TResourcePackWriter& pack, const QImage& picture)
{
    TDibObject dib;
    dib.AssignBitmap(picture);
    pack.AddImage(dib);
}

}  // namespace

bool WriteCourseKeyboards(const QString& folder, QString& error)
{
    // Resources are numbered from 1 in the order they are added: the keyboards take 1 to 3 and the
    // plates 4 and 5. Inserting one earlier would shift the numbers after it.
    TResourcePackWriter pack;
    pack.AddData(QStringLiteral("keyboard upper"),
                 Keyboard(LetterKeyboardWidth, LetterKeyboardHeight, LetterKeys(true)));
    pack.AddData(QStringLiteral("keyboard lower"),
                 Keyboard(LetterKeyboardWidth, LetterKeyboardHeight, LetterKeys(false)));
    pack.AddData(QStringLiteral("keyboard number"),
                 Keyboard(NumberKeyboardWidth, NumberKeyboardHeight, NumberKeys()));
    AddPicture(pack, Plate(300, 48, QStringLiteral("Toán lớp 5"), QColor(0xF2, 0xB1, 0x34)));
    AddPicture(pack, Plate(96, 96, QStringLiteral("K5"), QColor(0x3D, 0x7D, 0xD8)));
    const QString path = QDir(folder).filePath(QLatin1String(PackName));
    if (pack.SaveToFile(path))
        return true;
    // Saving reports only success or failure, so the message is made here from the path.
    error = QStringLiteral("%1 cannot be written").arg(path);
    return false;
}

}  // namespace kv::course
