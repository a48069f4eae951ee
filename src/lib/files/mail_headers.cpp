/*
 * Finds one header in the raw text of a mail and puts it together from its plain stretches and its
 * decoded words.
 */
#include "lib/files/mail_headers.h"

#include "platform/base/text.h"

#include <QRegularExpression>

namespace quendral {
namespace {

/// The text of an encoded word of a mail header: =?charset?encoding?text?=
QString decodedWord(const QRegularExpressionMatch& word)
{
    QByteArray bytes = word.captured(3).toLatin1();
    // In the Q encoding an underscore is a space and =XX a byte. Underscores are replaced first,
    // so that =5F still yields a real underscore.
    bytes = sameName(word.captured(2), "B") ? QByteArray::fromBase64(bytes)
                                            : QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
    return sameName(word.captured(1), "utf-8") ? QString::fromUtf8(bytes) : fromWindows1252(bytes);
}

} // namespace

QString mailHeader(const QByteArray& mail, const QString& name)
{
    static const QRegularExpression folding(R"(\n[ \t]+)");
    // The last group swallows the space between two neighbouring encoded words, which is no part
    // of the text.
    static const QRegularExpression encodedWord(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=(\s+(?==\?))?)");
    // Carriage returns go first, or the blank line that ends the headers would not be found as two
    // newlines.
    const QString headers = QString::fromUtf8(mail).remove('\r').section("\n\n", 0, 0).replace(folding, " ");
    const QString raw = QRegularExpression("(?im)^" + name + ":(.*)$").match(headers).captured(1).trimmed();
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& word : encodedWord.globalMatch(raw)) {
        text += raw.mid(done, word.capturedStart() - done) + decodedWord(word);
        done = word.capturedEnd();
    }
    return text + raw.mid(done);
}

} // namespace quendral
