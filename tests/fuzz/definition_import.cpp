// Imports by definition into the customers. The first byte of an input chooses the definition: the kind of file,
// whether the file carries the key or a counter numbers the lines, whether the table is emptied first, the separator
// and a conversion expression; the rest is the file. Every line read is stored whole or refused with its reason.

#include "fuzz/support/fuzz_dossier.h"
#include "lib/exchange/definitions.h"
#include "lib/exchange/exports.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "schema/klpx.h"

#include <set>

using namespace quendral;
using fuzz::require;

namespace {

// The settings of one run, all taken from a single byte so that the fuzzer can reach each
// combination by changing one byte.
struct Choice {
    FileKind kind;
    bool keyed, emptyFirst;
    QString separator;
    bool upper;

    // Bits 0-1 give the kind, bit 2 the key, bit 3 the emptying, bits 4-5 the separator and bit 6
    // the expression; bit 7 has no effect. For example 0x55 gives a separated file with key, no
    // emptying, a comma and the expression. Separated files come up for two of the four kind
    // values.
    explicit Choice(uint8_t byte)
        : kind(std::array{FileKind::Fixed, FileKind::Separated, FileKind::Table, FileKind::Separated}[byte & 3]),
          keyed((byte >> 2) & 1),
          emptyFirst((byte >> 3) & 1),
          separator(std::array{";", ",", "\t", ""}[(byte >> 4) & 3]),
          upper((byte >> 6) & 1)
    {
    }
};

// Describes the same five columns in the way each kind finds them: by character positions when
// fixed, by field number when separated, by column name in a table.
std::vector<ImportLine> linesFor(const Choice& choice)
{
    struct Column {
        const char* field;
        int number, from, to;
    };
    const Column columns[] = {{"KL_COD", 1, 1, 6},
                              {"KL_NAM", 2, 7, 36},
                              {"KL_KORT", 3, 37, 44},
                              {"KL_EXPORT", 4, 45, 45},
                              {"KL_DATC", 5, 46, 55}};
    std::vector<ImportLine> lines;
    for (const Column& column : columns) {
        // Without a key only the code's line is left out; the others keep their places. The name
        // is still field 2, or positions 7 to 36.
        if (!choice.keyed && column.number == 1)
            continue;
        ImportLine line{.field = column.field};
        if (choice.kind == FileKind::Fixed)
            std::tie(line.from, line.to) = std::pair(column.from, column.to);
        else if (choice.kind == FileKind::Separated)
            line.from = column.number;
        else
            line.sourceColumn = column.field;
        if (choice.upper && column.number == 2)
            line.expression = "upper($)";
        lines.push_back(line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte must exist before it is read; an input of one byte gives an empty file.
    if (size == 0)
        return 0;
    fuzz::Site& site = fuzz::Site::get();
    const Choice choice(data[0]);
    const QString file = site.dossier.homePath("import.txt");
    replaceFile(file, QByteArrayView(data + 1, qsizetype(size) - 1));

    fuzz::emptyTables({"klpx", "nrpx"});
    transaction([] {
        // Existing customers give keyed lines something to collide with, and the emptying
        // something to remove.
        for (const char* code : {"000001", "000002"}) {
            Klpx customer;
            customer.kl_cod = code;
            customer.kl_nam = "BESTAAND";
            insert(customer);
        }
    });
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.imports.kind = choice.kind;
    definition.imports.file = file;
    definition.imports.separator = choice.separator;
    definition.imports.keyReference = "m.kl_cod";
    definition.imports.counter = "KLT";
    definition.imports.emptyFirst = choice.emptyFirst;
    definition.imports.lines = linesFor(choice);
    // `importRun` is given only the two names, so the choices must be saved before it is called.
    saveDefinition(definition);
    const int before = int(Cursor(Klpx::code).count());

    const QStringList rows = fuzz::rowsOf({"klpx"});
    ImportResult result;
    try {
        result = importRun("klpx", "STANDAARD");
    } catch (const FileError&) {
        require(choice.kind == FileKind::Table, "only a table file can be found damaged before it is read");
        // This also holds when the table was to be emptied first: the two starting customers must
        // still be there.
        require(fuzz::rowsOf({"klpx"}) == rows, "a file that cannot be read changes nothing");
        return 0;
    }
    require(result.failure.isEmpty(), "a run with its definition, key and file runs");
    require(result.read == result.stored() + int(result.refused.size()), "every line read is stored or refused");
    // Collects the refused line numbers, first to catch a line refused twice, then to check that
    // no remark on a stored line names one of them.
    std::set<int> refused;
    for (const ImportLineNote& note : result.refused) {
        require(note.line >= 1 && note.line <= result.read, "a refused line is one of those read");
        require(!note.text.isEmpty(), "a refused line has its reason");
        require(refused.insert(note.line).second, "a line is refused once");
    }
    for (const auto* notes : {&result.incomplete, &result.repeated})
        for (const ImportLineNote& note : *notes)
            require(note.line >= 1 && note.line <= result.read && !refused.contains(note.line),
                    "what is remarked of a stored line is of a line stored");
    const int after = int(Cursor(Klpx::code).count());
    // With three lines added, the table must hold five customers, or three when it was emptied
    // first.
    require(after == (choice.emptyFirst ? 0 : before) + result.added, "each line added is one new customer");
    for (const Klpx& customer : Cursor(Klpx::code))
        require(!customer.kl_cod.isEmpty(), "no customer without a code");
    return 0;
}
