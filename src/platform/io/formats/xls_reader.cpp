#include "platform/io/formats/xls_reader.h"

#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/log.h"

#include <QCoreApplication>
#include <QThread>

#include <charconv>
#include <cmath>

namespace quendral {
namespace {

using namespace std::chrono_literals;

// The library that reads the format trusts the file's own counts and offsets, so the workbook is read by a process of
// our own (src/platform/io/formats/xls_worker): a damaged one costs that process, not the program.

/// Far more than any workbook needs: a runaway is stopped there.
constexpr auto readingTime = 20s;
constexpr qint64 mostAnswer = 32 << 20;
/// What the format can hold.
constexpr size_t mostRows = 65536;
constexpr size_t mostColumns = 256;

/// Reads the worker's answer; nothing of a damaged one.
class Answer {
public:
    explicit Answer(const QByteArray& bytes) : m_bytes(bytes) {}

    /// Null once the answer is not what the worker writes.
    std::optional<QByteArray> line()
    {
        const qsizetype end = m_bytes.indexOf('\n', m_at);
        if (end < 0)
            return std::nullopt;
        QByteArray taken = m_bytes.mid(m_at, end - m_at);
        m_at = end + 1;
        return taken;
    }
    std::optional<QByteArray> bytes(size_t size)
    {
        if (size >= size_t(m_bytes.size() - m_at) || m_bytes.at(m_at + qsizetype(size)) != '\n')
            return std::nullopt;
        QByteArray taken = m_bytes.mid(m_at, qsizetype(size));
        m_at += qsizetype(size) + 1;
        return taken;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

/// A whole number of the answer; null for anything else.
std::optional<size_t> numberOf(const QByteArray& word)
{
    size_t number = 0;
    const char* end = word.constData() + word.size();
    const auto [stop, error] = std::from_chars(word.constData(), end, number);
    if (word.isEmpty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<Value> valueOf(char kind, const QByteArray& bytes)
{
    switch (kind) {
    case 'i':
        if (const auto number = Decimal::parse(QString::fromLatin1(bytes)))
            return Value(*number);
        return std::nullopt;
    case 'd': {
        double number = 0;
        const char* end = bytes.constData() + bytes.size();
        const auto [stop, error] = std::from_chars(bytes.constData(), end, number);
        if (bytes.isEmpty() || error != std::errc() || stop != end || !std::isfinite(number))
            return std::nullopt;
        return Value(Decimal::fromDouble(number));
    }
    case 't': return Value(QString::fromUtf8(bytes));
    default: return std::nullopt;
    }
}

/// The sheet that the worker wrote; FileError for its refusals, and for an answer that is not whole.
XlsSheet sheetOf(const QByteArray& bytes, const QString& path, const QString& sheetName)
{
    const auto damaged = [&] { return FileError(path, "de werkmap is beschadigd"); };
    Answer answer(bytes);
    if (answer.line() != "quendral-xls 1")
        throw damaged();
    XlsSheet sheet;
    size_t columns = 0;
    bool begun = false;
    while (const auto line = answer.line()) {
        const QList<QByteArray> words = line->split(' ');
        if (words.size() == 3 && words[0] == "refused") {
            if (words[1] == "open")
                throw FileError(path, "het bestand is geen Excel 97-2003 werkmap");
            // The particular follows its sentence, which is translated before it is filled in.
            if (words[1] == "sheet")
                throw FileError(path, "de werkmap heeft geen blad %1\n" + sheetName);
            throw FileError(path, "de werkmap kan niet gelezen worden (%1)\n" + QString::fromLatin1(words[2]));
        }
        if (words.size() == 3 && words[0] == "sheet" && !begun) {
            const auto rows = numberOf(words[1]);
            const auto width = numberOf(words[2]);
            if (!rows || !width || *rows > mostRows || *width > mostColumns)
                throw damaged();
            sheet.rows.resize(*rows);
            columns = *width;
            begun = true;
        } else if (words.size() == 5 && words[0] == "cell" && begun && words[3].size() == 1) {
            const auto row = numberOf(words[1]);
            const auto column = numberOf(words[2]);
            const auto size = numberOf(words[4]);
            const auto content = size ? answer.bytes(*size) : std::nullopt;
            const auto value = content ? valueOf(words[3][0], *content) : std::nullopt;
            if (!row || !column || !value || *row >= sheet.rows.size() || *column >= columns)
                throw damaged();
            // A row ends at its last cell that holds something.
            std::vector<Value>& cells = sheet.rows[*row];
            if (cells.size() <= *column)
                cells.resize(*column + 1);
            cells[*column] = *value;
        } else if (*line == "end" && begun) {
            return sheet;
        } else {
            throw damaged();
        }
    }
    throw damaged();
}

} // namespace

Value XlsSheet::cell(size_t row, size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size())
        return {};
    return rows[row][column];
}

XlsSheet readXlsSheet(const QString& path, const QString& sheet)
{
    const QString worker = QCoreApplication::applicationDirPath() + "/quendral-xls";
    ProgramResult run;
    const auto read = [&] { run = runProgram(worker, {path, sheet}, readingTime, {}, mostAnswer); };
    try {
        // The screen keeps painting and the lanes keep polling while it reads.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            awaitInBackground(read);
        else
            read();
    } catch (const Error& error) {
        // It crashed, hung or ran away.
        logError(path + ": de werkmap is beschadigd\n" + QString::fromUtf8(error.what()));
        throw FileError(path, "de werkmap is beschadigd");
    }
    if (run.exitCode != 0) {
        logError(path + ": de werkmap is beschadigd\n" + worker + ": " + QString::number(run.exitCode));
        throw FileError(path, "de werkmap is beschadigd");
    }
    return sheetOf(run.output, path, sheet);
}

size_t columnOf(const QString& letters)
{
    size_t column = 0;
    for (const QChar letter : letters.trimmed().toUpper())
        column = column * 26 + static_cast<size_t>(letter.unicode() - u'A' + 1);
    return column == 0 ? 0 : column - 1;
}

} // namespace quendral
