#pragma once

#include <QImage>
#include <QMdiArea>

#include <functional>
#include <future>
#include <optional>

namespace quendral {

/// The area of the main window where forms and station windows lie. Its background bears the workstation's picture and
/// colour, and what the tag readers have read.
class Desk final : public QMdiArea {
public:
    Desk();
    /// Waits for the names that a worker is painting, which use the application's fonts.
    ~Desk() override;

    /// Applies `sysvar.__screen_picture` and `sysvar.__screen_backcolor`.
    void screen_bitmap();
    /// Has a worker paint the names that the background shows, in the picture format of the window's, so that its first
    /// paint only puts them in place.
    void paintNamesAhead(QImage::Format format);

    /// A right click on the background, at that place on the screen.
    std::function<void(QPoint)> rightClicked;
    /// Called once.
    std::function<void()> firstPainted;

private:
    /// The program's and the firm's names on the background's colour, and what they were painted for.
    struct Names {
        QString firm;
        QString font;
        QColor ink;
        QColor paper;
        QImage::Format format = QImage::Format_Invalid;
        qreal ratio = 1;
        int dpi = 0;
        QImage picture;
        /// Where the centre of the desk lies on the picture.
        QPoint centre;

        bool sameAs(const Names& other) const
        {
            return firm == other.firm && font == other.font && ink == other.ink && paper == other.paper &&
                   format == other.format && ratio == other.ratio && dpi == other.dpi;
        }
    };
    /// What the names would be painted for now, in `format`.
    Names namesFor(QImage::Format format) const;
    /// The names painted for what `names` holds.
    static Names painted(Names names);
    const Names& names(QImage::Format format);

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QPixmap m_picture;
    std::shared_future<Names> m_namesAhead;
    std::optional<Names> m_names;
};

} // namespace quendral
