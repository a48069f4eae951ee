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
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
