/*
 * Turns text into barcode symbols, where set C packs two digits into one. The start set follows
 * from how the data begins; one pass then adds symbols and switches sets where a character needs
 * it, and the check and stop symbols close the list.
 */
#include "platform/base/code128.h"

#include "platform/base/text.h"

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

bool digitsAt(const QString& data, qsizetype at, qsizetype count)
{
    return at + count <= data.size() && std::all_of(data.begin() + at, data.begin() + at + count, isDigit);
}

/// Whether four characters follow that are digits, or digits and then blanks.
bool startsNumber(const QString& data, qsizetype at)
{
    const qsizetype length = trimRight(data.mid(at, 4)).size();
    return at + 4 <= data.size() && length > 0 && digitsAt(data, at, length);
}

CodeSet startSet(const QString& data)
{
    // Four digits alone start in set B and switch at once: "1234" gives 104, 99, 12, 34.
    if (data.startsWith(code128Fnc1) || (data.size() > 4 && startsNumber(data, 0)))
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
    // The function character goes first, since its code lies above '~' and would be left out.
    // "12345" gives 105, 12, 34 and then 100, 21, as the last digit has no partner for set C.
    for (qsizetype i = 0; i < data.size(); ++i) {
        const int code = data[i].unicode();
        const bool worthSetC = current == CodeSet::C || startsNumber(data, i);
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

// The start symbol counts once, the others by their position: 105, 12, 34, 100, 21 add up to 569,
// which leaves 54. The list must not be empty.
int checkSymbol(const QList<int>& symbols)
{
    qint64 sum = symbols.front();
    for (qsizetype i = 1; i < symbols.size(); ++i)
        sum += symbols[i] * i;
    return int(sum % checkModulus);
}

} // namespace

QList<int> code128Symbols(const QString& data)
{
    QList<int> symbols = encode(data);
    return symbols << checkSymbol(symbols) << stopSymbol;
}

} // namespace quendral
