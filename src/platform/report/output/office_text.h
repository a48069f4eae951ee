#pragma once

#include "platform/report/pages/text_rows.h"

#include <QHash>

namespace quendral {

/// Builds a text document in the flat OpenDocument format, from which LibreOffice makes the Word forms. The functions
/// that return a text give a piece of the document and note the styles that it needs.
class OfficeText {
public:
    /// An attribute that holds a length.
    static QString length(const char* name, double millimetres);

    /// Makes the next paragraph begin a page.
    void beginPage(QSizeF paper, double topAndBottomMargin);
    /// `format` holds attributes of the paragraph's style.
    QString paragraph(const QString& content, const QString& format = {}, const QString& tabStops = {});
    /// A paragraph of texts side by side, each at a tab stop of its own.
    QString tabbed(const TextRow& row, const QString& format = {});
    QString span(const PageMark& mark, const QString& text);
    /// A picture or barcode that stands in its line as a letter does.
    static QString inlinePicture(const PageMark& mark);

    // These are fixed on the page of the paragraph that holds them, each on top of those before it.
    /// A line, box, picture or barcode.
    QString drawing(const PageMark& mark);
    QString textFrame(const QRectF& rect, const QString& paragraphs);

    void add(const QString& paragraphs) { m_body += paragraphs.toUtf8(); }
    QByteArray finish(const QString& title) const;

private:
    /// The name of the style with this definition.
    QString style(const QString& definition);
    QString fixed(const QString& looks, bool isFrame);

    QHash<QString, QString> m_styles;
    QString m_pageLayouts, m_masterPages;
    QString m_nextMasterPage;
    QByteArray m_body;
    int m_layer = 0;
};

} // namespace quendral
