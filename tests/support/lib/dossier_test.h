#pragma once

#include "platform/base/log.h"
#include "platform/db/data.h"
#include "support/base/test_clock.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

#include <gmock/gmock.h>

namespace quendral {

/// The fixture for all that needs a dossier and no windows:
///
///     struct SiloTest : DossierTest {};
///     struct ListTest : DossierTest { ListTest() : DossierTest(ShippedRows::Demo) {} };
class DossierTest : public testing::Test {
protected:
    explicit DossierTest(ShippedRows rows = ShippedRows::None, Engine engine = Engine::Embedded) : dossier(rows, engine)
    {
    }
    ~DossierTest() override { setFailureHandler(m_previousHandler); }

    TestClock clock;
    ScriptedMessages user;
    ScriptedForms forms;
    QStringList failures; ///< what reached reportFailure(), under the work that failed where that was given

private:
    FailureHandler m_previousHandler = setFailureHandler([this](const std::exception& failure, const QString& work) {
        failures << (work.isEmpty() ? QString() : work + '\n') + failure.what();
    });

protected:
    TestDossier dossier;
};

/// Runs each TEST_P on both engines: `struct CounterTest : BothEnginesTest {}; ON_BOTH_ENGINES(CounterTest);`
class BothEnginesTest : public testing::WithParamInterface<Engine>, public DossierTest {
protected:
    explicit BothEnginesTest(ShippedRows rows = ShippedRows::None) : DossierTest(rows, GetParam()) {}
};

} // namespace quendral
