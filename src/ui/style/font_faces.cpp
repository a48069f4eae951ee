#include "ui/style/font_faces.h"

#include <QGuiApplication>
#include <QScreen>

namespace quendral {

namespace {

/// Qt asks for a font set in points at the whole pixel size nearest to it on the screen.
double pixelSizeOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return qRound(font.pointSizeF() * (screen ? qRound(screen->logicalDotsPerInchY()) : 96) / 72.0);
}

} // namespace

std::vector<FontFace> facesOf(const std::vector<QFont>& fonts)
{
    std::vector<FontFace> faces;
    for (const QFont& font : fonts)
        faces.push_back({.family = font.family().toStdString(), .bold = font.bold(), .pixelSize = pixelSizeOf(font)});
    return faces;
}

} // namespace quendral
