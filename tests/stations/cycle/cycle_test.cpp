/*
 * Carries out a test's script step by step on a simulated lane and its reader. play() cuts the
 * text at each semicolon and perform() looks the verb up in a table of lambdas, which work the
 * devices, write or compare rows, or wait for an effect. The waits go through until(), which runs
 * the simulated clock and the background work until a condition holds and throws after five
 * minutes in vain, so a script does not run on past a step that failed to take effect.
 */
#include "stations/cycle/cycle_test.h"

#include "lib/settings/setting.h"
#include "lib/text/text.h"
#include "platform/base/background.h"

namespace quendral {
namespace {

using TerminalKey = sim::BadgeTerminal::Key;

/// The row that a field's prefix stands for.
Row rowOf(const QString& field)
{
    static const QHash<QString, QString> tables{{"wg", "weeg2"},  {"bd", "badges"}, {"sl", "silo"},
                                                {"od", "orders"}, {"tar", "tarra"}, {"con", "containers"},
                                                {"ov", "overgw"}, {"gr", "grond"},  {"lc", "locaties"}};
    const QString prefix = field.section(u'_', 0, 0);
    Cursor rows(tableNamed(tables.value(prefix)));
    // A script means the latest weighing by `wg_`, but the first row of any other table, so
    // `bd_tick1=.T.` reaches one badge and not the rest. An empty table has no row to give.
    return (prefix == "wg" ? rows.lastRecord() : rows.firstRecord()).value();
}

void assign(Record& record, const QString& field, const QString& text)
{
    // The type comes from the value that the field holds now; the text is then parsed as that
    // type.
    record.set(field, Value::parse(record.get(field).type(), text).value());
}

} // namespace

// `protocol` is declared before `lane`, whose initialiser passes it to addLane(). Members are set
// up in that order, so moving it down would hand over an unset value.
CycleTest::CycleTest(Engine engine, IndicatorProtocol protocol)
    : SiteTest(ShippedRows::None, engine), protocol(protocol)
{
    Aanduid& map = lane.Regs;
    map.ad_bar1 = map.ad_bar2 = map.ad_pushb1 = map.ad_ipgsedk1 = true;
    map.ad_ipgse1 = 1;
    reader.ParRec.bp_extended = true;
}

void CycleTest::play(const QString& script)
{
    for (const QString& written : script.split(u';')) {
        const QString step = written.simplified();
        SCOPED_TRACE(step.toStdString());
        const QString verb = step.section(u' ', 0, 0);
        // A `set` never raises the flag, as && stops before the exchange: a fixture can play
        // nothing but settings, and a test can add its own before the site starts.
        if (verb != "set" && !std::exchange(m_started, true))
            site.start();
        perform(verb, step.section(u' ', 1));
    }
}

void CycleTest::until(const QString& what, const std::function<bool()>& condition)
{
    if (!clock.advanceUntil([&] { return finishBackgroundWork(), condition(); }, 5min))
        throw Error(QString("Waited in vain for '%1', in state %2").arg(what).arg(static_cast<int>(row.state)));
}

void CycleTest::perform(const QString& verb, const QString& argument)
{
    const auto pairs = [&](void (CycleTest::*use)(const QString&, const QString&)) {
        // Everything after the first `=` belongs to the value, so `a=x=y` gives x=y.
        for (const QString& pair : argument.split(u' '))
            (this->*use)(pair.section(u'=', 0, 0), pair.section(u'=', 1).replace(u'~', u' '));
    };
    const auto await = [&](const std::function<bool()>& condition) { until(verb + ' ' + argument, condition); };
    const auto shows = [&](const auto& device, int firstLine) {
        await([&] {
            return std::ranges::any_of(QList{firstLine, 2, 3, 4},
                                       [&](int line) { return device.displayLine(line).contains(argument); });
        });
    };
    const auto type = [&](TerminalKey key) {
        await([&] { return site.terminal(1).asksInput(); });
        site.terminal(1).keyIn(argument, key);
    };
    const auto answer = [&](bool yes) {
        await([&] { return cycles.question.has_value(); });
        cycles.answer = yes;
    };
    // Line ends and runs of blanks on the ticket become one blank, so `printed NET 18000 00000002`
    // matches fields that are printed apart.
    const auto isPrinted = [&] { return QString(site.indicator(1).printed.join()).simplified().contains(argument); };
    const QHash<QString, std::function<void()>> verbs{
        {"set", [&] { pairs(&CycleTest::set); }},
        {"is", [&] { pairs(&CycleTest::check); }},
        {"on", [&] { site.standOn(1, argument.toInt()); }},
        {"off", [&] { site.driveOff(1); }},
        {"badge", [&] { presentBadge(argument.isEmpty() ? "1" : argument); }},
        {"button", [&] { site.indicator(1).pressButton(1), await([&] { return row.running; }), clock.advance(9s); }},
        {"reset", [&] { site.indicator(1).pressReset(); }},
        {"type", [&] { type(TerminalKey::Ok); }},
        {"go", [&] { type(TerminalKey::Go); }},
        {"stop", [&] { type(TerminalKey::Stop); }},
        {"key", [&] { keyIn(argument); }},
        {"block", [&] { site.indicator(1).blockPhotocell(argument.toInt(), true); }},
        {"unblock", [&] { site.indicator(1).blockPhotocell(argument.toInt(), false); }},
        {"input", [&] { site.terminal(1).setInput(argument.toInt(), true), clock.advance(5s); }},
        {"ok", [&] { confirm(true); }},
        {"cancel", [&] { confirm(false); }},
        {"yes", [&] { answer(true); }},
        {"no", [&] { answer(false); }},
        {"wait", [&] { clock.advance(std::chrono::seconds(argument.toInt())); }},
        {"terminal", [&] { shows(site.terminal(1), 1); }},
        {"display", [&] { shows(site.indicator(1), 2); }},
        {"printed", [&] { await(isPrinted); }},
        {"unprinted", [&] { EXPECT_FALSE(isPrinted()); }},
        {"state", [&] { await([&] { return static_cast<int>(row.state) == argument.toInt(); }); }},
        {"ahead", [&] { awaitEnd(true, false); }},
        {"back", [&] { awaitEnd(false, true); }},
        {"shut", [&] { awaitEnd(false, false); }},
        {"weigh", [&] { play("on " + argument + "; badge; ahead; off"); }},
    };
    // A verb that is not in the table gives an empty function, and calling that throws
    // std::bad_function_call.
    verbs.value(verb)();
}

void CycleTest::set(const QString& name, const QString& value)
{
    if (name.startsWith("ad_")) {
        assign(lane.Regs, name, value);
    } else if (name.startsWith("bp_")) {
        assign(reader.ParRec, name, value);
    } else if (const Setting* setting = findSetting(name)) {
        setting->set(Value::parse(setting->get().type(), value).value());
    } else {
        Row record = rowOf(name);
        assign(record, name, value);
        update(record);
    }
}

void CycleTest::check(const QString& name, const QString& value)
{
    const Table* table = findTable(name);
    EXPECT_EQ(table ? QString::number(Cursor(*table).count()) : rowOf(name).get(name).toString(), value)
        << qPrintable(name);
}

/// Once the barriers have come down after the truck before.
void CycleTest::presentBadge(const QString& number)
{
    until("closed barriers",
          [&] { return !site.indicator(1).barrierIsOpen(1) && !site.indicator(1).barrierIsOpen(2); });
    // The count also tells of a cycle that has ended before `running` is looked at. A badge that
    // starts nothing ends in a time-out, so tests of that case call site.presentBadge()
    // themselves.
    const int starts = row.starts;
    site.presentBadge(1, NullLead(number, 6));
    until("a start", [&] { return row.starts != starts; });
}

void CycleTest::keyIn(const QString& text)
{
    site.keyIn(1, text);
    // The serial is captured after the keying, when the lambda is made; a different number means
    // that the lane has moved on from this request.
    until("the input to be read", [asked = gse[1].Requests.serial] { return gse[1].Requests.serial != asked; });
}

void CycleTest::confirm(bool ok)
{
    sim::ModbusIndicator& indicator = site.indicator(1);
    until("a confirmation", [&] { return indicator.displayLine(3) == "OK of annuleren?"; });
    ok ? indicator.pressOk() : indicator.pressCancel();
    // The question has to be gone, or the next step could take it for its own.
    until("its end", [&] { return indicator.displayLine(2).isEmpty(); });
}

void CycleTest::awaitEnd(bool ahead, bool back)
{
    // A cycle that is over can still have commands in the indicator's queue; the barriers are
    // judged after these and one second more.
    until("the end", [&] { return !row.running && gse.countcommands(1) == 0; });
    clock.advance(1s);
    EXPECT_EQ(row.state, CycleState::None);
    EXPECT_EQ(site.indicator(1).barrierIsOpen(2), ahead);
    EXPECT_EQ(site.indicator(1).barrierIsOpen(1), back);
}

} // namespace quendral
