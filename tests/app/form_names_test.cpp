#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "support/app/app_test.h"
#include "ui/data/tmqdataform.h"

#include <QDirIterator>

// Forms are opened by name, which the compiler cannot check. Searches need no check: the generic one stands in.

namespace quendral {
namespace {

/// The forms that are named but that the program does not have.
const QSet<QString> absentForms = {
    // What would open these is not offered.
    "brieven", "conweegqerna_filters", "grondrecyclage_documenten", "grondrecyclage_lot", "klanten", "order_beton",
    "tmqimportexport",
    // A site that switches these devices on is told so, and its other devices work.
    "commdravo", "tagreader_tcp", "touchdisplay",
    // Those of other editions and of the touch screens, which a site must ask for in its settings.
    "grondrecyclage_weeg_consultatie", "inputbadge", "olvaq_weeg_uitvoeren", "pemra_deliverynotes_transfer",
    "touchscreen_badge_ingave", "touchscreen_qerna", "touchscreen_zedra"};

/// Each name in lower case, with a place where it is used.
using Names = std::map<QString, QString>;

void add(Names& names, const QStringList& used, const QString& place)
{
    for (const QString& name : used) {
        if (!name.isEmpty())
            names[name.toLower()] = place;
    }
}

/// The literals that are passed as the name of a form, or kept in a variable such as `printForm`.
void addFromSources(Names& names)
{
    static const QRegularExpression use(R"(\b(?:(?:Do|open|run|create)Form\(|openDeviceWindow\(|isFormRegistered\(|)"
                                        R"((?:data|crea|filt)form\(|(?!opz)\w*[fF]orm = )([^,;)]*))");
    static const QRegularExpression literal(R"re("([a-zA-Z]\w+)")re");
    static const QRegularExpression comment("//.*");
    const QString sources = QDir(shippedData("")).canonicalPath() + "/../src";
    for (QDirIterator files(sources, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        for (const auto& call : use.globalMatch(readTextFile(files.next()).remove(comment))) {
            for (const auto& name : literal.globalMatch(call.captured(1)))
                add(names, {name.captured(1)}, files.fileName());
        }
    }
}

void addFromLookups(Names& names)
{
    for (const Table* table : currentDatabase().schema().tables()) {
        if (table->indexes().empty())
            continue;
        const Lookup lookup = lookupFor(*table);
        add(names, {lookup.dataform, lookup.filtform, lookup.nulllead_searchform}, "the lookup of " + table->name());
    }
}

void addFromDataForms(Names& names)
{
    for (const FormEntry& entry : registeredForms()) {
        const auto form = entry.make();
        if (const auto* data = dynamic_cast<const tmqdataform*>(form.get()))
            add(names,
                {data->printing.afdform, data->printing.wordautoform, data->searching.filtform, data->numbering.dbform},
                "the form " + entry.name);
    }
}

TEST_F(AppTest, EachFormThatIsNamedIsRegisteredOrKnownToBeAbsent)
{
    Names names;
    addFromSources(names);
    addFromLookups(names);
    addFromDataForms(names);

    for (const auto& [name, place] : names)
        EXPECT_TRUE(isFormRegistered(name) || absentForms.contains(name)) << qPrintable(name + " in " + place);
    for (const QString& name : absentForms)
        EXPECT_TRUE(names.contains(name) && !isFormRegistered(name)) << qPrintable(name) << " can go off the list";
}

} // namespace
} // namespace quendral
