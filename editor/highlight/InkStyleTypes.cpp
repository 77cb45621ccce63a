/*
 * Converts stored BGR colour integers to QColor for painting and back again, resolving markers and
 * system colours on the way out.
 */
#include "editor/highlight/InkStyleTypes.h"

#include <QGuiApplication>
#include <QPalette>

QColor TColorToQColor(TColor Color)
{
    if (Color == clNone || Color == clDefault)
        return QColor();
    if ((Color & clSystemColor) == clSystemColor) {
        const bool IsText = Color == clWindowText;
        // The palette needs a GUI application object; without one, fixed black and white are used.
        // Any system index other than clWindowText counts as background.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            const QPalette Palette = QGuiApplication::palette();
            return IsText ? Palette.color(QPalette::Text) : Palette.color(QPalette::Base);
        }
        return IsText ? QColor(Qt::black) : QColor(Qt::white);
    }
    const auto u = static_cast<std::uint32_t>(Color);
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColor QColorToTColor(const QColor& Color)
{
    if (!Color.isValid())
        return clNone;
    return TColor(std::uint32_t(Color.red()) | (std::uint32_t(Color.green()) << 8) |
                  (std::uint32_t(Color.blue()) << 16));
}
