/*
 * Decides which window serves an indicator, badge reader, tag reader or touch display, and opens
 * it by name with the device's number as its argument. The program's name, the device's protocol
 * and its settings make the choice. The numbers from chooseIndicators go into openDeviceWindows;
 * stationWindow is asked again to find the first station and to tell who uses the main line, so
 * that these answers agree with what was opened. Work given to whenDeviceWindowsOpen meanwhile
 * waits in openingWork, which the outermost DeviceWindowsOpening makes and empties.
 */
#include "devices/centre/device_windows.h"

#include "devices/centre/comm_centre.h"
#include "devices/form_names.h"
#include "devices/hubs/gse.h"
#include "lib/access/rights.h"
#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "stations/form_names.h"
#include "ui/form/form_registry.h"
#include "ui/form/tmqform.h"

namespace quendral {
namespace {

// Compares the beginning only, in upper or lower case: a progname "Sterbold2" answers to
// "STERBOLD".
bool programIs(const QString& customer)
{
    return appl.progname.startsWith(customer, Qt::CaseInsensitive);
}

/// Indicator 1 can stream on the main line, and indicator 2 on the second.
bool hasLine(int n)
{
    // A polled protocol passes for every n. A stream passes for n = 1, for n = 2 unless it is
    // Korvalen, and for no n from 3 on.
    const IndicatorProtocol protocol = tSlave[n].prot;
    return !isStreamProtocol(protocol) || n == 1 || (n == 2 && protocol != IndicatorProtocol::Korvalen);
}

/// Empty when there is none.
FormRef stationWindow(int n, StationMode mode)
{
    // Tested first, so a streaming indicator gets the simple window whatever the program and the
    // mode.
    if (isStreamProtocol(tSlave[n].prot))
        return forms::aanduider_simple;
    if (programIs("HOVECHT"))
        return mode == StationMode::ReadStored ? forms::aanduider_hovecht
               : mode == StationMode::Manual   ? forms::aanduider_hovecht2
                                               : FormRef();
    if (programIs("STERBOLD"))
        return forms::aanduidersterbold;
    if (const QString kind = gse.Regs(n).ad_ctype; programIs("QUIVEL"))
        return kind == "C" ? forms::aanduiderquivelcal : kind == "P" ? forms::aanduiderquivelprod : FormRef();
    return tSlave[n].prot == IndicatorProtocol::Tcp ? forms::aanduider_tcp : forms::aanduider;
}

FormRef readerWindow(int reader)
{
    // TCP goes before bp_controle: a reader on the network gets badgereadtcp even when the check
    // is on.
    if (tBadge[reader].prot == BadgeProtocol::Tcp)
        return forms::badgereadtcp;
    return tBadge[reader].ParRec.bp_controle ? forms::badgeread_controle : forms::badgeread;
}

/// A device whose window cannot open, or that the program has no window for, is told and left off-line: it must not
/// keep the other lanes from working.
void openDeviceWindow(const FormRef& name, const FormArguments& arguments = {})
{
    try {
        openForm(name, arguments);
    } catch (const Error& error) {
        reportFailure(error);
    }
}

void openReaderWindows()
{
    // One window takes the place of one for each reader. It opens on a network client too, since
    // that test stands in the loop below.
    if (programIs("DRAVO")) {
        openDeviceWindow(forms::commdravo);
        return;
    }
    for (int reader = 1; reader <= sysvar.badgeN.count() && !isNetworkClient(); ++reader) {
        if (!sysvar.badgeN[reader])
            continue;
        if (reader == 1 && readerWindow(reader) == forms::badgeread)
            showNotice(translated("start badgeread 1"));
        openDeviceWindow(readerWindow(reader), {reader});
    }
}

/// Each window takes the keyboard as it shows, but the operator starts at the first bridge.
void activateFirstStation(const std::vector<int>& indicators, StationMode mode)
{
    for (const int n : indicators) {
        const FormRef window = stationWindow(n, mode);
        for (tmqform* form : openForms()) {
            // Stations can share a window name, so the first argument, the indicator's number,
            // tells them apart. An indicator without an open window matches nothing, and the next
            // one is tried.
            if (!window.isEmpty() && FormRef::fromData(form->name()) == window && form->parameter(1) == Value(n)) {
                form->activate();
                return;
            }
        }
    }
}

/// What waits for the device windows that are opening together; null while none are.
std::unique_ptr<std::vector<std::function<void()>>> openingWork;
// Counts the DeviceWindowsOpening objects alive, so that a nested one neither replaces the queue
// nor runs it early.
int openings = 0;

} // namespace

DeviceWindowsOpening::DeviceWindowsOpening()
{
    if (openings++ == 0)
        openingWork = std::make_unique<std::vector<std::function<void()>>>();
}

DeviceWindowsOpening::~DeviceWindowsOpening()
{
    if (--openings > 0)
        return;
    // What the work leaves to be done once the windows are open is done at once.
    const auto work = std::move(openingWork);
    for (const std::function<void()>& step : *work) {
        // An exception that left a destructor would end the program, so each step is caught by
        // itself.
        try {
            step();
        } catch (const std::exception& error) {
            reportFailure(error);
        }
    }
}

bool openingDeviceWindows()
{
    return openingWork != nullptr;
}

void whenDeviceWindowsOpen(std::function<void()> work)
{
    if (openingWork)
        openingWork->push_back(std::move(work));
    else
        work();
}

std::vector<int> chooseIndicators()
{
    const QString selection =
        sysvar.__commcent_aanduiders_selecteren ? runForm(forms::commcent_aanduiders_selecteren).text() : "123456789";
    std::vector<int> indicators;
    // The result is in ascending order, however the selection was written: "31" gives 1 and 3, if
    // both are in use and have a line.
    for (int n = 1; n <= sysvar.aanduiderN.count(); ++n) {
        if (sysvar.aanduiderN[n] && selection.contains(QString::number(n)) && hasLine(n))
            indicators.push_back(n);
    }
    return indicators;
}

bool stationUsesMainLine(int n)
{
    // The mode changes the window for HOVECHT alone, and none of its windows is the TCP one, so
    // Standard answers for every mode.
    return !(stationWindow(n, StationMode::Standard) == forms::aanduider_tcp);
}

void openDeviceWindows(const std::vector<int>& indicators, StationMode mode)
{
    {
        // Declared first and so destroyed last: the waiting work runs after rights and firms have
        // ended, yet still before the first station is activated below.
        const DeviceWindowsOpening together;
        const RightsReadOnce rights;
        const FirmsReadOnce firms;
        openReaderWindows();
        for (const int n : indicators) {
            if (const FormRef window = stationWindow(n, mode); !window.isEmpty())
                openDeviceWindow(window, {n});
        }
        for (int reader = 1; reader <= tTagreader.count(); ++reader) {
            if (tTagreader[reader].on)
                openDeviceWindow(forms::tagreader_tcp, {reader});
        }
        for (int t = 1; t <= sysvar.rtutouchscreenN.count(); ++t) {
            if (sysvar.rtutouchscreenN[t])
                openDeviceWindow(forms::touchdisplay, {t});
        }
    }
    activateFirstStation(indicators, mode);
}

} // namespace quendral
