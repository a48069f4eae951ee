/*
 * Builds the designer window around one design: a tool bar, the field list, the canvas and the
 * property panel. Tools, chosen fields and drops all end in methods of the design, whose `changed`
 * callback refreshes the canvas, the panel and the buttons. Opening a path without a file first
 * writes a new report there. Closing goes through reject(), which asks about changes that are not
 * saved.
 */
#include "platform/report/designer/designer.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/report/definition/report_files.h"
#include "platform/report/definition/text_template.h"
#include "platform/report/designer/canvas.h"
#include "platform/report/designer/field_list.h"
#include "platform/report/designer/property_panel.h"
#include "platform/report/designer/trial_data.h"
#include "platform/report/layout/column_widths.h"
#include "platform/report/layout/house_style.h"
#include "platform/report/pages/text_metrics.h"
#include "platform/report/preview/preview.h"
#include "platform/report/preview/tools.h"

#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSplitter>
#include <QToolBar>

namespace quendral {
namespace {

constexpr int fieldListWidth = 230, canvasWidth = 770, panelWidth = 300;

// Writes a starting report to disk before it is opened, a label sheet or a list depending on the
// extension. A brace in the file name is doubled for the title, so `a{b` becomes `a{{b`.
void makeNewReport(const QString& path)
{
    const bool isLabel = path.endsWith(labelExtension, Qt::CaseInsensitive);
    ReportDefinition fresh =
        parseReport(isLabel ? "page left=7 right=7 top=15 bottom=15 across=3 gap=2.5\nband detail 38.1"
                            : "band columnheader 7\nband detail 5");
    fresh.title = QFileInfo(path).completeBaseName().replace('{', "{{");
    makeFolder(QFileInfo(path).path());
    replaceFile(path, ((isLabel ? "" : "list\n") + reportSource(fresh)).toUtf8());
}

/// A plain list comes with the bands that it would print with.
ReportDefinition openInBands(const QString& path, const QStringList& folders, const std::optional<ReportData>& given)
{
    if (!QFile::exists(path))
        makeNewReport(path);
    ReportDefinition definition = loadReport(QFileInfo(path).absoluteFilePath(), folders);
    const ReportData data = given ? *given : trialData(definition);
    const ReportOptions options{.lenient = true};
    ReportRows rows(definition, data, options);
    applyHouseStyle(definition, rows, options.translator, ListConditions::Keep);
    return definition;
}

ReportItem newItem(ReportItemKind kind, const ReportDefinition& definition)
{
    // Sizes are in millimetres. A text is as high as one line, rounded up to half a millimetre:
    // 4.2 becomes 8.4, then 9, then 4.5. The line gets no height, which makes it level.
    switch (kind) {
    case ReportItemKind::Text: break;
    case ReportItemKind::Line: return {kind, {0, 0, definition.page.labelWidth(), 0}};
    case ReportItemKind::Box: return {kind, {0, 0, 40, 10}};
    case ReportItemKind::Picture: return {kind, {0, 0, 30, 15}, "logo.png"};
    case ReportItemKind::Barcode: return {kind, {0, 0, 50, 10}, "12345678"};
    }
    return {kind, {0, 0, 35, std::ceil(2 * lineHeightFor(definition.page.size)) / 2}, reportText("Tekst")};
}

} // namespace

// Owns the design and the widgets that work on it, and connects them by callbacks. It refers to
// the window and has to be gone before the window's QDialog part is.
class ReportDesigner::Workbench {
public:
    Workbench(QDialog& window, const QString& path, const QStringList& folders, std::optional<ReportData> data)
        : m_window(window),
          m_path(path),
          m_data(std::move(data)),
          m_design(openInBands(path, folders, m_data)),
          m_fields(m_design.definition(), m_data)
    {
        // The tools come before `changed` is set, because refresh() uses the actions that they
        // create.
        addFileTools();
        addEditTools();
        addInsertTools();
        addViewTools();
        arrange();
        // itemFor() needs a band to decide on a sum, so targetBand() may add a detail band here.
        // That band is then selected, and addAtFreePlace() finds the same one.
        m_fields.chosen = [this](const QString& name) { addAtFreePlace(itemFor(name, targetBand())); };
        m_canvas.dropped = [this](const QString& name, int band, QPointF at) {
            guarded([&] { dropField(name, band, at); });
        };
        m_canvas.opened = [this] { m_panel.editContent(); };
        m_design.changed = [this] { refresh(); };
        // Fits the page width into the canvas at its starting size: a body of 190 mm gives (770 -
        // 42) / 190, or about 3.8 pixels per millimetre. The limits keep very wide or narrow pages
        // workable.
        m_canvas.setScale(
            std::clamp((canvasWidth - 3 * DesignCanvas::margin) / m_design.definition().page.bodyWidth(), 3.5, 6.0));
        refresh();
    }

    /// The editors that go with it must not report back.
    ~Workbench()
    {
        m_design.changed = [] {};
    }

    bool mayClose()
    {
        // Taking the focus ends what is being typed, so that it counts in isModified().
        m_canvas.setFocus();
        if (!m_design.isModified())
            return true;
        QMessageBox question(QMessageBox::Question, reportText("Rapportontwerp"),
                             reportText("Wijzigingen in %1 bewaren?").arg(QFileInfo(m_path).fileName()), {}, &m_window);
        const QAbstractButton* keep = question.addButton(reportText("Bewaren"), QMessageBox::AcceptRole);
        const QAbstractButton* discard = question.addButton(reportText("Niet bewaren"), QMessageBox::DestructiveRole);
        question.addButton(reportText("Annuleren"), QMessageBox::RejectRole);
        question.exec();
        // Cancelling, or a save that does not succeed, keeps the window open.
        return question.clickedButton() == discard || (question.clickedButton() == keep && guarded([this] { save(); }));
    }

private:
    /// A button takes no focus, so what was being typed has to be ended first.
    QAction* tool(const QString& icon, const QString& text, std::function<void()> action, const QKeySequence& key = {})
    {
        const auto run = [this, action = std::move(action)] {
            m_canvas.setFocus();
            action();
        };
        return addTool(&m_tools, icon, text, run, key);
    }

    void addFileTools()
    {
        showToolText(&m_tools, tool(
                                   "document-save", reportText("Bewaren"), [this] { save(); }, QKeySequence::Save));
        showToolText(&m_tools,
                     tool(
                         "document-print-preview", reportText("Afdrukvoorbeeld"), [this] { preview(); }, Qt::Key_F5));
        m_tools.addSeparator();
    }

    void addEditTools()
    {
        // These actions are stored because refresh() enables and disables them.
        m_undo = tool(
            "edit-undo", reportText("Ongedaan maken"), [this] { m_design.undo(); }, QKeySequence::Undo);
        m_redo = tool(
            "edit-redo", reportText("Opnieuw uitvoeren"), [this] { m_design.redo(); }, Qt::CTRL | Qt::Key_Y);
        m_duplicate = tool(
            "edit-copy", reportText("Dupliceren"), [this] { m_design.duplicateSelected(); }, Qt::CTRL | Qt::Key_D);
        m_remove = tool(
            "edit-delete", reportText("Verwijderen"), [this] { m_design.removeSelected(); }, Qt::Key_Delete);
        m_tools.addSeparator();
    }

    void addInsertTools()
    {
        // In the order of ReportItemKind, like itemKindNames(): the position in the loop serves as
        // icon index and as kind.
        const char* const icons[]{"insert-text", "draw-line", "draw-rectangle", "insert-image", "view-barcode"};
        for (int kind = 0; const ReportOption::Choice& name : itemKindNames()) {
            // Captures the present value of `kind`, which the next line raises. The item itself is
            // made at the click, with the page size of that moment.
            const auto add = [this, kind] { addAtFreePlace(newItem(ReportItemKind(kind), m_design.definition())); };
            tool(icons[kind++], reportText("Toevoegen: %1").arg(name.caption), add);
        }
        auto* menu = new QMenu(&m_tools);
        menu->setObjectName("bands");
        for (int kind = 0; const ReportOption::Choice& name : bandKindNames())
            menu->addAction(name.caption, [this, kind = kind++] { m_design.addBand(BandKind(kind)); });
        menu->addSeparator();
        menu->addAction(reportText("Groep"), [this] { m_design.addGroup(); });
        // m_addBand is set after this lambda is made; it is read through `this` at the click, when
        // the button exists.
        const auto showMenu = [this, menu] {
            menu->popup(m_tools.mapToGlobal(m_tools.actionGeometry(m_addBand).bottomLeft()));
        };
        showToolText(&m_tools, m_addBand = tool("list-add", reportText("Band toevoegen"), showMenu));
        m_tools.addSeparator();
    }

    void addViewTools()
    {
        // A step changes the scale by a quarter, from 4 to 5 or to 3.2. The canvas keeps it
        // between 2 and 16.
        tool(
            "zoom-out", reportText("Uitzoomen"), [this] { m_canvas.setScale(m_canvas.scale() / 1.25); },
            QKeySequence::ZoomOut);
        tool(
            "zoom-in", reportText("Inzoomen"), [this] { m_canvas.setScale(m_canvas.scale() * 1.25); },
            QKeySequence::ZoomIn);
        addToolStretch(&m_tools);
        showToolText(&m_tools, tool("window-close", reportText("Sluiten"), [this] { m_window.reject(); }));
    }

    void arrange()
    {
        auto* sheet = new QScrollArea;
        sheet->setFrameShape(QFrame::NoFrame);
        // The canvas fills the view but does not go below the minimum size that its refresh()
        // sets; beyond that the sheet scrolls.
        sheet->setWidgetResizable(true);
        // The sheet becomes the parent of a canvas that is a member here. That works because the
        // members are destroyed first, and a QObject leaves its parent when it is destroyed.
        sheet->setWidget(&m_canvas);
        auto* parts = new QSplitter;
        for (QWidget* part : std::initializer_list<QWidget*>{&m_fields, sheet, &m_panel})
            parts->addWidget(part);
        parts->setChildrenCollapsible(false);
        // The canvas takes the extra width when the window grows.
        parts->setStretchFactor(1, 1);
        parts->setSizes({fieldListWidth, canvasWidth, panelWidth});
        auto* column = new QVBoxLayout(&m_window);
        column->setContentsMargins({});
        column->setSpacing(0);
        column->addWidget(&m_tools);
        column->addWidget(parts, 1);
        // Qt shows its mark for unsaved changes at `[*]`, switched by setWindowModified() in
        // refresh().
        m_window.setWindowTitle(reportText("Rapportontwerp") + " - " + m_path + "[*]");
        m_window.resize(fieldListWidth + canvasWidth + panelWidth + 10, 700);
        m_canvas.setFocus();
    }

    void refresh()
    {
        m_canvas.refresh();
        m_panel.refresh();
        m_undo->setEnabled(m_design.canUndo());
        m_redo->setEnabled(m_design.canRedo());
        m_duplicate->setEnabled(!m_design.selectedItems().empty());
        // A current band also exists when items are selected, so this covers both cases.
        m_remove->setEnabled(m_design.currentBand().has_value());
        m_window.setWindowModified(m_design.isModified());
    }

    /// The selected band, or else the detail, which is made when there is none.
    int targetBand()
    {
        const auto& bands = m_design.definition().bands;
        if (const auto detail = std::ranges::find(bands, BandKind::Detail, &ReportBand::kind);
            !m_design.currentBand()) {
            if (detail != bands.end())
                return int(detail - bands.begin());
            // addBand() selects what it adds and may sort it to another index, hence the look at
            // currentBand() afterwards.
            m_design.addBand(BandKind::Detail);
        }
        return *m_design.currentBand();
    }

    /// In a footer, an amount is there for its sum.
    ReportItem itemFor(const QString& name, int band) const
    {
        const ReportDefinition& definition = m_design.definition();
        // Starts as a text and becomes a picture for binary fields. A name that is not a known
        // field is still accepted as content, with the default width.
        ReportItem item = newItem(ReportItemKind::Text, definition);
        const Field* field = m_fields.fieldNamed(name);
        const BandKind kind = definition.bands[band].kind;
        const bool isSummed =
            field && field->type == FieldType::Decimal && (kind == BandKind::GroupFooter || kind == BandKind::Summary);
        // A decimal field `total` dropped in a group footer or the summary becomes `sum.total`;
        // elsewhere it stays `total`.
        item.content = templateOf(isSummed ? "sum." + field->name : name);
        TextTemplate::parse(item.content); // Any text can be dropped here.
        if (field && field->type == FieldType::Blob)
            return {ReportItemKind::Picture, {0, 0, 40, 30}, item.content};
        // Rounded up to whole millimetres, so a wanted width of 17.2 becomes 18.
        if (field)
            item.rect.setWidth(std::ceil(widthFor(*field, definition.completed({})).wanted));
        return item;
    }

    void dropField(const QString& name, int band, QPointF at)
    {
        ReportItem item = itemFor(name, band);
        // Shifts the item up so that it fits the band: in a band of 8, a text 4.5 high dropped at
        // 6 lands at 3.5. If it is higher than the band, this is negative; addItem() then puts it
        // at 0 and the band grows.
        const double lowest = m_design.definition().bands[band].height - item.rect.height();
        item.rect.moveTo(at.x(), std::min(at.y(), lowest));
        m_design.addItem(band, item);
    }

    /// To the right of the texts that the band has, or else below them.
    void addAtFreePlace(ReportItem item)
    {
        const int band = targetBand();
        // Lines and boxes are left out, since they often span the whole band and would push a new
        // item below them.
        QRectF taken;
        for (const ReportItem& other : m_design.definition().bands[band].items) {
            if (other.kind != ReportItemKind::Line && other.kind != ReportItemKind::Box)
                taken |= other.rect;
        }
        // Leaves a gap of 2 mm. With items up to 160 on a width of 190, a text of 35 would end at
        // 197, so it goes below them at the left edge. In a band without such items it stays in
        // the top left corner.
        const bool fitsBeside = taken.right() + 2 + item.rect.width() <= m_design.definition().page.labelWidth();
        if (!taken.isNull())
            item.rect.moveTopLeft(fitsBeside ? taken.topRight() + QPointF(2, 0) : QPointF(0, taken.bottom()));
        m_design.addItem(band, item);
    }

    void save()
    {
        replaceFile(m_path, reportSource(m_design.definition()).toUtf8());
        // Comes after the write, so that if writing raises, the design still counts as modified.
        m_design.markSaved();
    }

    void preview()
    {
        std::optional<QProgressDialog> waiting;
        // The dialog is made at the first report of progress, when the total is known. It stays
        // one short of the total, as QProgressDialog resets itself on reaching its maximum.
        // Processing events lets a click on cancel through, and the result tells the layout
        // whether to go on.
        const auto progress = [&](ReportStage, qint64 done, qint64 total) {
            if (!waiting)
                waiting.emplace(reportText("Afdrukvoorbeeld"), reportText("Annuleren"), 0, int(total), &m_window)
                    .open();
            waiting->setValue(int(std::min(done, total - 1)));
            QCoreApplication::processEvents();
            return !waiting->wasCanceled();
        };
        // A copy, as events are handled while the layout runs.
        const ReportDefinition definition = m_design.definition();
        // Leniency is for trial data; with real data the layout is strict.
        const auto document = layOutReport(definition, m_data ? *m_data : trialData(definition),
                                           {.lenient = !m_data, .progress = progress});
        waiting.reset();
        if (document)
            ReportPreview(*document, &m_window).exec();
    }

    QDialog& m_window;
    const QString m_path;
    // The order of these members matters: opening the design needs the data, and the field list,
    // canvas and panel are built on the design.
    const std::optional<ReportData> m_data;
    ReportDesign m_design;
    QToolBar m_tools;
    ReportFieldList m_fields;
    DesignCanvas m_canvas{m_design};
    PropertyPanel m_panel{m_design};
    QAction *m_undo, *m_redo, *m_duplicate, *m_remove, *m_addBand;
};

ReportDesigner::ReportDesigner(const QString& path, const QStringList& folders, std::optional<ReportData> data,
                               QWidget* parent)
    : QDialog(parent, Qt::Window), m_workbench(std::make_unique<Workbench>(*this, path, folders, std::move(data)))
{
    setObjectName("reportDesigner");
}

// Defined here because destroying the unique_ptr needs the complete Workbench. The workbench goes
// before the QDialog base deletes its child widgets.
ReportDesigner::~ReportDesigner() = default;

// QDialog also calls this for Escape and when the window is closed from its frame, so those ask
// the same question as the close button.
void ReportDesigner::reject()
{
    if (m_workbench->mayClose())
        QDialog::reject();
}

} // namespace quendral
