#pragma once

#include "platform/report/pages/page.h"

#include <memory>

namespace quendral {

class PageStore;

/// The laid-out pages of one or more runs, which every writer and the preview work from. Cheap to copy, and a copy can
/// be read on another thread.
class ReportDocument {
public:
    ReportDocument() = default;
    ReportDocument(QString title, const std::shared_ptr<const PageStore>& run);

    const QString& title() const { return m_title; }
    int pageCount() const { return int(m_pages.size()); }
    /// From 0. Its marks are valid for as long as the document is.
    ReportPage page(int index) const;
    QSizeF paper(int index) const;

    /// Adds another run, which keeps its own page numbers: several reports in one file.
    void append(const ReportDocument& other);
    /// Pages `first` to `last`, counted from 1, as far as they exist; 0 is no limit.
    ReportDocument range(int first, int last) const;

private:
    struct Entry {
        std::shared_ptr<const PageStore> run;
        int index;
    };

    QString m_title;
    std::vector<Entry> m_pages;
};

} // namespace quendral
