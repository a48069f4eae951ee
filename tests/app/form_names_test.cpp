#include "app/form_names.h"
#include "claims/form_names.h"
#include "devices/form_names.h"
#include "editions/olvaq/form_names.h"
#include "editions/soil/form_names.h"
#include "invoicing/form_names.h"
#include "masterdata/form_names.h"
#include "office/form_names.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "printing/form_names.h"
#include "stations/form_names.h"
#include "support/app/app_test.h"
#include "ui/data/tmqdataform.h"
#include "ui/form_names.h"
#include "weighing/form_names.h"

#include <QDirIterator>

// Code names its forms by the constants of each module's form_names.h, so the compiler checks the spelling of those
// uses. What it cannot check is whether a constant names a registered form, and the names that data keeps: the lookups
// of the tables (their searches too) and the forms that a data form names in its options. The menus have a test of
// their own.

namespace quendral {
namespace {

/// The forms that are named but that the program does not have.
const std::vector<FormRef> absentForms = {
    // A site that switches these devices on is told so, and its other devices work.
    forms::aanduider_hovecht, forms::aanduider_hovecht2, forms::aanduidersterbold, forms::aanduiderquivelcal,
    forms::aanduiderquivelprod,
    // A printer set-up that a site may put beside the program.
    forms::printers_setup};

/// The searches that tables and forms name but that have no form of their own: the generic search of the table opens.
const QSet<QString> genericSearches = {"factuur_toeslagen_search",
                                       "info_bestand1_search",
                                       "info_bestand2_search",
                                       "produkt_berekening_search",
                                       "produkt_categorie_search",
                                       "produkt_recept_search",
                                       "produkt_selecties_search",
                                       "produkt_voorwaarden_search",
                                       "serbtwa",
                                       "serbtwv",
                                       "sercbklpr",
                                       "serrout",
                                       "sersect",
                                       "verwerker_search",
                                       "weeg_toeslag_search"};

/// The forms that the lookups of other editions' tables name.
const QSet<QString> absentInData = {"order_beton", "order_beton_search"};

/// The names by which an open window is found, whichever form it is.
const std::vector<FormRef> windowNames = {forms::wegen, forms::wgkwmt, forms::weeg_fiche, forms::consultatie};

/// The dialogs that forms make themselves instead of opening them by name.
const std::vector<FormRef> madeInPlace = {forms::tmqclipboardpaste,
                                          forms::tmqupdatecheck,
                                          forms::tmqtouchscreen,
                                          forms::tmqtouchscreenipad,
                                          forms::informex_resultaat,
                                          forms::dosauto_word_log,
                                          forms::tmqinformexdetail,
                                          forms::tmqinformexdetail_tolvenix,
                                          forms::tmqaskfile,
                                          forms::prtexpvld,
                                          forms::expdefdet,
                                          forms::tmqautoeventselect,
                                          forms::tmqherinneringen,
                                          forms::tmqimportexportdetails,
                                          forms::tmqimportdetails,
                                          forms::ftpconnect,
                                          forms::tmqofficeautomation_merge_options,
                                          forms::tmqofficeautomation_file_properties,
                                          forms::koers,
                                          forms::tmqcamera,
                                          forms::weegfactupdprz,
                                          forms::tmqweegfacturatie_factuur,
                                          forms::tmqweegfacturatie_levering};

bool isListed(const std::vector<FormRef>& list, const FormRef& name)
{
    return std::ranges::find(list, name) != list.end();
}

/// Each name in lower case, with a place where it is named.
using Names = std::map<QString, QString>;

void add(Names& names, const QStringList& named, const QString& place)
{
    for (const QString& name : named) {
        if (!name.trimmed().isEmpty())
            names[name.trimmed().toLower()] = place;
    }
}

/// The constants of every module's form_names.h.
Names declaredNames()
{
    static const QRegularExpression constant(R"re(inline constexpr FormRef \w+\{\s*u"(\w+)"\})re");
    Names names;
    const QString sources = QDir(shippedData("")).canonicalPath() + "/../src";
    for (QDirIterator files(sources, {"form_names.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        for (const auto& match : constant.globalMatch(readTextFile(path)))
            add(names, {match.captured(1)}, QDir(sources).relativeFilePath(path));
    }
    return names;
}

Names namesInData()
{
    Names names;
    for (const Lookup& lookup : declaredLookups(currentDatabase().schema()))
        add(names,
            {lookup.dataform.name(), lookup.filtform.name(), lookup.nulllead_searchform.name(), lookup.opzform.name()},
            "a lookup of " + lookup.table().name());
    for (const FormEntry& entry : registeredForms()) {
        const auto form = entry.make();
        if (const auto* data = dynamic_cast<const tmqdataform*>(form.get()))
            add(names,
                {data->printing.afdform.name(), data->printing.wordautoform.name(), data->searching.opzform.name(),
                 data->searching.opzformalt.name(), data->searching.opzfilt.name(), data->searching.filtform.name(),
                 data->direct_search.searchform.name(), data->numbering.dbform.name()},
                "the form " + entry.name);
    }
    return names;
}

TEST_F(AppTest, EachDeclaredFormIsRegisteredUnlessItIsKnownToBeAbsent)
{
    const Names declared = declaredNames();
    ASSERT_GT(declared.size(), 100u);
    for (const auto& [name, place] : declared) {
        const FormRef form = FormRef::fromData(name);
        if (isListed(absentForms, form) || isListed(madeInPlace, form))
            EXPECT_FALSE(isFormRegistered(form)) << qPrintable(name) << " is registered: it can go off the list";
        else if (!isListed(windowNames, form) && !genericSearches.contains(name))
            EXPECT_TRUE(isFormRegistered(form)) << qPrintable(name + " in " + place);
    }
    for (const FormRef& form : absentForms)
        EXPECT_TRUE(declared.contains(form.name().toLower())) << qPrintable(form.name());
}

TEST_F(AppTest, EachFormThatDataNamesIsRegistered)
{
    const Names named = namesInData();
    for (const auto& [name, place] : named) {
        if (!absentInData.contains(name) && !genericSearches.contains(name))
            EXPECT_TRUE(isFormRegistered(FormRef::fromData(name))) << qPrintable(name + " in " + place);
    }
    for (const QString& name : absentInData + genericSearches)
        EXPECT_TRUE(named.contains(name) && !isFormRegistered(FormRef::fromData(name))) << qPrintable(name);
}

} // namespace
} // namespace quendral
