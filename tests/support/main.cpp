#include <QApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // No test opens a real window or touches the program folder and the files of whoever runs it.
    const QTemporaryDir scratch;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QUENDRAL_TEST_PLATFORM", "offscreen").toUtf8());
    for (const char* variable : {"QUENDRAL_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, scratch.path().toUtf8());
    // Nor does one wait on the machine's name servers: a site that is not there (a name under .invalid) is told as
    // such within the tests' own time limits, also where those servers do not answer, which the system's resolver
    // otherwise waits five seconds for, twice, for each query.
    qputenv("RES_OPTIONS", "timeout:1 attempts:1");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
