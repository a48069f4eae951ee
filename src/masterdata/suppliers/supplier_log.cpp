/*
 * Shows the log of a supplier as a page with a grid, fields and a button, and takes in files
 * dropped on the grid. A drop passes from the event filter, through the event queue, to
 * `bestand_dragdrop`, which stores each file and reads the lines again. Opening a file goes the
 * other way: the name in the current line is joined to the supplier's folder. With `appl.boek` set
 * the block is disabled and its lines are sought with an empty supplier.
 */
#include "masterdata/suppliers/supplier_log.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/files/files.h"
#include "masterdata/suppliers/supplier_files.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "schema/codes/parties.h"
#include "schema/users.h"
#include "ui/data_forms.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTableView>

namespace quendral {
namespace {

/// Makes a widget take the files that are dragged onto it. The widget owns it.
class FileDropTarget final : public QObject {
public:
    FileDropTarget(QWidget* widget, std::function<void(const QStringList&)> onDrop)
        : QObject(widget), m_onDrop(std::move(onDrop))
    {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // `QDropEvent` is the base of the enter and move events too, so this one cast catches all
        // three stages of a drag; they need the same answer, or the drop would be refused. Other
        // events, such as leaving, go on to the widget.
        auto* drag = dynamic_cast<QDropEvent*>(event);
        if (!drag)
            return false;
        QStringList paths;
        for (const QUrl& url : drag->mimeData()->urls()) {
            // Addresses that are not local files are skipped. If none remain, the drag is not
            // accepted and the callback is not called.
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        // Asks for a copy, so that the program the files come from does not treat the drop as a
        // move and remove them.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(!paths.isEmpty());
        // The program that the files come from waits until the drop has ended, so no message may be shown inside it.
        if (event->type() == QEvent::Drop && !paths.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, paths] { m_onDrop(paths); }, Qt::QueuedConnection);
        // Stops the event here, as the widget's own handling could change the answer just given.
        return true;
    }

    std::function<void(const QStringList&)> m_onDrop;
};

} // namespace

// The function that supplies the key holds a reference to the caller's string, not a copy, so it
// sees the supplier change with the form, and that string must live as long as the log.
SupplierLog::SupplierLog(tmqform& form, const QString& supplier)
    : ControlFactory(form),
      m_form(form),
      m_supplier(supplier),
      m_lines(
          &Leveran_log::ll_leveran, [&supplier] { return Value(appl.boek ? QString() : supplier); },
          &Leveran_log::ll_det)
{
    m_lines.requery_gobottom().lastlinefilter([](const Leveran_log& ll) { return ll.ll_oms.isEmpty(); });
    // Presets a new line as a telephone call of this moment by the current user. Lines for dropped
    // files do not pass here; `storeSupplierFile` fills in its own.
    m_lines.setkey([](Leveran_log& ll) {
        ll.ll_type = LogLineType::Telephone;
        ll.ll_datum = today();
        ll.ll_uur = now().timeText();
        ll.ll_user = appl.username;
    });
}

Layout SupplierLog::page()
{
    constexpr int descriptionRoom = 45;
    const Column fields{
        Across{choice(m_lines->ll_type, lists::tLogTypes), field(m_lines->ll_datum), timeField(m_lines->ll_uur),
               choice(m_lines->ll_user, rowsOf(&Users::us_naam, &Users::us_naam2))},
        field(m_lines->ll_oms).stretch(),
    };
    tmqdatadetail& block = detail(m_lines,
                                  {column(&Leveran_log::ll_type).choices(lists::tLogTypes),
                                   column(&Leveran_log::ll_datum), column(&Leveran_log::ll_uur),
                                   column(&Leveran_log::ll_user), column(&Leveran_log::ll_oms).width(descriptionRoom)},
                                  fields);
    block.allowinsert(false).enabledWhen([] { return !appl.boek; }).withGrid([this](tmqbrowse& list) {
        list.onChosen([this] { openFile(); });
        // The filter goes on the viewport, because that is the widget inside a table view that
        // receives the drag events.
        new FileDropTarget(list.view()->viewport(),
                           [this](const QStringList& paths) { m_form.perform([&] { bestand_dragdrop(paths); }); });
    });
    return Page{"&Logging", block,
                Buttons{button("Openen", [this] { openFile(); })
                            .named("btOpenBestand")
                            .icon("document-open")
                            .toolTip("Open het gekoppelde bestand")
                            .always()
                            .enabledWhen([this] { return !m_lines->ll_bestand.isEmpty(); })}};
}

void SupplierLog::bestand_dragdrop(const QStringList& paths)
{
    // Files are refused while the record is being edited or added; the log is extended from browse
    // mode alone.
    if (m_form.status != FormStatus::Browse) {
        Dsp_Message(translated("Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd"));
        return;
    }
    if (m_supplier.isEmpty())
        return;
    // After a failure too, the files before it are in the log.
    m_form.attempt([&] {
        for (const QString& path : paths)
            storeSupplierFile(m_supplier, path);
    });
    // Runs after a failed attempt as well, so the lines stored before the failure appear. Lines
    // are ordered by `ll_det`, so the last one is selected: with 5 lines that is index 4.
    m_lines.requery(true);
    m_lines.setCurrentIndex(m_lines.count() - 1);
}

void SupplierLog::openFile() const
{
    // The log holds a bare file name, so the folder is worked out again from the supplier. A line
    // without a file, such as a telephone call, does nothing.
    if (!m_lines->ll_bestand.isEmpty())
        FileOpen(bestand_path(m_supplier) + '/' + safeFileName(m_lines->ll_bestand));
}

} // namespace quendral
