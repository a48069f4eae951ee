/*
 * Paints a report's pages into a PDF, both for the file that writePdf() publishes and for the
 * temporary one that a print job sends.
 */
#include "platform/base/error.h"
#include "platform/io/formats/staged_file.h"
#include "platform/report/output/writers.h"
#include "platform/report/pages/page_painter.h"

#include <QPdfWriter>

namespace quendral {

QPageSize uprightPaper(QSizeF millimetres)
{
    return QPageSize(millimetres.width() > millimetres.height() ? millimetres.transposed() : millimetres,
                     QPageSize::Millimeter);
}

void paintPdf(const ReportDocument& document, QFile& file, WritingWatch& watch)
{
    QPdfWriter pdf(&file);
    pdf.setTitle(document.title());
    pdf.setCreator("Quendral");
    QPainter painter;
    PagePainter pages;
    bool isGood = true;
    for (int index = 0; isGood && index < document.pageCount(); ++index) {
        const QSizeF paper = document.paper(index);
        // Qt takes the size upright and turns it by the orientation. The layout has to be set
        // before its page begins: the first begins with the painter, the others with newPage().
        if (index == 0 || paper != document.paper(index - 1))
            pdf.setPageLayout({uprightPaper(paper),
                               paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                               {}});
        if ((isGood = index == 0 ? painter.begin(&pdf) : pdf.newPage()))
            pages.paint(painter, document.page(index).marks, pdf.resolution() / 25.4);
        watch.pageDone();
    }
    // end() writes the rest of the PDF, so it comes before flush(). It fails on a painter that
    // never began, so a document without pages throws too.
    if (!isGood || !painter.end() || !file.flush() || file.error() != QFile::NoError)
        throw FileError(file.fileName(), file.errorString());
}

void writePdf(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    StagedFile file(path);
    paintPdf(document, file.draft(), watch);
    file.publish([&] { watch.commit(); });
}

} // namespace quendral
