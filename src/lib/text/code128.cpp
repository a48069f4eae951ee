#include "lib/text/code128.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"

#include <QList>

namespace quendral {
namespace {

/// The code sets, by the symbol that switches to each.
enum class CodeSet { C = 99, B = 100, A = 101 };

constexpr int fnc1Symbol = 102;
constexpr int stopSymbol = 106;
constexpr int checkModulus = 103;

int startSymbol(CodeSet set)
{
    return set == CodeSet::A ? 103 : set == CodeSet::B ? 104 : 105;
}

QChar fontCharacter(int symbol)
{
    return QChar(symbol == 0 ? 194 : symbol < 95 ? symbol + 32 : symbol + 100);
}

bool digitsAt(const QString& data, qsizetype at, qsizetype count)
{
    return OnlyDigits(data.mid(at, count)).size() == count;
}

CodeSet startSet(const QString& data)
{
    if (data.startsWith(code128Fnc1) || (data.size() > 4 && IsNumber(data.left(4))))
        return CodeSet::C;
    return data.isEmpty() || data.front() < ' ' ? CodeSet::A : CodeSet::B;
}

/// The start symbol and the data's symbols.
QList<int> encode(const QString& data)
{
    CodeSet current = startSet(data);
    QList<int> symbols{startSymbol(current)};
    const auto add = [&](CodeSet set, int symbol) {
        if (std::exchange(current, set) != set)
            symbols << int(set);
        symbols << symbol;
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const int code = data[i].unicode();
        const bool worthSetC = current == CodeSet::C || (i + 4 <= data.size() && IsNumber(data.mid(i, 4)));
        if (data[i] == code128Fnc1)
            symbols << fnc1Symbol;
        else if (worthSetC && digitsAt(data, i, 2))
            add(CodeSet::C, data.mid(i++, 2).toInt());
        else if (code < ' ')
            add(CodeSet::A, code + 64);
        else if (current == CodeSet::A && code > ' ' && code <= '_')
            add(CodeSet::A, code - ' ');
        else if (code <= '~')
            add(CodeSet::B, code - ' ');
    }
    return symbols;
}

int checkSymbol(const QList<int>& symbols)
{
    qint64 sum = symbols.front();
    for (qsizetype i = 1; i < symbols.size(); ++i)
        sum += symbols[i] * i;
    return int(sum % checkModulus);
}

/// The length of the application identifier that `rest` begins with; 0 when it has none.
int identifierLength(const QString& rest)
{
    if (rest.size() < 3 || !digitsAt(rest, 0, 2))
        return 0;
    const int pair = rest.left(2).toInt();
    const auto within = [&](int low, int high) { return pair >= low && pair <= high; };
    if (rest.size() >= 5 && (within(31, 34) || within(80, 81)))
        return 4;
    if (rest.size() >= 4 && (within(23, 25) || within(40, 49)))
        return 3;
    return within(0, 30) || within(90, 99) ? 2 : 0;
}

QString readable(const QString& data)
{
    QString text;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (const int length = data[i] == code128Fnc1 ? identifierLength(data.mid(i + 1)) : 0) {
            text += " (" + data.mid(i + 1, length) + ") ";
            i += length;
        } else if (data[i].unicode() < 128) {
            text += std::max(data[i], QChar(' '));
        }
    }
    return text;
}

} // namespace

QString Code128(const QString& data, Code128Text kind)
{
    if (kind == Code128Text::Readable)
        return readable(trimSpaces(data));
    const QList<int> symbols = encode(trimSpaces(data));
    const QChar check = fontCharacter(checkSymbol(symbols));
    if (kind == Code128Text::CheckCharacter)
        return check;
    QString barcode;
    for (const int symbol : symbols)
        barcode += fontCharacter(symbol);
    return barcode + check + fontCharacter(stopSymbol) + ' ';
}

} // namespace quendral
