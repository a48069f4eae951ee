#pragma once

#include "platform/report/pages/page.h"

#include <QImage>
#include <QTemporaryFile>

#include <deque>
#include <mutex>

namespace quendral {

/// The pages of one run, with the styles and pictures that their marks point to. All but the first few pages wait in a
/// temporary file, so a long list takes no more memory than a short one. Raises FileError.
class PageStore {
public:
    const ReportStyle* keep(const ReportStyle& style);
    const QImage* keep(const QImage& picture);
    void add(const ReportPage& page);

    // Once all pages are in, these may be called from any thread.
    int pageCount() const { return int(m_pages.size()); }
    QSizeF paper(int index) const { return m_pages[index].paper; }
    ReportPage page(int index) const;

private:
    struct Packed {
        QSizeF paper;
        bool isOverflow;
        QByteArray marks; ///< Or, when they are in the file, where:
        qint64 offset = 0;
        qint64 size = 0;
    };
    QByteArray marksOf(const Packed& page) const;

    std::deque<ReportStyle> m_styles;
    std::deque<QImage> m_pictures;
    std::vector<Packed> m_pages;
    mutable QTemporaryFile m_file;
    mutable std::mutex m_fileInUse;
};

} // namespace quendral
