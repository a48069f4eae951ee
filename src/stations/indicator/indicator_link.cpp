/*
 * Sends commands and questions to one indicator through the gse hub and keeps track of the one
 * wait for a reply, which the owner must end with endWait() or replace by asking again.
 */
#include "stations/indicator/indicator_link.h"

namespace quendral {

IndicatorLink::IndicatorLink(int n)
    : n(n), map(gse.Regs(n)), code(n), timeout([this] {
          // The wait ends first, so onTimeOut finds the link free.
          endWait();
          onTimeOut();
      })
{
}

void IndicatorLink::switchCoil(int coil, bool on) const
{
    if (coil > 0)
        send(on ? code.SCL(coil) : code.DCL(coil));
}

bool IndicatorLink::wasRead(int number) const
{
    const Value value = gse.register_value(n, number, "Int16");
    return !value.isNull() && value.number() >= 0;
}

void IndicatorLink::ask(const QByteArray& question, Wait wait)
{
    send(question);
    startWait(wait);
}

void IndicatorLink::askAtOnce(const QByteArray& question)
{
    gse[n].ResponseBuffer.clear();
    gse.setcommand(question, {.exclusive = true});
    startWait(Wait::Request);
}

// A poll interval of 200 ms gives a wait of 1500 ms, one of 2 s a wait of 3 s.
void IndicatorLink::startWait(Wait wait)
{
    m_wait = wait;
    // Replies are only looked at on a tick, so a slow poll needs a longer wait.
    timeout.startOnce(std::max<Milliseconds>(1500ms, gse.polling(n) + 1s));
}

void IndicatorLink::endWait()
{
    m_wait = Wait::None;
    timeout.stop();
}

void IndicatorLink::clearbuffer()
{
    gse.clearbuffer(n);
    endWait();
}

} // namespace quendral
