/*
 * Compares the writing of the mail's table from 500,000 and from 5,000 weighings, with the same
 * thousand open in both, so that only the weighings already sent differ. They are marked once,
 * before the timing, and each round expects to find the full thousand again.
 */
#include "figures.h"
#include "lib/settings/sysvar.h"
#include "site.h"
#include "weighing/rules/mail/weighing_mail.h"

namespace quendral {
namespace {

constexpr int open = 1'000;

/// All but the last thousand weighings have gone with an earlier mail.
void leaveOpen(Site& site, int stored)
{
    const UseDatabase use(site.database);
    // Codes have eight digits with leading zeros, so comparing them as text follows the numbers.
    // Of 5,000, those up to "00004000" are marked.
    site.database.connection().execute("update weeg set wg_transfer = 1 where wg_code <= '" +
                                       NullLead(stored - open, 8).toStdString() + "'");
}

void writeTable(Site& site)
{
    const UseDatabase use(site.database);
    if (writeWeighingMailTable().codes.size() != size_t(open))
        qFatal("The weighing mail does not hold the open weighings");
}

} // namespace

FIGURE(weighing_mail_growth)
{
    const TestDossier dossier;
    sysvar.mailpath = dossier.homePath();
    Site large(dossier, "large.db", 500'000, false);
    Site small(dossier, "small.db", 5'000, false);
    leaveOpen(large, 500'000);
    leaveOpen(small, 5'000);
    bench::report("weighing_mail_growth", bench::ratio([&] { writeTable(large); }, [&] { writeTable(small); }));
}

} // namespace quendral
